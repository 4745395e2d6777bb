#include "run/PeakFileCatchments.h"

#include "cardfile/CardFileInput.h"
#include "platform/Files.h"

#include <optional>

namespace {

// An integer field of `width` columns from column `first` (1-based) as the
// engine reads it: blanks anywhere are ignored, a sign may lead, an all-blank
// field is 0, columns past the end of the line are blanks. Nothing when the
// engine could not read it.
std::optional<int> integerField(const QString& line, int first, int width)
{
    const QString field = line.mid(first - 1, width);
    bool signSeen = false;
    bool digitSeen = false;
    bool negative = false;
    long long value = 0;
    for (const QChar c : field) {
        if (c == QLatin1Char(' '))
            continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !signSeen && !digitSeen) {
            signSeen = true;
            negative = c == QLatin1Char('-');
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        digitSeen = true;
        value = value * 10 + (c.unicode() - '0');
    }
    return static_cast<int>(negative ? -value : value);
}

bool isEndCard(const QString& line) { return line.startsWith(QLatin1Char('E')); }

} // namespace

bool cardLinesAskForPeakFile(const QStringList& lines)
{
    qsizetype at = 0;
    QString line;
    auto next = [&] {
        if (at >= lines.size())
            return false;
        line = lines[at++];
        return true;
    };

    for (;;) {
        do {
            if (!next())
                return false;
        } while (isEndCard(line));
        const std::optional<int> iset = integerField(line, 2, 1);
        if (iset != 1 && iset != 2)
            return false;

        // The storm list: B1 cards end at a storm number of 0 or less, B2
        // cards at one below 1, which is the same for whole numbers.
        for (;;) {
            if (!next())
                return false;
            const std::optional<int> nstorm = integerField(line, 1, 2);
            if (!nstorm)
                return false;
            if (*nstorm < 1)
                break;
        }

        bool interfaceCatchments = false;
        for (;;) {
            if (!next())
                return false;
            if (isEndCard(line))
                break;
            std::optional<int> option = integerField(line, 2, 1);
            if (!option)
                return false;
            if (*option >= 7) {
                interfaceCatchments = true;
                *option -= 7;
            }
            if (*option == 3)
                return true;
            if (!next())
                return false;
            const std::optional<int> usesCardD1 = integerField(line, 61, 1);
            if (!usesCardD1)
                return false;
            if (*usesCardD1 != 0 && !next())
                return false;
        }
        if (interfaceCatchments)
            return false;
    }
}

bool cardFileAsksForPeakFile(const QString& path)
{
    if (!isRegularFile(path))
        return false;
    QByteArray content;
    QString reason;
    if (!readWholeFile(path, content, reason))
        return true;
    return cardLinesAskForPeakFile(CardFileInput::splitLines(content));
}
