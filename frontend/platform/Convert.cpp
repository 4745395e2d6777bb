/*
 * Reads a text as a C-locale double, refusing group separators, then checks that it fits a single
 * before narrowing it.
 */
#include "platform/Convert.h"

#include "platform/RuntimeError.h"

#include <QLocale>
#include <cmath>
#include <limits>

float toSingle(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    // "inf" and "nan" are no numbers a user writes.
    if (!ok || !std::isfinite(value))
        raiseError(ErrorNumber::TypeMismatch);
    // Checked on the double before narrowing: 1e39 raises Overflow.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        raiseError(ErrorNumber::Overflow);
    return static_cast<float>(value);
}
