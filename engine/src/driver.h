// The run driver: reads the card file project by project and catchment by
// catchment and runs each catchment.
#pragma once

#include "state.h"

namespace mero {

// Runs the whole card file on ctx.input, writing the report to ctx.report.
// ctx.interfaceName and ctx.peakName name the files that interface and
// peak-file catchments ask for.
void RUNDRV(EngineContext& ctx);

} // namespace mero
