// The runoff hydrograph of one storm and its summary (HYDROG), and the peak of
// the rational formula for design storms (RATFORM).
#pragma once

#include "state.h"

namespace mero {

// Convolves the excess of storm place n (ctx.result: NSTEP, EXCESS, QTIME and
// the capture-volume outcome) with the unit hydrograph, finds the peak and the
// hydrograph's length, and at DCIA level 3 adds the capture volume used to
// TOTEXC and EXCVOL. Then writes, from those results, the "QR" record of a
// peak-file catchment and the storm's tables, summary and warnings. LOSSES
// calls it once per storm, after the storm's loss steps.
void HYDROG(EngineContext& ctx, int n);

// The rational formula's runoff coefficient, intensity and peak for storm place n.
void RATFORM(EngineContext& ctx, int n);

} // namespace mero
