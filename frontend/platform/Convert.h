// Conversions of texts to numbers as the program's routines need them: the
// point is the decimal separator whatever the user's locale, blanks around
// the number are allowed, and a text that is not a number is a type mismatch.
#pragma once

#include <QString>

// The single-precision value of `text`; raises "Type mismatch" (13) when the
// text is not a number and "Overflow" (6) when it is beyond a single.
float toSingle(const QString& text);
