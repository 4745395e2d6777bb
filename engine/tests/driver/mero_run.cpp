// Runs one card file through the engine library, as the desktop program's run
// window does: mero_run INPUT.tvk [REPORT.tvo [INTERFACE.tvd [PEAK]]].
// Output names default to the input's name with .tvo, .tvd and Peak.tvk.
#include "mero/merof95.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s INPUT.tvk [REPORT [INTERFACE [PEAK]]]\n", argv[0]);
        return 64;
    }
    std::string input = argv[1];
    std::string stem = input.substr(0, input.rfind('.') == std::string::npos ? input.size() : input.rfind('.'));
    std::string report = argc > 2 ? argv[2] : stem + ".tvo";
    std::string iface = argc > 3 ? argv[3] : stem + ".tvd";
    std::string peak = argc > 4 ? argv[4] : stem + "Peak.tvk";
    int32_t rc = MEROF95(input.data(), static_cast<int32_t>(input.size()), report.data(),
                         static_cast<int32_t>(report.size()), iface.data(), static_cast<int32_t>(iface.size()),
                         peak.data(), static_cast<int32_t>(peak.size()));
    const char* outcome[] = {"run completed", "input file not found", "stopped by an input error",
                             "stopped by a file error"};
    std::printf("%s: %s\n", input.c_str(), rc >= 0 && rc <= 3 ? outcome[rc] : "unknown outcome");
    if (*MEROF95_MESSAGE())
        std::printf("%s\n", MEROF95_MESSAGE());
    if (rc == MEROF95_COMPLETED)
        std::printf("report written to %s\n", report.c_str());
    return rc;
}
