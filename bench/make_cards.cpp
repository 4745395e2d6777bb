// Writes a large valid card file for stress runs:
//   mero_make_cards OUT.tvk [--catchments N] [--storms S] [--recorded] [--iprint C] [--seed N]
// Defaults: 100 catchments, 100 design storms, print option 2 (listing code 0).
#include "card_generator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

// Reads the options after the output path into a CardFileShape, checks the ranges once all options
// are parsed, then writes the generated file.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUT.tvk [--catchments N] [--storms S] [--recorded] [--iprint C] [--seed N]\n",
                     argv[0]);
        // Exit status 64 marks every usage error in this program.
        return 64;
    }
    mero_bench::CardFileShape shape;
    for (int i = 2; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        // An option that needs a value but is the last argument fails every test and is reported
        // as unknown.
        if (!std::strcmp(argv[i], "--catchments") && hasValue)
            shape.catchments = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--storms") && hasValue)
            shape.storms = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--recorded"))
            shape.design = false;
        else if (!std::strcmp(argv[i], "--iprint") && hasValue)
            shape.iprint = argv[++i][0];
        else if (!std::strcmp(argv[i], "--seed") && hasValue)
            shape.seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 64;
        }
    }
    // A number that atoi cannot read gives 0, so a bad --catchments or --storms value is rejected
    // here.
    if (shape.storms < 1 || shape.storms > 100 || shape.catchments < 1) {
        std::fprintf(stderr, "storms must lie within 1-100 and catchments be at least 1\n");
        return 64;
    }
    // Binary mode writes the CR LF line ends exactly as the generator produced them.
    std::ofstream(argv[1], std::ios::binary) << mero_bench::makeCardFile(shape);
    return 0;
}
