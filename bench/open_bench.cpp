// Benchmark of opening and saving card files in the desktop program: writes
// generated stress card files, opens each through File > Open (the Open
// dialog answered by a scripted Ui, on the offscreen platform), checks that
// the grids hold every storm and catchment, saves the project through the
// card writer, and closes the editor again. Prints the best wall time of N
// opens and saves per file.
//   mero_open_bench [--reps N] [--catchments N[,N...]] [--recorded]
#include "card_generator.h"

#include "app/Globals.h"
#include "app/MainWindow.h"
#include "app/StartPage.h"
#include "cardfile/CardFile.h"
#include "editor/CardEditor.h"
#include "editor/EditorGrids.h"
#include "platform/CardGrid.h"
#include "platform/ScriptedUi.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

struct Figures {
    double open = 1e30;   // File > Open up to the editor shown, events handled
    double save = 1e30;   // the card writer on the grids just read
    bool ok = true;
};

void processAllEvents()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Closes the card editor as File > Close does once the project is saved, so
// that the next Open reads into a freshly loaded editor, as from the start page.
void closeEditor()
{
    if (CardEditor* editor = CardEditor::loaded()) {
        DataChanged = false;
        EditorUnloadAllowed = true;
        editor->close();
    }
    processAllEvents();
    CardAvailable = CardAvailability{};
}

// The grids hold what the file holds: every catchment in grids C and D, every
// storm in grid B2 (design) or B1 (recorded, five cards a storm).
bool gridsHold(const mero_bench::CardFileShape& shape)
{
    CardEditor* editor = CardEditor::loaded();
    if (!editor || !editor->isVisible())
        return false;
    const int catchmentRows = shape.catchments + 1;
    const int stormRows = shape.design ? shape.storms + 1 : 5 * shape.storms + 1;
    CardGrid* storms = shape.design ? editor->fpCardB2() : editor->fpCardB1();
    return editor->fpCardC()->DataRowCnt() == catchmentRows && editor->fpCardD()->DataRowCnt() == catchmentRows
        && storms->DataRowCnt() == stormRows;
}

Figures measure(ScriptedUi& ui, const QDir& folder, const mero_bench::CardFileShape& shape, int reps)
{
    const QString input = folder.filePath(QStringLiteral("open.tvk"));
    const QString output = folder.filePath(QStringLiteral("saved.tvk"));
    {
        std::ofstream out(input.toStdString(), std::ios::binary);
        out << mero_bench::makeCardFile(shape);
    }
    Figures f;
    for (int i = 0; i < reps; ++i) {
        ui.clearRecord();
        ui.queueFile(input);
        QElapsedTimer timer;
        timer.start();
        MainForm->mnuOpenMero_Click();
        processAllEvents();
        f.open = std::min(f.open, timer.nsecsElapsed() / 1e9);
        if (!ui.messages.isEmpty() || !gridsHold(shape)) {
            for (const RecordedMessage& m : ui.messages)
                std::fprintf(stderr, "message: %s: %s\n", qPrintable(m.title), qPrintable(m.text));
            std::fprintf(stderr, "the grids do not hold the file's %d catchments and %d storms\n",
                         shape.catchments, shape.storms);
            f.ok = false;
            return f;
        }
        QFile::remove(output);
        timer.restart();
        const int written = SaveFile(output);
        f.save = std::min(f.save, timer.nsecsElapsed() / 1e9);
        if (written != 0) {
            std::fprintf(stderr, "SaveFile returned %d\n", written);
            f.ok = false;
            return f;
        }
        closeEditor();
    }
    return f;
}

std::vector<int> parseList(const char* text)
{
    std::vector<int> values;
    for (const char* p = text; *p;) {
        values.push_back(std::atoi(p));
        p = std::strchr(p, ',');
        if (!p)
            break;
        ++p;
    }
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    int reps = 5;
    std::vector<int> catchments = {100, 1000, 3000};
    bool recorded = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--reps") && hasValue)
            reps = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--catchments") && hasValue)
            catchments = parseList(argv[++i]);
        else if (!std::strcmp(argv[i], "--recorded"))
            recorded = true;
        else {
            std::fprintf(stderr, "usage: %s [--reps N] [--catchments N[,N...]] [--recorded]\n", argv[0]);
            return 64;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir folder;
    setSettingsFile(QDir(folder.path()).filePath(QStringLiteral("Mero 2000.ini")));
    ScriptedUi ui;
    setUi(&ui);

    // The main window as the splash timer leaves it: loaded, shown, with the
    // start page maximised.
    MainForm = new MainWindow();
    MainForm->MDIForm_Load();
    MainForm->show();
    StartPage::form()->showMaximized();
    processAllEvents();

    std::printf("%-10s %-22s %10s %12s %12s\n", "catchments", "storms", "card file", "open s", "save s");
    int failed = 0;
    for (int n : catchments) {
        mero_bench::CardFileShape shape;
        shape.catchments = n;
        shape.design = !recorded;
        shape.storms = recorded ? 99 : 100; // grid B1 holds 99 storms, grid B2 100
        const Figures f = measure(ui, QDir(folder.path()), shape, reps);
        const qint64 bytes = QFileInfo(QDir(folder.path()).filePath(QStringLiteral("open.tvk"))).size();
        if (!f.ok) {
            ++failed;
            continue;
        }
        std::printf("%-10d %-22s %7lld KB %12.3f %12.3f\n", n,
                    recorded ? "99 recorded (B1)" : "100 design (B2)", bytes / 1024, f.open, f.save);
        std::fflush(stdout);
    }

    closeEditor();
    MainForm->close();
    delete MainForm;
    MainForm = nullptr;
    setUi(nullptr);
    return failed ? 1 : 0;
}
