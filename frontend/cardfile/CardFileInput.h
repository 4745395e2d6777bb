#pragma once
// The card file open for reading: its lines, one card each, read in turn.
// A line ends at CR LF, at LF alone or at CR alone; the line end is not part
// of the line. The file's text is 8-bit: every byte is one character.

#include <QString>
#include <QStringList>

class CardFileInput {
public:
    // Opens `path` and reads all of its lines. A file that cannot be read
    // raises the run-time error "File not found" (53) when it is not there,
    // otherwise "Path/File access error" (75); the error's description names
    // the file and the system's reason. Anything but a regular file (a
    // folder, a named pipe, a device) is refused before it is opened.
    void open(const QString& path);
    bool isOpen() const { return open_; }
    void close();

    // True when every line has been read (or no file is open).
    bool atEnd() const { return !open_ || next_ >= lines_.size(); }
    // The next line; past the end, the run-time error "Input past end of file" (62).
    QString readLine();
    // Hands the line read last back, so that the next readLine gives it again.
    void unreadLine();
    // Number of the line read last, counting from 1.
    int lineNumber() const { return static_cast<int>(next_); }

    // Splits 8-bit file content into lines by the rule above.
    static QStringList splitLines(const QByteArray& content);

private:
    bool open_ = false;
    QStringList lines_;
    qsizetype next_ = 0;
};

// The card file of the card-file readers ("file number 1").
CardFileInput& CardFile();
