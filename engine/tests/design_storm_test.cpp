// Design storms from a one-hour depth and a return period.
#include "design_storm.h"

#include <gtest/gtest.h>

using namespace mero;

TEST(DSTORM, TwoYearStormOfOneInch)
{
    auto ctx = std::make_unique<EngineContext>();
    // Fills storm place 3 from a one-hour depth of 1.00 and return period 2.
    DSTORM(*ctx, 1.0f, 2, 3);
    // 1.00 x percentage / 100, each in single precision.
    const float expected[24] = {0.02f, 0.04f, 0.084f, 0.16f, 0.25f, 0.14f, 0.063f, 0.05f, 0.03f, 0.03f, 0.03f, 0.03f,
                                0.03f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.01f, 0.01f};
    for (int i = 1; i <= 24; ++i)
        EXPECT_EQ(ctx->storms.RAIN(3, i), expected[i - 1]) << "step " << i;
    // Only 24 steps are written; step 25 stays 0.
    EXPECT_EQ(ctx->storms.RAIN(3, 25), 0.0f);
    EXPECT_EQ(ctx->storms.NINC(3), 24);
    float total = 0;
    for (int i = 1; i <= 24; ++i)
        total += ctx->storms.RAIN(3, i);
    // The 24 percentages add up to 115.7, so one inch in the hour gives 1.157 inches in all; NEAR
    // allows for float rounding in the sum.
    EXPECT_NEAR(total, 1.157f, 1e-5f);
}

TEST(DSTORM, LargestIncrementByReturnPeriod)
{
    struct Case {
        float p1;
        int irp, step;
        float largest;
    } cases[] = {{2.0f, 100, 6, 0.5f}, {2.0f, 50, 6, 0.5f}, {2.0f, 10, 5, 0.5f}, {1.7f, 5, 5, 0.42500001192092896f}};
    for (const Case& c : cases) {
        auto ctx = std::make_unique<EngineContext>();
        DSTORM(*ctx, c.p1, c.irp, 1);
        int at = 1;
        // The strict > keeps the earlier step on a tie.
        for (int i = 2; i <= 24; ++i)
            if (ctx->storms.RAIN(1, i) > ctx->storms.RAIN(1, at))
                at = i;
        EXPECT_EQ(at, c.step) << "IRP " << c.irp;
        EXPECT_EQ(ctx->storms.RAIN(1, at), c.largest) << "IRP " << c.irp;
    }
}

TEST(DSTORM, NoRainStillHasTwentyFourSteps)
{
    auto ctx = std::make_unique<EngineContext>();
    DSTORM(*ctx, 0.0f, 10, 100);
    // A zero depth still gives 24 steps, and place 100 is within the table.
    EXPECT_EQ(ctx->storms.NINC(100), 24);
    EXPECT_EQ(ctx->storms.RAIN(100, 5), 0.0f);
}

TEST(DSTORM, OtherReturnPeriodsWriteTheirLineAndStop)
{
    for (int irp : {25, 0, 1, -2}) {
        auto ctx = std::make_unique<EngineContext>();
        try {
            DSTORM(*ctx, 1.0f, irp, 1);
            FAIL() << "no stop for " << irp;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), "The return period is not any one of (2,5,10,50,100)");
        }
        // The report line has a leading blank and CR LF, while what() has neither.
        EXPECT_EQ(ctx->report.buffer(), " The return period is not any one of (2,5,10,50,100)\r\n");
        // Nothing is written to the storm, so its step count stays 0.
        EXPECT_EQ(ctx->storms.NINC(1), 0);
    }
}
