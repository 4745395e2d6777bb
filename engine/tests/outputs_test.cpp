// The scratch records, the interface hydrograph file's lines and the peak
// file's records.
#include <gtest/gtest.h>

#include "test_support.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "outputs.h"

using namespace mero;
using mero_test::splitLines;

namespace {

// Formats one value as the interface file's ten-wide, two-decimal field, so 600 becomes "
// 600.00" and 2 becomes "      2.00"; the expected lines below are built from these fields.
std::string f10(float v)
{
    char s[32];
    std::snprintf(s, sizeof s, "%10.2f", static_cast<double>(v));
    return s;
}

// The interface file's records are kept in its unit's buffer: no file is made.
class InterfaceFile : public ::testing::Test {
protected:
    // NB interface catchments with unit duration 5: catchment b has number
    // 100 + b, b x 10 acres, and flows b x step at steps 2..NQ (NQ 3, the
    // first catchment 2); returns the interface file's lines.
    std::vector<std::string> write(int NB)
    {
        auto ctx = std::make_unique<EngineContext>();
        ctx->catchment.TU = 5.0f;
        // Step times are derived from TU, so TU must be set before this call.
        setStepTimes(*ctx);
        ctx->interface.fileOpen = true;
        ctx->interface.DTSEC = 5.0f;
        for (int b = 1; b <= NB; ++b) {
            ctx->interface.NB = b;
            ctx->interface.IDNUM(b) = 100 + b;
            ctx->interface.AREA_AC(b) = 10.0f * b;
            // The first catchment has one flow fewer than the rest, so NQMAX is the largest NQ of
            // any scratch record: 2 with one catchment, otherwise 3.
            ctx->result.NQ = b == 1 ? 2 : 3;
            for (int row = 1; row <= MAX_ORDINATES; ++row)
                ctx->result.STEP(4, row) = row <= ctx->result.NQ ? static_cast<float>(b * (row - 1)) : 99.0f;
            // Each scratch record is written while NB names its catchment; the interface file is
            // only assembled from them once all catchments are in.
            writeScratchRecord(*ctx);
        }
        writeInterfaceFile(*ctx);
        EXPECT_EQ(ctx->interface.NQMAX, NB == 1 ? 2 : 3);
        return splitLines(ctx->interfaceFile.buffer());
    }
};

} // namespace

TEST_F(InterfaceFile, OneCatchment)
{
    const auto out = write(1);
    // Header, number line, area line, then one line per step for NQMAX 2 steps.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], "         2         1    300.00         0");
    EXPECT_EQ(out[1], "  101");
    EXPECT_EQ(out[2], "               10.00");
    EXPECT_EQ(out[3], "      0.00      0.00");
    // Step 2 is at 300 s, and catchment 1's flow there is 1 x (2 - 1) = 1.
    EXPECT_EQ(out[4], "    300.00      1.00");
}

TEST_F(InterfaceFile, LineBreaksAtSevenFlows)
{
    struct Case {
        int NB;
        size_t numberLines, areaLines, linesPerStep;
    } cases[] = {{7, 1, 1, 1}, {8, 1, 2, 2}, {14, 1, 2, 2}, {16, 1, 3, 3}, {17, 2, 3, 3}};
    for (const Case& k : cases) {
        const auto out = write(k.NB);
        // Three steps of NQMAX 3, each taking linesPerStep lines; e.g. NB 17 gives 1 + 2 + 3 + 9 =
        // 15 lines.
        ASSERT_EQ(out.size(), 1 + k.numberLines + k.areaLines + 3 * k.linesPerStep) << k.NB;
        for (const std::string& line : out)
            EXPECT_FALSE(line.empty()) << k.NB;
        // Catchment numbers, 16 to a line.
        std::string numbers;
        for (size_t l = 1; l <= k.numberLines; ++l)
            numbers += out[l];
        std::string expected;
        for (int b = 1; b <= k.NB; ++b) {
            char s[16];
            std::snprintf(s, sizeof s, "%5d", 100 + b);
            expected += s;
        }
        EXPECT_EQ(numbers, expected) << k.NB;
        EXPECT_EQ(out[1].size(), static_cast<size_t>(5 * std::min(k.NB, 16)));
        // Areas: 10 blanks and up to 7 values a line.
        EXPECT_EQ(out[1 + k.numberLines], "          " + f10(10) + f10(20) + f10(30) + f10(40) + f10(50) + f10(60) +
                                                 f10(70));
        // Step 3 (600 s): the first catchment has no third flow.
        const size_t step3 = 1 + k.numberLines + k.areaLines + 2 * k.linesPerStep;
        std::string first = f10(600) + f10(0);
        for (int b = 2; b <= std::min(k.NB, 7); ++b)
            first += f10(2.0f * b);
        EXPECT_EQ(out[step3], first) << k.NB;
        if (k.NB > 7) {
            std::string second = "          ";
            for (int b = 8; b <= std::min(k.NB, 14); ++b)
                second += f10(2.0f * b);
            EXPECT_EQ(out[step3 + 1], second) << k.NB;
        }
        // The last line is a 10-wide lead plus the last chunk of flows: NB 16 leaves 16 % 7 = 2
        // flows, 30 characters; NB 14 a full 7, 80 characters.
        EXPECT_EQ(out.back().size(), 10u + 10u * static_cast<size_t>(k.NB % 7 == 0 ? 7 : k.NB % 7)) << k.NB;
    }
}

TEST(PeakFile, Records)
{
    EngineContext ctx;
    ctx.header.TITLE = "PEAK FILE TITLE" + std::string(57, ' ');
    ctx.catchment.BASINID = "PK-A  ";
    ctx.catchment.COMMENT = "FIRST" + std::string(55, ' ');
    writePeakCatchmentHeader(ctx);
    writePeakGroupEnd(ctx);
    writePeakProjectEnd(ctx);
    const auto out = splitLines(ctx.peakFile.buffer());
    // Title, catchment ID and J1 records, then ED for the group end and a two-blank record for the
    // project end.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], "TT" + ctx.header.TITLE);
    EXPECT_EQ(out[1], "IDPK-A  " + ctx.catchment.COMMENT);
    EXPECT_EQ(out[2], "J1                    33");
    EXPECT_EQ(out[3], "ED");
    EXPECT_EQ(out[4], "  ");
}

TEST(StepTable, StartTimesAccumulate)
{
    EngineContext ctx;
    ctx.catchment.TU = 0.1f;
    setStepTimes(ctx);
    float t = 0.0f;
    // Exact equality holds only because the expected times are a running single-precision sum of
    // 0.1, the same way the table is expected to be built; i x 0.1 would differ in the low bits.
    for (int i = 1; i <= MAX_ORDINATES; ++i) {
        EXPECT_EQ(ctx.result.STEP(1, i), t);
        t = t + 0.1f;
    }
}
