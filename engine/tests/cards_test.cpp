// Reading the card file: card A, the assembly of B1 storms, B2 design storms
// with the separator line, and the decoding of cards C, D and D1.
#include "cards.h"

#include <cstdio>

#include "test_support.h"

using namespace mero;

namespace {

// Pads s on the left with blanks to width w; a string of w or more characters comes back
// unchanged, so right("7", 2) is " 7" and right("12345", 4) stays five wide.
std::string right(const std::string& s, size_t w) { return std::string(w > s.size() ? w - s.size() : 0, ' ') + s; }

// A B1 card whose 17 fields are the whole numbers first, first+1, ... typed
// without a point, so field n reads (first + n - 1) / 100.
std::string b1(int nstorm, const std::string& id, int first)
{
    // Columns 1-2 hold the storm number and the id follows from column 3; with the 10-character
    // ids passed here the fields begin at column 13.
    std::string line = right(std::to_string(nstorm), 2) + id;
    for (int n = 0; n < 17; ++n)
        line += right(std::to_string(first + n), 4);
    return line;
}

class CardFile : public mero_test::InTempFolder {
protected:
    // Opens `cards` (lines joined with CR LF) as the context's card file.
    EngineContext& open(const std::vector<std::string>& cards)
    {
        // Every card, the last included, ends with CR LF.
        std::string text;
        for (const std::string& c : cards)
            text += c + "\r\n";
        mero_test::writeFile("cards.tvk", text);
        // A fresh context replaces the previous one, so a reference returned by an earlier call
        // must not be used after the next call.
        ctx_ = std::make_unique<EngineContext>();
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // reference; a failed open is still recorded.
        EXPECT_TRUE(ctx_->input.open("cards.tvk"));
        return *ctx_;
    }
    // Reads card A and the storm list.
    EngineContext& storms(const std::vector<std::string>& cards)
    {
        EngineContext& ctx = open(cards);
        // Card A comes first; in these tests a set number of 1 precedes B1 cards and 2 precedes B2
        // cards.
        EXPECT_TRUE(readCardA(ctx));
        EXPECT_TRUE(readStormList(ctx));
        return ctx;
    }
    std::unique_ptr<EngineContext> ctx_;
};

// Matches the implied two decimals of a field typed without a point: "  25" reads 0.25.
float depth(int value) { return static_cast<float>(value) / 100.0f; }

} // namespace

TEST_F(CardFile, CardAColumnsAndEndCards)
{
    // The first line is an end card where card A is due, the second has set 2 in column 2, and the
    // third starts with a lower-case e that is read as card A.
    EngineContext& ctx = open({"E  anything at all", " 2XXXXXXTITLE FROM COLUMN 9", "e1      LOWER-CASE E IS A CARD A"});
    ASSERT_TRUE(readCardA(ctx)); // the end card where card A is due is skipped
    EXPECT_EQ(ctx.header.ISET, 2);
    // The title is 72 characters: the 19 typed here and 53 blanks of padding.
    EXPECT_EQ(ctx.header.TITLE, "TITLE FROM COLUMN 9" + std::string(53, ' '));
    ASSERT_TRUE(readCardA(ctx));
    EXPECT_EQ(ctx.header.code, "e   ");
    EXPECT_EQ(ctx.header.ISET, 1);
    EXPECT_FALSE(readCardA(ctx)); // end of file: the run's normal end
}

TEST_F(CardFile, B1StormsOfOneTwoFiveAndSixCards)
{
    std::vector<std::string> cards{" 1"};
    cards.push_back(b1(1, "JUL-041997", 1)); // storm 1: one card
    cards.push_back(b1(7, "STORM 7   ", 101)); // storm 2: two cards
    cards.push_back(b1(7, "IGNORED   ", 201));
    for (int k = 0; k < 6; ++k) // storm 3: five cards and a sixth that is ignored
        cards.push_back(b1(3, k == 0 ? "FIVE CARDS" : "          ", 1000 + 100 * k));
    cards.push_back("");
    EngineContext& ctx = storms(cards);
    StormTable& st = ctx.storms;
    ASSERT_EQ(st.NSTORMS, 3);

    EXPECT_EQ(st.NSTORM(1), 1);
    // The 10-character id is kept as three 4-character pieces, the first two of 3 characters plus
    // a blank: "JUL-041997" gives "JUL ", "-04 ", "1997".
    EXPECT_EQ(st.STORMID(1)[0], "JUL ");
    EXPECT_EQ(st.STORMID(1)[1], "-04 ");
    EXPECT_EQ(st.STORMID(1)[2], "1997");
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(st.RAIN(1, i), depth(i));
    // Steps past those read stay 0.
    EXPECT_EQ(st.RAIN(1, 18), 0.0f);
    EXPECT_EQ(st.NINC(1), 17);
    // A single card has no factor fields, so all four factors are 1.
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(st.FACT(1, f), 1.0f);

    EXPECT_EQ(st.NSTORM(2), 7);
    EXPECT_EQ(st.STORMID(2)[0], "STO ");
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(st.RAIN(2, i), depth(100 + i));
    for (int i = 18; i <= 30; ++i)
        EXPECT_EQ(st.RAIN(2, i), depth(200 + i - 17)); // fields 1-13 of card 2
    EXPECT_EQ(st.NINC(2), 30);
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(st.FACT(2, f), depth(213 + f)); // fields 14-17 of card 2

    // Five cards: 17 + 17 + 17 + 17 + 4 depths; card 5's fields 14-17 are the factors.
    int step = 0;
    // Cards 1-4 of storm 3 each give 17 depths; card k's field n is 1000 + 100k + n - 1, for
    // example 10.00 at step 1.
    for (int k = 0; k < 4; ++k)
        for (int n = 1; n <= 17; ++n)
            EXPECT_EQ(st.RAIN(3, ++step), depth(1000 + 100 * k + n - 1)) << "step " << step;
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(st.RAIN(3, ++step), depth(1400 + n - 1)) << "step " << step;
    // 4 x 17 + 4 = 72 steps.
    EXPECT_EQ(step, 72);
    EXPECT_EQ(st.NINC(3), 72);
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(st.FACT(3, f), depth(1413 + f - 1));
}

TEST_F(CardFile, B1StepCountEndsAtTheLastRain)
{
    // Sixty-eight blanks leave all 17 four-column fields empty.
    std::string zeros(68, ' ');
    // Storm 1 has 0.25 and 0.10 and then blanks, so its steps end at 2; the card with storm number
    // 0 is not counted as a storm.
    EngineContext& ctx = storms({" 1", " 1STORM     " + right("25", 4) + right("10", 4) + std::string(60, ' '),
                                 " 2NO RAIN   " + zeros, " 3NEG      " + right("-5", 4), " 0"});
    EXPECT_EQ(ctx.storms.NINC(1), 2);
    // A storm with no positive depth still has one step, whether its fields are blank or its only
    // depth is negative.
    EXPECT_EQ(ctx.storms.NINC(2), 1);
    EXPECT_EQ(ctx.storms.NINC(3), 1);
    EXPECT_EQ(ctx.storms.NSTORMS, 3);
}

TEST_F(CardFile, HundredDesignStormsAndTheSeparator)
{
    std::vector<std::string> cards{" 2"};
    for (int n = 1; n <= 100; ++n)
        cards.push_back(right(std::to_string(n % 99 + 1), 2) + " 10-YEAR  " + " 10" + "  100" + std::string(44, ' ') +
                        (n == 2 ? " 150  -1   0 200" : ""));
    // The "-1" line separates the B2 list from card C.
    cards.push_back("-1");
    cards.push_back(" 2      5.NEXT");
    EngineContext& ctx = storms(cards);
    StormTable& st = ctx.storms;
    EXPECT_EQ(st.NSTORMS, 100);
    EXPECT_EQ(st.NSTORM(100), 2);
    EXPECT_EQ(st.P1(100), 1.0f);
    EXPECT_EQ(st.NINC(100), 24);
    // The 10-year storm of 1.00 inch has its 0.25 peak at step 5 and 24 steps in all.
    EXPECT_EQ(st.RAIN(100, 5), 0.25f);
    EXPECT_EQ(st.FACT(2, 1), 1.5f);
    EXPECT_EQ(st.FACT(2, 2), 1.0f); // -1 reads as 0 or less
    // A field reading 0 also gives the factor 1.
    EXPECT_EQ(st.FACT(2, 3), 1.0f);
    EXPECT_EQ(st.FACT(2, 4), 2.0f);
    // Storms whose cards have no factor fields keep 1.
    EXPECT_EQ(st.FACT(1, 1), 1.0f);
    // The separator was consumed: the next card is the first card C.
    ASSERT_TRUE(readCardC(ctx));
    EXPECT_EQ(ctx.catchment.TU, 5.0f);
    EXPECT_EQ(ctx.catchment.BASINID, "NEXT  ");
}

TEST_F(CardFile, AHundredAndFirstStormStops)
{
    for (bool design : {false, true}) {
        std::vector<std::string> cards{design ? " 2" : " 1"};
        for (int n = 1; n <= 101; ++n)
            cards.push_back(design ? right(std::to_string(n % 2 + 1), 2) + "STORM       2  100"
                                   : b1(n % 2 + 1, "STORM     ", 1));
        cards.push_back("");
        EngineContext& ctx = open(cards);
        ASSERT_TRUE(readCardA(ctx));
        try {
            readStormList(ctx);
            FAIL() << "no stop";
        } catch (const InputError& e) {
            EXPECT_EQ(e.reportLine(), " *** THE EXECUTION IS STOPPED BECAUSE THE STORM LIST HOLDS MORE THAN 100 STORMS");
        }
        // The first 100 storms stay stored when the 101st stops the run.
        EXPECT_EQ(ctx.storms.NSTORMS, 100);
    }
}

TEST_F(CardFile, CatchmentCards)
{
    EngineContext& ctx = open({
        " 91 2 3 5.BASN01 12COMMENT OF SIXTY CHARACTERS" + std::string(33, ' ') + "X", //
        "  1.2  1.8  0.8  45.0.015  10. 0.35  0.1  4.5.0018  0.6   1.1   2  .3   0.4",
        " 0.2  0.6   40.  20.    0 0.45  0.2   6.ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "E12345 not decoded",
    });
    ASSERT_TRUE(readCardC(ctx));
    const CatchmentRecord& c = ctx.catchment;
    EXPECT_EQ(c.IPRINT, 9);
    EXPECT_EQ(c.IPRINT_READ, 9);
    EXPECT_EQ(c.ICIA, 1);
    EXPECT_EQ(c.NFIRST, 2);
    EXPECT_EQ(c.NLAST, 3);
    EXPECT_EQ(c.TU, 5.0f);
    EXPECT_EQ(c.BASINID, "BASN01");
    EXPECT_EQ(c.IDNUM, 12);
    EXPECT_EQ(c.COMMENT.size(), 60u);
    EXPECT_EQ(c.COMMENT.substr(0, 12), "COMMENT OF S");
    readCardD(ctx);
    EXPECT_EQ(c.AREA, 1.2f);
    EXPECT_EQ(c.IMPERV, 45.0f);
    EXPECT_EQ(c.WSLOPE, 0.015f);
    EXPECT_EQ(c.TC, 10.0f);
    EXPECT_EQ(c.DECAY, 0.0018f);
    EXPECT_EQ(c.NULLIFY, 1.0f);
    EXPECT_EQ(c.IUSED1, 1);
    EXPECT_EQ(c.LDCIA, 2);
    EXPECT_EQ(c.DFRAC, 0.3f);
    EXPECT_EQ(c.RFRAC, 0.4f);
    readCardD1(ctx); // columns 41-80 are not read
    EXPECT_EQ(c.CT_D1, 0.2f);
    EXPECT_EQ(c.CP_D1, 0.6f);
    EXPECT_EQ(c.W50, 40.0f);
    EXPECT_EQ(c.W75, 20.0f);
    EXPECT_EQ(c.K50, 0.0f);
    EXPECT_EQ(c.K75, 0.45f);
    EXPECT_EQ(c.WQCV, 0.2f);
    EXPECT_EQ(c.DRAIN, 6.0f);
    ASSERT_TRUE(readCardC(ctx));
    // readCardC returns true for an end card and keeps its code; the following call at end of file
    // returns false.
    EXPECT_EQ(ctx.header.code, "E   ");
    EXPECT_FALSE(readCardC(ctx));
}

TEST_F(CardFile, LoneDigitUnitDurationIsTenths)
{
    // Columns 8-10: a lone digit with no point reads as tenths ("  5" gives 0.5), while "5.0"
    // reads 5.0.
    EngineContext& ctx = open({" 2       5BASN01", " 2     5.0BASN01"});
    ASSERT_TRUE(readCardC(ctx));
    EXPECT_EQ(ctx.catchment.TU, 0.5f);
    ASSERT_TRUE(readCardC(ctx));
    EXPECT_EQ(ctx.catchment.TU, 5.0f);
}

TEST_F(CardFile, UnreadableNumberNamesCardAndLine)
{
    // The letter O in column 19 makes the IMPERV field unreadable.
    EngineContext& ctx = open({" 2      5.BASN01", "  1.2  1.8  0.8  4O.0.015"});
    ASSERT_TRUE(readCardC(ctx));
    try {
        readCardD(ctx);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "unreadable number \"  4O.\" in columns 16-20 of card D at line 2 of \"cards.tvk\"");
    }
}

TEST_F(CardFile, EndOfFileWhereACardIsDue)
{
    // The last B1 card has no blank line after it, so end of file comes while the list is still
    // open.
    EngineContext& ctx = open({" 1", b1(1, "STORM     ", 1)});
    ASSERT_TRUE(readCardA(ctx));
    EXPECT_THROW(readStormList(ctx), FileError); // among the B1 cards

    EngineContext& d = open({" 2      5.BASN01"});
    ASSERT_TRUE(readCardC(d));
    // After the failed card D, card D1 also meets end of file.
    EXPECT_THROW(readCardD(d), FileError);
    EXPECT_THROW(readCardD1(d), FileError);

    EngineContext& b2 = open({" 2", " 1STORM       2  100"});
    ASSERT_TRUE(readCardA(b2));
    // Unlike a B1 list, end of file ends a B2 list with false instead of an error, and the storm
    // already read is kept.
    EXPECT_FALSE(readStormList(b2)); // a B2 list ends the project without catchments
    EXPECT_EQ(b2.storms.NSTORMS, 1);
}

TEST_F(CardFile, LinesEndedByLineFeedAloneOrWithoutEnd)
{
    // Lines end with LF alone, with CR LF, as an empty LF line that ends the B2 list, and with no
    // end at all.
    mero_test::writeFile("lf.tvk", " 2      LF TITLE\n 1 10-YEAR   10  1.7\r\n\n 2      5.LAST  ");
    auto ctx = std::make_unique<EngineContext>();
    ASSERT_TRUE(ctx->input.open("lf.tvk"));
    ASSERT_TRUE(readCardA(*ctx));
    EXPECT_EQ(ctx->header.TITLE.substr(0, 9), "LF TITLE ");
    ASSERT_TRUE(readStormList(*ctx));
    EXPECT_EQ(ctx->storms.P1(1), 1.7f);
    ASSERT_TRUE(readCardC(*ctx));
    EXPECT_EQ(ctx->catchment.BASINID, "LAST  ");
    EXPECT_EQ(ctx->input.lineNumber(), 4);
    EXPECT_FALSE(readCardC(*ctx));
}
