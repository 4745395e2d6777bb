/*
 * Writes the report's fixed blocks for a catchment: the page header with run date, time, listing
 * code and title, then the catchment heading, its values, the DCIA line and the fraction block.
 * Each block gathers fields of ctx.header or ctx.catchment into a value list and hands it with a
 * Fortran-style layout to write. stopRun formats one line into the report and throws InputError
 * with that line's trimmed text.
 */
#include "report_blocks.h"

namespace mero {

void writePageHeader(EngineContext& ctx)
{
    const RunHeader& h = ctx.header;
    std::vector<Value> values{h.month, h.day, h.year, h.hour, h.minute, ctx.catchment.IPRINT_READ};
    // The title goes out in 4-character pieces, one per A4 of the layout's 18A4.
    for (std::string_view piece : pieces(h.TITLE, 4))
        values.emplace_back(piece);
    write(ctx.report,
          "('1',4X,'K.O.R.I.N. MERO RUNOFF ANALYSIS',4X,'EXECUTED ON DATE',I3,'/',I2,'/',I4,1X,'AT TIME',I3,':',I2,"
          "/,/,5X,'MEROF/PC RELEASE 2A (32-BIT VER) SEPTEMBER 10, 1998',/,/,"
          "5X,'PRINT OPTION NUMBER SELECTED FOR THIS BASIN IS ',1X,I1,/,/,5X,18A4,/,/)",
          values);
}

void writeCatchmentHeading(EngineContext& ctx)
{
    const CatchmentRecord& c = ctx.catchment;
    std::vector<Value> values{c.BASINID};
    // The comment likewise fills the layout's 15A4 fields in 4-character pieces.
    for (std::string_view piece : pieces(c.COMMENT, 4))
        values.emplace_back(piece);
    write(ctx.report,
          "(5X,'BASIN ID:  ',A6,'  --  BASIN COMMENT:  ',15A4,/,/,"
          "4X,'AREA  LENGTH OF BASIN  DIST TO CENTROID','  IMPERV. AREA  SLOPE  UNIT DURATION',/,"
          "3X,'(SQMI)',7X,'(MI)',13X,'(MI)',11X,'(PCT)',5X,'(FT/FT)',4X,'(MIN)',/)",
          values);
}

void writeCatchmentValues(EngineContext& ctx)
{
    const CatchmentRecord& c = ctx.catchment;
    // The order matters: six values fill the first line's fields, then CT and CP fill the two F
    // fields after the coefficient headings.
    write(ctx.report,
          "(F7.2,F12.2,F17.2,F17.2,5X,F6.4,F10.2,/,/,23X,'COEFFICIENT',19X,'COEFFICIENT',/,"
          "17X,'(REFLECTING TIME TO PEAK)',3X,'(RELATED TO PEAK RATE OF RUNOFF)',/,/,F31.3,F30.3,/)",
          {c.AREA, c.BLENGTH, c.LCENT, c.IMPERV, c.WSLOPE, c.TU, c.CT, c.CP});
}

void writeDciaLine(EngineContext& ctx)
{
    // Only levels 1 to 3 print as a number; any other level, 0 included, prints the traditional
    // drainage line.
    if (ctx.catchment.LDCIA >= 1 && ctx.catchment.LDCIA <= 3)
        write(ctx.report, "(5X,'THE LEVEL OF MINIMIZED DCIA SPECIFIED IS ',I1)", {ctx.catchment.LDCIA});
    else
        write(ctx.report, "(5X,'THIS BASIN USES TRADITIONAL DRAINAGE PRACTICES')", {});
}

void writeFractionBlock(EngineContext& ctx)
{
    const CatchmentRecord& c = ctx.catchment;
    // FRACLABEL is passed twice, once for each A8 field of the fraction headings.
    write(ctx.report,
          "(/,14X,'FRACTION OF PERVIOUS        FRACTION OF IMPERVIOUS',/,"
          "17X,'AREA RECEIVING           AREA DIRECTLY CONNECTED',/,"
          "14X,'IMPERVIOUS DRAINAGE         TO DRAINAGE SYSTEM',/,"
          "14X,'   (',A8,' )                   (',A8,' )',/,"
          "19X,'R= ',F4.2,21X,'D= ',F6.2,/)",
          {c.FRACLABEL, c.FRACLABEL, c.RFRAC, c.DFRAC});
}

void stopRun(EngineContext& ctx, std::string_view layout, std::initializer_list<Value> values)
{
    // Stop lines are single lines.
    std::string text;
    // Formatting into a local string lets the same text go to the report and become the error
    // message.
    formatRecords(text, layout, values);
    ctx.report.buffer() += text;
    size_t first = text.find_first_not_of(" \r\n");
    // A text of only blanks and line breaks yields an empty message instead of a substr from npos.
    size_t last = text.find_last_not_of(" \r\n");
    throw InputError(first == std::string::npos ? std::string() : text.substr(first, last - first + 1));
}

} // namespace mero
