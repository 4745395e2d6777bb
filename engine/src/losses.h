// Losses and excess precipitation of the current catchment's storms, step by
// step (LOSSES), and the two pieces it runs every storm with.
#pragma once

#include "state.h"

namespace mero {

// Runs storm places NFIRST..NLAST of ctx.storms on the current catchment:
// writes each storm's headings, loss rows and totals by the listing code
// (ctx.catchment.IPRINT: 0, 1, 2 or 6) and calls HYDROG per storm, which
// writes the hydrograph tables, the summary and, while ctx.peak.peakGroup is
// on, the "QR" record to ctx.peakFile. The run driver (RUNDRV, runCatchment)
// calls it right after UNITHYD, with NFIRST at least 1, NLAST the project's
// NSTORMS when card C left it below 1, and both at most 99 (a place beyond
// NSTORMS holds no rain, NINC 0 and factors 0). Reads ctx.header.ISET,
// ctx.catchment (UHSTATUS, RATIO, DCIAFRAC, RECPERV, DFRAC, RFRAC, WQCV,
// DRAIN, WQCVDEPTH, WQREL, PERVFRAC, ...) and ctx.uh. Leaves in ctx.result
// column 4 of STEP and NQ of the last storm run, for writeScratchRecord.
void LOSSES(EngineContext& ctx);

// Sets the loss parameters of storm place n (with its correction factors
// unless the catchment nullifies them), fills every storage with room and
// takes the design capture volume as the storm's.
void startStormLosses(EngineContext& ctx, int n);

// Computes loss step i of storm place n: infiltration, the pervious, directly
// connected impervious and receiving pervious areas, the step's total excess
// and the storm sums. `paired` takes two five-minute depths per step.
void lossStep(EngineContext& ctx, int n, int i, bool paired);

} // namespace mero
