/*
 * Decodes and encodes 80-column card lines field by field, with each field laid out by an edit
 * descriptor and placed right after the previous one. Both directions parse descriptors with
 * parseDescriptor. Reading adds the stricter checks of readingDescriptor, and readField then sends
 * each slice of the blank-padded line to readWhole, readSingle or readDouble. Writing goes from
 * WriteCardLine through WriteCardField to writeField, which pads text and numbers with PadJustify.
 * No state is kept between calls: a failure shows up as a null value, an empty line or an empty
 * optional.
 */
#include "codec/CardLineCodec.h"

#include "codec/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// w is the column count (a skip's count as well) and d is the number of digits after the point.
// pointLast marks a point with nothing after it, as in "F5.", which the real kinds refuse.
struct Descriptor {
    char kind = 0;  // 'A', 'I', 'F', 'E', 'D', 'X' or another letter (invalid)
    int w = 0;
    int d = 0;
    bool hasPoint = false;
    bool pointLast = false;
};

// Widths beyond this cannot fit a card; they are held as this value so that a
// descriptor like "A99999999999" is refused without overflowing.
constexpr int WidthCap = 10000;

// Callers pass only digits. The value stops at WidthCap once it passes it, so "12345" gives 10000.
int capNumber(QStringView digits)
{
    int n = 0;
    for (QChar c : digits) {
        n = n * 10 + (c.unicode() - '0');
        if (n > WidthCap)
            return WidthCap;
    }
    return n;
}

// An empty view counts as all digits, so callers check on their own whether a descriptor's number
// is empty.
bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The descriptor's kind, width and decimals, or nothing when it is not well
// formed. Rules common to reading and writing.
std::optional<Descriptor> parseDescriptor(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    Descriptor desc;
    QChar first = text.front();
    if (first >= QLatin1Char('0') && first <= QLatin1Char('9')) {
        // Only a skip may carry its count first: "44X".
        QChar last = text.back();
        QStringView count = text.first(text.size() - 1);
        // Example: "44X" gives a skip of 44 columns, while "44A" and "4" are refused.
        if ((last != QLatin1Char('X') && last != QLatin1Char('x')) || !allDigits(count))
            return std::nullopt;
        desc.kind = 'X';
        desc.w = capNumber(count);
        return desc;
    }
    // The letter is upper-cased, so "f5.2" equals "F5.2". A letter outside ASCII becomes '?' and
    // lands in the default case.
    desc.kind = static_cast<char>(first.toUpper().unicode() < 128 ? first.toUpper().unicode() : '?');
    QStringView number = text.sliced(1);
    // Splits the rest at the point: "F5.2" gives width 5 and 2 decimals. "I3" has no point, so its
    // decimals are empty and d stays 0. A letter alone, such as "A", has neither part and is
    // refused.
    qsizetype point = number.indexOf(QLatin1Char('.'));
    QStringView whole = point < 0 ? number : number.first(point);
    QStringView decimals = point < 0 ? QStringView() : number.sliced(point + 1);
    if (!allDigits(whole) || !allDigits(decimals) || whole.size() + decimals.size() == 0)
        return std::nullopt;
    desc.hasPoint = point >= 0;
    desc.pointLast = desc.hasPoint && decimals.isEmpty();
    desc.w = capNumber(whole);
    desc.d = capNumber(decimals);
    switch (desc.kind) {
    case 'A':
    case 'I':
    case 'X':
        if (desc.hasPoint)
            return std::nullopt;
        break;
    case 'F':
    case 'E':
    case 'D':
        if (!desc.hasPoint || desc.pointLast)
            return std::nullopt;
        break;
    default: return std::nullopt;
    }
    return desc;
}

// A point anywhere makes the field unreadable, so "12.0" reads as null and "12" reads as whole 12.
// The value must also fit in 32 bits.
GeneralValue readWhole(QStringView field)
{
    std::optional<ScannedNumber> n = ScanNumber(field, true);
    if (!n || n->hasPoint)
        return GeneralValue::null();
    const char* begin = n->plain.data();
    const char* end = begin + n->plain.size();
    if (!n->hasExponent) {
        long long v = 0;
        auto res = std::from_chars(begin, end, v);
        if (res.ec != std::errc() || v < std::numeric_limits<std::int32_t>::min()
            || v > std::numeric_limits<std::int32_t>::max())
            return GeneralValue::null();
        return GeneralValue(static_cast<std::int32_t>(v));
    }
    // An exponent is accepted when it gives a whole number in range.
    double v = 0.0;
    // Example: "15E2" gives 1500, but "15E-1" gives 1.5, which is not whole, so the field reads as
    // null.
    auto res = std::from_chars(begin, end, v);
    if (res.ec != std::errc() || v != std::trunc(v) || v < std::numeric_limits<std::int32_t>::min()
        || v > std::numeric_limits<std::int32_t>::max())
        return GeneralValue::null();
    return GeneralValue(static_cast<std::int32_t>(v));
}

// F and E fields: a single-precision value; typed without a point, the last d
// digits are decimals (a double-precision result).
GeneralValue readSingle(QStringView field, int d, bool allowExponent)
{
    // This is checked before scanning, so an F field refuses any exponent letter while an E field
    // accepts one.
    if (!allowExponent && (field.contains(QLatin1Char('E')) || field.contains(QLatin1Char('e'))))
        return GeneralValue::null();
    std::optional<ScannedNumber> n = ScanNumber(field, allowExponent);
    if (!n)
        return GeneralValue::null();
    float v = 0.0f;
    auto res = std::from_chars(n->plain.data(), n->plain.data() + n->plain.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v))
        return GeneralValue::null();
    if (n->hasPoint)
        return GeneralValue(v);
    // Example: F4.2 reading "125" gives 125 / 10^2 = 1.25 as a double, while "1.25" stays a single
    // of 1.25.
    return GeneralValue(static_cast<double>(v) / std::pow(10.0, d));
}

// The result is a double whether or not a point was typed, with the same implied decimals as F.
GeneralValue readDouble(QStringView field, int d)
{
    std::optional<ScannedNumber> n = ScanNumber(field, true);
    if (!n)
        return GeneralValue::null();
    double v = 0.0;
    auto res = std::from_chars(n->plain.data(), n->plain.data() + n->plain.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v))
        return GeneralValue::null();
    return GeneralValue(n->hasPoint ? v : v / std::pow(10.0, d));
}

// A text field keeps its blanks untrimmed. A blank numeric field gives empty rather than null, so
// an empty cell and an unreadable one stay apart.
GeneralValue readField(const Descriptor& desc, QStringView field)
{
    if (desc.kind == 'A')
        return GeneralValue(field.toString());
    if (desc.kind == 'X')
        return GeneralValue();
    QStringView trimmed = field.trimmed();
    if (trimmed.isEmpty())
        return GeneralValue();
    switch (desc.kind) {
    case 'I': return readWhole(trimmed);
    case 'F': return readSingle(trimmed, desc.d, false);
    case 'E': return readSingle(trimmed, desc.d, true);
    // Only D reaches here, since readingDescriptor passes no other kind.
    default: return readDouble(trimmed, desc.d);
    }
}

QString stars(int w) { return QString(w, QLatin1Char('*')); }

// A value the formatter cannot write, or whose text is wider than the field, becomes w asterisks.
// Otherwise the text is padded with blanks on the left.
QString rightJustified(const std::optional<QString>& text, int w)
{
    if (!text || text->size() > w)
        return stars(w);
    return PadJustify(*text, w, -1);
}

// The text of one field for the writer; nothing when the line must fail.
std::optional<QString> writeField(const Descriptor& desc, const GeneralValue& value)
{
    const bool blank = value.isEmpty() || (value.isText() && value.text().isEmpty());
    switch (desc.kind) {
    case 'X': return QString(desc.w, QLatin1Char(' '));
    case 'A': {
        // Null and arrays have no text form, so they fail the whole line rather than filling
        // asterisks. A text longer than w is cut to w.
        std::optional<QString> text = value.asText();
        if (!text)
            return std::nullopt;
        return PadJustify(CardCharacters(*text), desc.w, 1);
    }
    case 'F':
        if (blank)
            return QString(desc.w, QLatin1Char(' '));
        return rightJustified(FormatFixedPattern(value, desc.d), desc.w);
    case 'E':
    case 'D':
        if (blank)
            return QString(desc.w, QLatin1Char(' '));
        return rightJustified(FormatExponentPattern(value, desc.d), desc.w);
    default:  // 'I'
        // An empty whole-number field is left blank: the engine reads it as
        // zero and the program's readers give an empty cell back.
        if (value.isEmpty())
            return QString(desc.w, QLatin1Char(' '));
        return rightJustified(FormatWholePattern(value), desc.w);
    }
}

// A descriptor of a reading list, or nothing when it makes every line fail.
// An element that is empty once trimmed reads as a skip of no columns.
std::optional<Descriptor> readingDescriptor(const GeneralValue& element)
{
    std::optional<QString> text = element.asText();
    if (!text)
        return std::nullopt;
    QStringView trimmed = QStringView(*text).trimmed();
    if (trimmed.isEmpty())
        return Descriptor{'X', 0};
    std::optional<Descriptor> desc = parseDescriptor(trimmed);
    if (!desc || desc->w == 0 || (desc->kind == 'I' && desc->w > 11) || (desc->kind == 'D' && desc->d > desc->w - 1))
        return std::nullopt;
    return desc;
}

} // namespace

GeneralValue ReadCardLine(const QString& line, const GeneralValue& descriptors)
{
    if (!descriptors.isArray() || descriptors.count() == 0)
        return GeneralValue::null();
    // Only trailing blanks are dropped before the length check, so an 85-character line ending in
    // 5 blanks still reads. Padding to 80 lets fields past the text read as blank.
    qsizetype used = line.size();
    while (used > 0 && line[used - 1] == QLatin1Char(' '))
        --used;
    if (used > CardLineWidth)
        return GeneralValue::null();
    const QString card = line.left(used).leftJustified(CardLineWidth, QLatin1Char(' '));

    // The result keeps the list's lower bound, so result[i] is the field of descriptors[i].
    GeneralValue result = GeneralValue::array(descriptors.lowerBound(), descriptors.count());
    int column = 1;
    for (int i = descriptors.lowerBound(); i <= descriptors.upperBound(); ++i) {
        std::optional<Descriptor> desc = readingDescriptor(descriptors[i]);
        // A field that would run past column 80 fails the whole line, even after earlier fields
        // were read. CardA's A72 field begins at column 9 and ends exactly at 80.
        if (!desc || column + desc->w - 1 > CardLineWidth)
            return GeneralValue::null();
        result[i] = readField(*desc, QStringView(card).sliced(column - 1, desc->w));
        column += desc->w;
    }
    return result;
}

std::optional<int> DescriptorColumns(const GeneralValue& descriptor)
{
    std::optional<Descriptor> desc = readingDescriptor(descriptor);
    if (!desc)
        return std::nullopt;
    return desc->w;
}

QString WriteCardLine(const GeneralValue& pairs)
{
    try {
        // Pairs run descriptor then value from the lower bound. An odd count fails, while an empty
        // array gives 80 blanks.
        if (!pairs.isArray() || pairs.count() % 2 != 0)
            return QString();
        QString line;
        for (int i = pairs.lowerBound(); i <= pairs.upperBound(); i += 2) {
            const GeneralValue& descriptor = pairs[i];
            const GeneralValue& value = pairs[i + 1];
            std::optional<QString> field = WriteCardField(descriptor, value);
            if (!field)
                return QString();
            line += *field;
            if (line.size() > CardLineWidth)
                return QString();
        }
        return line.leftJustified(CardLineWidth, QLatin1Char(' '));
    } catch (const std::exception&) {
        return QString();
    }
}

std::optional<QString> WriteCardField(const GeneralValue& descriptor, const GeneralValue& value)
{
    if (descriptor.isArray() || value.isArray())
        return std::nullopt;
    std::optional<QString> text = descriptor.asText();
    if (!text)
        return std::nullopt;
    // The writer applies none of the reader's extra limits, so "I20" may be written even though
    // ReadCardLine refuses it.
    std::optional<Descriptor> desc = parseDescriptor(*text);
    // A field wider than a card can never give a line of 80.
    if (!desc || desc->w > CardLineWidth)
        return std::nullopt;
    return writeField(*desc, value);
}

// Example: 'é' (U+00E9) passes, a tab fails as a control character, and '€' (U+20AC) fails for
// being above 0xFF.
bool IsCardCharacter(QChar c) { return c.unicode() <= 0xFF && c.category() != QChar::Other_Control; }

QString CardCharacters(const QString& text)
{
    QString written = text;
    for (QChar& c : written)
        if (!IsCardCharacter(c))
            c = QLatin1Char('?');
    return written;
}

GeneralValue ReplaceNullEmpty(const GeneralValue& data, const GeneralValue& nullReplacement,
                              const GeneralValue& emptyReplacement)
{
    GeneralValue copy = data;
    if (!copy.isArray())
        return copy;
    // Only the top level is replaced: nested arrays are copied unchanged, and a value that is not
    // an array is returned as it is.
    for (int i = copy.lowerBound(); i <= copy.upperBound(); ++i) {
        if (copy[i].isNull())
            copy[i] = nullReplacement;
        else if (copy[i].isEmpty())
            copy[i] = emptyReplacement;
    }
    return copy;
}

QString PadJustify(const QString& text, int width, int justification)
{
    if (width < 0)
        throw std::invalid_argument("Invalid procedure call or argument");
    // A longer text keeps its first width characters, whatever the justification.
    if (text.size() > width)
        return text.left(width);
    const qsizetype k = width - text.size();
    if (justification < 0)
        return QString(k, QLatin1Char(' ')) + text;
    if (justification > 0)
        return text + QString(k, QLatin1Char(' '));
    // Example: "ab" centred in 7 leaves k = 5, so 2 blanks go before the text and 3 after it.
    return QString(k / 2, QLatin1Char(' ')) + text + QString(k - k / 2, QLatin1Char(' '));
}
