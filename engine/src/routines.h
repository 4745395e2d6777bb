// Routines the run driver (RUNDRV, driver.cpp) calls for the unit hydrograph,
// the storms and the result files. What each must do where the driver calls
// it, and which data it reads and writes (all in the EngineContext):
//
// setStepTimes(ctx)      driver step 14, per catchment, right after the listing
//     code is set: column 1 of the step table STEP (in ctx.result): row 1 := 0,
//     row i := row i-1 + ctx.catchment.TU for i = 2..250.
//
// UNITHYD(ctx)           driver step 24, after the catchment's report blocks.
//     Reads ctx.catchment: AREA, IMPERV, TC, TU, ICIA, CT, CP (the coefficients
//     in use, card D1 overrides applied), BLENGTH, LCENT, WSLOPE, DECAY, RETP,
//     RETI, FO, FNINF, W50, W75, K50, K75. Writes ctx.catchment.K50/K75 (the
//     defaults or adjusted values), PERVFRAC and UHSTATUS, fills ctx.uh and
//     writes the unit-hydrograph block to ctx.report. Its own stop (ICIA not 0
//     with TC 0.0001 or less) writes the note and throws InputError with an
//     empty reportLine. Before calling it the driver has already stopped the
//     run for TU <= 0, AREA <= 0 and WSLOPE <= 0; any other degenerate value
//     (a zero time to peak, a zero tail rate, a table of more than 250
//     ordinates) is the routine's to guard.
//
// LOSSES(ctx)            driver step 24, right after UNITHYD. Runs storm places
//     NFIRST..NLAST of ctx.storms (the driver has set NFIRST >= 1 and, when it
//     was < 1, NLAST := NSTORMS; NFIRST and NLAST are at most 99, and a place
//     beyond NSTORMS holds no rain, NINC 0 and factors 0), writes the storm
//     headings, loss rows and totals, and calls HYDROG per storm (which writes
//     the hydrograph tables, the summary and, while ctx.peak.peakGroup is on,
//     the "QR" record to ctx.peakFile). Reads ctx.header.ISET, ctx.catchment
//     (listing code in IPRINT: 0, 1, 2 or 6; UHSTATUS; RATIO, DCIAFRAC,
//     RECPERV, DFRAC, RFRAC, WQCV, DRAIN, WQCVDEPTH, WQREL, PERVFRAC, ...),
//     ctx.uh. Leaves in ctx.result column 4 of STEP and NQ of the last storm run.
//
// writeScratchRecord(ctx)    driver step 25, for an interface catchment after
//     LOSSES: ctx.interface.NQMAX := max(NQMAX, NQ); writes one record of NQ
//     and column 4 of STEP, rows 1..NQ, to ctx.scratch (already open).
//
// writeInterfaceFile(ctx)    driver step 26, at the end of a project whose
//     interface flag is on: writes the interface hydrograph file to
//     ctx.interfaceFile (open) from ctx.interface (NB, NQMAX, AREA_AC, IDNUM,
//     DTSEC in minutes: convert to seconds) and the records of ctx.scratch,
//     converting column 1 of STEP to seconds for rows 1..NQMAX. The driver then
//     closes and deletes the scratch file and returns.
//
// writePeakCatchmentHeader(ctx)  driver step 12, for a peak-file catchment
//     once ctx.peakFile is open: the "TT" (ctx.header.TITLE), "ID"
//     (ctx.catchment.BASINID, COMMENT) and "J1" records.
// writePeakGroupEnd(ctx)     driver step 7, when the peak-group flag is on,
//     before the next card C is read: the "ED" record.
// writePeakProjectEnd(ctx)   driver step 9, at the project's end card when the
//     peak file has been opened in this call: the record of two blanks, then
//     ctx.peakFile.rewind().
#pragma once

#include "state.h"

namespace mero {

void setStepTimes(EngineContext& ctx);
void UNITHYD(EngineContext& ctx);
void LOSSES(EngineContext& ctx);
void writeScratchRecord(EngineContext& ctx);
void writeInterfaceFile(EngineContext& ctx);
void writePeakCatchmentHeader(EngineContext& ctx);
void writePeakGroupEnd(EngineContext& ctx);
void writePeakProjectEnd(EngineContext& ctx);

} // namespace mero
