// Rainfall losses and excess precipitation. The catchment is split into its
// separate pervious area, its directly connected impervious area and its
// receiving pervious area (which also takes the runoff of the impervious area
// that is not directly connected and holds the water quality capture volume).
// Each has its own depression storage; infiltration follows Horton's equation.
// Depths are inches per step, times minutes, all in single precision.
#include "losses.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fortran_io.h"
#include "hydrograph.h"

namespace mero {

namespace {

constexpr const char* CATCHMENT_LINE = "(/,'1',10X,'BASIN ID:  ',A6,'  --  BASIN COMMENT:  ',15A4)";
constexpr const char* LONG_HEADING =
    "(/,/,' **** ','STORM NO. =',I4,'  ****',6X,'DATE OR RETURN PERIOD = ',2A3,A4,/,/,11X,'|',"
    "'===TOTAL PERV AREA==','|','=DIR CON IMP AREA==','|','=====RECEIVING PERV AREA======','|',/,11X,'|',"
    "F7.0,'% OF TOTAL',3X,'|',F6.0,'% OF TOTAL',3X,'|',F12.0,'% OF TOTAL',8X,'|')";
constexpr const char* SHORT_HEADING =
    "(/,/,' **** ','STORM NO. =',I4,'  ****',6X,'DATE OR RETURN PERIOD = ',2A3,A4)";
constexpr const char* LOSS_TABLE_HEADING =
    "(1X,'TIME INCR | MAX  DEP  EFF  %EFF|DEP  LOSS EFF  %EFF|INCR  MAX ',' DEP  WQCV EFF  %EFF|TOTAL',/,1X,"
    "' MIN PREC | INF  STOR PREC ','PREC|STOR      PREC PREC|PREC  INF  STOR STOR PREC PREC|')";
constexpr const char* LOSS_ROW =
    "(1X,F4.0,F5.2,' |',F4.2,3F5.2,' |',F3.2,3F5.2,' |',F4.2,5F5.2,' |',F5.3)";
constexpr const char* TOTALS = "(1X,88('-'),/,F10.2,6X,8F5.2,6X,4F5.2,F7.3,/)";

// Cubic feet of one inch over one square mile.
constexpr float CUFT_PER_INCH_SQMI = 2323200.0f;

void writeCatchmentLine(EngineContext& ctx)
{
    std::vector<Value> values{Value(ctx.catchment.BASINID)};
    for (std::string_view piece : pieces(ctx.catchment.COMMENT, 4))
        values.emplace_back(piece);
    write(ctx.report, CATCHMENT_LINE, values);
}

// Takes `amount` out of the room left in a storage; room of 0.001 in. or less
// afterwards counts as full, and the storage then takes exactly the room it had.
void store(float& amount, float& room)
{
    room = room - amount;
    if (room <= 0.001f) {
        amount = room + amount;
        room = 0.0f;
    }
}

} // namespace

void startStormLosses(EngineContext& ctx, int n)
{
    const CatchmentRecord& c = ctx.catchment;
    StormResult& r = ctx.result;
    if (c.NULLIFY > 0.0f) {
        r.FOS = c.FO;
        r.DECAYS = c.DECAY;
        r.FNINFS = c.FNINF;
        r.RETPS = c.RETP;
        r.RETIS = c.RETI;
    } else {
        r.FOS = c.FO * ctx.storms.FACT(n, 1);
        r.DECAYS = ctx.storms.FACT(n, 2) * c.DECAY;
        r.FNINFS = c.FNINF * ctx.storms.FACT(n, 3);
        r.RETPS = c.RETP * ctx.storms.FACT(n, 4);
        r.RETIS = c.RETI * ctx.storms.FACT(n, 4);
    }
    // Every storm starts with dry depression storages and an empty capture
    // volume; the receiving area has the pervious storage.
    r.SP = r.RETPS;
    r.SI = r.RETIS;
    r.SR = r.RETPS;
    r.SW = c.WQCVDEPTH;
    r.WQCVUSED = c.WQCV;
    r.DRAINUSED = c.DRAIN;
    r.WQRELEASE = c.WQREL;
    // Without Horton decay the infiltration capacity is the same in every step.
    if (c.DECAY <= 0.0f)
        r.INF = r.FOS * c.TU / 60.0f;
}

void lossStep(EngineContext& ctx, int n, int i, bool paired)
{
    const CatchmentRecord& c = ctx.catchment;
    StormResult& r = ctx.result;
    const float TU = c.TU;

    r.TIME = static_cast<float>(i) * TU;
    r.QTIME(i) = r.TIME;
    r.PREC = paired ? ctx.storms.RAIN(n, 2 * i - 1) + ctx.storms.RAIN(n, 2 * i) : ctx.storms.RAIN(n, i);
    const float PREC = r.PREC;
    // Horton's rate at the middle of the step (decay per second), times the
    // step's length in hours.
    if (c.DECAY > 0.0f)
        r.INF = ((r.FOS - r.FNINFS) * std::exp(-r.DECAYS * ((r.TIME - TU * 0.5f) * 60.0f)) + r.FNINFS) * TU / 60.0f;
    const float INF = r.INF;

    // Separate pervious area.
    r.DSP = std::max(PREC - INF, 0.0f);
    store(r.DSP, r.SP);
    r.EFFP = std::max((PREC - INF) - r.DSP, 0.0f);
    r.PEFFP = (1.0f - c.RFRAC) * (c.PERVFRAC * r.EFFP);

    // Directly connected impervious area: storage first, then 5 % of the rest is lost.
    r.DSI = PREC;
    store(r.DSI, r.SI);
    r.LOSS = (PREC - r.DSI) * 0.05f;
    r.EFFI = (PREC - r.DSI) - r.LOSS;
    r.PEFFI = ((1.0f - c.PERVFRAC) * r.EFFI) * c.DFRAC;

    // Receiving pervious area: its own rain plus the impervious runoff routed
    // onto it, through depression storage and the capture volume.
    r.INCR = c.RATIO * r.EFFI + PREC;
    r.DSR = std::max(r.INCR - INF, 0.0f);
    store(r.DSR, r.SR);
    r.WQS = std::max((r.INCR - INF) - r.DSR, 0.0f);
    store(r.WQS, r.SW);
    r.EFFR = std::max(((r.INCR - INF) - r.DSR) - r.WQS, 0.0f);
    r.PEFFR = (c.RFRAC * r.EFFR) * c.PERVFRAC;

    r.TOTAL = (r.PEFFP + r.PEFFI) + r.PEFFR;
    r.EXCESS(i) = r.TOTAL;

    const float summed[13] = {r.DSP, r.EFFP, r.PEFFP, r.DSI,  r.LOSS,  r.EFFI, r.PEFFI,
                              r.INCR, r.DSR, r.WQS, r.EFFR, r.PEFFR, r.TOTAL};
    for (int j = 2; j <= 14; ++j)
        r.SUMS(j) = r.SUMS(j) + summed[j - 2];
    r.SUMS(1) = r.SUMS(1) + PREC;

    if (c.IPRINT == 1)
        write(ctx.report, LOSS_ROW,
              {r.TIME, PREC, INF, r.DSP, r.EFFP, r.PEFFP, r.DSI, r.LOSS, r.EFFI, r.PEFFI, r.INCR, INF, r.DSR, r.WQS,
               r.EFFR, r.PEFFR, r.TOTAL});
    r.STEP(2, i) = PREC;
    r.STEP(3, i) = r.TOTAL;
}

void LOSSES(EngineContext& ctx)
{
    const CatchmentRecord& c = ctx.catchment;
    StormResult& r = ctx.result;
    const StormTable& s = ctx.storms;
    const float PERVPCT = c.PERVFRAC * 100.0f;
    int catchmentLines = 8;

    // An interface catchment whose storms are not run hands on a hydrograph of
    // zeros, never the one an earlier catchment left in the step table.
    for (int row = 1; row <= MAX_ORDINATES; ++row)
        r.STEP(4, row) = 0.0f;
    r.NQ = 1;

    for (int n = c.NFIRST; n <= c.NLAST; ++n) {
        r.CURSTORM = n;
        r.SUMS.fill(0.0f);
        for (int row = 1; row <= MAX_ORDINATES; ++row) {
            r.STEP(2, row) = 0.0f;
            r.STEP(3, row) = 0.0f;
        }

        const std::array<std::string, 3>& id = s.STORMID(n);
        switch (c.IPRINT) {
        case 1:
            writeCatchmentLine(ctx);
            write(ctx.report, LONG_HEADING,
                  {s.NSTORM(n), id[0], id[1], id[2], PERVPCT, c.DCIAFRAC * 100.0f, c.RECPERV * 100.0f});
            write(ctx.report, LOSS_TABLE_HEADING, {});
            break;
        case 2:
            writeCatchmentLine(ctx);
            write(ctx.report, SHORT_HEADING, {s.NSTORM(n), id[0], id[1], id[2]});
            break;
        default: // 0 and 6: a new page every eighth storm
            if (catchmentLines >= 8) {
                writeCatchmentLine(ctx);
                catchmentLines = 0;
            }
            write(ctx.report, SHORT_HEADING, {s.NSTORM(n), id[0], id[1], id[2]});
            catchmentLines = catchmentLines + 1;
            break;
        }

        const bool paired = ctx.header.ISET == 2 && std::fabs(c.TU - 10.0f) <= 0.00001f;
        r.NSTEP = paired ? s.NINC(n) / 2 : s.NINC(n);

        // A unit hydrograph that could not be completed runs no storm.
        if (c.UHSTATUS == 0.0f || ctx.uh.DEFICIT <= 0.0f)
            return;

        startStormLosses(ctx, n);
        for (int i = 1; i <= r.NSTEP; ++i)
            lossStep(ctx, n, i, paired);

        // A capture volume the storm did not fill drains sooner, at the same rate.
        if (r.SUMS(11) < c.WQCVDEPTH) {
            r.WQCVUSED = r.SUMS(11) * c.RECPERV;
            r.DRAINUSED = (r.WQCVUSED / c.WQCV) * c.DRAIN;
            if (r.DRAINUSED > 0.0f)
                r.WQRELEASE = (c.AREA * r.WQCVUSED * CUFT_PER_INCH_SQMI) / (r.DRAINUSED * 3600.0f);
        }
        r.TOTPREC = r.SUMS(1);
        r.TOTEXC = r.SUMS(14);
        r.EXCVOL = ((c.AREA * 640.0f) * r.SUMS(14)) / 12.0f;

        if (c.IPRINT == 1 || c.IPRINT == 6) {
            std::vector<Value> sums;
            for (int j = 1; j <= 14; ++j)
                sums.emplace_back(r.SUMS(j));
            write(ctx.report, TOTALS, sums);
        }

        float time = r.NSTEP > 0 ? r.QTIME(r.NSTEP) : 0.0f;
        for (int k = r.NSTEP + 1; k <= MAX_ORDINATES; ++k) {
            time = time + c.TU;
            r.QTIME(k) = time;
        }
        HYDROG(ctx, n);
    }
}

} // namespace mero
