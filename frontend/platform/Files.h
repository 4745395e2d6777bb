// Files of the desktop program looked up and deleted by name. A name without
// a folder is in the current folder, which the Open dialogs set.
#pragma once

#include <QString>

// True when something goes by the name `path`: a file, a folder, or a link,
// even one that leads nowhere (a new file cannot be created there either).
bool fileNameTaken(const QString& path);

// True when `path` is a regular file, or a link to one: not a folder, a named
// pipe, a socket or a device. Only looked at, never opened.
bool isRegularFile(const QString& path);

// True when both names lead to the same existing file.
bool sameFile(const QString& a, const QString& b);

// Deletes the file `path`. False when it cannot, with the system's reason in
// `reason`.
bool deleteFile(const QString& path, QString& reason);

// Deletes every file of the current folder whose name matches `pattern`
// ("Killz__1.tv?": ? one character, * any run), letter case counting. A file
// that cannot be deleted raises "Path/File access error" (75).
void deleteMatchingFiles(const QString& pattern);
