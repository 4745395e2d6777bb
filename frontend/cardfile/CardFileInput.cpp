/*
 * Reads a card file whole into memory when it is opened and hands its lines out one by one by
 * index. unreadLine steps the index back so a line can be read a second time. CardFile gives the
 * one shared instance, created on first use, that all the card readers work through.
 */
#include "cardfile/CardFileInput.h"

#include "platform/Files.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFileInfo>

void CardFileInput::open(const QString& path)
{
    // Closing first means a failed open leaves no lines from an earlier file to read.
    close();
    const QFileInfo info(path);
    auto cannotRead = [&](const QString& reason) {
        raiseError(info.exists() ? ErrorNumber::PathFileAccess : ErrorNumber::FileNotFound,
                   QStringLiteral("The card file \"%1\" cannot be read: %2.")
                       .arg(QDir::toNativeSeparators(path), reason));
    };
    if (info.isDir())
        cannotRead(QStringLiteral("it is a folder"));
    // A named pipe would hold the reading until some writer came, a device
    // could go on for ever: only a regular file is a card file.
    if (info.exists() && !info.isFile())
        cannotRead(QStringLiteral("it is not a regular file"));
    QByteArray content;
    QString reason;
    if (!readWholeFile(path, content, reason))
        cannotRead(reason);
    lines_ = splitLines(content);
    next_ = 0;
    open_ = true;
}

void CardFileInput::close()
{
    open_ = false;
    lines_.clear();
    next_ = 0;
}

QString CardFileInput::readLine()
{
    if (atEnd())
        raiseError(62, QStringLiteral("Input past end of file"));
    return lines_[next_++];
}

void CardFileInput::unreadLine()
{
    // At the first line, or with no file open, there is nothing to hand back, so nothing changes.
    if (open_ && next_ > 0)
        --next_;
}

QStringList CardFileInput::splitLines(const QByteArray& content)
{
    QStringList lines;
    const QString text = QString::fromLatin1(content);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // For example, "A\r\nB\rC\n\nD" gives "A", "B", "C", "" and "D", since CR LF counts as one
        // line end.
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A line end at the very end of the file adds no empty last line: "A\n" gives just "A".
    if (start < n)
        lines.append(text.mid(start));  // a last line without a line end
    return lines;
}

CardFileInput& CardFile()
{
    static CardFileInput file;
    return file;
}
