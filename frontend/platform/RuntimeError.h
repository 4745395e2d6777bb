// Run-time errors of the program's routines and the trap that reports them.
// A routine's body runs inside trapErrors; an error leaves the body, shows its
// description in a box titled "<routine> Error!" with the exclamation icon,
// and the caller carries on.
#pragma once

#include <QString>
#include <exception>
#include <utility>

// The error numbers the program raises itself.
namespace ErrorNumber {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int DllLoad = 48;
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
constexpr int ObjectNotSet = 91;
constexpr int DllEntryPoint = 453;
constexpr int ClipboardOpen = 521;
constexpr int CancelSelected = 32755;  // a file dialog cancelled with Cancel reported as error
}

// The standard description of an error number ("Type mismatch" for 13, ...).
QString errorDescription(int number);

struct RuntimeError : std::exception {
    RuntimeError(int number, QString description);
    explicit RuntimeError(int number);  // with the standard description
    const char* what() const noexcept override;

    int number;
    QString description;

private:
    QByteArray what_;
};

[[noreturn]] void raiseError(int number, const QString& description = QString());

// Shows the error box of a trapped routine: `description`, exclamation icon,
// title `routine` + " Error!".
void showErrorBox(const QString& routine, const QString& description);

// Runs `body`; a RuntimeError (or any other exception) thrown by it is shown
// in the error box of `routine`. Returns true when the body ran to its end.
template <class Body>
bool trapErrors(const QString& routine, Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const RuntimeError& e) {
        showErrorBox(routine, e.description);
    } catch (const std::exception& e) {
        showErrorBox(routine, QString::fromLocal8Bit(e.what()));
    }
    return false;
}
