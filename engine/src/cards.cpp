/*
 * Reads the card file's cards into the engine context one line at a time through ctx.input,
 * decoding fixed-width fields with FieldReader. Card A comes first and its ISET chooses whether
 * the storm list is read from B1 or B2 cards into ctx.storms. After that, each catchment is read
 * as card C followed by the D or D1 readers, all writing into the shared ctx.catchment record,
 * which each new catchment overwrites. A missing card or an unreadable number becomes a FileError
 * naming the card, line and file, and a list of more than 100 storms stops the run through
 * stopWithLine.
 */
#include "cards.h"

#include "design_storm.h"

namespace mero {

namespace {

// The next line of the card file, or a file error when a card is due there.
void requireCard(EngineContext& ctx, std::string& line, const char* card)
{
    // next returns false at the end of file, so the message reports the line reached so far and
    // the file name.
    if (!ctx.input.next(line))
        throw FileError(std::string("end of file where ") + card + " is due after line " +
                        std::to_string(ctx.input.lineNumber()) + " of \"" + ctx.input.name() + "\"");
}

// Decodes one card; an unreadable number becomes a file error naming the card.
template <class Decode>
void decode(EngineContext& ctx, const std::string& line, const char* card, Decode&& body)
{
    // Only FieldError is turned into a FileError here, with the card and line added; any other
    // exception passes through unchanged.
    FieldReader r(line);
    try {
        body(r);
    } catch (const FieldError& e) {
        throw FileError(std::string(e.what()) + " of " + card + " at line " + std::to_string(ctx.input.lineNumber()) +
                        " of \"" + ctx.input.name() + "\"");
    }
}

[[noreturn]] void tooManyStorms()
{
    // Ties the stop text to the table size, so the build breaks if MAX_STORMS changes and the
    // message still says 100.
    static_assert(MAX_STORMS == 100, "the stop line names the storm table's size");
    stopWithLine(" *** THE EXECUTION IS STOPPED BECAUSE THE STORM LIST HOLDS MORE THAN 100 STORMS");
}

// B1 cards: storms given step by step, one to five cards each.
void readB1Storms(EngineContext& ctx)
{
    // Consecutive cards with the same NSTORM make up one storm. Card 1 gives steps 1-17. Card 2
    // adds steps 18-30 and holds its fields 14-17 as factors. Cards 3 and 4 first turn the held
    // four into steps (31-34, 48-51) and then add 13 more (35-47, 52-64). Card 5 does the same
    // from step 65 until MAX_STEPS ends the loop.
    StormTable& st = ctx.storms;
    std::string line;
    int32_t previous = 0;
    int place = 0;     // storm being assembled
    int card = 0;      // its cards so far
    int lastStep = 0;  // its last depth so far
    for (;;) {
        requireCard(ctx, line, "a B1 card");
        int32_t nstorm = 0;
        float field[17];
        std::string id[3];
        decode(ctx, line, "a B1 card", [&](FieldReader& r) {
            nstorm = r.I(2);
            id[0] = r.A(3), id[1] = r.A(3), id[2] = r.A(4);
            for (float& f : field)
                f = r.F(4, 2);
        });
        // An NSTORM of zero or less ends the list; this reader returns only here or through an
        // exception.
        if (nstorm <= 0)
            break;
        // A storm number that differs from the previous card's starts a new slot, so a number that
        // comes back after another storm becomes a separate storm.
        if (place == 0 || nstorm != previous) {
            if (place == MAX_STORMS)
                tooManyStorms();
            ++place;
            st.NSTORMS = place;
            st.NSTORM(place) = nstorm;
            st.STORMID(place) = {id[0] + " ", id[1] + " ", id[2]};
            for (int i = 1; i <= 17; ++i)
                st.RAIN(place, i) = field[i - 1];
            // Zeroed so that a storm given on one card ends with factors of 1.0 in the final pass.
            for (int f = 1; f <= 4; ++f)
                st.FACT(place, f) = 0.0f;
            card = 1;
            lastStep = 17;
        } else if (++card <= 5) {
            // The factors held from the previous card were depths after all.
            if (card >= 3) {
                for (int f = 1; f <= 4; ++f)
                    st.RAIN(place, lastStep + f) = st.FACT(place, f);
                lastStep += 4;
            }
            // The MAX_STEPS bound keeps a fifth card from writing past the table; cards after the
            // fifth with the same number are counted but not stored.
            for (int i = 1; i <= 13 && lastStep < MAX_STEPS; ++i)
                st.RAIN(place, ++lastStep) = field[i - 1];
            for (int f = 1; f <= 4; ++f)
                st.FACT(place, f) = field[13 + f - 1];
        }
        previous = nstorm;
    }
    for (int j = 1; j <= st.NSTORMS; ++j) {
        // NINC is the last step with a positive depth. For example, depths ending at step 60 give
        // 60, and a storm with no positive depth gives 1.
        int n = MAX_STEPS;
        while (n > 0 && !(st.RAIN(j, n) > 0.0f))
            --n;
        st.NINC(j) = n > 0 ? n : 1;
        for (int f = 1; f <= 4; ++f)
            if (st.FACT(j, f) <= 0.0f)
                st.FACT(j, f) = 1.0f;
    }
}

// B2 cards: one design storm each. False at an end of file inside the list.
bool readB2Storms(EngineContext& ctx)
{
    StormTable& st = ctx.storms;
    std::string line;
    for (;;) {
        // An end of file inside the list returns false to the caller instead of throwing.
        if (!ctx.input.next(line))
            return false;
        int32_t nstorm = 0, irp = 0;
        float p1 = 0.0f, fact[4];
        std::string id[3];
        decode(ctx, line, "a B2 card", [&](FieldReader& r) {
            nstorm = r.I(2);
            id[0] = r.A(3), id[1] = r.A(3), id[2] = r.A(4);
            irp = r.I(3);
            p1 = r.F(5, 2);
            r.X(44);
            for (float& f : fact)
                f = r.F(4, 2);
        });
        // An NSTORM below 1 closes the list normally.
        if (nstorm < 1)
            return true;
        if (st.NSTORMS == MAX_STORMS)
            tooManyStorms();
        int j = ++st.NSTORMS;
        st.P1(j) = p1;
        // P1 is stored before DSTORM runs for slot j; the number, id and factors are set
        // afterwards.
        DSTORM(ctx, p1, irp, j);
        st.NSTORM(j) = nstorm;
        st.STORMID(j) = {id[0] + " ", id[1] + " ", id[2]};
        for (int f = 1; f <= 4; ++f)
            st.FACT(j, f) = fact[f - 1] <= 0.0f ? 1.0f : fact[f - 1];
    }
}

} // namespace

// Returns false only at the end of file. Any E card found where card A is due is skipped, and the
// loop reads on.
bool readCardA(EngineContext& ctx)
{
    std::string line;
    for (;;) {
        if (!ctx.input.next(line))
            return false;
        // The code is column 1 padded to four characters; an empty line gives a blank code.
        ctx.header.code = (line.empty() ? std::string(" ") : line.substr(0, 1)) + "   ";
        if (ctx.header.code == "E   ")
            continue; // an end card where card A is due is skipped
        decode(ctx, line, "card A", [&](FieldReader& r) {
            r.X(1);
            ctx.header.ISET = r.I(1);
            r.X(6);
            ctx.header.TITLE = r.A(72);
        });
        return true;
    }
}

bool readStormList(EngineContext& ctx)
{
    // ISET 1 selects B1 cards and any other value selects B2. The B1 path always returns true,
    // because an end of file there throws.
    if (ctx.header.ISET == 1) {
        readB1Storms(ctx);
        return true;
    }
    return readB2Storms(ctx);
}

// Returns false at the end of file. For an E card it returns true without changing the catchment
// record, leaving the caller to check header.code.
bool readCardC(EngineContext& ctx)
{
    std::string line;
    if (!ctx.input.next(line))
        return false;
    ctx.header.code = (line.empty() ? std::string(" ") : line.substr(0, 1)) + "   ";
    if (ctx.header.code == "E   ")
        return true; // the end card's other columns are not read
    CatchmentRecord& c = ctx.catchment;
    decode(ctx, line, "card C", [&](FieldReader& r) {
        r.X(1);
        c.IPRINT = r.I(1);
        c.ICIA = r.I(1);
        c.NFIRST = r.I(2);
        c.NLAST = r.I(2);
        c.TU = r.F(3, 1);
        c.BASINID = r.A(6);
        c.IDNUM = r.I(3);
        c.COMMENT = r.A(60);
    });
    // Keeps the card's print option as read, separate from IPRINT.
    c.IPRINT_READ = c.IPRINT;
    return true;
}

void readCardD(EngineContext& ctx)
{
    std::string line;
    requireCard(ctx, line, "card D");
    CatchmentRecord& c = ctx.catchment;
    decode(ctx, line, "card D", [&](FieldReader& r) {
        for (float* f : {&c.AREA, &c.BLENGTH, &c.LCENT, &c.IMPERV, &c.WSLOPE, &c.TC, &c.RETP, &c.RETI, &c.FO,
                         &c.DECAY, &c.FNINF, &c.NULLIFY})
            *f = r.F(5, 0);
        c.IUSED1 = r.I(1);
        r.X(3);
        c.LDCIA = r.I(1);
        // DFRAC and RFRAC follow LDCIA on the same card.
        c.DFRAC = r.F(5, 0);
        c.RFRAC = r.F(5, 0);
    });
}

void readCardD1(EngineContext& ctx)
{
    std::string line;
    requireCard(ctx, line, "card D1");
    CatchmentRecord& c = ctx.catchment;
    // Only the first eight fields (columns 1-40) are read.
    decode(ctx, line, "card D1", [&](FieldReader& r) {
        for (float* f : {&c.CT_D1, &c.CP_D1, &c.W50, &c.W75, &c.K50, &c.K75, &c.WQCV, &c.DRAIN})
            *f = r.F(5, 0);
    });
}

} // namespace mero
