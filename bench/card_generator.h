// Large, valid card files for stress runs and the benchmark: many catchments
// with varied (but always buildable) unit hydrographs, design storms on B2
// cards or recorded 72-step storms on B1 cards.
#pragma once

#include <string>

namespace mero_bench {

struct CardFileShape {
    int catchments = 100;
    int storms = 100;         // 1 to 100
    bool design = true;       // B2 design storms (TU 5 and 10), else recorded 72-step B1 storms (TU 5)
    char iprint = '2';        // card C print/output option ('2' listing code 0, '1' listing code 1, '9' interface)
    unsigned seed = 1;
};

// The card file, lines ended by CR LF.
std::string makeCardFile(const CardFileShape& shape);

} // namespace mero_bench
