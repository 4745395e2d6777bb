/*
 * Derives the catchment's area split and unit-hydrograph coefficients. DCIAFR fills the directly
 * connected and receiving fractions and the areas made from them, using the imperviousness. CTCP
 * gives Ct and Cp from piecewise quadratics in the imperviousness. WQCVOL adds the capture volume
 * at level 3. WQCVOL reads RECPERV, so DCIAFR must have run on the same record first.
 */
#include "coefficients.h"

#include <cmath>

namespace mero {

void DCIAFR(CatchmentRecord& c)
{
    const float IA = c.IMPERV;
    // Any level outside 1 to 3 becomes 4, so the default branch of both switches below applies to
    // it.
    if (c.LDCIA < 1 || c.LDCIA > 3)
        c.LDCIA = 4; // traditional drainage practice
    float D = c.DFRAC;
    float R = c.RFRAC;
    // A DFRAC or RFRAC of zero or less asks for the level's default, a piecewise line in IA
    // percent. For example, level 1 at IA 50 gives D = 1.25 x 50 / 100 = 0.625 and R = 0.5 - 0.1 =
    // 0.4.
    if (D <= 0.0f) {
        switch (c.LDCIA) {
        case 1:
            D = 1.25f * IA / 100.0f;
            break;
        case 2:
            D = IA <= 80.0f ? 0.5f * IA / 100.0f : 6.0f * IA / 100.0f - 4.4f;
            break;
        case 3:
            D = IA <= 98.0f ? 0.05f * IA / 100.0f : 47.45f * IA / 100.0f - 46.45f;
            break;
        default:
            D = IA <= 40.0f ? 2.0f * IA / 100.0f : 0.5f * IA / 100.0f + 0.6f;
            break;
        }
    }
    if (R <= 0.0f) {
        switch (c.LDCIA) {
        case 1:
            R = IA <= 40.0f ? 0.625f * IA / 100.0f + 0.05f : IA / 100.0f - 0.1f;
            break;
        case 2:
            R = IA <= 40.0f ? 1.25f * IA / 100.0f + 0.1f : 0.8f * IA / 100.0f + 0.28f;
            break;
        case 3:
            R = 1.45f * IA / 100.0f + 0.2f;
            break;
        default:
            R = 0.35f * IA / 100.0f + 0.05f;
            break;
        }
    }
    // Only the upper end is clamped. Level 2 at IA 100 gives D = 6.0 - 4.4 = 1.6, which is kept as
    // 1.
    if (D > 1.0f)
        D = 1.0f;
    if (R > 1.0f)
        R = 1.0f;

    const float ia = IA / 100.0f;
    c.IAEFF = 0.0f;
    // Impervious area draining onto the receiving pervious area, per unit of
    // that area. A wholly impervious catchment whose impervious area is all
    // directly connected (a parking lot) has none of either: its ratio is 0.
    const float drained = ia - D * ia;
    const float receiving = R * (1.0f - ia);
    if (receiving == 0.0f) {
        if (drained != 0.0f)
            stopWithLine(
                " *** THE EXECUTION IS STOPPED BECAUSE PART OF THE IMPERVIOUS AREA DRAINS ONTO A RECEIVING"
                " PERVIOUS AREA OF SIZE 0 (IMPERV. AREA 100 PCT OR R= 0)");
        c.RATIO = 0.0f;
    } else {
        // Worked case: IA 50, D 0.625, R 0.4 give drained = 0.5 - 0.3125 = 0.1875 and receiving =
        // 0.4 x 0.5 = 0.2, so RATIO = 0.9375.
        c.RATIO = drained / receiving;
    }

    // An effective imperviousness is set only at levels 2 and 3 when no TC was entered, and each
    // later band overrides the earlier one. IA 50 gives 1.243 x 50 - 25 = 37.15, and level 2
    // averages that with IA to 43.575.
    if ((c.LDCIA == 2 || c.LDCIA == 3) && c.TC <= 0.0001f) {
        c.IAEFF = 0.1f * IA + 3.0f;
        if (IA > 20.0f)
            c.IAEFF = 0.7f * IA - 7.0f;
        if (IA > 30.0f)
            c.IAEFF = 1.243f * IA - 25.0f;
        if (c.LDCIA == 2)
            c.IAEFF = (IA + c.IAEFF) * 0.5f;
    }

    c.DCIAFRAC = D * ia;
    c.RFRAC = R;
    c.DFRAC = D;
    c.SEPPERV = (1.0f - R) * (1.0f - ia);
    // When D is exactly 1, RECPERV is held at 0.001 instead of R(1 - ia), so WQCVOL's zero test
    // does not stop a catchment whose impervious area is all directly connected.
    c.RECPERV = D == 1.0f ? 0.001f : R * (1.0f - ia);
}

// Ct is a quadratic in IA whose coefficients come from the bands up to 10, up to 40 and above 40
// percent. Cp is a second quadratic P scaled by Ct and AREA to the 0.15. IA 0 gives Ct 0.163 and P
// 2.16.
void CTCP(float AREA, float IA, float& CT, float& CP)
{
    float a, b, k;
    if (IA <= 10.0f) {
        a = 0.0f, b = -0.00371f, k = 0.163f;
    } else if (IA <= 40.0f) {
        a = 2.3e-05f, b = -0.00224f, k = 0.146f;
    } else {
        a = 3.3e-06f, b = -0.000801f, k = 0.12f;
    }
    CT = a * IA * IA + b * IA + k;
    if (IA <= 40.0f) {
        a = 0.00245f, b = -0.012f, k = 2.16f;
    } else {
        a = -0.00091f, b = 0.228f, k = -2.06f;
    }
    const float P = a * IA * IA + b * IA + k;
    CP = P * CT * std::pow(AREA, 0.15f);
}

void WQCVOL(CatchmentRecord& c)
{
    // Other levels leave DRAIN, WQCV, WQCVDEPTH and WQREL as they are. The driver zeroes them
    // before the call.
    if (c.LDCIA != 3)
        return;
    const float IA = c.IMPERV;
    // A DRAIN of zero or less becomes 12, and a positive WQCV is kept. Otherwise a three-band line
    // in IA gives WQCV: IA 50 yields 0.275 x 0.5 + 0.028 = 0.1655.
    if (c.DRAIN <= 0.0f)
        c.DRAIN = 12.0f;
    if (c.WQCV <= 0.0f) {
        if (IA < 8.0f)
            c.WQCV = 0.625f * IA / 100.0f;
        else if (IA < 70.0f)
            c.WQCV = 0.275f * IA / 100.0f + 0.028f;
        else
            c.WQCV = 0.6f * IA / 100.0f - 0.2f;
    }
    if (c.RECPERV == 0.0f)
        stopWithLine(" *** THE EXECUTION IS STOPPED BECAUSE THE RECEIVING PERVIOUS AREA OF THE WATER QUALITY"
                     " CAPTURE VOLUME IS 0");
    // The capture depth is spread over the receiving pervious area only, so a small RECPERV gives
    // a large depth.
    c.WQCVDEPTH = c.WQCV / c.RECPERV;
    c.WQREL = c.AREA * c.WQCV * 2323200.0f / (c.DRAIN * 3600.0f);
}

} // namespace mero
