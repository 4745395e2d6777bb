// The result files besides the report, and the step table's times they are
// written with: the scratch records that collect the interface catchments'
// hydrographs during a project, the interface hydrograph file built from it,
// and the peak file's records. The run driver (RUNDRV, driver.cpp) calls each
// of these at its place in the card file; the "QR" record of every storm comes
// from HYDROG.
#pragma once

#include "state.h"

namespace mero {

// Column 1 of the step table STEP (in ctx.result): row 1 := 0, row i := row
// i-1 + ctx.catchment.TU for i = 2..250. runCatchment calls it once per
// catchment, right after the listing code is set.
void setStepTimes(EngineContext& ctx);

// For an interface catchment, after LOSSES (runCatchment):
// ctx.interface.NQMAX := max(NQMAX, NQ), then one record of NQ and column 4 of
// STEP, rows 1..NQ, to ctx.scratch (cleared at the first interface catchment).
void writeScratchRecord(EngineContext& ctx);

// At the end of a project whose interface flag is on (runProject): the
// interface hydrograph file, to ctx.interfaceFile (open), from ctx.interface
// (NB, NQMAX, AREA_AC, IDNUM, DTSEC in minutes: converted to seconds) and the
// records of ctx.scratch, with column 1 of STEP converted to seconds for rows
// 1..NQMAX. runProject then clears the scratch records and ends the call.
void writeInterfaceFile(EngineContext& ctx);

// For a peak-file catchment once ctx.peakFile is open (runCatchment): the "TT"
// (ctx.header.TITLE), "ID" (ctx.catchment.BASINID, COMMENT) and "J1" records.
void writePeakCatchmentHeader(EngineContext& ctx);

// The "ED" record that closes a peak-file catchment's records, written by
// runProject before the next card C is read while the peak-group flag is on.
void writePeakGroupEnd(EngineContext& ctx);

// At the project's end card when the peak file has been opened in this call
// (runProject): the record of two blanks, then ctx.peakFile.rewind(); the
// records of a later project of the call start the file anew.
void writePeakProjectEnd(EngineContext& ctx);

} // namespace mero
