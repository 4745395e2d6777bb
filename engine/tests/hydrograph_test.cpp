// The storm hydrograph: convolution, capture-volume release, peak, length and
// the summary's blocks, with figures worked by hand.
#include "hydrograph.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <memory>
#include <string>
#include <vector>

using namespace mero;
using mero_test::occurrences;

namespace {

// A storm of the given excess per 5-minute step on a unit hydrograph whose
// ordinates after the leading zero are `uh`.
std::unique_ptr<EngineContext> storm(std::initializer_list<float> excess, std::initializer_list<float> uh)
{
    auto ctx = std::make_unique<EngineContext>();
    ctx->header.ISET = 1;
    CatchmentRecord& c = ctx->catchment;
    c.TU = 5.0f;
    c.AREA = 1.0f;
    c.AREA_AC = 640.0f;
    c.LDCIA = 4;
    c.IPRINT = 0;
    ctx->uh.NUH = 1;
    for (float q : uh)
        ctx->uh.UHQ(++ctx->uh.NUH) = q;
    StormResult& r = ctx->result;
    r.NSTEP = 0;
    for (float e : excess)
        r.EXCESS(++r.NSTEP) = e;
    for (int k = 1; k <= MAX_ORDINATES; ++k) {
        r.QTIME(k) = 5.0f * k;
        r.STEP(1, k) = 5.0f * (k - 1);
    }
    ctx->storms.STORMID(1) = {"JUL ", "-04 ", "1997"};
    ctx->storms.NSTORM(1) = 1;
    return ctx;
}

} // namespace

TEST(Hydrograph, ConvolutionOfThreeStepsWithAShortUnitHydrograph)
{
    // Q(k) = sum of EXCESS(i) UHQ(k-i+2): with ordinates 10, 20, 10, 0 and
    // excess 1, 2, 0.5: 10, 20+20, 10+40+5, 20+10, 5, 0.
    auto ctx = storm({1.0f, 2.0f, 0.5f}, {10.0f, 20.0f, 10.0f, 0.0f});
    HYDROG(*ctx, 1);
    const StormResult& r = ctx->result;
    const float expected[7] = {10.0f, 40.0f, 55.0f, 30.0f, 5.0f, 0.0f, 0.0f};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(r.Q(k), expected[k - 1]) << k;
        EXPECT_EQ(r.STEP(4, k + 1), expected[k - 1]) << k;
    }
    EXPECT_EQ(r.STEP(4, 1), 0.0f);
    EXPECT_EQ(r.NCONV, 7);
    EXPECT_EQ(r.NQ1, 7);
    EXPECT_EQ(r.IPK, 3);
    EXPECT_EQ(r.QPEAK, 55.0f);
    EXPECT_EQ(r.TPEAK, 15.0f);
    EXPECT_EQ(r.NHYD, 5); // Q(5) = 5 is the last above 1.4 cfs
    EXPECT_EQ(r.NQ, 6);
}

TEST(Hydrograph, LengthEndsAtTheLastFlowAbove14Cfs)
{
    // Flows of exactly 1.4 cfs do not count: one ordinate, and the first of
    // two equal peaks wins.
    auto ctx = storm({1.0f, 1.0f}, {1.4f, 0.0f});
    HYDROG(*ctx, 1);
    EXPECT_EQ(ctx->result.NHYD, 1);
    EXPECT_EQ(ctx->result.NQ, 2);
    EXPECT_EQ(ctx->result.IPK, 1);
    EXPECT_EQ(ctx->result.TPEAK, 5.0f);

    ctx = storm({1.0f, 1.0f}, {1.5f, 0.0f});
    HYDROG(*ctx, 1);
    EXPECT_EQ(ctx->result.NHYD, 2);
}

TEST(Hydrograph, CaptureVolumeReleaseAtLevel3)
{
    // 0.5 h of release at 2 cfs over 5-minute steps: 6 steps raised.
    auto ctx = storm({1.0f, 2.0f, 0.5f}, {10.0f, 20.0f, 10.0f, 0.0f});
    ctx->catchment.LDCIA = 3;
    StormResult& r = ctx->result;
    r.DRAINUSED = 0.5f;
    r.WQRELEASE = 2.0f;
    r.WQCVUSED = 0.2f;
    r.TOTEXC = 0.3f;
    r.EXCVOL = 1.0f;
    HYDROG(*ctx, 1);
    EXPECT_EQ(r.NDRAIN, 6);
    const float expected[7] = {12.0f, 42.0f, 57.0f, 32.0f, 7.0f, 2.0f, 0.0f};
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(r.Q(k), expected[k - 1]) << k;
    EXPECT_EQ(r.NHYD, 6);
    EXPECT_EQ(r.QPEAK, 57.0f);
    // WQAF = 0.2/12 x 1 x 640 = 10.67 acre-feet, added to the excess volume.
    EXPECT_FLOAT_EQ(r.TOTEXC, 0.5f);
    EXPECT_FLOAT_EQ(r.EXCVOL, 11.666667f);
    const std::string& text = ctx->report.buffer();
    EXPECT_NE(text.find("\r\n\r\n     WATER QUALITY CAPTURE VOLUME = 0.20 IN.   WQCV RELEASE FLOW = 2.00 CFS\r\n"
                        "     WATER QUALITY CAPTURE VOLUME =10.67 AC FT        DRAIN TIME = 0.5 HRS\r\n\r\n"
                        "                    **** EXCESS PRECIPITATION PLUS WQCV = 0.50 IN.\r\n"
                        "          **** VOLUME OF EXCESS PRECIPITATION PLUS WQCV = 11.67 AC. FT.\r\n\r\n"),
              std::string::npos)
        << text;

    // 143.99 release steps are 143.
    ctx = storm({}, {10.0f});
    ctx->catchment.LDCIA = 3;
    ctx->result.DRAINUSED = 11.999167f;
    ctx->result.WQRELEASE = 2.0f;
    HYDROG(*ctx, 1);
    EXPECT_EQ(ctx->result.NDRAIN, 143);
    EXPECT_EQ(ctx->result.NHYD, 143);
    EXPECT_EQ(ctx->result.Q(143), 2.0f);
    EXPECT_EQ(ctx->result.Q(144), 0.0f);
}

TEST(Hydrograph, LongReleaseFillsTheStepTableWithoutPassingIt)
{
    // 24 h of release at 5 minutes would be 288 steps: the hydrograph keeps 249
    // flows, which with the leading zero fill the 250 rows of the step table.
    auto ctx = storm({1.0f}, {10.0f});
    ctx->catchment.LDCIA = 3;
    ctx->catchment.IPRINT = 1;
    ctx->result.DRAINUSED = 24.0f;
    ctx->result.WQRELEASE = 3.0f;
    HYDROG(*ctx, 1);
    EXPECT_EQ(ctx->result.NQ1, 249);
    EXPECT_EQ(ctx->result.NHYD, 249);
    EXPECT_EQ(ctx->result.NQ, 250);
    EXPECT_EQ(ctx->result.STEP(4, 250), 3.0f);
    // 83 rows of three: the last shows positions 83, 166 and 249.
    EXPECT_NE(ctx->report.buffer().find("\r\n      415.          3.    |     830.          3.    |    1245.          "
                                        "3.    | \r\n\r\n"),
              std::string::npos);
}

TEST(Hydrograph, PeakOfAStormWithoutFlowIsZeroAtTimeZero)
{
    auto ctx = storm({1.0f}, {10.0f});
    HYDROG(*ctx, 1);
    EXPECT_EQ(ctx->result.IPK, 1);
    // The next storm has no excess: its peak is not the earlier storm's.
    ctx->result.EXCESS(1) = 0.0f;
    ctx->catchment.IPRINT = 0;
    ctx->peak.peakGroup = true;
    HYDROG(*ctx, 1);
    EXPECT_EQ(ctx->result.IPK, 0);
    EXPECT_EQ(ctx->result.QPEAK, 0.0f);
    EXPECT_EQ(ctx->result.TPEAK, 0.0f);
    EXPECT_NE(ctx->report.buffer().find("          PEAK Q =    0. CFS      TIME OF PEAK =   0. MIN.\r\n"),
              std::string::npos);
    EXPECT_EQ(ctx->peakFile.buffer(), "QR     1JU-01997      0.\r\n");
}

TEST(Hydrograph, TablesByListingCode)
{
    // Listing code 1: NHYD 5 gives 2 rows of positions (1, 3, 5) and (2, 4, 6);
    // position 6 shows its time and the flow stored there.
    auto ctx = storm({1.0f, 2.0f, 0.5f}, {10.0f, 20.0f, 10.0f, 0.0f});
    ctx->catchment.IPRINT = 1;
    HYDROG(*ctx, 1);
    std::string text = ctx->report.buffer();
    EXPECT_NE(text.find("                          |                         |                         |\r\n"
                        "        5.         10.    |      15.         55.    |      25.          5.    | \r\n"
                        "       10.         40.    |      20.         30.    |      30.          0.    | \r\n"
                        "\r\n\r\n          TOTAL PRECIP. ="),
              std::string::npos)
        << text;

    // Listing code 2 with NHYD 7: 4 rows; the last row's right half is row 8
    // of the step table, whose flow is Q(7).
    ctx = storm({1.0f, 1.0f, 1.0f}, {10.0f, 20.0f, 10.0f, 5.0f, 2.0f, 0.0f});
    ctx->catchment.IPRINT = 2;
    ctx->result.STEP(2, 1) = 0.5f;
    ctx->result.STEP(3, 1) = 0.25f;
    HYDROG(*ctx, 1);
    EXPECT_EQ(ctx->result.NHYD, 7);
    text = ctx->report.buffer();
    EXPECT_NE(text.find("\r\n        0.      0.50      0.250        0.    |       20.      0.00      0.000       "
                        "35.    |\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n       15.      0.00      0.000       40.    |       35.      0.00      0.000        "
                        "2.    |\r\n\r\n                    * LESS ANY"),
              std::string::npos)
        << text;
}

TEST(Hydrograph, RationalFormulaAndAreaWarnings)
{
    // TC 10 min and a 1-inch hour: I = 2848.4 / 20^0.78648 / 100 = 2.70 in/hr.
    auto ctx = storm({0.1f}, {10.0f});
    ctx->header.ISET = 2;
    CatchmentRecord& c = ctx->catchment;
    c.TC = 10.0f;
    c.AREA_AC = 160.0f;
    c.ICIA = 1;
    ctx->storms.P1(1) = 1.0f;
    ctx->result.TOTPREC = 1.0f;
    ctx->result.TOTEXC = 0.5f;
    HYDROG(*ctx, 1);
    EXPECT_FLOAT_EQ(ctx->result.RATI, 2.7000196f);
    EXPECT_EQ(ctx->result.RATC, 0.5f);
    EXPECT_FLOAT_EQ(ctx->result.RATQ, 0.5f * 2.7000196f * 160.0f);
    std::string text = ctx->report.buffer();
    EXPECT_NE(text.find("          TOTAL PRECIP. =  1.00 (1-HOUR RAIN =  1.00)     EXCESS PRECIP. = 0.500  INCHES"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n          RATIONAL FORMULA C =       0.50\r\n                           I =       2.7 "
                        "INCHES/HOUR\r\n                           A =     160.0 ACRES\r\n                           "
                        "Q =      216. CFS\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(occurrences(text, "THAN 160 ACRES) FOR AN APPLICATION"), 1u);
    EXPECT_EQ(occurrences(text, "BUT THE AREA IS TOO LARGE (GREATER THAN 90 ACRES)"), 1u);

    // A design storm without rain: C is 0, not undefined.
    ctx->result.TOTPREC = 0.0f;
    ctx->result.TOTEXC = 0.0f;
    HYDROG(*ctx, 1);
    EXPECT_EQ(ctx->result.RATC, 0.0f);
    EXPECT_EQ(ctx->result.RATQ, 0.0f);

    // Exactly 90 acres: ICIA 0 warns that the area is too small, ICIA 1 that
    // it is too large; recorded storms have no rational block.
    for (int32_t icia : {0, 1, 2}) {
        ctx = storm({0.1f}, {10.0f});
        ctx->catchment.AREA_AC = 90.0f;
        ctx->catchment.ICIA = icia;
        ctx->catchment.TC = 10.0f;
        HYDROG(*ctx, 1);
        text = ctx->report.buffer();
        EXPECT_EQ(occurrences(text, "TOO SMALL (LESS THAN 90 ACRES) TO APPLY THE MEROF,"), icia == 0 ? 1u : 0u);
        EXPECT_EQ(occurrences(text, "TOO LARGE (GREATER THAN 90 ACRES) TO APPLIY"), icia == 1 ? 1u : 0u);
        EXPECT_EQ(occurrences(text, "RATIONAL FORMULA C"), 0u);
    }
}
