#include "platform/Files.h"

#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool fileNameTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool isRegularFile(const QString& path) { return QFileInfo(path).isFile(); }

QString notRegularFileReason(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return QString();
    return info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
}

FileStamp fileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileStamp{};
    return FileStamp{true, info.size(), info.lastModified()};
}

bool enterFolder(const QString& folder) { return !folder.isEmpty() && QDir::setCurrent(folder); }

bool sameFile(const QString& a, const QString& b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

bool deleteFile(const QString& path, QString& reason)
{
    QFile file(path);
    if (file.remove())
        return true;
    reason = file.errorString();
    return false;
}

void deleteMatchingFiles(const QString& pattern)
{
    const QDir folder = QDir::current();
    const QStringList names = folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : names) {
        if (!QFile::remove(folder.absoluteFilePath(name)))
            raiseError(ErrorNumber::PathFileAccess);
    }
}
