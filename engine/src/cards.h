// Reading the card file: card A, the storm list (B1 or B2 cards up to the
// separator line), and a catchment's cards C, D and D1, each by its
// fixed-column layout. A field that is not a number and an end of file where a
// card is due are file errors naming the card and its line.
#pragma once

#include "state.h"

namespace mero {

// Card A. Skips end cards ("E" in column 1). False at the end of the file.
bool readCardA(EngineContext& ctx);

// The project's storm list, into the cleared storm table. False when the file
// ends inside a B2 list (the project then has no catchments).
bool readStormList(EngineContext& ctx);

// Card C, or the project's end card (header.code "E   "). False at the end
// of the file.
bool readCardC(EngineContext& ctx);

// Card D and card D1 of the current catchment.
void readCardD(EngineContext& ctx);
void readCardD1(EngineContext& ctx);

} // namespace mero
