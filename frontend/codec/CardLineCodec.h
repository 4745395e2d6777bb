#pragma once
// The card-line codec: one 80-column card line to field values and back, laid
// out by a list of edit descriptors ("A10", "I2", "F5.2", "E9.3", "D9.3",
// "44X"), one per field from column 1 on. It knows nothing of cards, grids or
// files, keeps no state, shows nothing and reports every failure in its result.

#include "codec/GeneralValue.h"

#include <QString>

#include <optional>

// Width of every card line.
constexpr int CardLineWidth = 80;

// Decodes `line` by `descriptors` (an array of descriptor texts or empty
// elements). Returns an array with the descriptor list's bounds, element for
// element, or null when the line as a whole cannot be read: an empty list, a
// line longer than 80 characters once its trailing blanks are removed, an
// invalid descriptor or one that does not fit, an element that is an array
// or null. A single field that cannot be read is a null element.
GeneralValue ReadCardLine(const QString& line, const GeneralValue& descriptors);

// The number of columns a descriptor of a reading list takes: 0 for an empty
// one; nothing for one that ReadCardLine refuses whatever the line.
std::optional<int> DescriptorColumns(const GeneralValue& descriptor);

// Builds a line of exactly 80 characters from an array of (descriptor, value)
// pairs, or returns the empty text when the list cannot be written. A value
// that does not fit its field, or is not a number where one is due, fills the
// field with asterisks. A text field gets "?" for each character a card
// cannot hold (CardCharacters).
QString WriteCardLine(const GeneralValue& pairs);

// The text of one field as WriteCardLine writes it for the pair (descriptor,
// value), or nothing when the pair would make the line fail.
std::optional<QString> WriteCardField(const GeneralValue& descriptor, const GeneralValue& value);

// Whether a card line can hold `c`: a character of the card file's 8-bit text
// that is not a control character. A tab, a carriage return, a line feed or
// another control character would break the card's columns or its line.
bool IsCardCharacter(QChar c);
// `text` as a card's text field holds it: each character a card cannot hold
// becomes "?".
QString CardCharacters(const QString& text);

// A copy of `data` in which, when it is an array, every null element is
// replaced by `nullReplacement` and every empty element by `emptyReplacement`.
GeneralValue ReplaceNullEmpty(const GeneralValue& data, const GeneralValue& nullReplacement,
                              const GeneralValue& emptyReplacement);

// `text` cut to `width` characters or padded with blanks to it: right-justified
// for a justification below 0, centred for 0 (an odd blank after the text),
// left-justified above 0. A negative width throws std::invalid_argument.
QString PadJustify(const QString& text, int width, int justification);
