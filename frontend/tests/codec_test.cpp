// Card-line codec: reading and writing fields by edit descriptor, whole lines,
// and the two helpers. The cases are worked by hand from the card layout.

#include "codec/CardLineCodec.h"
#include "codec/GeneralValue.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

#include <vector>

namespace {

// "·" in a case stands for one blank, as in the card layouts.
QString dots(const char* s)
{
    return QString::fromUtf8(s).replace(QStringLiteral("·"), QStringLiteral(" "));
}

GeneralValue single(float v) { return GeneralValue(v); }
GeneralValue real(double v) { return GeneralValue(v); }
GeneralValue whole(std::int32_t v) { return GeneralValue(v); }

// Reads one field laid at column 1 of a line.
GeneralValue readOne(const char* descriptor, const QString& field)
{
    GeneralValue result = ReadCardLine(field, GeneralValue::list({descriptor}));
    if (!result.isArray())
        return GeneralValue(QStringLiteral("<whole line refused>"));
    return result[0];
}

struct ReadCase {
    const char* descriptor;
    const char* field;
    GeneralValue expected;
};

TEST(CardLineCodec, ReadsEachFieldByItsRule)
{
    const std::vector<ReadCase> cases = {
        {"F5.2", "··125", real(1.25)},      // no point: two implied decimals
        {"F5.2", "·1.25", single(1.25f)},
        {"F5.2", "12.5·", single(12.5f)},
        {"F5.2", "·····", GeneralValue()},
        {"F5.2", "·1·25", GeneralValue::null()},
        {"F5.2", "1·2·5", GeneralValue::null()},
        {"F5.2", "1.2E1", GeneralValue::null()},
        {"F5.2", "··-.5", single(-0.5f)},
        {"F4.2", "···5", real(0.05)},
        {"F3.1", "··5", real(0.5)},
        {"F3.1", "5.0", single(5.0f)},
        {"F5.0", "··150", real(150.0)},
        {"F5.2", "··150", real(1.5)},
        {"F5.2", "1.5e1", GeneralValue::null()},
        {"E5.2", "1.5e1", single(15.0f)},
        {"E5.2", "··125", real(1.25)},
        {"D9.2", "····12345", real(123.45)},
        {"D9.2", "·1.5D+01", GeneralValue::null()},  // only E marks an exponent
        {"F5.2", "abc··", GeneralValue::null()},
        {"F5.2", "··+·5", GeneralValue::null()},
        {"I2", "·7", whole(7)},
        {"I2", "7.", GeneralValue::null()},
        {"I2", "-7", whole(-7)},
        {"I3", "···", GeneralValue()},
        {"I3", "1.0", GeneralValue::null()},
        {"I3", "1·2", GeneralValue::null()},
        {"I3", "1E2", whole(100)},
        {"I11", "·2147483647", whole(2147483647)},
        {"I11", "·2147483648", GeneralValue::null()},
        {"I11", "-2147483648", whole(-2147483647 - 1)},
        {"A10", "STORM·1···", GeneralValue(dots("STORM·1···"))},
        {"A3", "···", GeneralValue(QStringLiteral("   "))},
        {"44X", "anything", GeneralValue()},
        {"x3", "abc", GeneralValue()},
        {"3X", "abc", GeneralValue()},
        {"a2", "Ab", GeneralValue(QStringLiteral("Ab"))},
        {"E9.2", "1.0E+39··", GeneralValue::null()},  // beyond single precision
    };
    for (const ReadCase& c : cases) {
        GeneralValue got = readOne(c.descriptor, dots(c.field));
        EXPECT_EQ(got, c.expected) << c.descriptor << " '" << c.field << "' gave "
                                   << DescribeValue(got).toStdString();
    }
}

TEST(CardLineCodec, RefusesInvalidDescriptorsForTheWholeLine)
{
    for (const char* bad : {"X", "3A", "A0", "F5", "F5.", "A2.0", "I12", "D4.4", "Q3", "X2.", "I2.0",
                            "F.", "3.0X", "5"}) {
        EXPECT_TRUE(ReadCardLine(QStringLiteral("12345"), GeneralValue::list({"I1", bad})).isNull())
            << bad;
    }
    for (const char* good : {"I11", " F5.2 ", "x3", "3X", "D4.3"})
        EXPECT_TRUE(ReadCardLine(QStringLiteral("12345"), GeneralValue::list({good})).isArray()) << good;
    // An element that is an array or null, and an empty list.
    EXPECT_TRUE(ReadCardLine("1", GeneralValue::list({GeneralValue::list({"I1"})})).isNull());
    EXPECT_TRUE(ReadCardLine("1", GeneralValue::list({GeneralValue::null()})).isNull());
    EXPECT_TRUE(ReadCardLine("1", GeneralValue::list({})).isNull());
    // A field that would end after column 80.
    EXPECT_TRUE(ReadCardLine("1", GeneralValue::list({"A72", "A9"})).isNull());
    EXPECT_TRUE(ReadCardLine("1", GeneralValue::list({"A72", "A8"})).isArray());
}

TEST(CardLineCodec, ReadsALineAgainstItsLengthAndColumns)
{
    const QString card80 = QStringLiteral(" 2") + QString(78, QLatin1Char('x'));
    const GeneralValue list = GeneralValue::list({"I2", "A78"});
    // 85 characters of which the last five are blanks read like the 80.
    EXPECT_EQ(ReadCardLine(card80 + QStringLiteral("     "), list), ReadCardLine(card80, list));
    EXPECT_TRUE(ReadCardLine(card80, list).isArray());
    EXPECT_TRUE(ReadCardLine(card80 + QStringLiteral("    Z"), list).isNull());

    // A short line counts as filled with blanks; an empty descriptor takes
    // no column; a bad field leaves the others read; the bounds carry over.
    GeneralValue descriptors = GeneralValue::list({"I3", "", "I2", "A4", "F5.2"}, 1);
    GeneralValue got = ReadCardLine(QStringLiteral("1.0 7ab"), descriptors);
    ASSERT_TRUE(got.isArray());
    EXPECT_EQ(got.lowerBound(), 1);
    EXPECT_EQ(got.upperBound(), 5);
    EXPECT_EQ(got, GeneralValue::list({GeneralValue::null(), GeneralValue(), whole(7),
                                       GeneralValue(QStringLiteral("ab  ")), GeneralValue()},
                                      1))
        << DescribeValue(got).toStdString();
}

struct WriteCase {
    const char* descriptor;
    GeneralValue value;
    const char* field;
};

TEST(CardLineCodec, WritesEachFieldByItsRule)
{
    const std::vector<WriteCase> cases = {
        {"F5.4", real(1.5), "··1.5"},
        {"F5.4", real(0.25), "··.25"},
        {"F5.4", real(0), "···0."},
        {"F5.4", whole(100), "·100."},
        {"F5.4", whole(12345), "*****"},
        {"F5.4", GeneralValue(), "·····"},
        {"F5.4", GeneralValue(""), "·····"},
        {"F5.4", GeneralValue("abc"), "*****"},
        {"F5.4", GeneralValue::null(), "*****"},
        {"F5.4", real(0.00001), "···0."},
        {"F5.4", real(-0.25), "·-.25"},
        {"F5.4", real(-0.00001), "···0."},
        {"F5.3", GeneralValue("1.23456"), "1.235"},  // a numeric text, halves up
        {"F5.4", GeneralValue(" 0.95 "), "··.95"},
        {"F5.4", single(0.95f), "··.95"},
        {"F4.3", real(0.125), ".125"},
        {"F4.3", real(0.0005), ".001"},
        {"F4.3", real(-0.0005), "****"},  // "-.001" is five characters
        {"F4.3", real(9.9996), "·10."},
        {"F3.2", whole(5), "·5."},
        {"F3.2", real(2.5), "2.5"},
        {"F3.2", whole(100), "***"},
        {"F3.2", GeneralValue("12.5"), "***"},
        {"F3.2", real(2.675), "***"},       // 2.68 needs four columns
        {"F5.2", real(2.675), "·2.68"},     // decimal halves away from zero
        {"F5.2", real(-2.675), "-2.68"},
        {"E9.3", real(1234.5), "·1.235E03"},
        {"E10.3", real(-0.00012345), "-1.235E-04"},
        {"E9.3", real(0), "····0.E00"},
        {"E9.2", real(9.999), "····1.E01"},
        {"D10.4", real(25.0), "····2.5E01"},
        {"I2", whole(7), "·7"},
        {"I2", real(12.6), "13"},
        {"I2", real(12.5), "13"},
        {"I2", real(-2.5), "-3"},
        {"I2", whole(123), "**"},
        {"I2", GeneralValue(""), "**"},
        {"I2", GeneralValue("x"), "**"},
        {"I2", GeneralValue::null(), "**"},
        {"I2", GeneralValue(), "··"},
        {"I3", GeneralValue(" 42"), "·42"},
        {"A6", GeneralValue("ABCDEFGH"), "ABCDEF"},
        {"A10", GeneralValue(dots("STORM·1")), "STORM·1···"},
        {"A4", GeneralValue(), "····"},
        {"A4", whole(12), "12··"},
        {"A4", real(0.5), "0.5·"},
        // A character a card cannot hold: a control character, or one
        // outside the 8-bit card file.
        {"A6", GeneralValue("A\tB\r\n"), "A?B??·"},
        {"A5", GeneralValue(QStringLiteral("\u0000\u007f\u0085\u00e9\u20ac")), "???\u00e9?"},
        {"44X", GeneralValue("anything"), "············································"},
        {"A0", GeneralValue("ABC"), ""},
    };
    for (const WriteCase& c : cases) {
        const QString expected = dots(c.field);
        GeneralValue pairs = GeneralValue::list({c.descriptor, c.value, "A1", "|"});
        QString line = WriteCardLine(pairs);
        ASSERT_EQ(line.size(), 80) << c.descriptor << " " << DescribeValue(c.value).toStdString();
        EXPECT_EQ(line.left(expected.size() + 1).toStdString(), (expected + QLatin1Char('|')).toStdString())
            << c.descriptor << " " << DescribeValue(c.value).toStdString();
    }
}

TEST(CardLineCodec, WritesWholeLinesOrTheEmptyText)
{
    EXPECT_EQ(WriteCardLine(GeneralValue::list({})), QString(80, QLatin1Char(' ')));
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"I2", whole(1), "A1"})), QString());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({" I2", whole(1)})), QString());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"I2", GeneralValue::list({whole(1)})})), QString());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({GeneralValue::null(), whole(1)})), QString());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"A3", GeneralValue::null()})), QString());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"F5", whole(1)})), QString());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"A2.0", "x"})), QString());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"Z2", "x"})), QString());
    // The writer has no width limit of I or D itself, only the line's 80.
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"I12", whole(5), "D7.4", real(0.5)})).left(20).toStdString(),
              "           5 5.E-01 ");
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"A72", "", "A8", "12345678"})).size(), 80);
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"A72", "", "A9", "x"})), QString());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"A81", "x"})), QString());

    // A card as the writer builds it, read back by the same field layout.
    GeneralValue pairs = GeneralValue::list(
        {"I2", whole(3), "A10", "10-YEAR", "I3", "10", "F5.4", "1.7", "44X", GeneralValue(), "F4.3", "1.1",
         "F4.3", "", "F4.3", "0.95", "F4.3", GeneralValue()});
    QString card = WriteCardLine(pairs);
    EXPECT_EQ(card.toStdString(), (dots("·310-YEAR····10··1.7") + QString(44, QLatin1Char(' '))
                                   + dots("·1.1·····.95····")).toStdString());
}

TEST(CardLineCodec, PadJustifyCutsAndPads)
{
    EXPECT_EQ(PadJustify("AB", 5, 1), dots("AB···"));
    EXPECT_EQ(PadJustify("AB", 5, -1), dots("···AB"));
    EXPECT_EQ(PadJustify("AB", 5, 0), dots("·AB··"));
    EXPECT_EQ(PadJustify("AB", 6, 0), dots("··AB··"));
    for (int j : {-1, 0, 1})
        EXPECT_EQ(PadJustify("ABCDEFG", 5, j), QStringLiteral("ABCDE"));
    EXPECT_EQ(PadJustify("", 0, 1), QString());
    EXPECT_THROW(PadJustify("AB", -1, 1), std::invalid_argument);
}

TEST(CardLineCodec, ReplaceNullEmptyReplacesOnlyArrayElements)
{
    GeneralValue data = GeneralValue::list({GeneralValue::null(), GeneralValue(), whole(0), ""}, 2);
    GeneralValue got = ReplaceNullEmpty(data, "N", "E");
    EXPECT_EQ(got, GeneralValue::list({"N", "E", whole(0), ""}, 2));
    EXPECT_EQ(data[2], GeneralValue::null());  // the data are not changed
    EXPECT_EQ(ReplaceNullEmpty(GeneralValue::null(), "N", "E"), GeneralValue::null());
    EXPECT_EQ(ReplaceNullEmpty(GeneralValue(), "N", "E"), GeneralValue());
}

TEST(CardLineCodec, IgnoresTheUsersLocale)
{
    // A locale with a decimal comma, where the machine has one.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ReadCardLine(dots("·1.25"), GeneralValue::list({"F5.2"}))[0], single(1.25f));
    EXPECT_TRUE(ReadCardLine(dots("·1,25"), GeneralValue::list({"F5.2"}))[0].isNull());
    EXPECT_EQ(WriteCardLine(GeneralValue::list({"F5.2", real(1.5), "A4", real(0.5)})).left(9).toStdString(),
              "  1.50.5 ");
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
