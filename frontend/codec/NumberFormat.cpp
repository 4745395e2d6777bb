/*
 * Turns field values into an exact decimal form, a digit string plus the position of the point,
 * and writes that form by three digit patterns; it also scans and parses numeric text with the
 * point as separator. Rounding is done on the decimal digits, so halves go away from zero as
 * written, not as the binary value falls. toDecimal builds a Decimal from a whole number, a single
 * (7 significant digits), a double or numeric text (15 digits). roundToDigits rounds it in place,
 * and each Format function then reads digits by place through digitAt, which gives zeros outside
 * the stored digits. Text counts as a number only when ScanNumber accepts all of it.
 */
#include "codec/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A decimal number as its significant digits and the position of the point:
// digits "125" with point 1 is 1.25, with point 0 is .125, with point 4 is 1250.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    // The point may be negative or beyond the digit count: digits "4" with point -1 is .04.
    int point = 0;
};

// Strips leading zeros, moving the point left by one for each ("0123" with point 3 becomes "123"
// with point 2), and trailing zeros, which change no value; all zeros become the canonical zero
// with the sign cleared, so no "-0" is ever written.
void normalize(Decimal& d)
{
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        d.negative = false;
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    std::size_t last = d.digits.find_last_not_of('0');
    d.digits.erase(last + 1);
}

// The decimal digits of a real number with `significant` significant digits.
Decimal fromReal(double value, int significant)
{
    Decimal d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    char buf[64];
    // Scientific format with precision significant - 1 gives exactly `significant` digits: 12.3 at
    // 7 digits is "1.230000e+01".
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             significant - 1);
    std::string s(buf, res.ptr);
    std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            d.digits += s[i];
    // The point sits one place right of the exponent: "1.230000e+01" gives point 2, and normalize
    // cuts the digits "1230000" to "123".
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    d.negative = value < 0;
    normalize(d);
    return d;
}

std::optional<Decimal> toDecimal(const GeneralValue& value)
{
    switch (value.type()) {
    case GeneralValue::Type::Whole: {
        Decimal d;
        long long v = value.whole();
        d.negative = v < 0;
        d.digits = std::to_string(v < 0 ? -v : v);
        d.point = static_cast<int>(d.digits.size());
        normalize(d);
        return d;
    }
    // Seven digits drop the binary noise of a float widened to double, so 12.3f reads as 12.3, not
    // 12.300000190734863.
    case GeneralValue::Type::Single: return fromReal(value.number(), 7);
    case GeneralValue::Type::Double: return fromReal(value.number(), 15);
    case GeneralValue::Type::Text: {
        std::optional<double> v = NumericValue(value);
        if (!v || !std::isfinite(*v))
            return std::nullopt;
        return fromReal(*v, 15);
    }
    default: return std::nullopt;
    }
}

// Rounds to `keep` digits counted from the first digit's place (halves away
// from zero: the magnitude is rounded).
void roundToDigits(Decimal& d, int keep)
{
    if (d.digits.empty())
        return;
    // A leading zero gives a carry somewhere to go.
    d.digits.insert(d.digits.begin(), '0');
    d.point += 1;
    keep += 1;
    // Here every digit lies below half of the last kept place, so the value rounds to zero: 0.005
    // to one decimal has point -2 and keep -1, which the shift above raises only to 0.
    if (keep <= 0) {
        d.digits.clear();
        normalize(d);
        return;
    }
    if (static_cast<int>(d.digits.size()) > keep) {
        // The first dropped digit decides; a carry turns 9s into 0s leftward and stops at the
        // inserted zero at worst: 9.96 to two digits goes "0996" to "100", normalized to "1" with
        // point 2.
        bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
        d.digits.erase(static_cast<std::size_t>(keep));
        for (int i = keep - 1; up && i >= 0; --i) {
            char& c = d.digits[static_cast<std::size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                up = false;
            }
        }
    }
    normalize(d);
}

// Places outside the stored digits read as zeros, so the patterns can read whole and fraction
// places by index: "125" with point 4 reads indexes 0 to 3 as "1250".
std::string digitAt(const Decimal& d, int index)
{
    if (index < 0 || index >= static_cast<int>(d.digits.size()))
        return "0";
    return std::string(1, d.digits[static_cast<std::size_t>(index)]);
}

} // namespace

std::optional<ScannedNumber> ScanNumber(QStringView text, bool allowExponent)
{
    // plain collects the accepted characters minus any "+", because std::from_chars takes no
    // leading "+"; ".5" and "5." both pass, as each has one digit.
    ScannedNumber n;
    qsizetype i = 0;
    const qsizetype len = text.size();
    if (i < len && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            n.plain += '-';
        ++i;
    }
    int digits = 0;
    for (; i < len; ++i) {
        QChar c = text[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == QLatin1Char('.') && !n.hasPoint) {
            n.hasPoint = true;
        } else {
            break;
        }
        n.plain += static_cast<char>(c.unicode());
    }
    if (digits == 0)
        return std::nullopt;
    if (allowExponent && i < len && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        n.hasExponent = true;
        n.plain += 'e';
        ++i;
        if (i < len && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            n.plain += static_cast<char>(text[i].unicode());
            ++i;
        }
        int expDigits = 0;
        for (; i < len && isDigit(text[i]); ++i, ++expDigits)
            n.plain += static_cast<char>(text[i].unicode());
        if (expDigits == 0)
            return std::nullopt;
    }
    // Anything left after the number, a blank included, fails the whole text.
    if (i != len)
        return std::nullopt;
    return n;
}

bool IsNumericText(const QString& text)
{
    return ScanNumber(QStringView(text).trimmed(), true).has_value();
}

std::optional<double> NumericValue(const GeneralValue& value)
{
    if (value.isNumber())
        return value.number();
    if (!value.isText())
        return std::nullopt;
    std::optional<ScannedNumber> n = ScanNumber(QStringView(value.text()).trimmed(), true);
    if (!n)
        return std::nullopt;
    double v = 0.0;
    // from_chars reports an error for a value out of a double's range; an infinite result is
    // refused too.
    auto res = std::from_chars(n->plain.data(), n->plain.data() + n->plain.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QString> FormatFixedPattern(const GeneralValue& value, int decimals)
{
    std::optional<Decimal> d = toDecimal(value);
    if (!d)
        return std::nullopt;
    // point + decimals keeps every whole place plus the decimals: 12.3456 with 3 decimals becomes
    // digits "12346", point 2, written "12.346".
    roundToDigits(*d, d->point + decimals);
    if (d->digits.empty())
        return QStringLiteral("0.");
    std::string s = d->negative ? "-" : "";
    // With point 0 or below no whole digit is written: 0.25 with 2 decimals is ".25".
    for (int i = 0; i < d->point; ++i)
        s += digitAt(*d, i);
    s += '.';
    std::string frac;
    for (int i = d->point; i < d->point + decimals; ++i)
        frac += digitAt(*d, i);
    frac.erase(frac.find_last_not_of('0') + 1);
    s += frac;
    return QString::fromLatin1(s.c_str());
}

std::optional<QString> FormatExponentPattern(const GeneralValue& value, int decimals)
{
    std::optional<Decimal> d = toDecimal(value);
    if (!d)
        return std::nullopt;
    // One digit before the point plus the decimals: 12345 with 2 decimals keeps "123" with point
    // 5, so the exponent below is 4 and the text "1.23E04".
    roundToDigits(*d, 1 + decimals);
    if (d->digits.empty())
        return QStringLiteral("0.E00");
    int exponent = d->point - 1;
    std::string s = d->negative ? "-" : "";
    s += digitAt(*d, 0);
    s += '.';
    std::string frac;
    for (int i = 1; i <= decimals; ++i)
        frac += digitAt(*d, i);
    frac.erase(frac.find_last_not_of('0') + 1);
    s += frac;
    // The exponent gets at least two digits, its sign written apart: exponent -3 becomes "E-03".
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (e.size() < 2)
        e.insert(e.begin(), '0');
    s += exponent < 0 ? "E-" : "E";
    s += e;
    return QString::fromLatin1(s.c_str());
}

std::optional<QString> FormatWholePattern(const GeneralValue& value)
{
    std::optional<Decimal> d = toDecimal(value);
    if (!d)
        return std::nullopt;
    // Only whole places are kept: 2.5 becomes "3" and -2.5 becomes "-3".
    roundToDigits(*d, d->point);
    if (d->digits.empty())
        return QStringLiteral("0");
    std::string s = d->negative ? "-" : "";
    for (int i = 0; i < d->point; ++i)
        s += digitAt(*d, i);
    return QString::fromLatin1(s.c_str());
}
