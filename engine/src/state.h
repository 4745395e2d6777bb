// The engine's working records for one call of MEROF95 and the context that
// owns them together with the file units. The records are made of the checked
// tables of tables.h; the unit hydrograph and the storm being run have their
// records in computation_state.h.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "computation_state.h"
#include "file_units.h"
#include "tables.h"

namespace mero {

// Per call and project: card A and the call's date and time.
struct RunHeader {
    std::string code = "    ";           // column 1 of the card A or C last read, padded to 4
    int32_t ISET = 0;                    // 1: storms on B1 cards, 2: design storms on B2 cards
    std::string TITLE = std::string(72, ' ');
    int32_t month = 0, day = 0, year = 0; // local date at the start of the call
    int32_t hour = 0, minute = 0;          // local time at the start of the call
};

// Per project: the storms in the order of their cards.
struct StormTable {
    int32_t NSTORMS = 0;
    Table<int32_t, MAX_STORMS> NSTORM{"NSTORM"};
    // Storm identification as read: 3 characters and a blank, 3 characters
    // and a blank, 4 characters.
    Table<std::array<std::string, 3>, MAX_STORMS> STORMID{"STORMID", {"    ", "    ", "    "}};
    Table2<float, MAX_STORMS, MAX_STEPS> RAIN{"RAIN"};     // (storm, step), inches
    Table<int32_t, MAX_STORMS> NINC{"NINC"};              // rainfall steps of each storm
    Table2<float, MAX_STORMS, 4> FACT{"FACT"};             // CINF, CDECAY, CFNINF, CRET
    Table<float, MAX_STORMS> P1{"P1"};                    // one-hour depth of a design storm
};

// Per catchment: cards C, D, D1 and what the driver and the coefficient
// routines derive from them.
struct CatchmentRecord {
    // Card C. IPRINT holds the listing code (0, 1, 2 or 6) once the driver has
    // mapped it; IPRINT_READ keeps the value as read for the page header.
    int32_t IPRINT = 0;
    int32_t IPRINT_READ = 0;
    int32_t ICIA = 0;
    int32_t NFIRST = 0;
    int32_t NLAST = 0;
    float TU = 0.0f;
    std::string BASINID = std::string(6, ' ');
    int32_t IDNUM = 0;
    std::string COMMENT = std::string(60, ' ');
    // Card D.
    float AREA = 0.0f, BLENGTH = 0.0f, LCENT = 0.0f, IMPERV = 0.0f, WSLOPE = 0.0f, TC = 0.0f;
    float RETP = 0.0f, RETI = 0.0f, FO = 0.0f, DECAY = 0.0f, FNINF = 0.0f, NULLIFY = 0.0f;
    int32_t IUSED1 = 0;
    int32_t LDCIA = 0;   // normalised by DCIAFR to 1, 2, 3 or 4
    float DFRAC = 0.0f;  // replaced by DCIAFR with the value in use
    float RFRAC = 0.0f;  // replaced by DCIAFR with the value in use
    // Card D1 (0 when the catchment has none). CT_D1 and CP_D1 are the card's
    // values as read; CT and CP below are the coefficients in use.
    float CT_D1 = 0.0f, CP_D1 = 0.0f;
    float W50 = 0.0f, W75 = 0.0f, K50 = 0.0f, K75 = 0.0f, WQCV = 0.0f, DRAIN = 0.0f;
    // Derived.
    float AREA_AC = 0.0f;                       // AREA x 640
    bool isInterface = false;                   // IPRINT was read as 7 or more
    std::string FRACLABEL = " DEFAULT";         // or " ENTERED"
    float SEPPERV = 0.0f, RECPERV = 0.0f, IAEFF = 0.0f, RATIO = 0.0f, DCIAFRAC = 0.0f;
    float CT = 0.0f, CP = 0.0f;                 // time-to-peak and peak-rate coefficients in use
    float WQCVDEPTH = 0.0f, WQREL = 0.0f;
    float UHSTATUS = 0.0f;                      // 1.0 when the unit hydrograph's last fit succeeded
    float PERVFRAC = 0.0f;                      // pervious fraction, set by UNITHYD
};

// Per project: the interface catchments whose hydrographs go to the
// interface hydrograph file.
struct InterfaceAccumulator {
    bool fileOpen = false;                      // file units 8 and 9 are connected
    int32_t NB = 0;
    int32_t NQMAX = 0;
    Table<float, MAX_INTERFACE> AREA_AC{"interface catchment areas"};
    Table<int32_t, MAX_INTERFACE> IDNUM{"interface catchment numbers"};
    float DTSEC = 0.0f;                         // TU of the last catchment, minutes (seconds once written)
};

struct PeakFileState {
    bool peakGroup = false;      // the current catchment is a peak-file catchment; "ED" is due
    bool peakFileOpened = false; // file unit 12 has been opened in this call
};

// Everything one call of MEROF95 works on. Nothing of it outlives the call.
struct EngineContext {
    // File units.
    CardInput input;             // 5
    TextOutput report;           // 6
    TextOutput interfaceFile;    // 8
    ScratchRecords scratch;      // 9
    TextOutput peakFile;         // 12
    std::string interfaceName;   // argument names, trailing blanks removed
    std::string peakName;

    // Records.
    RunHeader header;
    StormTable storms;
    CatchmentRecord catchment;
    InterfaceAccumulator interface;
    PeakFileState peak;
    UnitHydrograph uh;
    StormResult result;

    // On from a catchment's card C until its last storm has run: an input stop
    // meanwhile names the catchment (BASINID) in the call's message.
    bool catchmentUnderWay = false;
};

// Writes one formatted write to the report.
inline void report(EngineContext& ctx, std::string_view layout, std::initializer_list<Value> values)
{
    write(ctx.report, layout, values);
}

} // namespace mero
