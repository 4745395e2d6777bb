// Loss steps worked by hand from the losses' formulas, and the storm loop's
// headings, skips and capture-volume outcome.
#include "losses.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <memory>
#include <string>
#include <vector>

using namespace mero;
using mero_test::occurrences;

namespace {

// One square mile, wholly pervious unless changed, unit duration 5 minutes,
// no infiltration, one storm of recorded rain; a short unit hydrograph that
// lets the storm run to its summary.
std::unique_ptr<EngineContext> basin(std::initializer_list<float> rain)
{
    auto ctx = std::make_unique<EngineContext>();
    ctx->header.ISET = 1;
    CatchmentRecord& c = ctx->catchment;
    c.AREA = 1.0f;
    c.AREA_AC = 640.0f;
    c.TU = 5.0f;
    c.PERVFRAC = 1.0f;
    c.LDCIA = 4;
    c.IPRINT = 2;
    c.NFIRST = 1;
    c.NLAST = 1;
    c.UHSTATUS = 1.0f;
    c.BASINID = "LOSS01";
    ctx->uh.NUH = 3;
    ctx->uh.UHQ(2) = 100.0f;
    ctx->uh.DEFICIT = 1.0f;
    StormTable& s = ctx->storms;
    s.NSTORMS = 1;
    s.NSTORM(1) = 1;
    s.STORMID(1) = {"JUL ", "-04 ", "1997"};
    for (int k = 1; k <= 4; ++k)
        s.FACT(1, k) = 1.0f;
    int i = 0;
    for (float depth : rain)
        s.RAIN(1, ++i) = depth;
    s.NINC(1) = i;
    for (int row = 1; row <= MAX_ORDINATES; ++row)
        ctx->result.STEP(1, row) = 5.0f * (row - 1);
    return ctx;
}

// 0.3 in. of rain on a catchment 60 % impervious, half of it directly
// connected; the other half drains onto the receiving pervious area (half the
// pervious area): RATIO = (0.6 - 0.3) / (0.5 x 0.4) = 1.5. Infiltration 0.1
// in. per step, uniform.
std::unique_ptr<EngineContext> partlyImpervious()
{
    auto ctx = basin({0.3f});
    CatchmentRecord& c = ctx->catchment;
    c.PERVFRAC = 0.4f;
    c.DFRAC = 0.5f;
    c.RFRAC = 0.5f;
    c.RATIO = 1.5f;
    c.RETP = 0.1f;
    c.RETI = 0.1f;
    c.FO = 1.2f;
    return ctx;
}

} // namespace

TEST(LossStep, HortonRateAtTheMiddleOfTheStep)
{
    auto ctx = basin({0.5f, 0.5f});
    CatchmentRecord& c = ctx->catchment;
    c.FO = 4.5f;
    c.FNINF = 0.6f;
    c.DECAY = 0.0018f;
    startStormLosses(*ctx, 1);
    // Step 1 is at 150 s: (3.9 e^-0.27 + 0.6) x 5/60 = (3.9 x 0.7633795 + 0.6) / 12.
    lossStep(*ctx, 1, 1, false);
    EXPECT_FLOAT_EQ(ctx->result.INF, 0.29809839f);
    EXPECT_EQ(ctx->result.TIME, 5.0f);
    // Step 2 at 450 s: (3.9 e^-0.81 + 0.6) / 12 = (3.9 x 0.4448581 + 0.6) / 12.
    lossStep(*ctx, 1, 2, false);
    EXPECT_FLOAT_EQ(ctx->result.INF, 0.19457889f);
    EXPECT_EQ(ctx->result.QTIME(2), 10.0f);
}

TEST(LossStep, UniformInfiltrationAndCorrectionFactors)
{
    // No decay: FO x CINF x TU/60 in every step, 3 x 1.2 / 12 = 0.3.
    auto ctx = basin({0.5f});
    ctx->catchment.FO = 3.0f;
    ctx->catchment.FNINF = 0.5f;
    ctx->catchment.RETP = 0.25f;
    ctx->catchment.RETI = 0.1f;
    ctx->storms.FACT(1, 1) = 1.2f;
    ctx->storms.FACT(1, 2) = 0.8f;
    ctx->storms.FACT(1, 3) = 1.1f;
    ctx->storms.FACT(1, 4) = 2.0f;
    startStormLosses(*ctx, 1);
    EXPECT_FLOAT_EQ(ctx->result.INF, 0.3f);
    EXPECT_FLOAT_EQ(ctx->result.FNINFS, 0.55f);
    EXPECT_EQ(ctx->result.RETPS, 0.5f);
    EXPECT_EQ(ctx->result.RETIS, 0.2f);
    EXPECT_EQ(ctx->result.SR, 0.5f); // the receiving area has the pervious storage

    // NULLIFY: the card values as they stand.
    ctx->catchment.NULLIFY = 1.0f;
    startStormLosses(*ctx, 1);
    EXPECT_EQ(ctx->result.INF, 0.25f);
    EXPECT_EQ(ctx->result.RETPS, 0.25f);
    EXPECT_EQ(ctx->result.FNINFS, 0.5f);
}

TEST(LossStep, StorageFullWithin0001)
{
    // Room of 0.35 - 0.349 (0.00099999 in single precision) counts as full:
    // the storage takes all its room and nothing runs off. Room of 0.25 - 0.249
    // (0.0010000020) does not: the rest is taken in the next step.
    auto ctx = basin({0.349f, 0.01f});
    ctx->catchment.RETP = 0.35f;
    startStormLosses(*ctx, 1);
    lossStep(*ctx, 1, 1, false);
    EXPECT_EQ(ctx->result.SP, 0.0f);
    EXPECT_FLOAT_EQ(ctx->result.DSP, 0.35f);
    EXPECT_EQ(ctx->result.EFFP, 0.0f);
    lossStep(*ctx, 1, 2, false);
    EXPECT_EQ(ctx->result.DSP, 0.0f);
    EXPECT_EQ(ctx->result.EFFP, 0.01f);
    EXPECT_EQ(ctx->result.PEFFP, 0.01f); // wholly pervious, nothing receiving

    ctx = basin({0.249f, 0.01f});
    ctx->catchment.RETP = 0.25f;
    startStormLosses(*ctx, 1);
    lossStep(*ctx, 1, 1, false);
    EXPECT_EQ(ctx->result.DSP, 0.249f);
    EXPECT_GT(ctx->result.SP, 0.001f);
    lossStep(*ctx, 1, 2, false);
    EXPECT_NEAR(ctx->result.DSP, 0.001f, 1e-8f); // the room left, 0.0010000020
    EXPECT_NEAR(ctx->result.EFFP, 0.009f, 1e-8f);
    EXPECT_FLOAT_EQ(ctx->result.SUMS(2), 0.25f); // DSP summed
    EXPECT_FLOAT_EQ(ctx->result.SUMS(1), 0.259f);
}

TEST(LossStep, ImperviousAndReceivingAreas)
{
    auto ctx = partlyImpervious();
    startStormLosses(*ctx, 1);
    lossStep(*ctx, 1, 1, false);
    const StormResult& r = ctx->result;
    // Impervious: 0.1 stored, 5 % of the 0.2 left is lost: EFFI 0.19.
    EXPECT_FLOAT_EQ(r.DSI, 0.1f);
    EXPECT_FLOAT_EQ(r.LOSS, 0.01f);
    EXPECT_FLOAT_EQ(r.EFFI, 0.19f);
    EXPECT_FLOAT_EQ(r.PEFFI, 0.6f * 0.19f * 0.5f);
    // Pervious: 0.3 - 0.1 infiltrated - 0.1 stored.
    EXPECT_FLOAT_EQ(r.EFFP, 0.1f);
    EXPECT_FLOAT_EQ(r.PEFFP, 0.5f * 0.4f * 0.1f);
    // Receiving: 1.5 x 0.19 + 0.3 = 0.585 arrives, 0.1 infiltrates, 0.1 stored.
    EXPECT_FLOAT_EQ(r.INCR, 0.585f);
    EXPECT_FLOAT_EQ(r.EFFR, 0.385f);
    EXPECT_FLOAT_EQ(r.PEFFR, 0.5f * 0.385f * 0.4f);
    EXPECT_FLOAT_EQ(r.TOTAL, 0.02f + 0.057f + 0.077f);
    EXPECT_EQ(r.EXCESS(1), r.TOTAL);
    EXPECT_EQ(r.STEP(2, 1), 0.3f);
    EXPECT_EQ(r.STEP(3, 1), r.TOTAL);
}

TEST(Losses, CaptureVolumeFillingAndNotFilling)
{
    // Level 3, wholly pervious, all of it receiving (R = 1): RECPERV 1, a
    // capture volume of 0.5 in. draining in 12 h at 2323200 x 0.5 / 43200 cfs.
    auto setUp = [](std::initializer_list<float> rain) {
        auto ctx = basin(rain);
        CatchmentRecord& c = ctx->catchment;
        c.LDCIA = 3;
        c.RFRAC = 1.0f;
        c.RECPERV = 1.0f;
        c.RETP = 0.1f;
        c.WQCV = 0.5f;
        c.WQCVDEPTH = 0.5f;
        c.DRAIN = 12.0f;
        c.WQREL = 26.888889f;
        return ctx;
    };

    // 0.3 in. of rain: 0.1 to depression storage, 0.2 captured. The capture
    // volume used is 0.2 in., drained in 0.2/0.5 x 12 = 4.8 h at
    // 0.2 x 2323200 / (4.8 x 3600) = 26.888889 cfs: the same rate.
    auto ctx = setUp({0.15f, 0.15f});
    LOSSES(*ctx);
    EXPECT_FLOAT_EQ(ctx->result.SUMS(11), 0.2f);
    EXPECT_FLOAT_EQ(ctx->result.WQCVUSED, 0.2f);
    EXPECT_FLOAT_EQ(ctx->result.DRAINUSED, 4.8f);
    EXPECT_FLOAT_EQ(ctx->result.WQRELEASE, 26.888889f);
    EXPECT_FLOAT_EQ(ctx->result.TOTEXC, 0.2f); // the capture volume is added to the excess
    // 4.8 h of 5 minutes: 57 release steps (57.6 truncated), each raised.
    EXPECT_EQ(ctx->result.NDRAIN, 57);
    EXPECT_EQ(ctx->result.NHYD, 57);
    EXPECT_FLOAT_EQ(ctx->result.Q(57), 26.888889f);

    // 1 in. of rain fills it: the design values stay.
    ctx = setUp({0.5f, 0.5f});
    LOSSES(*ctx);
    EXPECT_FLOAT_EQ(ctx->result.SUMS(11), 0.5f);
    EXPECT_EQ(ctx->result.WQCVUSED, 0.5f);
    EXPECT_EQ(ctx->result.DRAINUSED, 12.0f);
    EXPECT_FLOAT_EQ(ctx->result.SUMS(14), 0.4f);
    EXPECT_EQ(ctx->result.NDRAIN, 144);

    // A storm that captures nothing drains in 0 hours at the design rate.
    ctx = setUp({0.05f});
    LOSSES(*ctx);
    EXPECT_EQ(ctx->result.WQCVUSED, 0.0f);
    EXPECT_EQ(ctx->result.DRAINUSED, 0.0f);
    EXPECT_FLOAT_EQ(ctx->result.WQRELEASE, 26.888889f);
}

TEST(Losses, PairedStepsForDesignStormsAtTenMinutes)
{
    auto ctx = basin({});
    ctx->header.ISET = 2;
    ctx->catchment.TU = 10.0f;
    for (int i = 1; i <= 24; ++i)
        ctx->storms.RAIN(1, i) = 0.01f * i;
    ctx->storms.NINC(1) = 24;
    LOSSES(*ctx);
    EXPECT_EQ(ctx->result.NSTEP, 12);
    EXPECT_FLOAT_EQ(ctx->result.STEP(2, 1), 0.03f);  // 0.01 + 0.02
    EXPECT_FLOAT_EQ(ctx->result.STEP(2, 12), 0.47f); // 0.23 + 0.24
    EXPECT_EQ(ctx->result.QTIME(12), 120.0f);
    EXPECT_EQ(ctx->result.QTIME(13), 130.0f);
    EXPECT_FLOAT_EQ(ctx->result.TOTPREC, 3.0f);
}

TEST(Losses, HeadingsByListingCode)
{
    struct Case {
        int32_t listing;
        size_t catchmentLines;
        size_t longHeadings;
        size_t secondLossRows;
    } cases[] = {{0, 2, 0, 0}, {6, 2, 0, 0}, {2, 10, 0, 0}, {1, 10, 10, 10}};
    for (const Case& k : cases) {
        auto ctx = basin({0.5f, 0.5f});
        for (int n = 2; n <= 10; ++n) {
            ctx->storms.NSTORM(n) = n;
            ctx->storms.NINC(n) = 2;
            ctx->storms.RAIN(n, 1) = ctx->storms.RAIN(n, 2) = 0.5f;
            for (int f = 1; f <= 4; ++f)
                ctx->storms.FACT(n, f) = 1.0f;
        }
        ctx->catchment.NLAST = 10;
        ctx->catchment.IPRINT = k.listing;
        LOSSES(*ctx);
        const std::string& text = ctx->report.buffer();
        EXPECT_EQ(occurrences(text, "\r\n1          BASIN ID:  LOSS01"), k.catchmentLines) << k.listing;
        EXPECT_EQ(occurrences(text, "STORM NO. ="), 10u) << k.listing;
        EXPECT_EQ(occurrences(text, "===TOTAL PERV AREA=="), k.longHeadings) << k.listing;
        EXPECT_EQ(occurrences(text, "\r\n  10. 0.50 |"), k.secondLossRows) << k.listing;
        EXPECT_EQ(occurrences(text, "TOTAL PRECIP."), 10u) << k.listing;
    }
}

TEST(Losses, LossRowAndTotals)
{
    auto ctx = partlyImpervious();
    CatchmentRecord& c = ctx->catchment;
    c.IPRINT = 1;
    c.DCIAFRAC = 0.3f;
    c.RECPERV = 0.2f;
    LOSSES(*ctx);
    const std::string& text = ctx->report.buffer();
    // The step of ImperviousAndReceivingAreas, column by column.
    EXPECT_NE(text.find("\r\n   5. 0.30 |0.10 0.10 0.10 0.02 |.10 0.01 0.19 0.06 |0.59 0.10 0.10 0.00 0.39 0.08 "
                        "|0.154\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n ----------------------------------------------------------------------------------------"
                        "\r\n      0.30       0.10 0.10 0.02 0.10 0.01 0.19 0.06 0.59       0.10 0.00 0.39 0.08  "
                        "0.154\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n           |    40.% OF TOTAL   |   30.% OF TOTAL   |         20.% OF TOTAL        |"),
              std::string::npos);
}

TEST(Losses, StormsSkippedWhenTheUnitHydrographIsIncomplete)
{
    for (float status : {0.0f, 1.0f}) {
        auto ctx = basin({0.5f});
        ctx->catchment.NLAST = 3;
        ctx->catchment.UHSTATUS = status;
        ctx->uh.DEFICIT = status == 0.0f ? 5.0f : 0.0f;
        LOSSES(*ctx);
        const std::string& text = ctx->report.buffer();
        EXPECT_EQ(occurrences(text, "STORM NO. ="), 1u);
        EXPECT_EQ(text.find("TOTAL PRECIP."), std::string::npos);
        // The hydrograph handed on is the zero at time 0 alone.
        EXPECT_EQ(ctx->result.NQ, 1);
    }
    // NLAST before NFIRST: nothing at all.
    auto ctx = basin({0.5f});
    ctx->catchment.NFIRST = 2;
    LOSSES(*ctx);
    EXPECT_TRUE(ctx->report.buffer().empty());
}

TEST(Losses, StormPlaceWithoutSteps)
{
    // A place with NINC 0 and factors 0: headings, totals of 0, no flow, and a
    // peak of 0 at time 0.
    auto ctx = basin({});
    ctx->catchment.IPRINT = 6;
    for (int k = 1; k <= 4; ++k)
        ctx->storms.FACT(1, k) = 0.0f;
    LOSSES(*ctx);
    const std::string& text = ctx->report.buffer();
    EXPECT_NE(text.find("\r\n      0.00       0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00       0.00 0.00 0.00 0.00  "
                        "0.000\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("          PEAK Q =    0. CFS      TIME OF PEAK =   0. MIN.\r\n"), std::string::npos);
    EXPECT_EQ(ctx->result.QTIME(1), 5.0f);
    EXPECT_EQ(ctx->result.QTIME(250), 1250.0f);
}
