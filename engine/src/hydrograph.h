// The runoff hydrograph of one storm and its summary (HYDROG), and the peak of
// the rational formula for design storms (RATFORM).
#pragma once

#include "state.h"

namespace mero {

// Convolves the excess of storm place n (ctx.result: NSTEP, EXCESS, QTIME and
// the capture-volume outcome) with the unit hydrograph, finds the peak and the
// hydrograph's length, and writes the storm's tables, summary and warnings
// (and the "QR" record of a peak-file catchment).
void HYDROG(EngineContext& ctx, int n);

// The rational formula's runoff coefficient, intensity and peak for storm place n.
void RATFORM(EngineContext& ctx, int n);

} // namespace mero
