#include "platform/Convert.h"

#include "platform/RuntimeError.h"

#include <QLocale>

float toSingle(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok)
        raiseError(ErrorNumber::TypeMismatch);
    return static_cast<float>(value);
}
