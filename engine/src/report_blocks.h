// The report blocks the run driver writes for every catchment, and the lines
// with which it stops a run.
#pragma once

#include "state.h"

namespace mero {

void writePageHeader(EngineContext& ctx);
void writeCatchmentHeading(EngineContext& ctx);
void writeCatchmentValues(EngineContext& ctx); // values with Ct and Cp
void writeDciaLine(EngineContext& ctx);
void writeFractionBlock(EngineContext& ctx);

// Writes a stop line by its layout and stops the run (result 2); the message
// is the line's text without its surrounding blanks.
[[noreturn]] void stopRun(EngineContext& ctx, std::string_view layout, std::initializer_list<Value> values);

} // namespace mero
