/*
 * Drives a run through the card file. RUNDRV stamps the date and reads card A after card A.
 * runProject clears the storm table, reads the storm list, then takes card C after card C until
 * the end card. runCatchment carries one catchment through its checks, coefficients, report
 * blocks, unit hydrograph and losses. Interface and peak state in the context spans the catchments
 * of a project, and writing the interface file at a project's end ends the whole call.
 */
#include "driver.h"

#include <cmath>
#include <ctime>

#include "cards.h"
#include "coefficients.h"
#include "losses.h"
#include "outputs.h"
#include "report_blocks.h"
#include "unit_hydrograph.h"

namespace mero {

namespace {

// tm_mon counts from 0 and tm_year from 1900, hence the offsets.
void readDateAndTime(RunHeader& h)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    h.month = local.tm_mon + 1;
    h.day = local.tm_mday;
    h.year = local.tm_year + 1900;
    h.hour = local.tm_hour;
    h.minute = local.tm_min;
}

void clearStormTable(StormTable& st)
{
    st.NSTORM.fill(0);
    st.RAIN.fill(0.0f);
    st.FACT.fill(0.0f);
    st.NINC.fill(0);
    st.P1.fill(0.0f);
    st.NSTORMS = 0;
}

void clearInterface(InterfaceAccumulator& acc)
{
    // A cleared fileOpen makes the next interface catchment clear the scratch records again,
    // opening the file only if it is not already open.
    acc.NB = 0;
    acc.NQMAX = 0;
    acc.fileOpen = false;
}

// True when `name` is a file already connected to another unit (the card
// file, the report, an open peak file): opening it again would erase it.
bool inUse(const EngineContext& ctx, const std::string& name)
{
    return sameFile(name, ctx.input.name()) || sameFile(name, ctx.report.name()) ||
           (ctx.peakFile.isOpen() && sameFile(name, ctx.peakFile.name()));
}

// The interface hydrograph file and empty scratch records, at the first
// interface catchment of the call.
void openInterfaceFiles(EngineContext& ctx)
{
    std::string error;
    if (inUse(ctx, ctx.interfaceName))
        throw FileError("interface hydrograph file: \"" + ctx.interfaceName +
                        "\" is the card file being read, the report or the peak file");
    if (!ctx.interfaceFile.isOpen() && !ctx.interfaceFile.open(ctx.interfaceName, OpenStatus::Either, error))
        throw FileError("interface hydrograph file: " + error);
    ctx.scratch.clear();
    ctx.interface.fileOpen = true;
}

void openPeakFile(EngineContext& ctx)
{
    std::string error;
    // MustNotExist makes an existing peak file a file error instead of overwriting it.
    if (!ctx.peakFile.open(ctx.peakName, OpenStatus::MustNotExist, error))
        throw FileError("peak file: " + error);
    ctx.peak.peakFileOpened = true;
}

// Values the procedure would divide by zero or take the root of below zero;
// the run stops on them rather than print figures made from them.
void checkCatchmentData(EngineContext& ctx)
{
    const CatchmentRecord& c = ctx.catchment;
    // The negated tests also catch NaN, which a plain <= 0 test would let through.
    if (!(c.AREA > 0.0f))
        stopRun(ctx, "(' *** THE EXECUTION IS STOPPED BECAUSE THE AREA IS 0 OR LESS')", {});
    if (!(c.WSLOPE > 0.0f))
        stopRun(ctx, "(' *** THE EXECUTION IS STOPPED BECAUSE THE SLOPE IS 0 OR LESS')", {});
}

// One catchment, from its card C (already read) to its last storm.
void runCatchment(EngineContext& ctx)
{
    CatchmentRecord& c = ctx.catchment;
    ctx.catchmentUnderWay = true;
    // With ISET 2 the step must be 5 or 10 minutes within 0.00001. This test runs first, so an
    // ISET 2 card with TU 0 stops on this message.
    if (ctx.header.ISET != 1 && std::fabs(c.TU - 5.0f) > 0.00001f && std::fabs(c.TU - 10.0f) > 0.00001f)
        stopRun(ctx,
                "(' *** THE EXECUTION IS STOPPED BECAUSE ISET=2, BUT THE TIME INTERVAL IS NOT EITHER 5 OR 10 "
                "MINUTES')",
                {});
    if (!(c.TU > 0.0f))
        stopRun(ctx, "(' *** THE EXECUTION IS STOPPED BECAUSE THE UNIT DURATION TU IS 0 OR LESS')", {});

    ctx.interface.DTSEC = c.TU;
    writePageHeader(ctx);

    // Print/output option: interface catchment, peak-file catchment, listing code.
    c.isInterface = c.IPRINT >= 7;
    if (c.isInterface) {
        if (!ctx.interface.fileOpen)
            openInterfaceFiles(ctx);
        c.IPRINT -= 7;
    }
    if (c.IPRINT == 3) {
        ctx.peak.peakGroup = true;
        if (!ctx.peak.peakFileOpened)
            openPeakFile(ctx);
        writePeakCatchmentHeader(ctx);
    }
    static constexpr int32_t listingCode[7] = {2, 1, 0, 0, 2, 1, 6};
    // The remaining code maps through the table, and anything outside 0 to 6 becomes 2. For
    // example, 3 becomes 0 and 6 stays 6.
    c.IPRINT = c.IPRINT >= 0 && c.IPRINT <= 6 ? listingCode[c.IPRINT] : 2;

    setStepTimes(ctx);
    writeCatchmentHeading(ctx);
    // runProject zeroes NFIRST and NLAST before each card C. A value below 1 then means the first,
    // or the last, storm of the table.
    if (c.NFIRST < 1)
        c.NFIRST = 1;
    if (c.NLAST < 1)
        c.NLAST = ctx.storms.NSTORMS;

    readCardD(ctx);
    // The label is taken before DCIAFR, which overwrites DFRAC and RFRAC with the defaults it
    // supplies.
    c.FRACLABEL = c.RFRAC > 0.0f || c.DFRAC > 0.0f ? " ENTERED" : " DEFAULT";
    // These checks must come before CTCP raises AREA to the 0.15 power.
    checkCatchmentData(ctx);
    DCIAFR(c);
    c.AREA_AC = c.AREA * 640.0f;
    if (c.isInterface) {
        static_assert(MAX_INTERFACE == 399, "the stop line names the interface table's size");
        // A full table stops the run before NB is raised, so NB never passes MAX_INTERFACE.
        if (ctx.interface.NB == MAX_INTERFACE)
            stopRun(ctx, "(' *** THE EXECUTION IS STOPPED BECAUSE THE PROJECT HAS MORE THAN 399 INTERFACE BASINS')",
                    {});
        int nb = ++ctx.interface.NB;
        ctx.interface.AREA_AC(nb) = c.AREA_AC;
        ctx.interface.IDNUM(nb) = c.IDNUM;
    }
    // Where DCIAFR set an effective imperviousness (levels 2 and 3 without TC), Ct and Cp come
    // from it instead of IMPERV.
    if ((c.LDCIA == 2 || c.LDCIA == 3) && c.TC <= 0.0001f)
        CTCP(c.AREA, c.IAEFF, c.CT, c.CP);
    else
        CTCP(c.AREA, c.IMPERV, c.CT, c.CP);

    // These are zeroed each catchment so an earlier catchment's values cannot carry over. A card
    // D1 Ct or Cp above 0.0001 replaces the computed one.
    c.CT_D1 = c.CP_D1 = 0.0f;
    c.W50 = c.W75 = c.K50 = c.K75 = c.WQCV = c.DRAIN = 0.0f;
    c.WQCVDEPTH = c.WQREL = 0.0f;
    if (c.IUSED1 != 0) {
        readCardD1(ctx);
        if (c.CT_D1 > 0.0001f)
            c.CT = c.CT_D1;
        if (c.CP_D1 > 0.0001f)
            c.CP = c.CP_D1;
    }
    // WQCVOL keeps a positive WQCV or DRAIN and otherwise supplies defaults. Since both were
    // zeroed above, only values set after that zeroing survive.
    WQCVOL(c);

    writeCatchmentValues(ctx);
    writeDciaLine(ctx);
    writeFractionBlock(ctx);

    UNITHYD(ctx);
    LOSSES(ctx);

    if (c.isInterface)
        writeScratchRecord(ctx);
    // Left true when a stop is thrown inside, which lets the entry point name the catchment in its
    // message.
    ctx.catchmentUnderWay = false;
}

// One project after its card A. False when the call ends with it: its
// interface hydrograph file has been written.
bool runProject(EngineContext& ctx)
{
    if (ctx.header.ISET != 1 && ctx.header.ISET != 2)
        stopRun(ctx, "(' ISET HAS TO BE 1 OR 2, BUT ITS VALUE IS',I2,' NOW')", {ctx.header.ISET});
    clearStormTable(ctx.storms);
    // False when the file ends inside the storm list; the loop then reads no card C.
    bool catchments = readStormList(ctx);
    clearInterface(ctx.interface);

    while (catchments) {
        // Each pass closes the previous catchment's peak group before the next card C is read.
        if (ctx.peak.peakGroup)
            writePeakGroupEnd(ctx);
        ctx.peak.peakGroup = false;
        ctx.catchment.NFIRST = ctx.catchment.NLAST = 0;
        if (!readCardC(ctx))
            break;
        if (ctx.header.code == "E   ") {
            if (ctx.peak.peakFileOpened)
                writePeakProjectEnd(ctx);
            break;
        }
        runCatchment(ctx);
    }

    // Without interface catchments the next card A follows. Otherwise the file is written and the
    // scratch records dropped, and false ends RUNDRV.
    if (!ctx.interface.fileOpen)
        return true;
    writeInterfaceFile(ctx);
    ctx.scratch.clear();
    return false;
}

} // namespace

void RUNDRV(EngineContext& ctx)
{
    // Peak state resets once per call, not per project, so a peak file opened in one project
    // counts as opened for later ones.
    ctx.peak = PeakFileState{};
    clearInterface(ctx.interface);
    readDateAndTime(ctx.header);
    while (readCardA(ctx))
        if (!runProject(ctx))
            return;
}

} // namespace mero
