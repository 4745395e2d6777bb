// Catchment coefficients. Expected values are the formulas worked in single
// precision step by step, in the order the procedure combines them (a separate
// calculation rounding every operation to 32-bit floats).
#include "coefficients.h"

#include <gtest/gtest.h>

using namespace mero;

namespace {

CatchmentRecord catchment(float imperv, int ldcia, float dfrac = 0.0f, float rfrac = 0.0f, float tc = 0.0f)
{
    CatchmentRecord c;
    c.IMPERV = imperv;
    c.LDCIA = ldcia;
    c.DFRAC = dfrac;
    c.RFRAC = rfrac;
    c.TC = tc;
    return c;
}

} // namespace

TEST(DCIAFR, LevelDefaultsAndFractions)
{
    struct Case {
        float imperv;
        int ldcia;
        float dfrac, rfrac, tc;
        int level;
        float D, R, ratio, iaeff, dciafrac, sepperv, recperv;
    } cases[] = {
        // Level 2 at IA 80 and 81: D = 0.4 and 0.46.
        {80, 2, 0, 0, 0, 2, 0.4000000059604645f, 0.9199999570846558f, 2.6086957454681396f, 77.22000122070312f,
         0.320000022649765f, 0.016000008210539818f, 0.18399998545646667f},
        {81, 2, 0, 0, 0, 2, 0.46000003814697266f, 0.9279999732971191f, 2.4807169437408447f, 78.34149932861328f,
         0.3726000189781189f, 0.013680004514753819f, 0.17631998658180237f},
        // Level 2 without a time of concentration, IA 50: IAEFF (50 + 37.15) x 0.5.
        {50, 2, 0, 0, 0, 2, 0.25f, 0.6800000071525574f, 1.1029411554336548f, 43.57500076293945f, 0.125f,
         0.1599999964237213f, 0.3400000035762787f},
        // Level 3, IA 98: D = 0.049, R capped at 1.
        {98, 3, 0, 0, 0, 3, 0.049000002443790436f, 1.0f, 46.59904479980469f, 96.81400299072266f,
         0.048020001500844955f, 0.0f, 0.019999980926513672f},
        // Level 3, IA 100: D = 1, so RECPERV = 0.001; a parking lot with RATIO 0.
        {100, 3, 0, 0, 0, 3, 1.0f, 1.0f, 0.0f, 99.30000305175781f, 1.0f, 0.0f, 0.001f},
        // Level 3 IA 50 uses IAEFF 37.15 itself.
        {50, 3, 0, 0, 0, 3, 0.02500000037252903f, 0.925000011920929f, 1.0540540218353271f, 37.150001525878906f,
         0.012500000186264515f, 0.03749999403953552f, 0.4625000059604645f},
        // Level 1 at IA 40 and 50: R = 0.3 and 0.4.
        {40, 1, 0, 0, 0, 1, 0.5f, 0.30000001192092896f, 1.111111044883728f, 0.0f, 0.20000000298023224f,
         0.42000001668930054f, 0.18000000715255737f},
        {50, 1, 0, 0, 0, 1, 0.625f, 0.4000000059604645f, 0.9375f, 0.0f, 0.3125f, 0.30000001192092896f,
         0.20000000298023224f},
        // Levels 0 and 5 are traditional drainage (4).
        {50, 0, 0, 0, 0, 4, 0.8500000238418579f, 0.22499999403953552f, 0.666666567325592f, 0.0f,
         0.42500001192092896f, 0.38749998807907104f, 0.11249999701976776f},
        {30, 5, 0, 0, 0, 4, 0.6000000238418579f, 0.1550000011920929f, 1.1059908866882324f, 0.0f,
         0.18000000715255737f, 0.5914999842643738f, 0.10849999636411667f},
        // Entered fractions above 1 are capped; with TC 15 there is no IAEFF.
        {20, 2, 2.0f, 1.5f, 15.0f, 2, 1.0f, 1.0f, 0.0f, 0.0f, 0.20000000298023224f, 0.0f, 0.001f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "IA " << k.imperv << " level " << k.ldcia);
        CatchmentRecord c = catchment(k.imperv, k.ldcia, k.dfrac, k.rfrac, k.tc);
        DCIAFR(c);
        EXPECT_EQ(c.LDCIA, k.level);
        EXPECT_EQ(c.DFRAC, k.D);
        EXPECT_EQ(c.RFRAC, k.R);
        EXPECT_EQ(c.RATIO, k.ratio);
        EXPECT_EQ(c.IAEFF, k.iaeff);
        EXPECT_EQ(c.DCIAFRAC, k.dciafrac);
        EXPECT_EQ(c.SEPPERV, k.sepperv);
        EXPECT_EQ(c.RECPERV, k.recperv);
    }
}

TEST(DCIAFR, WhollyImperviousWithPartlyConnectedAreaStops)
{
    // IA 100 with D 0.5: half the impervious area would drain onto a receiving
    // area of size 0.
    CatchmentRecord c = catchment(100.0f, 1, 0.5f);
    try {
        DCIAFR(c);
        FAIL() << "no stop";
    } catch (const InputError& e) {
        EXPECT_EQ(e.result(), 2);
        EXPECT_NE(e.reportLine().find("*** THE EXECUTION IS STOPPED"), std::string::npos);
        EXPECT_EQ(std::string(e.what()), e.reportLine().substr(1));
    }
}

TEST(CTCP, RowsByImperviousness)
{
    struct Case {
        float area, ia, ct, cp;
    } cases[] = {
        {1.2f, 45.0f, 0.09063749760389328f, 0.5921807885169983f},
        {1.2f, 37.15f, 0.09452681243419647f, 0.4950157403945923f},
        {1.2f, 43.575f, 0.09136240184307098f, 0.5771952867507935f},
        {1.0f, 10.0f, 0.125900000333786f, 0.287681519985199f},   // IA 10 takes the lower Ct row
        {1.0f, 40.0f, 0.09319999814033508f, 0.5219200253486633f}, // IA 40 the lower Ct and P rows
        {2.5f, 5.0f, 0.14445000886917114f, 0.3581900894641876f},
        {0.35f, 27.0f, 0.10228699445724487f, 0.31650829315185547f},
    };
    for (const Case& k : cases) {
        float ct = 0, cp = 0;
        CTCP(k.area, k.ia, ct, cp);
        EXPECT_EQ(ct, k.ct) << "IA " << k.ia;
        EXPECT_FLOAT_EQ(cp, k.cp) << "IA " << k.ia;
    }
}

TEST(WQCVOL, LevelThreeOnly)
{
    // Level 3, IA 50, no card D1: WQCV 0.1655 in., DRAIN 12 h.
    CatchmentRecord c = catchment(50.0f, 3);
    c.AREA = 1.2f;
    DCIAFR(c);
    WQCVOL(c);
    EXPECT_EQ(c.WQCV, 0.1655000001192093f);
    EXPECT_EQ(c.DRAIN, 12.0f);
    EXPECT_EQ(c.WQCVDEPTH, 0.35783782601356506f);  // 0.1655 / 0.4625
    EXPECT_EQ(c.WQREL, 10.680267333984375f);       // 1.2 x 0.1655 x 2323200 / 43200

    // Card D1 values are kept; below IA 8 and from IA 70 the other formulas.
    struct Case {
        float ia, wqcv, drain, expectedWqcv, expectedDrain;
    } cases[] = {
        {45.0f, 0.2f, 6.0f, 0.2f, 6.0f},
        {30.0f, 0.0f, 16.0f, 0.11050000786781311f, 16.0f},
        {5.0f, 0.0f, 0.0f, 0.03125f, 12.0f},
        {70.0f, 0.0f, 0.0f, 0.2199999839067459f, 12.0f},
    };
    for (const Case& k : cases) {
        CatchmentRecord d = catchment(k.ia, 3);
        d.AREA = 1.0f;
        d.WQCV = k.wqcv;
        d.DRAIN = k.drain;
        DCIAFR(d);
        WQCVOL(d);
        EXPECT_EQ(d.WQCV, k.expectedWqcv) << "IA " << k.ia;
        EXPECT_EQ(d.DRAIN, k.expectedDrain) << "IA " << k.ia;
    }

    // Other levels change nothing.
    CatchmentRecord e = catchment(50.0f, 2);
    e.WQCV = 0.3f;
    DCIAFR(e);
    WQCVOL(e);
    EXPECT_EQ(e.WQCV, 0.3f);
    EXPECT_EQ(e.DRAIN, 0.0f);
    EXPECT_EQ(e.WQCVDEPTH, 0.0f);
    EXPECT_EQ(e.WQREL, 0.0f);
}
