#pragma once

#include "platform/Files.h"

#include <QFileInfo>
#include <QString>

// The system's file operations, but for one that it refuses, as it does a
// user without the permission: reading, renaming or deleting the file (or
// link) of one name, in any folder.
class RefusingFiles : public FileOperations {
public:
    enum class Operation { None, Read, Rename, Remove };
    Operation refused = Operation::None;
    QString name;

    bool readAll(const QString& path, QByteArray& content, QString& reason) override
    {
        return !refuses(Operation::Read, path, reason) && FileOperations::readAll(path, content, reason);
    }
    bool rename(const QString& from, const QString& to, QString& reason) override
    {
        return !refuses(Operation::Rename, from, reason) && FileOperations::rename(from, to, reason);
    }
    bool remove(const QString& path, QString& reason) override
    {
        return !refuses(Operation::Remove, path, reason) && FileOperations::remove(path, reason);
    }

private:
    bool refuses(Operation operation, const QString& path, QString& reason) const
    {
        if (operation != refused || QFileInfo(path).fileName() != name)
            return false;
        reason = QStringLiteral("Permission denied");
        return true;
    }
};
