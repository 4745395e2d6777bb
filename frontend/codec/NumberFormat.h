#pragma once
// Numbers in card fields: what counts as a number when a field is read or a
// text value is written, and the digit patterns by which numbers are written.
// Every conversion uses the point as decimal separator, whatever the user's
// locale.

#include "codec/GeneralValue.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

struct ScannedNumber {
    bool hasPoint = false;
    bool hasExponent = false;
    std::string plain;  // the number without a leading "+", ready for conversion
};

// An optional sign, digits with at most one point (at least one digit), and,
// when `allowExponent`, an optional exponent "E" or "e" with an optional sign
// and digits. Nothing else: no blanks, no grouping.
std::optional<ScannedNumber> ScanNumber(QStringView text, bool allowExponent);

// True when the text, trimmed of blanks, is a number (exponent allowed).
bool IsNumericText(const QString& text);

// The value as a double when it is a number or a text that is a number.
std::optional<double> NumericValue(const GeneralValue& value);

// The value by the pattern "#." followed by `decimals` "#": rounded to that
// many decimals (halves away from zero), trailing zeros of the decimals
// dropped, no digit before the point when the whole part is 0, the point
// always written; a value that rounds to zero is "0.". Empty when the value is
// not a number.
std::optional<QString> FormatFixedPattern(const GeneralValue& value, int decimals);

// The value by the pattern "#." + `decimals` "#" + "E-00": one digit before
// the point, at most `decimals` decimals, "E", a "-" only for a negative
// exponent and at least two exponent digits; "0.E00" for zero.
std::optional<QString> FormatExponentPattern(const GeneralValue& value, int decimals);

// The value by the pattern "0": rounded to a whole number, halves away from zero.
std::optional<QString> FormatWholePattern(const GeneralValue& value);
