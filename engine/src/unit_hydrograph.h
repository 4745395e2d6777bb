// The synthetic unit hydrograph of a catchment (UNITHYD) and its two helpers:
// the 4x4 solver that fits the cubics (SOLVE) and the check of the rising
// cubic (SEGCHK).
#pragma once

#include <array>

#include "state.h"

namespace mero {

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
