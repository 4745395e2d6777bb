// The runoff hydrograph of one storm: the excess of each step convolved with
// the unit hydrograph, raised by the release flow of the water quality capture
// volume at DCIA level 3, and the storm's tables, summary and warnings.
#include "hydrograph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fortran_io.h"

namespace mero {

namespace {

constexpr const char* HYDROGRAPH_HEADING =
    "(/,/,6X,3('TIME',7X,'STORM',4X,'|',5X),/,5X,3('(MIN.)',3X,'HYDROGRAPH',2X,'|',4X),/,26X,'|',25X,'|',25X,'|')";
constexpr const char* HYDROGRAPH_ROW = "(2X,3(F8.0,F12.0,4X,'| '))";
constexpr const char* HYETOGRAPH_HEADING =
    "(/,/,2(13X,'INCREMENT',3X,'TOTAL*',4X,'STORM**',3X,'|'),/,2(6X,'TIME',4X,'RAINFALL',3X,'EXCESS  "
    "HYDROGRAPH  |'),/,2(5X,'(MIN.)',5X,'(IN)',5X,'PRECIP',4X,'(CFS)',5X,'|'),2(/,45X,'|',45X,'|'))";
constexpr const char* HYETOGRAPH_ROW = "(2(5X,F5.0,F10.2,F11.3,F10.0,'    |'))";
constexpr const char* HYETOGRAPH_NOTES =
    "(/,20X,'* LESS ANY WATER QUALITY CAPTURE VOLUME',/,19X,'** INCLUDES ANY WATER QUALITY CAPTURE VOLUME "
    "RELEASE FLOW',/)";
constexpr const char* PRECIP_RECORDED =
    "(/,/,10X,'TOTAL PRECIP. =',F6.2,5X,'EXCESS PRECIP. =',F6.3,'  INCHES')";
constexpr const char* PRECIP_DESIGN =
    "(/,/,10X,'TOTAL PRECIP. =',F6.2,' (1-HOUR RAIN =',F6.2,')',5X,'EXCESS PRECIP. =',F6.3,'  INCHES')";
constexpr const char* VOLUME_PEAK =
    "(10X,'VOLUME OF EXCESS PRECIP = ',F6.2,'  ACRE-FEET',/,10X,'PEAK Q =',F6.0,' CFS',5X,' TIME OF PEAK =',F5.0,"
    "' MIN.')";
constexpr const char* LOSS_PARAMETERS =
    "(10X,'INFILT.=',F5.2,' IN/HR',4X,'DECAY =',F7.5,4X,'FNINF =',F5.2,' IN/HR',/,10X,'MAX.PERV.RET.=',F4.2,"
    "' IN.',5X,'MAX.IMP.RET.=',F4.2,' IN.')";
constexpr const char* CAPTURE_VOLUME =
    "(/,5X,'WATER QUALITY CAPTURE VOLUME =',F5.2,' IN.',3X,'WQCV RELEASE FLOW =',F5.2,' CFS',/,5X,"
    "'WATER QUALITY CAPTURE VOLUME =',F5.2,' AC FT',3X,'     DRAIN TIME =',F4.1,' HRS',/)";
constexpr const char* EXCESS_PLUS_CAPTURE =
    "(20X,'**** EXCESS PRECIPITATION PLUS WQCV =',F5.2,' IN.',/,10X,'**** VOLUME OF EXCESS PRECIPITATION PLUS "
    "WQCV =',F6.2,' AC. FT.',/)";
constexpr const char* WARNING_TOO_SMALL =
    "(/,/,10X,'*** WARNING : THE AREA IS TOO SMALL (LESS THAN',' 90 ACRES) TO APPLY THE MEROF,',/,23X,"
    "' AND THE ABOVE ESTIMATED PEAK MAY NOT BE RIGHT',/,/)";
constexpr const char* WARNING_TOO_LARGE =
    "(/,/,10X,'*** WARNING : THE ABOVE PEAK IS COMPUTED BASED',' ON THE TIME TO PEAK MODIFIED BY THE RATIONAL "
    "FORMULA.',/,23X,' BUT THE AREA IS TOO LARGE (GREATER THAN 90 ACRES)',' TO APPLIY THE MODIFICATION, AND',/,"
    "23X,' THE ABOVE ESTIMATED PEAK MAY NOT BE RIGHT.',/,/)";
constexpr const char* RATIONAL_BLOCK =
    "(/,10X,'RATIONAL FORMULA C =',F11.2,/,27X,'I =',F10.1,' INCHES/HOUR',/,27X,'A =',F10.1,' ACRES',/,27X,"
    "'Q =',F10.0,' CFS')";
constexpr const char* WARNING_RATIONAL =
    "(/,/,10X,'*** WARNING : THE AREA IS TOO LARGE (GREATER',' THAN 160 ACRES) FOR AN APPLICATION OF THE RATIONAL "
    "FORMULA',/,23X,' AND THE ABOVE ESTIMATED PEAK MAY NOT BE RIGHT.',/,/)";
constexpr const char* PEAK_RECORD = "('QR',I6,2A2,A4,F8.0)";

// Rows of a table that shows `count` positions in `columns` columns.
int tableRows(int count, int columns) { return count / columns + (count % columns != 0 ? 1 : 0); }

} // namespace

void RATFORM(EngineContext& ctx, int n)
{
    const CatchmentRecord& c = ctx.catchment;
    StormResult& r = ctx.result;
    r.RATI = ((2848.4f / std::pow(c.TC + 10.0f, 0.78648f)) * ctx.storms.P1(n)) / 100.0f;
    // A design storm without rain has no runoff coefficient to speak of: 0.
    r.RATC = r.TOTPREC != 0.0f ? r.TOTEXC / r.TOTPREC : 0.0f;
    r.RATQ = (r.RATC * r.RATI) * c.AREA_AC;
}

namespace {

// The rational formula's peak is given for design storms of a catchment with
// a time of concentration.
bool usesRationalFormula(const EngineContext& ctx)
{
    return ctx.header.ISET == 2 && ctx.catchment.TC > 0.0001f;
}

// The storm's runoff hydrograph and what its summary reports: the flows and
// the step table's column 4, the peak and its time, the hydrograph's length,
// the rational formula and, at DCIA level 3, the capture volume's release and
// its volume added to the excess.
void computeStormHydrograph(EngineContext& ctx, int n)
{
    const CatchmentRecord& c = ctx.catchment;
    const UnitHydrograph& u = ctx.uh;
    StormResult& r = ctx.result;

    r.Q.fill(0.0f);
    for (int row = 1; row <= MAX_ORDINATES; ++row)
        r.STEP(4, row) = 0.0f;

    // Q(k) = sum over steps i of EXCESS(i) UHQ(k-i+2): the unit ordinate at
    // (k-i+1) TU after the start of step i. Runs stop at the table's end.
    // This is the hot loop of every storm: the run of step i is checked
    // against both tables once, at its last place, and then added place by
    // place with the same product and sum as ever.
    for (int i = 1; i <= r.NSTEP; ++i) {
        const float E = r.EXCESS(i);
        const int runLength = std::min(u.NUH - 1, MAX_ORDINATES - i + 1);
        if (runLength < 1)
            continue;
        float* q = &r.Q(i);
        const float* uhq = &u.UHQ(2);
        (void)r.Q(i + runLength - 1);
        (void)u.UHQ(runLength + 1);
        for (int m = 0; m < runLength; ++m)
            q[m] = uhq[m] * E + q[m];
    }
    r.NCONV = r.NSTEP > 0 ? std::min(r.NSTEP + u.NUH - 1, MAX_ORDINATES) : 0;

    // The capture volume drains over NDRAIN whole steps.
    const bool level3 = c.LDCIA == 3;
    r.NDRAIN = 0;
    if (level3) {
        const float steps = (r.DRAINUSED * 60.0f) / c.TU;
        if (steps >= static_cast<float>(MAX_ORDINATES))
            r.NDRAIN = MAX_ORDINATES; // more than the table holds: every kept ordinate is raised
        else if (steps > 0.0f)
            r.NDRAIN = static_cast<int32_t>(steps);
    }
    r.NQ1 = std::min(std::max(r.NCONV, r.NDRAIN), MAX_HYDROGRAPH);

    // The first of equal peaks wins; a storm without a positive ordinate has a
    // peak of 0 at time 0.
    float peak = 0.0f;
    r.IPK = 0;
    for (int k = 1; k <= r.NQ1; ++k) {
        if (level3 && k <= r.NDRAIN)
            r.Q(k) = r.Q(k) + r.WQRELEASE;
        if (r.Q(k) > peak) {
            peak = r.Q(k);
            r.IPK = k;
        }
        r.STEP(4, k + 1) = r.Q(k);
    }

    // The hydrograph ends at its last flow above 1.4 cfs, or after the release.
    int last = 1;
    for (int j = r.NQ1 + 1; j >= 1; --j) {
        if (r.Q(j) > 1.4f) {
            last = j;
            break;
        }
    }
    r.NHYD = std::min(std::max(last, r.NDRAIN), MAX_HYDROGRAPH);
    r.NQ = r.NHYD + 1;
    r.QPEAK = r.IPK > 0 ? r.Q(r.IPK) : 0.0f;
    r.TPEAK = r.IPK > 0 ? r.QTIME(r.IPK) : 0.0f;

    // The rational formula takes the storm's excess without the capture volume.
    if (usesRationalFormula(ctx))
        RATFORM(ctx, n);

    r.EXCPREC = r.TOTEXC;
    r.EXCPRECVOL = r.EXCVOL;
    r.WQAF = 0.0f;
    if (level3) {
        r.WQAF = ((r.WQCVUSED / 12.0f) * c.AREA) * 640.0f;
        r.TOTEXC = r.TOTEXC + r.WQCVUSED;
        r.EXCVOL = r.WQAF + r.EXCVOL;
    }
}

// Listing codes 1 and 6: flows in three columns of (time, flow).
void writeHydrographTable(EngineContext& ctx)
{
    const StormResult& r = ctx.result;
    write(ctx.report, HYDROGRAPH_HEADING, {});
    const int rows = tableRows(r.NHYD, 3);
    for (int i = 1; i <= rows; ++i) {
        std::vector<Value> values;
        for (int p = i; p <= 3 * rows; p += rows) {
            values.emplace_back(r.QTIME(p));
            values.emplace_back(r.Q(p));
        }
        write(ctx.report, HYDROGRAPH_ROW, values);
    }
}

// Listing code 2: the step table, time, rainfall, excess and flow, in two
// columns of rows.
void writeHyetographTable(EngineContext& ctx)
{
    const StormResult& r = ctx.result;
    write(ctx.report, HYETOGRAPH_HEADING, {});
    const int rows = tableRows(r.NHYD, 2);
    for (int j = 1; j <= rows; ++j) {
        std::vector<Value> values;
        for (int row : {j, rows + j})
            for (int col = 1; col <= 4; ++col)
                values.emplace_back(r.STEP(col, row));
        write(ctx.report, HYETOGRAPH_ROW, values);
    }
    write(ctx.report, HYETOGRAPH_NOTES, {});
}

// Every listing code: precipitation, excess, peak and loss parameters, the
// capture volume at DCIA level 3, the warnings on the catchment's size and the
// rational formula's peak.
void writeStormSummary(EngineContext& ctx, int n)
{
    const CatchmentRecord& c = ctx.catchment;
    const StormResult& r = ctx.result;
    if (ctx.header.ISET == 1)
        write(ctx.report, PRECIP_RECORDED, {r.TOTPREC, r.EXCPREC});
    else
        write(ctx.report, PRECIP_DESIGN, {r.TOTPREC, ctx.storms.P1(n), r.EXCPREC});
    write(ctx.report, VOLUME_PEAK, {r.EXCPRECVOL, r.QPEAK, r.TPEAK});
    write(ctx.report, LOSS_PARAMETERS, {r.FOS, r.DECAYS, r.FNINFS, r.RETPS, r.RETIS});

    if (c.LDCIA == 3) {
        write(ctx.report, CAPTURE_VOLUME, {r.WQCVUSED, r.WQRELEASE, r.WQAF, r.DRAINUSED});
        write(ctx.report, EXCESS_PLUS_CAPTURE, {r.TOTEXC, r.EXCVOL});
    }

    if (c.ICIA == 0 && c.AREA_AC <= 90.0f)
        write(ctx.report, WARNING_TOO_SMALL, {});
    if (c.ICIA == 1 && c.AREA_AC >= 90.0f)
        write(ctx.report, WARNING_TOO_LARGE, {});

    if (usesRationalFormula(ctx)) {
        write(ctx.report, RATIONAL_BLOCK, {r.RATC, r.RATI, c.AREA_AC, r.RATQ});
        if (c.AREA_AC >= 160.0f)
            write(ctx.report, WARNING_RATIONAL, {});
    }
}

} // namespace

void HYDROG(EngineContext& ctx, int n)
{
    computeStormHydrograph(ctx, n);

    // The peak file's record, then the storm's blocks in the report's order.
    const int32_t listing = ctx.catchment.IPRINT;
    if (listing == 0 && ctx.peak.peakGroup) {
        const std::array<std::string, 3>& id = ctx.storms.STORMID(n);
        write(ctx.peakFile, PEAK_RECORD, {ctx.header.ISET, id[0], id[1], id[2], ctx.result.QPEAK});
    }
    if (listing == 1 || listing == 6)
        writeHydrographTable(ctx);
    if (listing == 2)
        writeHyetographTable(ctx);
    writeStormSummary(ctx, n);
}

} // namespace mero
