// Design storms: the two-hour hyetograph of 24 five-minute increments built
// from a one-hour depth and a return period.
#pragma once

#include "state.h"

namespace mero {

// Fills the depths of storm place j from P1 (inches) and the return period IRP
// (2, 5, 10, 50 or 100 years) and sets its NINC to 24. Any other return period
// writes its report line and stops the run.
void DSTORM(EngineContext& ctx, float P1, int32_t IRP, int j);

} // namespace mero
