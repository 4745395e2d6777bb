// Catchment coefficients: the split of the catchment by the level of minimized
// directly connected impervious area (DCIAFR), the unit-hydrograph
// coefficients Ct and Cp (CTCP) and the water quality capture volume (WQCVOL).
#pragma once

#include "state.h"

namespace mero {

// Normalises LDCIA, supplies and caps DFRAC and RFRAC, and sets IAEFF, RATIO,
// DCIAFRAC, SEPPERV and RECPERV from IMPERV and TC. Stops the run when a
// wholly impervious catchment drains part of its area onto a receiving area
// that does not exist (a division by zero).
void DCIAFR(CatchmentRecord& c);

// Ct and Cp from the area (sq mi) and the imperviousness IA (percent).
void CTCP(float AREA, float IA, float& CT, float& CP);

// At level 3 only: DRAIN, WQCV, WQCVDEPTH and WQREL.
void WQCVOL(CatchmentRecord& c);

} // namespace mero
