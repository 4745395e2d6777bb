// The binding of the runoff engine library: libMERO.so is loaded by name at
// the first call (the program's own folder first, then the current folder,
// then the loader's normal search) and MEROF95 is resolved by name. The
// binding is remembered for every later call; a failed load or lookup raises
// a run-time error in the calling routine and the next call tries again.
#pragma once

#include <QString>

namespace MeroLibrary {

// Calls MEROF95 with the four file names (sent as UTF-8 bytes with their byte
// length) and returns its outcome (MEROF95_COMPLETED, ...).
int MEROF95(const QString& inputName, const QString& reportName, const QString& interfaceName,
            const QString& peakName);

// The message of the last call's stop, or the empty text.
QString lastMessage();

// The folder searched first; the program's own folder unless a test sets another.
void setProgramFolder(const QString& folder);
// Forgets the binding, so that the next call loads the library anew (tests).
void unbind();

} // namespace MeroLibrary
