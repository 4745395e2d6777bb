// Stand-ins for the unit-hydrograph, losses and result-file routines, so that
// the library links until those routines are built. Each does nothing.
#include "routines.h"

namespace mero {

void setStepTimes(EngineContext&) {}
void UNITHYD(EngineContext&) {}
void LOSSES(EngineContext&) {}
void writeScratchRecord(EngineContext&) {}
void writeInterfaceFile(EngineContext&) {}
void writePeakCatchmentHeader(EngineContext&) {}
void writePeakGroupEnd(EngineContext&) {}
void writePeakProjectEnd(EngineContext&) {}

} // namespace mero
