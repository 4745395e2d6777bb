/*
 * Maps the program's error numbers to their standard descriptions and builds the exception that
 * carries them. raiseError throws that exception, and showErrorBox reports one through the Ui
 * service.
 */
#include "platform/RuntimeError.h"

#include "platform/Ui.h"

QString errorDescription(int number)
{
    // Any number not listed, such as 0 or 1000, gets the generic application-defined description.
    switch (number) {
    case ErrorNumber::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrorNumber::Overflow: return QStringLiteral("Overflow");
    case ErrorNumber::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrorNumber::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrorNumber::DllLoad: return QStringLiteral("Error in loading DLL");
    case ErrorNumber::FileNotFound: return QStringLiteral("File not found");
    case ErrorNumber::PathFileAccess: return QStringLiteral("Path/File access error");
    case ErrorNumber::ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case ErrorNumber::DllEntryPoint: return QStringLiteral("Can't find DLL entry point");
    case ErrorNumber::ClipboardOpen: return QStringLiteral("Can't open Clipboard");
    case ErrorNumber::CancelSelected: return QStringLiteral("Cancel was selected.");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// what_ keeps the description in the local 8-bit encoding, so what() can return a pointer that
// lives as long as the object. It is initialised after description, which it reads, in line with
// the declaration order.
RuntimeError::RuntimeError(int number_, QString description_)
    : number(number_), description(std::move(description_)), what_(description.toLocal8Bit())
{
}

RuntimeError::RuntimeError(int number_) : RuntimeError(number_, errorDescription(number_)) {}

const char* RuntimeError::what() const noexcept
{
    return what_.constData();
}

void raiseError(int number, const QString& description)
{
    // An empty description means the standard one: raiseError(13) carries "Type mismatch".
    if (description.isEmpty())
        throw RuntimeError(number);
    throw RuntimeError(number, description);
}

void showErrorBox(const QString& routine, const QString& description)
{
    ui().msgBox(description, MsgButtons::OK, MsgIcon::Exclamation, routine + QStringLiteral(" Error!"));
}
