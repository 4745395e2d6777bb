// The unit hydrograph of single catchments. The expected figures were worked
// out from the unit hydrograph's formulas in a separate single-precision
// calculation (every operation rounded to 32 bits, in the order written).
#include "unit_hydrograph.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace mero;
using mero_test::splitLines;

namespace {

// A catchment of 8 square miles, 4 miles long, centroid 1.8 miles away, slope
// 0.02, unit duration 5 minutes; coefficients given directly.
std::unique_ptr<EngineContext> catchment(float imperv, float ct, float cp)
{
    auto ctx = std::make_unique<EngineContext>();
    CatchmentRecord& c = ctx->catchment;
    c.AREA = 8.0f;
    c.BLENGTH = 4.0f;
    c.LCENT = 1.8f;
    c.IMPERV = imperv;
    c.WSLOPE = 0.02f;
    c.TU = 5.0f;
    c.CT = ct;
    c.CP = cp;
    c.RETP = 0.35f;
    c.RETI = 0.1f;
    c.FO = 4.5f;
    c.DECAY = 0.0018f;
    c.FNINF = 0.6f;
    return ctx;
}

} // namespace

TEST(Solve, GaussJordanWithoutPivoting)
{
    EngineContext ctx;
    Table2<float, 4, 4> A("A");
    Table<float, 4> B("B"), X("X");
    const float a[4][4] = {{2, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 2, 0}, {0, 0, 1, 1}};
    const float b[4] = {2, 3, 5, 4};
    for (int i = 1; i <= 4; ++i) {
        B(i) = b[i - 1];
        for (int j = 1; j <= 4; ++j)
            A(i, j) = a[i - 1][j - 1];
    }
    float status = -1.0f;
    SOLVE(ctx.report, 4, A, B, X, status);
    EXPECT_EQ(status, 1.0f);
    // x1 = 1, x2 = 3 - 1, x3 = (5 - 2) / 2, x4 = 4 - 1.5
    EXPECT_EQ(X(1), 1.0f);
    EXPECT_EQ(X(2), 2.0f);
    EXPECT_EQ(X(3), 1.5f);
    EXPECT_EQ(X(4), 2.5f);
    // A now holds the inverse: its first column is (0.5, -0.5, 0.25, -0.25).
    EXPECT_EQ(A(1, 1), 0.5f);
    EXPECT_EQ(A(2, 1), -0.5f);
    EXPECT_EQ(A(3, 1), 0.25f);
    EXPECT_EQ(A(4, 1), -0.25f);
    EXPECT_TRUE(ctx.report.buffer().empty());

    // A regular system with a zero on the diagonal fails: no row is exchanged.
    const float swapped[4][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            A(i, j) = swapped[i - 1][j - 1];
    SOLVE(ctx.report, 4, A, B, X, status);
    EXPECT_EQ(status, 0.0f);
    EXPECT_EQ(ctx.report.buffer(), "          A(K,K) EQUALS 0.0 IN SUBROUTINE SOLVE\r\n");
}

TEST(Segchk, FallsBackOnlyWhereASampleIsNegative)
{
    Table<float, 7> T("SHAPET"), Q("SHAPEQ");
    T(2) = 10.0f, Q(2) = 50.0f; // the 50 % point
    T(3) = 15.0f, Q(3) = 75.0f; // the 75 % point
    int32_t flag = 0;

    // q(5) = -15 + 12.5 < 0: parabola 0.5 t^2 through (10, 50), then the line
    // of slope 25/5 = 5 through (10, 50) and (15, 75), which passes through 0.
    std::array<float, 4> cf = {0.0f, -3.0f, 0.5f, 0.0f};
    SEGCHK(5.0f, flag, T, Q, cf);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(cf, (std::array<float, 4>{0.5f, 5.0f, 0.0f, 0.0f}));

    // q = t (t - 5)(t + 1) / 8 is negative between 0 and 5 only: the samples at
    // 0, 5, 10 and 15 do not see it, and the cubic stays.
    cf = {0.0f, -0.625f, -0.5f, 0.125f};
    SEGCHK(5.0f, flag, T, Q, cf);
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(cf, (std::array<float, 4>{0.0f, -0.625f, -0.5f, 0.125f}));
    // Sampled every 2.5 minutes it is caught.
    SEGCHK(2.5f, flag, T, Q, cf);
    EXPECT_EQ(flag, 1);
}

TEST(UnitHydrograph, ParabolaAndLineWhenTheRisingCubicDips)
{
    auto ctx = catchment(90.0f, 0.075f, 1.13f);
    UNITHYD(*ctx);
    const UnitHydrograph& u = ctx->uh;
    const CatchmentRecord& c = ctx->catchment;
    EXPECT_EQ(c.UHSTATUS, 1.0f);
    EXPECT_FLOAT_EQ(u.TP, 0.49469063f);
    EXPECT_FLOAT_EQ(u.TPK, 32.181438f);
    EXPECT_FLOAT_EQ(u.qp, 1461.9238f);
    EXPECT_FLOAT_EQ(u.QP, 11695.391f);
    EXPECT_FLOAT_EQ(u.W50, 20.520905f);
    EXPECT_FLOAT_EQ(u.W75, 10.670871f);
    EXPECT_FLOAT_EQ(c.PERVFRAC, 0.1f);
    EXPECT_EQ(c.K50, 0.35f);
    EXPECT_EQ(c.K75, 0.45f);
    const float T[6] = {0.0f, 24.999123f, 27.379547f, 32.181438f, 38.050419f, 45.520027f};
    const float Q[6] = {0.0f, 5847.6953f, 8771.543f, 11695.391f, 8771.543f, 5847.6953f};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FLOAT_EQ(u.SHAPET(i), T[i - 1]) << i;
        EXPECT_FLOAT_EQ(u.SHAPEQ(i), Q[i - 1]) << i;
    }
    EXPECT_EQ(u.SEGFLAG, 1);
    EXPECT_FLOAT_EQ(u.COEF(1, 1), 9.3569698f);  // a of q = a t^2
    EXPECT_FLOAT_EQ(u.COEF(2, 1), 1228.2883f);  // slope of the line
    EXPECT_FLOAT_EQ(u.COEF(3, 1), -24858.436f); // its intercept
    EXPECT_FLOAT_EQ(u.AREA1, 66129.078f);
    EXPECT_NEAR(u.DEFICIT, 74841.516f, 1.0f);
    EXPECT_NEAR(u.SHAPET(7), 131.11696f, 0.001f);
    ASSERT_EQ(u.NUH, 28);
    const float first[8] = {0.0f, 233.92424f, 935.69696f, 2105.3181f, 3742.7878f, 5848.7734f, 11141.219f, 10926.188f};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(u.UHTIME(k), 5.0f * (k - 1));
        EXPECT_NEAR(u.UHQ(k), first[k - 1], 0.01f) << k;
    }
    EXPECT_NEAR(u.UHQ(27), 8.0613956f, 0.001f);
    EXPECT_EQ(u.UHTIME(28), 135.0f);
    EXPECT_EQ(u.UHQ(28), 0.0f);

    const auto report = splitLines(ctx->report.buffer());
    ASSERT_EQ(report.size(), 29u);
    EXPECT_EQ(report[0], "                              CALCULATED UNIT HYDROGRAPH");
    EXPECT_EQ(report[5], "          32.18          1461.92              11695.39            426.67");
    EXPECT_EQ(report[7], "       WIDTH AT 50 =  21. MIN.   WIDTH AT 75 =  11. MIN.  K50 =0.35  K75 =0.45");
    EXPECT_EQ(report[11], "       MAX. PERVIOUS RET. =0.35 IN.    MAX. IMPERVIOUS RET. =0.10 IN.");
    EXPECT_EQ(report[12],
              "     INFILTRATION = 4.50 IN./HR.   DECAY = 0.00180/SECOND    FNINFL = 0.60 IN./HR.");
    // 28 ordinates in 10 rows of three columns; places 29 and 30 print as zeros.
    EXPECT_EQ(report[19], "       0.           0.    |     50.        4124.    |    100.          84.    |");
    EXPECT_EQ(report[26], "      35.       10926.    |     85.         269.    |    135.           0.    |");
    EXPECT_EQ(report[27], "      40.        8008.    |     90.         182.    |      0.           0.    |");
    EXPECT_EQ(report[28], "      45.        6051.    |     95.         123.    |      0.           0.    |");
}

TEST(UnitHydrograph, RisingCubicKept)
{
    auto ctx = catchment(60.0f, 0.084f, 0.955f);
    UNITHYD(*ctx);
    const UnitHydrograph& u = ctx->uh;
    EXPECT_EQ(u.SEGFLAG, 2);
    EXPECT_FLOAT_EQ(u.COEF(2, 1), 78.228561f);
    EXPECT_FLOAT_EQ(u.COEF(3, 1), -9.6394997f);
    EXPECT_FLOAT_EQ(u.COEF(4, 1), 0.49847507f);
    EXPECT_NEAR(u.COEF(1, 1), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(u.COEF(2, 3), -222.87973f);
    EXPECT_FLOAT_EQ(u.COEF(1, 3), 16318.802f);
    EXPECT_NEAR(u.AREA1, 45124.812f, 0.5f);
    EXPECT_NEAR(u.AREA3, 54600.0f, 0.5f);
    EXPECT_NEAR(u.DEFICIT, 95848.453f, 2.0f);
    EXPECT_NEAR(u.TAILK, -0.045840926f, 1e-6f);
    ASSERT_EQ(u.NUH, 40);
    const float first[5] = {0.0f, 212.46472f, 316.81076f, 686.89441f, 1696.572f};
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(u.UHQ(k), first[k - 1], 0.01f) << k;
    EXPECT_NEAR(u.UHQ(39), 8.4254599f, 0.001f);
    EXPECT_EQ(u.UHTIME(40), 195.0f);
    // Segment two is copied into column 4.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(u.COEF(i, 4), u.COEF(i, 2));
}

TEST(UnitHydrograph, WidthsFromCardD1AndTheirOutcomes)
{
    // Widths so wide that the three segments hold more than one inch.
    auto ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.W50 = 50.0f;
    ctx->catchment.W75 = 30.0f;
    UNITHYD(*ctx);
    EXPECT_EQ(ctx->catchment.UHSTATUS, 1.0f);
    EXPECT_NEAR(ctx->uh.DEFICIT, -71246.28f, 1.0f);
    EXPECT_EQ(ctx->uh.NUH, 0);
    auto report = splitLines(ctx->report.buffer());
    ASSERT_EQ(report.size(), 16u);
    EXPECT_EQ(report[7], "       WIDTH AT 50 =  50. MIN.   WIDTH AT 75 =  30. MIN.  K50 =0.35  K75 =0.45");
    EXPECT_EQ(report[14], "          DEFICIT IS NEG OR ZERO    -71246.3");
    EXPECT_EQ(report[15], "");

    // Both left-hand points at one time: segment one's system is singular.
    ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.W50 = 20.0f;
    ctx->catchment.W75 = 10.0f;
    ctx->catchment.K50 = 0.25f;
    ctx->catchment.K75 = 0.5f;
    UNITHYD(*ctx);
    EXPECT_EQ(ctx->catchment.UHSTATUS, 0.0f);
    report = splitLines(ctx->report.buffer());
    ASSERT_EQ(report.size(), 16u);
    EXPECT_EQ(report[14], "          A(K,K) EQUALS 0.0 IN SUBROUTINE SOLVE");
    EXPECT_EQ(report[15], "          CAN NOT SOLVE AT SEG. ONE");

    // K75 of 0 with K50 given puts the 75 % point at the peak: segment two fails.
    ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.K50 = 0.35f;
    ctx->catchment.K75 = 0.0f;
    UNITHYD(*ctx);
    EXPECT_EQ(ctx->catchment.UHSTATUS, 0.0f);
    report = splitLines(ctx->report.buffer());
    ASSERT_EQ(report.size(), 16u);
    EXPECT_EQ(report[7], "       WIDTH AT 50 =  27. MIN.   WIDTH AT 75 =  14. MIN.  K50 =0.35  K75 =0.00");
    EXPECT_EQ(report[14], "          A(K,K) EQUALS 0.0 IN SUBROUTINE SOLVE");
    EXPECT_EQ(report[15], "          CAN NOT SOLVE AT SEG. TWO");

    // K50 so large that the 50 % point falls before 0.4 TPK: both are moved.
    ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.K50 = 0.9f;
    ctx->catchment.K75 = 0.9f;
    UNITHYD(*ctx);
    EXPECT_FLOAT_EQ(ctx->uh.SHAPET(2), 0.4f * 35.74321f);
    EXPECT_FLOAT_EQ(ctx->uh.SHAPET(3), 0.576f * 35.74321f);
    EXPECT_FLOAT_EQ(ctx->catchment.K50, 0.78859717f);
    EXPECT_FLOAT_EQ(ctx->catchment.K75, 1.0716834f);
    report = splitLines(ctx->report.buffer());
    EXPECT_EQ(report[7], "       WIDTH AT 50 =  27. MIN.   WIDTH AT 75 =  14. MIN.  K50 =0.79  K75 =1.07");
}

TEST(UnitHydrograph, TimeOfConcentrationReplacesTheTimeToPeak)
{
    auto ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.ICIA = 1;
    ctx->catchment.TC = 20.0f;
    UNITHYD(*ctx);
    EXPECT_FLOAT_EQ(ctx->uh.TP, 0.1107398f);
    EXPECT_FLOAT_EQ(ctx->uh.TPUNMOD, 35.74321f);
    auto report = splitLines(ctx->report.buffer());
    EXPECT_EQ(report[2], "       TIME TO PEAK  TIME OF CONCENTRATION  PEAK RATE OF RUNOFF  UNIT HYDROGRAPH PEAK  "
                         "VOLUME OF RUNOFF");
    EXPECT_EQ(report[5], "           9.14              20.00              5519.24              44153.96            426.67");
    EXPECT_EQ(report[7], "");
    EXPECT_EQ(report[9], "       *** NOTE : THE TIME TO PEAK IS CALCULATED BASED ON THE TIME OF CONCENTRATION PROVIDED "
                         "BY THE USER,");
    EXPECT_EQ(report[10], "                  REPLACING THE ONE COMPUTED BY MEROF (TP= 35.74)");

    // Another non-zero ICIA modifies the time to peak without the note.
    ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.ICIA = 2;
    ctx->catchment.TC = 20.0f;
    UNITHYD(*ctx);
    EXPECT_FLOAT_EQ(ctx->uh.TP, 0.1107398f);
    EXPECT_EQ(ctx->report.buffer().find("*** NOTE"), std::string::npos);

    // A time to peak below one unit duration is raised to it.
    ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.ICIA = 1;
    ctx->catchment.TC = 4.0f;
    UNITHYD(*ctx);
    EXPECT_FLOAT_EQ(ctx->uh.TP, 5.0f / 60.0f);
}

TEST(UnitHydrograph, TimeOfConcentrationNotesStopTheRun)
{
    struct Case {
        float TC;
        const char* lastLine;
    } cases[] = {
        {0.0001f, "            OR AN OPTION TO SPECIFY 1-HOUR RAIN IS NOT USED - CHECK THE MANUAL"},
        // 3.6 = TU x 1.2 x 0.6: not above it.
        {3.6f, " *** NOTE : THE EXECUTION IS STOPPED BECAUSE ICIA=1 BUT TC IS TOO SMALL TO BE USED TO MODIFY THE "
               "TIME TO PEAK"},
    };
    for (const Case& k : cases) {
        auto ctx = catchment(60.0f, 0.084f, 0.955f);
        ctx->catchment.ICIA = 1;
        ctx->catchment.TC = k.TC;
        try {
            UNITHYD(*ctx);
            ADD_FAILURE() << "no stop for TC " << k.TC;
        } catch (const InputError& e) {
            EXPECT_EQ(e.result(), 2);
            EXPECT_TRUE(e.reportLine().empty());
        }
        const auto report = splitLines(ctx->report.buffer());
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(report.back(), k.lastLine);
        EXPECT_EQ(ctx->report.buffer().find("CALCULATED"), std::string::npos);
    }
}

TEST(UnitHydrograph, FlatTailWhenTheHalfPeakIsESquared)
{
    // An area that makes Q50 exactly e^2 cfs: the tail rate is 0 and the tail
    // stays at Q50 until TEND, its volume Q50 (TEND - T50R).
    auto ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.AREA = 0.013396376f;
    UNITHYD(*ctx);
    const UnitHydrograph& u = ctx->uh;
    ASSERT_EQ(u.SHAPEQ(2), std::exp(2.0f));
    EXPECT_EQ(u.TAILK, 0.0f);
    EXPECT_FLOAT_EQ(u.TAILA, 2.0f);
    EXPECT_NEAR(u.DEFICIT, 160.49939f, 0.05f);
    EXPECT_NEAR(u.SHAPET(7), 96.862442f, 0.01f);
    ASSERT_EQ(u.NUH, 21);
    EXPECT_FLOAT_EQ(u.UHQ(20), 7.3890562f); // t = 95
    EXPECT_EQ(u.UHQ(21), 0.0f);             // t = 100, past TEND
}

TEST(UnitHydrograph, TwoHundredFiftyOrdinatesAtMost)
{
    // TU 0.767: the zero at the first step past TEND is the 250th ordinate, the
    // table's last place; the table prints 84 rows, the two places past the
    // last as zeros.
    auto ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.TU = 0.767f;
    UNITHYD(*ctx);
    const UnitHydrograph& u = ctx->uh;
    ASSERT_EQ(u.NUH, 250);
    EXPECT_NEAR(u.UHQ(249), 7.5282345f, 1e-4f);
    EXPECT_EQ(u.UHQ(250), 0.0f);
    EXPECT_GE(u.UHTIME(250), u.SHAPET(7));
    auto report = splitLines(ctx->report.buffer());
    ASSERT_EQ(report.size(), 19u + 84u);
    EXPECT_EQ(report.back().substr(53), "      0.           0.    |");

    // A shorter unit duration needs more places than the table has: the run
    // stops after the losses block, before any ordinate is printed, rather
    // than cut the unit hydrograph and lose part of the runoff volume.
    for (float tu : {0.765f, 0.1f}) {
        ctx = catchment(60.0f, 0.084f, 0.955f);
        ctx->catchment.TU = tu;
        try {
            UNITHYD(*ctx);
            ADD_FAILURE() << "no stop for TU " << tu;
        } catch (const InputError& e) {
            EXPECT_EQ(e.result(), 2);
            EXPECT_EQ(e.reportLine(), " *** THE EXECUTION IS STOPPED BECAUSE THE UNIT HYDROGRAPH CANNOT BE BUILT: IT "
                                      "NEEDS MORE THAN 250 ORDINATES (USE A LONGER UNIT DURATION TU)");
        }
        report = splitLines(ctx->report.buffer());
        ASSERT_EQ(report.size(), 14u) << tu;
        EXPECT_EQ(report[12], "     INFILTRATION = 4.50 IN./HR.   DECAY = 0.00180/SECOND    FNINFL = 0.60 IN./HR.");
        EXPECT_EQ(ctx->report.buffer().find("HYDROGRAPH  |"), std::string::npos) << tu;
    }
}

TEST(UnitHydrograph, ZeroTimeToPeakStops)
{
    auto ctx = catchment(60.0f, 0.084f, 0.955f);
    ctx->catchment.LCENT = 0.0f;
    try {
        UNITHYD(*ctx);
        FAIL() << "no stop";
    } catch (const InputError& e) {
        EXPECT_NE(e.reportLine().find("TIME TO PEAK IS NOT POSITIVE"), std::string::npos);
    }
}
