// Working records of the unit hydrograph and of the storm being run. The
// unit-hydrograph, losses and hydrograph routines define and fill them.
#pragma once

namespace mero {

struct UnitHydrograph {};
struct StormResult {};

} // namespace mero
