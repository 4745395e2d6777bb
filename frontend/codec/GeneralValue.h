#pragma once
// The program's general value: what a grid cell, a card field or a reading
// counter holds. A value is text, a whole number, a real number of single or
// double precision, empty (no value at all, not the same as an empty text),
// null (a value that could not be read), or an array of general values with a
// lower and an upper index bound.

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

class GeneralValue {
public:
    enum class Type { Empty, Null, Text, Whole, Single, Double, Array };

    GeneralValue() = default;                   // empty
    GeneralValue(const QString& text);          // NOLINT: a text converts implicitly
    GeneralValue(const char* text);             // NOLINT
    GeneralValue(std::int32_t whole);           // NOLINT
    GeneralValue(float single);                 // NOLINT
    GeneralValue(double real);                  // NOLINT

    static GeneralValue null();
    // An array of `count` empty elements indexed from `lower`.
    static GeneralValue array(int lower, int count);
    // An array of the given elements indexed from `lower` (0 by default).
    static GeneralValue list(std::initializer_list<GeneralValue> items, int lower = 0);
    static GeneralValue list(std::vector<GeneralValue> items, int lower = 0);

    Type type() const { return type_; }
    bool isEmpty() const { return type_ == Type::Empty; }
    bool isNull() const { return type_ == Type::Null; }
    bool isText() const { return type_ == Type::Text; }
    bool isArray() const { return type_ == Type::Array; }
    bool isNumber() const;

    // The text of a text value (empty QString for any other type).
    const QString& text() const { return text_; }
    // The number of a numeric value as double (0 for any other type).
    double number() const;
    std::int32_t whole() const { return whole_; }
    float single() const { return static_cast<float>(real_); }

    // The value as a text when it can be taken as one: empty gives the empty
    // text, a number its ordinary text form; null and arrays cannot.
    std::optional<QString> asText() const;

    int lowerBound() const { return lower_; }
    int upperBound() const { return lower_ + static_cast<int>(items_.size()) - 1; }
    int count() const { return static_cast<int>(items_.size()); }
    // Element access by index within the bounds; throws std::out_of_range
    // outside them or when the value is not an array.
    GeneralValue& operator[](int index);
    const GeneralValue& operator[](int index) const;

    bool operator==(const GeneralValue& other) const;

private:
    Type type_ = Type::Empty;
    QString text_;
    std::int32_t whole_ = 0;
    double real_ = 0.0;
    int lower_ = 0;
    std::vector<GeneralValue> items_;
};

// The ordinary text form of a number: whole numbers in plain digits, single
// precision with up to 7 significant digits, double precision with up to 15,
// point as the decimal separator.
QString NumberText(const GeneralValue& value);

// Test output: a readable form of a value.
QString DescribeValue(const GeneralValue& value);
