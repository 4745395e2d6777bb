// The synthetic unit hydrograph of a catchment (UNITHYD) and its two helpers:
// the 4x4 solver that fits the cubics (SOLVE) and the check of the rising
// cubic (SEGCHK).
#pragma once

#include <array>
#include <cstdint>

#include "state.h"

namespace mero {

// Builds the unit hydrograph of the current catchment into ctx.uh and writes
// its report block. The run driver calls it (RUNDRV, runCatchment) after the
// catchment's report blocks, with the coefficients in use (card D1 overrides
// applied) and TU, AREA and WSLOPE already checked positive.
//
// Reads ctx.catchment: AREA, IMPERV, TC, TU, ICIA, CT, CP, BLENGTH, LCENT,
// WSLOPE, DECAY, RETP, RETI, FO, FNINF, W50, W75, K50, K75. Writes
// ctx.catchment.K50/K75 (the defaults or adjusted values), PERVFRAC and
// UHSTATUS. A fit that fails (a segment the solver cannot solve, no volume
// left for the recession tail) writes its line and leaves UHSTATUS 0 or
// ctx.uh.DEFICIT 0 or less, and LOSSES then runs no storm. ICIA not 0 with a
// TC of 0.0001 or less, or one too small to replace the time to peak, writes
// its note and stops the run (InputError with an empty reportLine); any other
// value that gives no unit hydrograph (a zero time to peak, a tail that cannot
// carry the deficit, more than 250 ordinates) stops the run with the report's
// last line.
void UNITHYD(EngineContext& ctx);

// Flow of one cubic segment, q(t) = c1 + c2 t + c3 t^2 + c4 t^3, combined in
// the order the unit hydrograph's printed ordinates depend on.
float cubicFlow(const std::array<float, 4>& c, float t);

// Solves A X = B for N (= 4) coefficients by Gauss-Jordan inversion in place,
// without row exchanges. On return A holds its inverse (or a partly reduced
// matrix after a failure). A zero pivot writes the solver's line to the
// report and sets UHSTATUS to 0.0; otherwise UHSTATUS is 1.0.
void SOLVE(TextOutput& report, int N, Table2<float, 4, 4>& A, const Table<float, 4>& B, Table<float, 4>& X,
           float& UHSTATUS);

// Checks the rising cubic CF at t = 0, DT, 2 DT, ... up to the 75 % point
// SHAPET(3). Where it dips below zero, CF becomes a parabola through the origin
// and the 50 % point, joined by a line to the 75 % point, and FLAG is 1;
// otherwise FLAG is 2 and CF stays.
void SEGCHK(float DT, int32_t& FLAG, const Table<float, 7>& SHAPET, const Table<float, 7>& SHAPEQ,
            std::array<float, 4>& CF);

} // namespace mero
