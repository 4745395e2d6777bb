// Running the engine library on a card file from the desktop program's tests,
// with what it wrote gathered for comparison.
#pragma once

#include "run/MeroLibrary.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

struct EngineOutputs {
    int outcome = -1;
    QStringList report;    // the run date and time masked, line ends and trailing blanks dropped
    QByteArray interface;  // empty when none was written
    QByteArray peak;
};

// Runs the engine on `input` with `folder` as the current folder; the outputs
// are named after `stem` in the same folder.
inline EngineOutputs runEngine(const QString& folder, const QString& input, const QString& stem)
{
    auto contents = [](const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QDir dir(folder);
    const QString report = dir.filePath(stem + QStringLiteral(".tvo"));
    const QString interface = dir.filePath(stem + QStringLiteral(".tvd"));
    const QString peak = dir.filePath(stem + QStringLiteral("Peak.tvk"));
    for (const QString& name : {report, interface, peak})
        QFile::remove(name);
    EngineOutputs outputs;
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(folder);
    outputs.outcome = MeroLibrary::MEROF95(input, report, interface, peak);
    QDir::setCurrent(startFolder);
    for (QString line : QString::fromLatin1(contents(report)).split(QLatin1Char('\n'))) {
        const qsizetype date = line.indexOf(QStringLiteral("EXECUTED ON DATE"));
        if (date >= 0)
            line.truncate(date);
        while (!line.isEmpty() && (line.back() == QLatin1Char(' ') || line.back() == QLatin1Char('\r')))
            line.chop(1);
        outputs.report << line;
    }
    outputs.interface = contents(interface);
    outputs.peak = contents(peak);
    return outputs;
}
