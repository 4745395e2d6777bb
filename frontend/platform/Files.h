// Files of the desktop program looked up, read, renamed and deleted by name.
// A name without a folder is in the current folder, which the Open dialogs
// set.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The operations that read, rename or delete a file, as the system does them.
// The functions below go through the one in use, so that a test can install
// one that refuses where it says: a refusal that file permissions cannot show
// to a user whom the system refuses nothing.
class FileOperations {
public:
    virtual ~FileOperations();
    // Each is false when the system refuses, with its reason in `reason`.
    virtual bool readAll(const QString& path, QByteArray& content, QString& reason);
    // Gives the file, or the link, `from` the name `to`. An existing file of
    // that name is never replaced: the rename is refused.
    virtual bool rename(const QString& from, const QString& to, QString& reason);
    virtual bool remove(const QString& path, QString& reason);
};

// The operations in use: the system's unless a test installed others.
FileOperations& fileOperations();
// Installs `operations` (not owned); nullptr returns to the system's.
void setFileOperations(FileOperations* operations);

// True when something goes by the name `path`: a file, a folder, or a link,
// even one that leads nowhere (a new file cannot be created there either).
bool fileNameTaken(const QString& path);

// True when `path` is a regular file, or a link to one: not a folder, a named
// pipe, a socket or a device. Only looked at, never opened.
bool isRegularFile(const QString& path);

// Why the existing `path` cannot be opened as a file: "it is a folder", or "it
// is not a regular file" (a named pipe, a socket, a device), links followed;
// the engine refuses such a card file or output name with the same words.
// Empty for a regular file and for a name that leads to nothing. Only looked
// at, never opened: opening a named pipe waits for its other end.
QString notRegularFileReason(const QString& path);

// What is seen of a file without opening it. Two stamps of one name taken
// before and after a run differ when the run made or wrote the file.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(const QString& path);

// Makes `folder` the current folder. False, the current folder staying as it
// was, when the folder does not exist or cannot be entered.
bool enterFolder(const QString& folder);

// True when both names lead to the same existing file.
bool sameFile(const QString& a, const QString& b);

// Reads the whole file `path`. False when it cannot, with the system's reason
// in `reason`.
bool readWholeFile(const QString& path, QByteArray& content, QString& reason);

// Deletes the file `path`. False when it cannot, with the system's reason in
// `reason`.
bool deleteFile(const QString& path, QString& reason);

// Gives the file `from` the free name `to`; see FileOperations::rename.
bool renameFile(const QString& from, const QString& to, QString& reason);

// Moves the file (or link) `path` out of the way under a free name in its own
// folder, "<name>.bak" or else "<name>.bak2", "<name>.bak3", ..., and returns
// that name with the folder. Empty, with the system's reason in `reason`,
// when it cannot.
QString setFileAside(const QString& path, QString& reason);

// Deletes every file of the current folder whose name matches `pattern`
// ("Killz__1.tv?": ? one character, * any run), letter case counting. A file
// that cannot be deleted raises "Path/File access error" (75).
void deleteMatchingFiles(const QString& pattern);
