// Losses and excess precipitation of one storm on the current catchment
// (LOSSES, declared in routines.h), step by step.
#pragma once

#include "state.h"

namespace mero {

// Sets the loss parameters of storm place n (with its correction factors
// unless the catchment nullifies them), fills every storage with room and
// takes the design capture volume as the storm's.
void startStormLosses(EngineContext& ctx, int n);

// Computes loss step i of storm place n: infiltration, the pervious, directly
// connected impervious and receiving pervious areas, the step's total excess
// and the storm sums. `paired` takes two five-minute depths per step.
void lossStep(EngineContext& ctx, int n, int i, bool paired);

} // namespace mero
