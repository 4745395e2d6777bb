// The synthetic unit hydrograph: the runoff at the outlet of one inch of excess
// rain falling evenly over the catchment during one unit duration TU. Its peak
// follows from the coefficients Ct and Cp, its shape from the widths at 50 %
// and 75 % of the peak, and a recession tail carries whatever volume the three
// fitted segments leave short of one inch.
//
// Everything is single precision, combined in the order written: the printed
// figures depend on the last bit.
#include "unit_hydrograph.h"

#include <cmath>
#include <string>
#include <vector>

namespace mero {

namespace {

constexpr const char* NOTE_TC_UNDEFINED =
    "(' *** NOTE : THE EXECUTION IS STOPPED BECAUSE ICIA=1 BUT',' TC IS NOT DEFINED',/,11X,"
    "' OR AN OPTION TO SPECIFY 1-HOUR',' RAIN IS NOT USED - CHECK THE MANUAL')";
constexpr const char* NOTE_TC_TOO_SMALL =
    "(' *** NOTE : THE EXECUTION IS STOPPED BECAUSE ICIA=1 BUT',"
    "' TC IS TOO SMALL TO BE USED TO MODIFY THE TIME TO PEAK')";
constexpr const char* TITLE = "(30X,'CALCULATED UNIT HYDROGRAPH',/)";
constexpr const char* SUMMARY_WITH_TC =
    "(7X,'TIME TO PEAK  TIME OF CONCENTRATION  PEAK RATE OF',' RUNOFF  UNIT HYDROGRAPH PEAK  VOLUME OF RUNOFF',/,"
    "10X,'(MIN)',14X,'(MIN)',13X,'(CFS/SQMI)',14X,'(CFS)',15X,'(AF)',/,/,F15.2,F19.2,F21.2,F22.2,F18.2,/)";
constexpr const char* SUMMARY =
    "(7X,'TIME TO PEAK  PEAK RATE OF RUNOFF  UNIT HYDROGRAPH',' PEAK  VOLUME OF RUNOFF',/,10X,'(MIN)',9X,"
    "'(CFS/SQMI)',14X,'(CFS)',15X,'(AF)',/,/,F15.2,F17.2,F22.2,F18.2,/)";
constexpr const char* NOTE_TP_MODIFIED =
    "(/,/,7X,'*** NOTE : THE TIME TO PEAK IS CALCULATED BASED ON',' THE TIME OF CONCENTRATION PROVIDED BY THE "
    "USER,',/,18X,'REPLACING THE ONE COMPUTED BY MEROF (TP=',F6.2,')',/,/)";
constexpr const char* WIDTHS =
    "(7X,'WIDTH AT 50 =',F5.0,' MIN.   WIDTH AT 75 =',F5.0,' MIN.  K50 =',F4.2,'  K75 =',F4.2,/)";
constexpr const char* LOSSES_TITLE = "(15X,'RAINFALL LOSSES INPUT W/ BASIN DATA',/)";
constexpr const char* LOSS_INPUT =
    "(7X,'MAX. PERVIOUS RET. =',F4.2,' IN.','    MAX. IMPERVIOUS RET. =',F4.2,' IN.',/,3X,'  INFILTRATION =',"
    "F5.2,' IN./HR.',3X,'DECAY = ',F7.5,'/SECOND',3X,' FNINFL = ',F4.2,' IN./HR.',/)";
constexpr const char* CANNOT_SOLVE_ONE = "(10X,'CAN NOT SOLVE AT SEG. ONE')";
constexpr const char* CANNOT_SOLVE_TWO = "(10X,'CAN NOT SOLVE AT SEG. TWO')";
constexpr const char* DEFICIT_LINE = "(10X,'DEFICIT IS NEG OR ZERO',F12.1,/)";
constexpr const char* TABLE_HEADING =
    "(/,1X,3(5X,'TIME',7X,'UNIT',5X,'|'),/,1X,3(13X,'HYDROGRAPH','  |'),2(/,26X,'|',2(25X,'|')))";
constexpr const char* TABLE_ROW = "(1X,3(F8.0,F13.0,4X,'|'))";

// Stops the run for a unit hydrograph that cannot be built from the
// catchment's values; the line is the report's last.
[[noreturn]] void unitHydrographStop(const std::string& why)
{
    throw InputError("the unit hydrograph cannot be built: " + why,
                     " *** THE EXECUTION IS STOPPED BECAUSE THE UNIT HYDROGRAPH CANNOT BE BUILT: " + why);
}

std::array<float, 4> column(const Table2<float, 4, 4>& coef, int c)
{
    return {coef(1, c), coef(2, c), coef(3, c), coef(4, c)};
}

// One row of the fitting system: 1, T, T^2, T^3 = q.
void pointRow(UnitHydrograph& u, int row, float T, float q)
{
    u.A(row, 1) = 1.0f;
    u.A(row, 2) = T;
    u.A(row, 3) = T * T;
    u.A(row, 4) = T * (T * T);
    u.B(row) = q;
}

// Volume under a cubic from 0 to T: (C2 T^2/2 + C1 T) + T^3 C3/3 + T^4 C4/4.
float cubicVolume(const std::array<float, 4>& c, float T)
{
    const float T2 = T * T;
    return ((c[1] * T2 * 0.5f + c[0] * T) + T * T2 * c[2] / 3.0f) + T2 * T2 * c[3] * 0.25f;
}

} // namespace

float cubicFlow(const std::array<float, 4>& c, float t)
{
    return ((t * c[1] + c[0]) + c[2] * (t * t)) + (t * (t * t)) * c[3];
}

void SOLVE(TextOutput& report, int N, Table2<float, 4, 4>& A, const Table<float, 4>& B, Table<float, 4>& X,
           float& UHSTATUS)
{
    UHSTATUS = 1.0f;
    for (int K = 1; K <= N; ++K) {
        const float D = A(K, K);
        if (D == 0.0f) {
            write(report, "(10X,'A(K,K) EQUALS 0.0 IN SUBROUTINE SOLVE')", {});
            UHSTATUS = 0.0f;
            return;
        }
        A(K, K) = 1.0f;
        for (int J = 1; J <= N; ++J)
            A(K, J) = A(K, J) / D;
        for (int I = K + 1; I <= N; ++I) {
            const float F = A(I, K);
            A(I, K) = 0.0f;
            for (int J = 1; J <= N; ++J)
                A(I, J) = A(I, J) - F * A(K, J);
        }
    }
    for (int K = 1; K <= N - 1; ++K) {
        for (int I = K + 1; I <= N; ++I) {
            const float F = A(K, I);
            A(K, I) = 0.0f;
            for (int J = 1; J <= N; ++J)
                A(K, J) = A(K, J) - F * A(I, J);
        }
    }
    for (int I = 1; I <= N; ++I) {
        float sum = 0.0f;
        for (int J = 1; J <= N; ++J)
            sum = sum + A(I, J) * B(J);
        X(I) = sum;
    }
}

void SEGCHK(float DT, int32_t& FLAG, const Table<float, 7>& SHAPET, const Table<float, 7>& SHAPEQ,
            std::array<float, 4>& CF)
{
    FLAG = 2;
    // Sample times accumulate from 0 like the ordinates' times; a step too
    // small to move t ends the check rather than looping.
    for (float t = 0.0f; t <= SHAPET(3);) {
        if (cubicFlow(CF, t) < 0.0f) {
            FLAG = 1;
            CF[0] = SHAPEQ(2) / (SHAPET(2) * SHAPET(2));
            CF[1] = (SHAPEQ(3) - SHAPEQ(2)) / (SHAPET(3) - SHAPET(2));
            CF[2] = (SHAPET(2) * SHAPEQ(2) - SHAPET(2) * SHAPEQ(3)) / (SHAPET(3) - SHAPET(2)) + SHAPEQ(2);
            CF[3] = 0.0f;
            return;
        }
        const float next = t + DT;
        if (!(next > t))
            return;
        t = next;
    }
}

namespace {

// How fitting the segments ended.
enum class Fit {
    Complete,           // ordinates at every TU up to the end of the recession tail
    SegmentOneUnsolved, // SOLVE found a zero pivot in the rising limb's system
    SegmentTwoUnsolved, // ... or in the system of the segment through the peak
    NoDeficit,          // the three segments hold one inch or more: no tail to fit
};

// Time to peak, peak rate and the shape points of the catchment's unit
// hydrograph, with the K50 and K75 in use and the pervious fraction. Its stops
// come before any line of the block: a time of concentration that cannot
// replace the time to peak writes its note, and values that give no peak or a
// rising limb of absurd length stop the run with the report's last line.
void computePeakAndShape(EngineContext& ctx)
{
    CatchmentRecord& c = ctx.catchment;
    UnitHydrograph& u = ctx.uh;

    // Time to peak and peak rate.
    u.A.fill(0.0f);
    u.NUH = 0;
    u.DEFICIT = 0.0f;
    u.tpModified = false;
    c.PERVFRAC = 100.0f - c.IMPERV;
    float TP = std::pow(c.BLENGTH * c.LCENT / std::sqrt(c.WSLOPE), 0.48f) * c.CT;
    if (c.ICIA != 0) {
        if (c.TC <= 0.0001f) {
            report(ctx, NOTE_TC_UNDEFINED, {});
            throw InputError("ICIA=1 but TC is not defined");
        }
        const float ia = c.IMPERV / 100.0f;
        const float tx = (c.TU * 1.2f) * ia;
        if (c.TC > tx) {
            u.TPUNMOD = c.TU * 0.5f + TP * 60.0f;
            u.tpModified = true;
            TP = ((ia * ia - ia * 0.36f) + 0.07f) * 0.39f * (c.TC - tx) / ((ia * ia - ia * 0.49f) + 0.14f) / 60.0f;
        } else {
            // The note says that execution is stopped, and so it is: a time to
            // peak that the time of concentration was meant to replace would
            // otherwise be used without a word.
            report(ctx, NOTE_TC_TOO_SMALL, {});
            throw InputError("ICIA=1 but TC is too small to be used to modify the time to peak");
        }
        if (TP <= c.TU / 60.0f)
            TP = c.TU / 60.0f;
    }
    if (!(TP > 0.0f) || !std::isfinite(TP))
        unitHydrographStop("THE TIME TO PEAK IS NOT POSITIVE (CHECK LENGTH, CENTROID DISTANCE AND CT)");
    u.TP = TP;
    u.qp = c.CP * 640.0f / TP;
    u.QP = u.qp * c.AREA;
    if (!(u.qp > 0.0f) || !std::isfinite(u.QP))
        unitHydrographStop("THE PEAK RATE IS NOT POSITIVE (CHECK CP)");
    u.TPK = c.TU * 0.5f + TP * 60.0f;
    c.PERVFRAC = c.PERVFRAC / 100.0f;
    u.VOLAF = c.AREA * 640.0f / 12.0f;

    // Widths and shape points.
    u.W50 = (500.0f / u.qp) * 60.0f;
    u.W75 = (260.0f / u.qp) * 60.0f;
    if (c.W50 > 0.0f) {
        u.W50 = c.W50;
        u.W75 = c.W75;
    }
    if (c.K50 <= 0.0f) {
        c.K50 = 0.35f;
        c.K75 = 0.45f;
    }
    const float TPK = u.TPK;
    float T50L = TPK - u.W50 * c.K50;
    float T75L = TPK - u.W75 * c.K75;
    if (T50L < 0.4f * TPK) {
        T50L = 0.4f * TPK;
        T75L = 0.576f * TPK;
        c.K50 = (TPK - 0.4f * TPK) / u.W50;
        c.K75 = (TPK - T75L) / u.W75;
    }
    if (!(T75L <= static_cast<float>(MAX_RISING_STEPS) * c.TU))
        unitHydrographStop("ITS RISING LIMB SPANS MORE THAN " + std::to_string(MAX_RISING_STEPS) +
                           " UNIT DURATIONS (CHECK LENGTH, CENTROID DISTANCE AND SLOPE)");
    const float QP = u.QP;
    const float Q50 = QP * 0.5f;
    const float Q75 = QP * 0.75f;
    const float T75R = u.W75 + T75L;
    const float T50R = u.W50 + T50L;
    const float shapeT[6] = {0.0f, T50L, T75L, TPK, T75R, T50R};
    const float shapeQ[7] = {0.0f, Q50, Q75, QP, Q75, Q50, 0.0f};
    for (int i = 1; i <= 6; ++i)
        u.SHAPET(i) = shapeT[i - 1];
    u.SHAPET(7) = 0.0f;
    for (int i = 1; i <= 7; ++i)
        u.SHAPEQ(i) = shapeQ[i - 1];
    u.VOL = (u.VOLAF / 60.0f) * 43560.0f;
}

// The block's heading from the peak and the widths. It comes before any line
// the fit may write: the solver's, a failed segment's, a stop.
void writeUnitHydrographSummary(EngineContext& ctx)
{
    const CatchmentRecord& c = ctx.catchment;
    const UnitHydrograph& u = ctx.uh;
    report(ctx, TITLE, {});
    if (c.TC > 0.0001f)
        report(ctx, SUMMARY_WITH_TC, {u.TPK, c.TC, u.qp, u.QP, u.VOLAF});
    else
        report(ctx, SUMMARY, {u.TPK, u.qp, u.QP, u.VOLAF});
    if (c.ICIA == 1 && u.tpModified)
        report(ctx, NOTE_TP_MODIFIED, {u.TPUNMOD});
    report(ctx, WIDTHS, {u.W50, u.W75, c.K50, c.K75});
    report(ctx, LOSSES_TITLE, {});
    report(ctx, LOSS_INPUT, {c.RETP, c.RETI, c.FO, c.DECAY, c.FNINF});
}

// Fits the three segments through the shape points, the recession tail that
// carries the volume they leave short of one inch, and the ordinates at every
// TU. SOLVE writes its own line when a segment's system has a zero pivot. A
// shape without volume, a tail that cannot be fitted and a unit hydrograph
// longer than its table stop the run.
Fit fitUnitHydrograph(EngineContext& ctx)
{
    CatchmentRecord& c = ctx.catchment;
    UnitHydrograph& u = ctx.uh;
    const float T50L = u.SHAPET(2), T75L = u.SHAPET(3), TPK = u.SHAPET(4), T75R = u.SHAPET(5),
                T50R = u.SHAPET(6);
    const float Q50 = u.SHAPEQ(2), Q75 = u.SHAPEQ(3), QP = u.SHAPEQ(4);

    // Segment one, 0 to T75L: through the origin with the mean of the two
    // secant slopes at t = 0, through the 50 % and 75 % points.
    for (int j = 1; j <= 4; ++j) {
        u.A(1, j) = 0.0f;
        u.A(2, j) = 0.0f;
    }
    u.A(1, 1) = 1.0f;
    u.B(1) = 0.0f;
    u.A(2, 2) = 1.0f;
    u.B(2) = (Q75 / T75R + Q50 / T50R) * 0.3333333f;
    pointRow(u, 3, T50L, Q50);
    pointRow(u, 4, T75L, Q75);
    SOLVE(ctx.report, 4, u.A, u.B, u.X, c.UHSTATUS);
    if (c.UHSTATUS == 0.0f)
        return Fit::SegmentOneUnsolved;
    std::array<float, 4> rising = {u.X(1), u.X(2), u.X(3), u.X(4)};
    SEGCHK(c.TU, u.SEGFLAG, u.SHAPET, u.SHAPEQ, rising);
    for (int i = 1; i <= 4; ++i)
        u.COEF(i, 1) = rising[static_cast<size_t>(i - 1)];

    // Segment two, T75L to T75R: through both 75 % points and the peak, flat at the peak.
    pointRow(u, 1, T75L, Q75);
    pointRow(u, 2, TPK, QP);
    u.A(3, 1) = 0.0f;
    u.A(3, 2) = 1.0f;
    u.A(3, 3) = 2.0f * TPK;
    u.A(3, 4) = 3.0f * (TPK * TPK);
    u.B(3) = 0.0f;
    pointRow(u, 4, T75R, Q75);
    SOLVE(ctx.report, 4, u.A, u.B, u.X, c.UHSTATUS);
    if (c.UHSTATUS == 0.0f)
        return Fit::SegmentTwoUnsolved;
    for (int i = 1; i <= 4; ++i)
        u.COEF(i, 2) = u.X(i);

    // Segment three, T75R to T50R: a straight line.
    u.COEF(2, 3) = (Q75 - Q50) / (T75R - T50R);
    u.COEF(1, 3) = Q75 - u.COEF(2, 3) * T75R;
    u.COEF(3, 3) = 0.0f;
    u.COEF(4, 3) = 0.0f;

    // Volume still missing after the three segments.
    if (u.SEGFLAG == 2)
        u.AREA1 = cubicVolume(rising, T75L);
    else
        u.AREA1 = Q50 * T50L / 3.0f + (Q50 + Q75) * (T75L - T50L) * 0.5f;
    const std::array<float, 4> peak = column(u.COEF, 2);
    float area2 = cubicVolume(peak, T75R);
    area2 = area2 - peak[0] * T75L;
    area2 = area2 - peak[1] * (T75L * T75L) * 0.5f;
    area2 = area2 - T75L * (T75L * T75L) * peak[2] / 3.0f;
    area2 = area2 - (T75L * T75L) * (T75L * T75L) * peak[3] * 0.25f;
    u.AREA2 = area2;
    u.AREA3 = (u.COEF(2, 3) * (T50R * T50R) * 0.5f + u.COEF(1, 3) * T50R) - u.COEF(1, 3) * T75R -
              u.COEF(2, 3) * (T75R * T75R) * 0.5f;
    u.DEFICIT = ((u.VOL - u.AREA1) - u.AREA2) - u.AREA3;
    if (std::isnan(u.DEFICIT))
        unitHydrographStop("ITS SHAPE HAS NO VOLUME (CHECK THE WIDTHS AND K50, K75)");
    if (u.DEFICIT <= 0.0f)
        return Fit::NoDeficit;

    // Recession tail from Q50 at T50R down to e^2 cfs at TEND, lengthened a
    // minute at a time until it carries the deficit.
    float TEND = u.DEFICIT * 2.0f / Q50 + T50R;
    const float lnQ = std::log(Q50);
    for (int lengthenings = 0;; ++lengthenings) {
        u.TAILK = (2.0f - lnQ) / (TEND - T50R);
        u.TAILA = lnQ - u.TAILK * T50R;
        // A half-peak flow of exactly e^2 makes the tail flat: its volume is
        // then the flow times its length, the limit of the exponential's.
        const float V = u.TAILK == 0.0f
                            ? std::exp(u.TAILA) * (TEND - T50R)
                            : std::exp(u.TAILA) / u.TAILK * (std::exp(u.TAILK * TEND) - std::exp(u.TAILK * T50R));
        if (!std::isfinite(u.TAILK) || !std::isfinite(u.TAILA) || std::isnan(V))
            unitHydrographStop("ITS RECESSION TAIL IS UNDEFINED");
        if (!(V < u.DEFICIT))
            break;
        if (lengthenings >= MAX_TAIL_LENGTHENINGS)
            unitHydrographStop("ITS RECESSION TAIL CANNOT CARRY THE VOLUME DEFICIT");
        TEND = TEND + 1.0f;
    }
    u.SHAPET(7) = TEND;

    // Ordinates at 0, TU, 2 TU, ...: the last is the zero at the first step at
    // or past TEND. They are all computed before the table is printed: a unit
    // hydrograph that would need more places than the table has stops the run,
    // since a cut one would lose part of the storm's runoff volume.
    u.UHTIME.fill(0.0f);
    u.UHQ.fill(0.0f);
    for (int i = 1; i <= 4; ++i)
        u.COEF(i, 4) = u.COEF(i, 2);
    const std::array<float, 4> line = column(u.COEF, 3);
    u.NUH = 0;
    float t = -c.TU;
    for (int k = 1; k <= MAX_ORDINATES; ++k) {
        t = t + c.TU;
        float q;
        if (t <= T75L) {
            if (u.SEGFLAG == 2)
                q = cubicFlow(rising, t);
            else if (t <= T50L)
                q = t * t * u.COEF(1, 1);
            else
                q = t * u.COEF(2, 1) + u.COEF(3, 1);
        } else if (t <= T75R) {
            q = cubicFlow(peak, t);
        } else if (t <= T50R) {
            q = cubicFlow(line, t);
        } else if (t >= TEND) {
            u.UHTIME(k) = t;
            u.UHQ(k) = 0.0f;
            u.NUH = k;
            break;
        } else {
            q = std::exp(u.TAILK * t + u.TAILA);
        }
        u.UHTIME(k) = t;
        u.UHQ(k) = q;
    }
    if (u.NUH == 0)
        unitHydrographStop("IT NEEDS MORE THAN " + std::to_string(MAX_ORDINATES) +
                           " ORDINATES (USE A LONGER UNIT DURATION TU)");
    return Fit::Complete;
}

// What the fit came to: the line of a segment that could not be solved or of
// a shape without a deficit, or the table of ordinates.
void writeFitOutcome(EngineContext& ctx, Fit fit)
{
    const UnitHydrograph& u = ctx.uh;
    switch (fit) {
    case Fit::SegmentOneUnsolved:
        report(ctx, CANNOT_SOLVE_ONE, {});
        return;
    case Fit::SegmentTwoUnsolved:
        report(ctx, CANNOT_SOLVE_TWO, {});
        return;
    case Fit::NoDeficit:
        report(ctx, DEFICIT_LINE, {u.DEFICIT});
        return;
    case Fit::Complete:
        break;
    }
    report(ctx, TABLE_HEADING, {});

    // Three columns of (time, ordinate); places past the last print as zero.
    const int rows = u.NUH / 3 + (u.NUH % 3 != 0 ? 1 : 0);
    for (int i = 1; i <= rows; ++i) {
        std::vector<Value> values;
        for (int p = i; p <= 3 * rows; p += rows) {
            const bool inside = p <= u.NUH;
            values.emplace_back(inside ? u.UHTIME(p) : 0.0f);
            values.emplace_back(inside ? u.UHQ(p) : 0.0f);
        }
        write(ctx.report, TABLE_ROW, values);
    }
}

} // namespace

void UNITHYD(EngineContext& ctx)
{
    computePeakAndShape(ctx);
    writeUnitHydrographSummary(ctx);
    writeFitOutcome(ctx, fitUnitHydrograph(ctx));
}

} // namespace mero
