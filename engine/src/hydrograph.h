// The runoff hydrograph of one storm and its summary (HYDROG), and the peak of
// the rational formula for design storms (RATFORM).
#pragma once

#include "state.h"

namespace mero {

// The most flow ordinates a storm hydrograph keeps: with the leading zero at
// time 0 it fills the 250 rows of the step table, and the scan for its end
// reads at most position 250 of the flows.
constexpr int MAX_HYDROGRAPH = MAX_ORDINATES - 1;

// Convolves the excess of storm place n (ctx.result: NSTEP, EXCESS, QTIME and
// the capture-volume outcome) with the unit hydrograph, finds the peak and the
// hydrograph's length, and writes the storm's tables, summary and warnings
// (and the "QR" record of a peak-file catchment).
void HYDROG(EngineContext& ctx, int n);

// The rational formula's runoff coefficient, intensity and peak for storm place n.
void RATFORM(EngineContext& ctx, int n);

} // namespace mero
