// The field rules of the card reader and the output rules of the formatted
// writer, each case worked out by hand.
#include "fortran_io.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mero;

namespace {

std::string field(float v, int w, int d)
{
    std::string s;
    appendReal(s, v, w, d);
    return s;
}

std::string integer(int32_t v, int w)
{
    std::string s;
    appendInteger(s, v, w);
    return s;
}

std::string records(std::string_view layout, std::initializer_list<Value> values)
{
    std::string s;
    formatRecords(s, layout, values);
    return s;
}

} // namespace

TEST(FieldRules, IntegerFields)
{
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"1 2", 12}, {"5 ", 5}, {" 5", 5}, {"  ", 0}, {"", 0}, {"-3", -3}, {" -1 2", -12}, {"+7", 7}, {"007", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readIntegerField(c.text), c.value) << '"' << c.text << '"';
}

TEST(FieldRules, RealFieldsWithImpliedDecimals)
{
    struct Case {
        const char* text;
        int d;
        float value;
    } cases[] = {
        {"  5", 1, 0.5f},       // a lone digit in F3.1 is tenths
        {"5.0", 1, 5.0f},       // a typed point is taken as typed
        {"  12", 2, 0.12f},     // F4.2
        {"  150", 2, 1.5f},     // F5.2
        {"  45.", 0, 45.0f},    // F5.0
        {"  1 2", 0, 12.0f},    // blanks inside are ignored
        {" 1 .5", 0, 1.5f},
        {"     ", 0, 0.0f},     // all blank
        {"-.25 ", 0, -0.25f},
        {".0018", 0, 0.0018f},
        {"0.015", 0, 0.015f},
        {" 2 5 ", 2, 0.25f},
        {"1.5E1", 0, 15.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readRealField(c.text, c.d), c.value) << '"' << c.text << "\" d=" << c.d;
}

TEST(FieldRules, ALetterInANumberIsAFieldError)
{
    EXPECT_THROW(readIntegerField(" A"), FieldError);
    EXPECT_THROW(readIntegerField("1-"), FieldError);
    EXPECT_THROW(readRealField("1.2.", 0), FieldError);
    EXPECT_THROW(readRealField(" 0,5 ", 0), FieldError);
    EXPECT_THROW(readRealField("  x  ", 2), FieldError);
    try {
        FieldReader r("  1.2  1.8  0.8  4O.0");
        r.F(5, 0);
        r.F(5, 0);
        r.F(5, 0);
        r.F(5, 0);
        FAIL() << "no error";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.column(), 16);
        EXPECT_NE(std::string(e.what()).find("16-20"), std::string::npos) << e.what();
    }
    // A NUL or an escape in a number is shown by its code: the message stays whole.
    for (auto [field, shown] : {std::pair<std::string_view, std::string>{std::string_view(" 1\0.2", 5), " 1\\x00.2"},
                                {"\x1b[2J", "\\x1B[2J"}}) {
        try {
            readRealField(field, 0, 3);
            ADD_FAILURE() << "no error";
        } catch (const FieldError& e) {
            EXPECT_EQ(std::string(e.what()), "unreadable number \"" + shown + "\" in columns 3-" +
                                                 std::to_string(2 + field.size()));
        }
    }
}

TEST(FieldRules, ReaderWalksTheColumnsAndPadsShortLines)
{
    FieldReader r(" 2      TITLE");
    EXPECT_EQ(r.A(1), " ");
    EXPECT_EQ(r.I(1), 2);
    r.X(6);
    EXPECT_EQ(r.A(8), "TITLE   "); // past the end of the line reads blanks
    EXPECT_EQ(r.F(5, 2), 0.0f);
    EXPECT_EQ(r.column(), 22);
}

TEST(FormattedWriter, RealFields)
{
    struct Case {
        float v;
        int w, d;
        const char* text;
    } cases[] = {
        {0.625f, 4, 2, "0.63"},    // exact half, away from zero
        {12.5f, 3, 0, "13."},
        {-0.625f, 5, 2, "-0.63"},
        {-0.001f, 5, 2, " 0.00"},  // rounds to zero: no sign
        {-0.004f, 3, 2, ".00"},
        {0.35f, 4, 2, "0.35"},     // leading 0 when there is room
        {0.35f, 3, 2, ".35"},      // and not without it
        {0.0f, 8, 0, "      0."},
        {1537.29f, 10, 2, "   1537.29"},
        {1000.0f, 7, 2, "1000.00"},
        {10000.0f, 7, 2, "*******"}, // does not fit
        {-10.0f, 5, 2, "*****"},
        {0.0018f, 7, 5, "0.00180"},
        {0.045f, 5, 2, " 0.05"},   // 0.045 is stored just above the half
        {2.675f, 5, 2, " 2.67"},   // 2.675 just below it
        {0.125f, 5, 2, " 0.13"},
        {1.0e20f, 25, 1, "  100000002004087734272.0"},
        {1.0e-30f, 6, 3, " 0.000"},
        {std::numeric_limits<float>::max(), 41, 1, "340282346638528859811704183484516925440.0"},
        {-8388608.0f, 12, 3, "-8388608.000"}, // 2^23, the first whole-number binade
        {std::numeric_limits<float>::quiet_NaN(), 5, 2, "*****"},
        {std::numeric_limits<float>::infinity(), 4, 0, "****"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field(c.v, c.w, c.d), c.text) << c.v << " F" << c.w << '.' << c.d;
}

TEST(FormattedWriter, IntegerAndTextFields)
{
    EXPECT_EQ(integer(7, 3), "  7");
    EXPECT_EQ(integer(-12, 4), " -12");
    EXPECT_EQ(integer(0, 1), "0");
    EXPECT_EQ(integer(100, 2), "**");
    EXPECT_EQ(integer(-1, 1), "*");
    std::string s;
    appendText(s, "JUL ", 3);
    appendText(s, "AB", 4);
    appendText(s, "whole", -1);
    EXPECT_EQ(s, "JUL  ABwhole");
}

TEST(FormattedWriter, LayoutsMakeWholeLines)
{
    EXPECT_EQ(records("(10X,'PEAK Q =',F6.0,' CFS')", {872.4f}), "          PEAK Q =  872. CFS\r\n");
    // A layout ending with '/' ends with an empty line.
    EXPECT_EQ(records("(10X,'DEFICIT IS NEG OR ZERO',F12.1,/)", {-3.25f}),
              "          DEFICIT IS NEG OR ZERO        -3.3\r\n\r\n");
    // Repeat counts on literals and descriptors, quotes doubled in a literal.
    EXPECT_EQ(records("(1X,5('-'),2I3,'''')", {1, 22}), " -----  1 22'\r\n");
    // Repeat groups and slashes.
    EXPECT_EQ(records("(1X,2(F4.0,'|'),/,2X,'END')", {5.0f, 10.0f}), "   5.| 10.|\r\n  END\r\n");
    EXPECT_EQ(records("(/,/,1X,'A')", {}), "\r\n\r\n A\r\n");
    // Output stops at the first value descriptor once the values ran out.
    EXPECT_EQ(records("(1X,3(F8.0,F13.0,4X,'|'))", {0.0f, 0.0f, 45.0f, 479.0f}),
              "       0.           0.    |     45.         479.    |\r\n");
    EXPECT_EQ(records("(2X,'A=',I2,' B=',I2)", {3}), "  A= 3 B=\r\n");
}

TEST(FormattedWriter, ValuesLeftOverStartANewRecordAtTheLastGroup)
{
    // 16 to a line.
    EXPECT_EQ(records("(3I2)", {1, 2, 3, 4, 5}), " 1 2 3\r\n 4 5\r\n");
    // 10 blanks and 2 values on each line after the first group's line.
    EXPECT_EQ(records("(3F3.0,/,(2X,2F3.0))", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}),
              " 1. 2. 3.\r\n   4. 5.\r\n   6.\r\n");
}

TEST(FormattedWriter, PageHeaderLine)
{
    EXPECT_EQ(records("('1',4X,'K.O.R.I.N. MERO RUNOFF ANALYSIS',4X,'EXECUTED ON DATE',I3,'/',I2,'/',I4,1X,"
                      "'AT TIME',I3,':',I2)",
                      {7, 4, 1997, 9, 5}),
              "1    K.O.R.I.N. MERO RUNOFF ANALYSIS    EXECUTED ON DATE  7/ 4/1997 AT TIME  9: 5\r\n");
}

TEST(FormattedWriter, BadLayoutsAreRefused)
{
    std::string s;
    EXPECT_THROW(formatRecords(s, "(10X,'open", {}), std::logic_error);
    EXPECT_THROW(formatRecords(s, "(Q5)", {}), std::logic_error);
    EXPECT_THROW(formatRecords(s, "(F5)", {1.0f}), std::logic_error);
    EXPECT_THROW(formatRecords(s, "(F15.10)", {1.0f}), std::logic_error);
}
