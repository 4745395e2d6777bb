// Working records of the unit hydrograph and of the storm being run, which
// UNITHYD, LOSSES and HYDROG fill; the engine context (state.h) owns them.
#pragma once

#include <cstdint>

#include "tables.h"

namespace mero {

// The synthetic unit hydrograph of the current catchment, rebuilt by UNITHYD.
struct UnitHydrograph {
    // Peak and widths (minutes, cfs), as printed in the unit-hydrograph block.
    float TP = 0.0f;       // time to peak, hours
    float qp = 0.0f;       // peak rate, cfs per square mile
    float QP = 0.0f;       // peak, cfs
    float TPK = 0.0f;      // time to peak, minutes from the start of the first unit step
    float VOLAF = 0.0f;    // acre-feet of one inch of runoff
    float VOL = 0.0f;      // cfs x min of one inch of runoff
    float W50 = 0.0f, W75 = 0.0f;
    float TPUNMOD = 0.0f;  // time to peak before the time of concentration replaced it
    bool tpModified = false;

    // Shape points (0,0), (T50L,Q50), (T75L,Q75), (TPK,QP), (T75R,Q75), (T50R,Q50), (TEND,0).
    Table<float, 7> SHAPET{"SHAPET"};
    Table<float, 7> SHAPEQ{"SHAPEQ"};
    // COEF(coefficient of t^(i-1), segment): 1 rising limb, 2 through the
    // peak, 3 falling line, 4 a copy of 2.
    Table2<float, 4, 4> COEF{"COEF"};
    int32_t SEGFLAG = 2;   // 2 rising cubic, 1 parabola and line

    // The fitting system of one segment: A(equation, coefficient) X = B.
    Table2<float, 4, 4> A{"A"};
    Table<float, 4> B{"B"};
    Table<float, 4> X{"X"};

    float AREA1 = 0.0f, AREA2 = 0.0f, AREA3 = 0.0f; // volume under each segment, cfs x min
    float DEFICIT = 0.0f;  // volume the recession tail must carry, cfs x min
    float TAILK = 0.0f;    // recession q(t) = exp(TAILA + TAILK t)
    float TAILA = 0.0f;

    int32_t NUH = 0;       // ordinates, the first the zero at time 0
    Table<float, MAX_ORDINATES> UHTIME{"UHTIME"};
    Table<float, MAX_ORDINATES> UHQ{"UHQ"};
};

// The storm being run: losses step by step, the excess, and the runoff
// hydrograph with its summary.
struct StormResult {
    int32_t CURSTORM = 0;  // place of the storm in the storm table
    int32_t NSTEP = 0;     // rainfall steps used for the storm
    Table<float, MAX_STEPS> EXCESS{"EXCESS"};
    Table<float, MAX_ORDINATES> QTIME{"QTIME"};
    // STEP(column, row): 1 start time of the row, 2 rainfall, 3 total excess, 4 flow.
    Table2<float, 4, MAX_ORDINATES> STEP{"STEP"};

    // The current loss step, in the order of the loss table's columns.
    float TIME = 0.0f, PREC = 0.0f, INF = 0.0f;
    float DSP = 0.0f, EFFP = 0.0f, PEFFP = 0.0f;
    float DSI = 0.0f, LOSS = 0.0f, EFFI = 0.0f, PEFFI = 0.0f;
    float INCR = 0.0f, DSR = 0.0f, WQS = 0.0f, EFFR = 0.0f, PEFFR = 0.0f, TOTAL = 0.0f;
    // Storm totals of PREC, DSP, EFFP, PEFFP, DSI, LOSS, EFFI, PEFFI, INCR,
    // DSR, WQS, EFFR, PEFFR, TOTAL.
    Table<float, 14> SUMS{"SUMS"};
    float TOTPREC = 0.0f, TOTEXC = 0.0f, EXCVOL = 0.0f;
    // The excess depth and volume as the storm's summary prints them: at DCIA
    // level 3 HYDROG then adds the capture volume used to TOTEXC and EXCVOL,
    // for the summary's line of the excess plus the capture volume.
    float EXCPREC = 0.0f, EXCPRECVOL = 0.0f;

    // The storm's loss parameters after its correction factors.
    float FOS = 0.0f, DECAYS = 0.0f, FNINFS = 0.0f, RETPS = 0.0f, RETIS = 0.0f;
    // Room left in the pervious, impervious, receiving depression storages and
    // in the water quality capture volume, inches over their own area.
    float SP = 0.0f, SI = 0.0f, SR = 0.0f, SW = 0.0f;
    // Capture volume actually used by the storm, its drain time and release flow.
    float WQCVUSED = 0.0f, DRAINUSED = 0.0f, WQRELEASE = 0.0f;
    float WQAF = 0.0f;     // the capture volume used, acre-feet

    // Runoff hydrograph: Q(k) is the flow at QTIME(k).
    Table<float, MAX_ORDINATES> Q{"Q"};
    int32_t NDRAIN = 0, NCONV = 0, NQ1 = 0;
    int32_t IPK = 0;       // position of the peak, 0 when no ordinate is positive
    float QPEAK = 0.0f, TPEAK = 0.0f;
    int32_t NHYD = 0;      // flow ordinates of the storm hydrograph
    int32_t NQ = 0;        // rows of STEP column 4 that hold it, with the leading zero
    float RATC = 0.0f, RATI = 0.0f, RATQ = 0.0f; // rational formula
};

} // namespace mero
