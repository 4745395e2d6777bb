/*
 * Reads card fields by fixed columns and writes records by layout text. On the reading side,
 * FieldReader cuts a field out of the line and readIntegerField and readRealField turn it into a
 * number, throwing FieldError with the field's columns when they cannot. On the writing side,
 * formatRecords looks up a parsed Layout in a per-thread cache (Parser builds it once), then
 * Writer walks its nodes, pulls values in order and hands each to appendText, appendInteger or
 * appendReal. Every record, including the last, is ended with CR LF.
 */
#include "fortran_io.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace mero {

// ---------------------------------------------------------------- reading

std::string_view FieldReader::take(int w, std::string& scratch)
{
    // col_ advances by w even past the end of the line, so later fields on a short line also read
    // as blanks.
    size_t start = static_cast<size_t>(col_);
    col_ += w;
    if (start + static_cast<size_t>(w) <= line_.size())
        return line_.substr(start, static_cast<size_t>(w));
    // A short line reads as if it were filled up with blanks.
    scratch.assign(static_cast<size_t>(w), ' ');
    // Example: line "abcde", col_ 3, w 4: scratch becomes "de  ". When start is already past the
    // end, scratch stays all blanks.
    if (start < line_.size())
        scratch.replace(0, line_.size() - start, line_.substr(start));
    return scratch;
}

std::string FieldReader::A(int w)
{
    std::string scratch;
    return std::string(take(w, scratch));
}

int32_t FieldReader::I(int w)
{
    std::string scratch;
    // The column is taken before take() moves col_, so an error names the field's first column,
    // counted from 1.
    int column = col_ + 1;
    return readIntegerField(take(w, scratch), column);
}

float FieldReader::F(int w, int d)
{
    std::string scratch;
    int column = col_ + 1;
    return readRealField(take(w, scratch), d, column);
}

std::string shownPlainly(std::string_view text)
{
    std::string shown;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        // Control characters and DEL become \x followed by two hex digits; an escape (0x1B) is
        // shown as the four characters \x1B. Other bytes pass unchanged.
        if (u < 0x20 || u == 0x7F) {
            static constexpr char hex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += hex[u >> 4];
            shown += hex[u & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

namespace {

[[noreturn]] void notANumber(std::string_view field, int column)
{
    // The message names the field's span: a field of width 5 starting at column 11 reads "columns
    // 11-15".
    throw FieldError("unreadable number \"" + shownPlainly(field) + "\" in columns " + std::to_string(column) + "-" +
                         std::to_string(column + static_cast<int>(field.size()) - 1),
                     column);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

int32_t readIntegerField(std::string_view field, int column)
{
    bool negative = false;
    bool signSeen = false;
    bool digitSeen = false;
    int64_t value = 0;
    // An all-blank field, or a sign with no digits, yields 0.
    for (char c : field) {
        if (c == ' ')
            continue; // blanks anywhere in a number are ignored
        // A sign is taken once and only before the first digit; a later sign falls through to the
        // digit test and is an error.
        if ((c == '+' || c == '-') && !signSeen && !digitSeen) {
            signSeen = true;
            negative = c == '-';
            continue;
        }
        if (!isDigit(c))
            notANumber(field, column);
        digitSeen = true;
        value = value * 10 + (c - '0');
        // 2147483648 is let through here only so that "-2147483648" can be read; the check after
        // negation rejects it when positive. Stopping here also keeps value within int64 for any
        // field width.
        if (value > 2147483648LL)
            notANumber(field, column);
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        notANumber(field, column);
    return static_cast<int32_t>(value);
}

float readRealField(std::string_view field, int d, int column)
{
    // Gather the number without its blanks: sign, digits, point, exponent.
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    std::string digits;       // mantissa digits, integer and fraction part together
    int fractionDigits = 0;   // digits typed after the point
    size_t i = 0;
    // Skips blanks from i and returns the next character, or '\0' at the end; i is left on that
    // character, and the loops advance past it themselves.
    auto next = [&]() {
        while (i < field.size() && field[i] == ' ')
            ++i;
        return i < field.size() ? field[i] : '\0';
    };
    for (char c = next(); c != '\0'; c = next()) {
        // A sign counts only before any digit or point; anything that cannot continue the mantissa
        // ends the loop with i on it.
        if ((c == '+' || c == '-') && !signSeen && digits.empty() && !pointSeen) {
            signSeen = true;
            negative = c == '-';
        } else if (isDigit(c)) {
            digits += c;
            if (pointSeen)
                ++fractionDigits;
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
        ++i;
    }
    // An exponent part: E or D with an optional sign, then digits.
    long exponent = 0;
    // A character left over must start an exponent. For example "1.5-2" fails here, because the
    // loop stopped at '-'.
    if (i < field.size()) {
        char c = field[i];
        if (c != 'E' && c != 'e' && c != 'D' && c != 'd')
            notANumber(field, column);
        ++i;
        bool expNegative = false;
        char s = next();
        if (s == '+' || s == '-') {
            expNegative = s == '-';
            ++i;
        }
        bool expDigit = false;
        for (char e = next(); e != '\0'; e = next()) {
            if (!isDigit(e))
                notANumber(field, column);
            expDigit = true;
            // Accumulation stops once the exponent reaches 100000, which keeps it within range
            // while still being far outside a float's range.
            if (exponent < 100000)
                exponent = exponent * 10 + (e - '0');
            ++i;
        }
        if (!expDigit)
            notANumber(field, column);
        if (expNegative)
            exponent = -exponent;
    }
    // Without mantissa digits ("", "-", ".") the value is 0, positive whatever sign was typed.
    if (digits.empty())
        return 0.0f;
    // Without a typed point the last d digits are decimals.
    long scale = exponent - (pointSeen ? fractionDigits : d);
    // Examples: " 1234" with d 2 gives "1234e-2", that is 12.34; "1.5E2" gives digits "15", one
    // fraction digit, exponent 2, hence "15e1", that is 150.
    std::string text = digits + "e" + std::to_string(scale);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    (void)end;
    // When digits.size() plus scale is at most 0, the value is below 1 and out of range, so it
    // underflowed: "1e-50" has 1 - 50 <= 0 and reads as 0. Any other out-of-range result is an
    // overflow.
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; a number too large for a real cannot be read.
        if (scale >= 0 || static_cast<long>(digits.size()) + scale > 0)
            notANumber(field, column);
        value = 0.0f;
    } else if (ec != std::errc()) {
        notANumber(field, column);
    }
    return negative ? -value : value;
}

// ---------------------------------------------------------------- single fields

namespace {

using u128 = unsigned __int128;

void stars(std::string& out, int w) { out.append(static_cast<size_t>(w), '*'); }

// 10^0 to 10^9, indexed by d; d is limited to 9 by the check in appendReal and by the layout
// parser.
constexpr uint64_t powersOfTen[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

} // namespace

void appendInteger(std::string& out, int32_t v, int w)
{
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    int len = static_cast<int>(end - buf);
    // Too wide a number fills the field with asterisks: -123 in I3 is 4 characters, so "***".
    if (len > w)
        return stars(out, w);
    out.append(static_cast<size_t>(w - len), ' ');
    out.append(buf, static_cast<size_t>(len));
}

// Converts the float's exact binary value to decimal with integer arithmetic, rounding once at d
// decimals, so the figure does not depend on the platform's printf rounding.
void appendReal(std::string& out, float v, int w, int d)
{
    if (d < 0 || d > 9)
        throw std::logic_error("F field with more than 9 decimals");
    if (!std::isfinite(v))
        return stars(out, w);
    // The exact binary value is M x 2^E.
    uint32_t bits = std::bit_cast<uint32_t>(v);
    bool negative = (bits >> 31) != 0;
    int biased = static_cast<int>((bits >> 23) & 0xFF);
    uint64_t mantissa = bits & 0x7FFFFF;
    int exponent = -149;
    if (biased != 0) {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
    // The figure is written from the right into `buf`: d decimals, the
    // point, the integer part, then the optional 0, the sign and the blanks.
    char buf[80];
    char* end = buf + sizeof buf;
    char* p = end;
    bool zero;
    bool intZero;
    if (exponent < 0) {
        // q = round(M x 10^d / 2^k), exact halves away from zero; M x 10^d < 2^54.
        int k = -exponent;
        uint64_t scaled = mantissa * powersOfTen[d];
        // The added bit is the first bit shifted out, so an exact half rounds up in magnitude.
        // Example 0.5f: M = 2^23, k = 24, d = 1: scaled = 10 x 2^23, q = 5, and the output is
        // ".5". For k of 64 or more the value is far below any shown decimal and q is 0.
        uint64_t q = k < 64 ? (scaled >> k) + ((scaled >> (k - 1)) & 1) : 0;
        zero = q == 0;
        for (int i = 0; i < d; ++i, q /= 10)
            *--p = static_cast<char>('0' + q % 10);
        *--p = '.';
        // intZero marks an integer part of 0; it is written as the digit 0 below only when the
        // field has room for it.
        intZero = q == 0;
        for (; q; q /= 10)
            *--p = static_cast<char>('0' + q % 10);
    } else {
        // A whole number (2^23 or more): its digits, then d zeros.
        p -= d;
        std::memset(p, '0', static_cast<size_t>(d));
        *--p = '.';
        // M < 2^24 and E <= 104: the whole number fits in 128 bits.
        u128 whole = static_cast<u128>(mantissa) << exponent;
        // The do-while writes at least one digit. 80 characters hold the largest float's 39 digits
        // plus nine decimals, a point, a 0 and a sign.
        do {
            *--p = static_cast<char>('0' + static_cast<int>(whole % 10));
            whole /= 10;
        } while (whole);
        zero = false;
        intZero = false;
    }
    bool minus = negative && !zero; // a value that rounds to zero has no sign
    // len counts the figure and its sign, without the optional leading 0, so the asterisk test
    // uses the shortest form: 0.5 in F2.1 is ".5" and in F3.1 "0.5".
    int len = static_cast<int>(end - p) + (minus ? 1 : 0);
    if (len > w)
        return stars(out, w);
    if (intZero && len < w) {
        *--p = '0'; // the leading 0 when there is room
        ++len;
    }
    if (minus)
        *--p = '-';
    // Blanks go into buf when it has room in front of the figure, so out receives one append.
    // Otherwise they are appended to out first.
    if (w - len <= p - buf) {
        // Blanks and figure in one piece.
        for (int i = len; i < w; ++i)
            *--p = ' ';
    } else {
        out.append(static_cast<size_t>(w - len), ' ');
    }
    out.append(p, static_cast<size_t>(end - p));
}

// Shorter text is right-justified with leading blanks. Longer text keeps its first w characters. A
// negative w, from A without a width, writes the whole text.
void appendText(std::string& out, std::string_view v, int w)
{
    if (w < 0) {
        out.append(v);
    } else if (v.size() >= static_cast<size_t>(w)) {
        out.append(v.substr(0, static_cast<size_t>(w)));
    } else {
        out.append(static_cast<size_t>(w) - v.size(), ' ');
        out.append(v);
    }
}

// The last piece is shorter when the text's length is not a multiple of n. An empty text gives no
// pieces.
std::vector<std::string_view> pieces(std::string_view text, size_t n)
{
    std::vector<std::string_view> result;
    for (size_t i = 0; i < text.size(); i += n)
        result.push_back(text.substr(i, n));
    return result;
}

// ---------------------------------------------------------------- layouts

namespace {

struct Node {
    enum class Kind { Literal, Skip, Slash, A, I, F, Group } kind;
    int repeat = 1;
    int w = 0;
    int d = 0;
    std::string text;
    std::vector<Node> children;
    bool hasData = false; // the node (or its group) consumes values
};

// The parsed form of one layout. items are its top-level nodes; revertHasData tells whether a
// record restarted at revertAt would consume any value.
struct Layout {
    std::vector<Node> items;
    size_t revertAt = 0; // index of the last top-level group
    bool revertHasData = false;
};

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    Layout parse()
    {
        Layout layout;
        skipBlanks();
        expect('(');
        layout.items = list();
        skipBlanks();
        // Only blanks may follow the closing parenthesis.
        if (pos_ != s_.size())
            fail("text after the closing parenthesis");
        simplify(layout.items, true);
        // revertAt ends at the last top-level group, or stays 0 without one, so leftover values
        // restart the whole layout.
        for (size_t i = 0; i < layout.items.size(); ++i)
            if (layout.items[i].kind == Node::Kind::Group)
                layout.revertAt = i;
        for (size_t i = layout.revertAt; i < layout.items.size(); ++i)
            layout.revertHasData = layout.revertHasData || layout.items[i].hasData;
        return layout;
    }

private:
    // Text that is written whatever the values (literals, blanks, line ends,
    // groups without value descriptors) is joined into single literals, so a
    // heading costs one append. Top-level groups stay, as the place where a
    // record starts again when values are left over.
    static void simplify(std::vector<Node>& items, bool topLevel)
    {
        // A fixed node merges into the literal just before it, so a run such as 1X,'PEAK',/
        // becomes one literal.
        std::vector<Node> out;
        for (Node& node : items) {
            std::string text;
            bool fixed = true;
            switch (node.kind) {
            case Node::Kind::Literal:
                for (int r = 0; r < node.repeat; ++r)
                    text += node.text;
                break;
            case Node::Kind::Skip:
                text.assign(static_cast<size_t>(node.w), ' ');
                break;
            case Node::Kind::Slash:
                for (int r = 0; r < node.repeat; ++r)
                    text += "\r\n";
                break;
            case Node::Kind::Group:
                simplify(node.children, false);
                // Only nested data-free groups collapse. After simplify their fixed children have
                // joined into at most one literal, which is written repeat times. A top-level
                // group is kept even without data, because revertAt must find it.
                if (!topLevel && !node.hasData && node.children.size() <= 1) {
                    std::string once = node.children.empty() ? std::string() : node.children.front().text;
                    for (int r = 0; r < node.repeat; ++r)
                        text += once;
                } else {
                    fixed = false;
                }
                break;
            default:
                fixed = false;
            }
            if (!fixed) {
                out.push_back(std::move(node));
                continue;
            }
            // A literal with a repeat other than 1 still carries that repeat at write time, so it
            // cannot take more text.
            if (!out.empty() && out.back().kind == Node::Kind::Literal && out.back().repeat == 1) {
                out.back().text += text;
            } else {
                Node literal;
                literal.kind = Node::Kind::Literal;
                literal.text = std::move(text);
                out.push_back(std::move(literal));
            }
        }
        items = std::move(out);
    }

    [[noreturn]] void fail(const char* what)
    {
        throw std::logic_error(std::string("bad layout (") + what + "): " + std::string(s_));
    }
    void skipBlanks()
    {
        while (pos_ < s_.size() && s_[pos_] == ' ')
            ++pos_;
    }
    char peek()
    {
        skipBlanks();
        return pos_ < s_.size() ? s_[pos_] : '\0';
    }
    void expect(char c)
    {
        if (peek() != c)
            fail("missing parenthesis");
        ++pos_;
    }
    bool number(int& n)
    {
        skipBlanks();
        if (pos_ >= s_.size() || !isDigit(s_[pos_]))
            return false;
        n = 0;
        while (pos_ < s_.size() && isDigit(s_[pos_])) {
            n = n * 10 + (s_[pos_++] - '0');
            // Counts and widths over 100000 are rejected, which also keeps n within int.
            if (n > 100000)
                fail("number too large");
        }
        return true;
    }

    // Items up to and including the closing parenthesis.
    std::vector<Node> list()
    {
        std::vector<Node> items;
        for (;;) {
            char c = peek();
            if (c == ')') {
                ++pos_;
                return items;
            }
            if (c == ',') {
                ++pos_;
                continue;
            }
            if (c == '\0')
                fail("missing closing parenthesis");
            items.push_back(item());
        }
    }

    // Parses one descriptor with its optional leading count. For X the count is the width, so a
    // plain X skips one column; for the others it is the repeat, and 0 is rejected.
    Node item()
    {
        Node node;
        int count = 1;
        bool counted = number(count);
        char c = peek();
        if (c == 'X' || c == 'x') {
            ++pos_;
            node.kind = Node::Kind::Skip;
            node.w = count;
            return node;
        }
        node.repeat = count;
        if (counted && count < 1)
            fail("repeat count 0");
        switch (c) {
        case '/':
            ++pos_;
            node.kind = Node::Kind::Slash;
            return node;
        case '\'':
            ++pos_;
            node.kind = Node::Kind::Literal;
            for (;;) {
                if (pos_ >= s_.size())
                    fail("unterminated literal");
                char t = s_[pos_++];
                if (t == '\'') {
                    // Two quotes inside a literal stand for one quote, as in 'O''CLOCK'.
                    if (pos_ < s_.size() && s_[pos_] == '\'') {
                        node.text += '\'';
                        ++pos_;
                        continue;
                    }
                    break;
                }
                node.text += t;
            }
            return node;
        case '(':
            ++pos_;
            node.kind = Node::Kind::Group;
            node.children = list();
            // A group consumes values when any of its children does. This flag lets simplify and
            // the revert test tell heading groups from data groups.
            for (const Node& child : node.children)
                node.hasData = node.hasData || child.hasData;
            return node;
        case 'A':
        case 'a':
            ++pos_;
            node.kind = Node::Kind::A;
            node.hasData = true;
            if (!number(node.w))
                node.w = -1;
            return node;
        case 'I':
        case 'i':
            ++pos_;
            node.kind = Node::Kind::I;
            node.hasData = true;
            if (!number(node.w) || node.w < 1)
                fail("I without width");
            return node;
        case 'F':
        case 'f':
            ++pos_;
            node.kind = Node::Kind::F;
            node.hasData = true;
            if (!number(node.w) || node.w < 1 || peek() != '.')
                fail("F without width and decimals");
            ++pos_;
            if (!number(node.d) || node.d > 9)
                fail("F without decimals");
            return node;
        default:
            fail("unknown descriptor");
        }
    }

    std::string_view s_;
    size_t pos_ = 0;
};

// Walks layout nodes and consumes values in order. next carries across calls to run, so
// formatRecords can restart at the revert point with the values that remain.
struct Writer {
    std::string& out;
    const Value* values;
    size_t count;
    size_t next = 0;

    // Returns false when the values ran out at a value descriptor.
    bool run(const std::vector<Node>& items, size_t from = 0)
    {
        // from lets a restart begin at revertAt. Nested groups always start at their first child.
        for (size_t i = from; i < items.size(); ++i) {
            const Node& node = items[i];
            for (int r = 0; r < node.repeat; ++r) {
                switch (node.kind) {
                case Node::Kind::Literal:
                    out += node.text;
                    break;
                case Node::Kind::Skip:
                    out.append(static_cast<size_t>(node.w), ' ');
                    break;
                case Node::Kind::Slash:
                    out += "\r\n";
                    break;
                case Node::Kind::Group:
                    // Running out of values inside a group ends the whole write, not just the
                    // group.
                    if (!run(node.children))
                        return false;
                    break;
                case Node::Kind::A:
                case Node::Kind::I:
                case Node::Kind::F: {
                    // Text already produced in this record stays; output stops just before the
                    // first descriptor that has no value left.
                    if (next >= count)
                        return false;
                    const Value& v = values[next++];
                    if (node.kind == Node::Kind::A)
                        appendText(out, v.text(), node.w);
                    else if (node.kind == Node::Kind::I)
                        appendInteger(out, v.integer(), node.w);
                    else
                        appendReal(out, v.real(), node.w, node.d);
                    break;
                }
                }
            }
        }
        return true;
    }
};

struct CachedLayout {
    std::string text;
    Layout layout;
};

const Layout& layoutFor(std::string_view text)
{
    // Layouts are string literals: the address finds the parsed form, the
    // text check guards against a different layout at a reused address.
    thread_local std::unordered_map<const char*, std::unique_ptr<CachedLayout>> cache;
    // operator[] makes an empty slot on first use. Each thread keeps its own cache, so callers on
    // different threads never touch the same map.
    auto& slot = cache[text.data()];
    // A slot is reparsed when its stored text differs in length or bytes from the text at that
    // address, and the new parse replaces the old entry.
    if (!slot || slot->text.size() != text.size() || std::memcmp(slot->text.data(), text.data(), text.size()) != 0) {
        auto fresh = std::make_unique<CachedLayout>();
        fresh->layout = Parser(text).parse();
        fresh->text = std::string(text);
        slot = std::move(fresh);
    }
    return slot->layout;
}

} // namespace

void formatRecords(std::string& out, std::string_view layoutText, const Value* values, size_t count)
{
    const Layout& layout = layoutFor(layoutText);
    Writer writer{out, values, count};
    bool more = writer.run(layout.items);
    // Values left at the final parenthesis start a new record at the last
    // top-level group.
    while (more && writer.next < writer.count && layout.revertHasData) {
        // The loop repeats while values remain and the revert part consumes some; without data
        // there, a restart would write records forever. Example "(1X,3F5.2)" with 7 values: no
        // group, so 3, 3 and then 1 value, in three records.
        out += "\r\n";
        more = writer.run(layout.items, layout.revertAt);
    }
    // Every formatted write ends its last record, including one that stopped early for lack of
    // values.
    out += "\r\n";
}

} // namespace mero
