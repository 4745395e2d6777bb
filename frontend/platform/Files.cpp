/*
 * Wraps the file-system calls the program needs. Reads, renames and deletes go through a
 * replaceable FileOperations object, while lookups by name use QFileInfo directly. fileOperations
 * returns the installed object if there is one, or else a static system one. readWholeFile,
 * deleteFile and renameFile forward to it, so setFileAside and deleteMatchingFiles also meet a
 * test's installed refusals.
 */
#include "platform/Files.h"

#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace {
FileOperations* installed = nullptr;
} // namespace

FileOperations::~FileOperations() = default;

bool FileOperations::readAll(const QString& path, QByteArray& content, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    content = file.readAll();
    // QFile::readAll returns whatever it got even when reading fails partway, so the error state
    // is checked after it.
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    return true;
}

bool FileOperations::rename(const QString& from, const QString& to, QString& reason)
{
    // The system's own rename, which takes a link as it is (a link leading
    // nowhere too) and, asked not to, replaces nothing.
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // RENAME_NOREPLACE makes the check for an existing target and the rename one step, so no file
    // can appear between them.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS mean the call or its flag is not supported here; any other errno is a real
    // refusal and is reported below.
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system that cannot promise to replace nothing: the name is
        // looked at first.
        if (fileNameTaken(to)) {
            reason = qt_error_string(EEXIST);
            return false;
        }
        if (std::rename(source.constData(), target.constData()) == 0)
            return true;
    }
    reason = qt_error_string(errno);
    return false;
}

bool FileOperations::remove(const QString& path, QString& reason)
{
    QFile file(path);
    if (file.remove())
        return true;
    reason = file.errorString();
    return false;
}

FileOperations& fileOperations()
{
    static FileOperations system;
    return installed ? *installed : system;
}

void setFileOperations(FileOperations* operations) { installed = operations; }

bool fileNameTaken(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links, so it is false for a link that leads nowhere; isSymLink covers that
    // case.
    return info.exists() || info.isSymLink();
}

bool isRegularFile(const QString& path) { return QFileInfo(path).isFile(); }

QString notRegularFileReason(const QString& path)
{
    const QFileInfo info(path);
    // A name that leads nowhere and a regular file both give empty. exists and isFile follow
    // links, so a link to a folder counts as a folder.
    if (!info.exists() || info.isFile())
        return QString();
    return info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
}

FileStamp fileStamp(const QString& path)
{
    const QFileInfo info(path);
    // A missing file gives the default stamp, so two stamps of a file that is still missing
    // compare equal.
    if (!info.exists())
        return FileStamp{};
    return FileStamp{true, info.size(), info.lastModified()};
}

bool enterFolder(const QString& folder) { return !folder.isEmpty() && QDir::setCurrent(folder); }

bool sameFile(const QString& a, const QString& b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a name that leads nowhere, so a missing first name never
    // matches, even when both names are missing.
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

bool readWholeFile(const QString& path, QByteArray& content, QString& reason)
{
    return fileOperations().readAll(path, content, reason);
}

bool deleteFile(const QString& path, QString& reason) { return fileOperations().remove(path, reason); }

bool renameFile(const QString& from, const QString& to, QString& reason)
{
    return fileOperations().rename(from, to, reason);
}

QString setFileAside(const QString& path, QString& reason)
{
    const QFileInfo info(path);
    const QDir folder(info.absolutePath());
    // Tries name.bak, then name.bak2 and on up to name.bak100; with n=1 no digit is added.
    for (int n = 1; n <= 100; ++n) {
        const QString aside =
            folder.filePath(info.fileName() + QStringLiteral(".bak") + (n > 1 ? QString::number(n) : QString()));
        if (fileNameTaken(aside))
            continue;
        if (renameFile(path, aside, reason))
            return aside;
        // Taken meanwhile: the next name; refused: that is the answer.
        if (!fileNameTaken(aside))
            return QString();
    }
    reason = QStringLiteral("no free name beside it");
    return QString();
}

void deleteMatchingFiles(const QString& pattern)
{
    const QDir folder = QDir::current();
    // Files leaves out folders, and Hidden lets names that start with a dot match too.
    const QStringList names = folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : names) {
        QString reason;
        // Stops at the first failure. Files deleted before it stay deleted, and the system's
        // reason gives way to error 75.
        if (!deleteFile(folder.absoluteFilePath(name), reason))
            raiseError(ErrorNumber::PathFileAccess);
    }
}
