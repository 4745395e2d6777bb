// Fixed-column input and layout-driven formatted output, the two pieces every
// card and every report line go through.
//
// Reading: a card is read field by field with the descriptors Aw, Iw, Fw.d and
// wX. Blanks anywhere in a number are ignored, an all-blank number is 0, a real
// typed without a point takes its last d digits as decimals, and a character
// that cannot be part of a number is a FieldError.
//
// Writing: a line layout such as "(10X,'PEAK Q =',F6.0,' CFS')" is parsed once
// and then driven by a list of values: nX, quoted literals, Aw, Iw, Fw.d, '/',
// repeat counts (3F5.2, 88('-')) and repeat groups 3(...). Each record ends with
// CR LF; column 1 is written as it stands (carriage control). When the values
// run out, output stops at the next value descriptor or at the final ')'; when
// values remain at the final ')', a new record starts at the last top-level
// group (or at the start when there is none).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mero {

// A field that cannot be read as a number. `column` is the field's first column.
class FieldError : public std::runtime_error {
public:
    FieldError(const std::string& message, int column) : std::runtime_error(message), column_(column) {}
    int column() const { return column_; }

private:
    int column_;
};

// Reads the fields of one card from left to right. Columns past the end of the
// line read as blanks.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : line_(line) {}
    std::string A(int w);       // w characters as they stand
    int32_t I(int w);           // integer
    float F(int w, int d);      // real with d implied decimals
    void X(int w) { col_ += w; } // columns not read
    int column() const { return col_ + 1; }

private:
    std::string_view take(int w, std::string& scratch);
    std::string_view line_;
    int col_ = 0; // columns consumed
};

// The rules of single fields, for the reader above and for tests.
int32_t readIntegerField(std::string_view field, int column = 1);
float readRealField(std::string_view field, int d, int column = 1);

// `text` with each control character (a NUL, an escape, a CR) shown by its code
// as \x1B, so that a message quoting card columns stays one whole line of plain
// text in the report and through MEROF95_MESSAGE.
std::string shownPlainly(std::string_view text);

// One value for the formatted writer.
class Value {
public:
    enum class Kind { Integer, Real, Text };
    Value(int32_t v) : kind_(Kind::Integer), i_(v) {}
    Value(float v) : kind_(Kind::Real), f_(v) {}
    Value(std::string_view v) : kind_(Kind::Text), s_(v) {}
    Value(const std::string& v) : kind_(Kind::Text), s_(v) {}
    Value(const char* v) : kind_(Kind::Text), s_(v) {}
    Kind kind() const { return kind_; }
    int32_t integer() const { return kind_ == Kind::Real ? static_cast<int32_t>(f_) : i_; }
    float real() const { return kind_ == Kind::Integer ? static_cast<float>(i_) : f_; }
    std::string_view text() const { return s_; }

private:
    Kind kind_;
    int32_t i_ = 0;
    float f_ = 0.0f;
    std::string_view s_;
};

// Appends the records of one formatted write to `out`, each ended by CR LF.
// Layouts are parsed once and kept (keyed by their text); a layout that cannot
// be parsed throws std::logic_error.
void formatRecords(std::string& out, std::string_view layout, const Value* values, size_t count);
inline void formatRecords(std::string& out, std::string_view layout, std::initializer_list<Value> values)
{
    formatRecords(out, layout, values.begin(), values.size());
}
inline void formatRecords(std::string& out, std::string_view layout, const std::vector<Value>& values)
{
    formatRecords(out, layout, values.data(), values.size());
}

// Single fields by the output rules.
void appendInteger(std::string& out, int32_t v, int w);                // Iw
void appendReal(std::string& out, float v, int w, int d);              // Fw.d, d at most 9
void appendText(std::string& out, std::string_view v, int w);          // Aw (w < 0: the whole text)

// Splits a text into pieces of n characters, as the layouts' repeated A
// descriptors (18A4, 15A4) take a title or comment; the records keep those
// texts blank-filled to their full length, so every piece has n characters.
std::vector<std::string_view> pieces(std::string_view text, size_t n);

} // namespace mero
