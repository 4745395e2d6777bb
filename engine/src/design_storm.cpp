/*
 * Builds a two-hour design hyetograph in the storm table by scaling one column of fixed
 * five-minute percentages by the one-hour depth.
 */
#include "design_storm.h"

#include "report_blocks.h"

namespace mero {

namespace {

// Percentages of the one-hour depth for each five-minute step, by return
// period: 2, 5, 10, 50 and 100 years.
constexpr float DesignStormTable[24][5] = {
    {2.0f, 2.0f, 2.0f, 1.3f, 1.0f},     {4.0f, 3.7f, 3.7f, 3.5f, 3.0f},     {8.4f, 8.7f, 8.2f, 5.0f, 4.6f},
    {16.0f, 15.3f, 15.0f, 8.0f, 8.0f},  {25.0f, 25.0f, 25.0f, 15.0f, 14.0f}, {14.0f, 13.0f, 12.0f, 25.0f, 25.0f},
    {6.3f, 5.8f, 5.6f, 12.0f, 14.0f},   {5.0f, 4.4f, 4.3f, 8.0f, 8.0f},     {3.0f, 3.6f, 3.8f, 5.0f, 6.2f},
    {3.0f, 3.6f, 3.2f, 5.0f, 5.0f},     {3.0f, 3.0f, 3.2f, 3.2f, 4.0f},     {3.0f, 3.0f, 3.2f, 3.2f, 4.0f},
    {3.0f, 3.0f, 3.2f, 3.2f, 4.0f},     {2.0f, 3.0f, 3.2f, 2.4f, 2.0f},     {2.0f, 2.5f, 3.2f, 2.4f, 2.0f},
    {2.0f, 2.2f, 2.5f, 1.8f, 1.2f},     {2.0f, 2.2f, 1.9f, 1.8f, 1.2f},     {2.0f, 2.2f, 1.9f, 1.4f, 1.2f},
    {2.0f, 2.2f, 1.9f, 1.4f, 1.2f},     {2.0f, 1.5f, 1.9f, 1.4f, 1.2f},     {2.0f, 1.5f, 1.9f, 1.4f, 1.2f},
    {2.0f, 1.5f, 1.9f, 1.4f, 1.2f},     {1.0f, 1.5f, 1.7f, 1.4f, 1.2f},     {1.0f, 1.3f, 1.3f, 1.4f, 1.2f},
};

} // namespace

void DSTORM(EngineContext& ctx, float P1, int32_t IRP, int j)
{
    // Picks the table column for the return period; only 2, 5, 10, 50 and 100 years have one.
    int column;
    switch (IRP) {
    case 2:
        column = 0;
        break;
    case 5:
        column = 1;
        break;
    case 10:
        column = 2;
        break;
    case 50:
        column = 3;
        break;
    case 100:
        column = 4;
        break;
    default:
        stopRun(ctx, "(' The return period is not any one of (2,5,10,50,100)')", {});
    }
    // Each step's depth is P1 times its percentage over 100. P1 = 1.5 inches at 10 years gives
    // step 5 a depth of 1.5 x 25 / 100 = 0.375. Storm steps count from 1, so table row i - 1 fills
    // RAIN(j, i).
    ctx.storms.NINC(j) = 24;
    for (int i = 1; i <= 24; ++i)
        ctx.storms.RAIN(j, i) = P1 * DesignStormTable[i - 1][column] / 100.0f;
}

} // namespace mero
