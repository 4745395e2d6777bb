/*
 * Keeps one process-wide binding of the engine library in file-scope state. bind() loads the
 * library, resolves the entry point and the optional message function, and returns at once once
 * entry is set. MEROF95 calls bind before every call, so the work is done only on the first call,
 * or on the first call after unbind or a failure. lastMessage depends on message, which stays null
 * when the library lacks that symbol.
 */
#include "run/MeroLibrary.h"

#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <memory>

namespace MeroLibrary {
namespace {
using EntryPoint = int32_t (*)(const char*, int32_t, const char*, int32_t, const char*, int32_t, const char*,
                               int32_t);
using MessageFunction = const char* (*)();

const char* const LibraryFile = "libMERO.so";

std::unique_ptr<QLibrary> library;
EntryPoint entry = nullptr;
MessageFunction message = nullptr;
QString programFolder;

QString firstFolder()
{
    return programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
}

void bind()
{
    if (entry)
        return;
    const QString fileName = QString::fromLatin1(LibraryFile);
    // In order: the first folder, the current folder, then the bare name left to the system
    // loader's search.
    const QStringList candidates{QDir(firstFolder()).absoluteFilePath(fileName),
                                 QDir::current().absoluteFilePath(fileName), fileName};
    auto lib = std::make_unique<QLibrary>();
    QString firstError;
    bool loaded = false;
    for (const QString& candidate : candidates) {
        // A path names a file that must be there; the bare name goes to the loader's search.
        if (candidate != fileName && !QFileInfo::exists(candidate))
            continue;
        lib->setFileName(candidate);
        if (lib->load()) {
            loaded = true;
            break;
        }
        // Keeps the reason of the first failed load, which a later candidate's failure would
        // otherwise overwrite.
        if (firstError.isEmpty())
            firstError = lib->errorString();
    }
    if (!loaded)
        raiseError(ErrorNumber::DllLoad, firstError.isEmpty() ? lib->errorString() : firstError);

    auto found = reinterpret_cast<EntryPoint>(lib->resolve("MEROF95"));
    if (!found) {
        const QString why = lib->errorString();
        // A library without the entry point is not kept loaded; entry stays null, so the next call
        // tries again from the start.
        lib->unload();
        raiseError(ErrorNumber::DllEntryPoint, why);
    }
    // May be null; only lastMessage checks it.
    message = reinterpret_cast<MessageFunction>(lib->resolve("MEROF95_MESSAGE"));
    // Set only after both lookups, so a failed bind leaves entry null and the next call repeats
    // the whole search.
    entry = found;
    library = std::move(lib);
}
} // namespace

int MEROF95(const QString& inputName, const QString& reportName, const QString& interfaceName,
            const QString& peakName)
{
    bind();
    // Temporary 8-bit copies of the names for the call; the engine keeps no
    // reference to them after it returns.
    const QByteArray input = inputName.toUtf8();
    const QByteArray report = reportName.toUtf8();
    const QByteArray interface = interfaceName.toUtf8();
    const QByteArray peak = peakName.toUtf8();
    // The lengths are UTF-8 byte counts, not QString character counts: "é.tvk" is 6 bytes.
    return entry(input.constData(), static_cast<int32_t>(input.size()), report.constData(),
                 static_cast<int32_t>(report.size()), interface.constData(), static_cast<int32_t>(interface.size()),
                 peak.constData(), static_cast<int32_t>(peak.size()));
}

QString lastMessage()
{
    if (!message)
        return QString();
    const char* text = message();
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

void setProgramFolder(const QString& folder)
{
    programFolder = folder;
}

void unbind()
{
    // The pointers are cleared before the unload, so none is left pointing into unloaded code.
    entry = nullptr;
    message = nullptr;
    if (library)
        library->unload();
    library.reset();
}

} // namespace MeroLibrary
