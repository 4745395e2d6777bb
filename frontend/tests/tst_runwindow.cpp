// The run window: names built for the engine, the preliminary call and the
// clean-up of its files, real runs of card files, the outcome messages, output
// names holding a folder, the question about an existing peak file and the
// earlier peak file kept until a run has written a new one, the binding of the
// engine library, the dialog and the folder a run takes place in, the clearing
// routines, the keys that press its buttons, and the Help items that hide the
// window.
#include "app/AboutBox.h"
#include "app/SupportBox.h"
#include "platform/CommonDialog.h"
#include "platform/Files.h"
#include "run/MeroLibrary.h"
#include "run/PeakFileCatchments.h"
#include "run/RunWindow.h"
#include "support/ButtonKeys.h"
#include "support/PipeWatchdog.h"
#include "support/RefusingFiles.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>
#include <memory>

#include <sys/stat.h>

namespace {
// Card files to run: the examples shipped with the program.
QStringList exampleCardFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(MERO_EXAMPLES_DIR), {QStringLiteral("*.tvk")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!f.endsWith(QStringLiteral("Peak.tvk")))
            files << f;
    }
    files.sort();
    return files;
}

QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Every file of a folder with its content: what a run left alone stays equal.
QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir.filePath(name));
        contents[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }
    return contents;
}

// Name, size and time of last change of every entry of a folder (folders and
// named pipes too): what a run that did not take place leaves as it was.
QStringList folderStamps(const QString& folder)
{
    QStringList stamps;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : entries)
        stamps << QStringLiteral("%1 %2 %3")
                      .arg(info.fileName())
                      .arg(info.size())
                      .arg(info.lastModified().toMSecsSinceEpoch());
    return stamps;
}

// Dates the files of a folder back to an earlier day, as an earlier run left
// them, so that a file written again shows by its time even at its old size.
void dateBack(const QString& folder)
{
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        QFile f(info.filePath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2020, 6, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
}

// Cards of a design-storm project: card A, one B2 card and the separator.
const QString ProjectHead = QStringLiteral(" 2      PEAK FILE QUESTION\n 1 10-YEAR   10  1.7\n\n");
// Card D without and with a card D1 following (column 61).
const QString CardD = QStringLiteral("  1.2  1.8  0.8  45.0.015      0.35  0.1  4.5.0018  0.6\n");
const QString CardDWithD1 = QStringLiteral("  1.2  1.8  0.8  45.0.015      0.35  0.1  4.5.0018  0.6     1\n");
} // namespace

class TestRunWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<QTemporaryDir> work;
    RefusingFiles files;

    RunWindow* openRunWindow()
    {
        RunWindow* run = RunWindow::form();
        run->show();
        QApplication::processEvents();
        return run;
    }
    template <class T>
    T* control(const char* name)
    {
        T* c = RunWindow::loaded()->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }
    QLabel* label(const char* name) { return control<QLabel>(name); }

    void choose(const QString& path)
    {
        env->ui.queueFile(path);
        RunWindow::loaded()->cmdBrowse_Click();
    }
    QString inWork(const QString& name) const { return work->filePath(name); }
    void copyIntoWork(const QString& from, const QString& name)
    {
        QFile::remove(inWork(name));
        QVERIFY(QFile::copy(from, inWork(name)));
    }
    // The example with peak-file catchments, as proj.tvk in the work folder,
    // run to its end in the run window; Yes to running another file.
    void runPeakExampleToTheEnd()
    {
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/design_storm_peaks.tvk"), QStringLiteral("proj.tvk"));
        openRunWindow();
        choose(inWork(QStringLiteral("proj.tvk")));
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        QCOMPARE(env->ui.texts(), QStringList({"Program Completed", "Run another input file?"}));
    }
    void verifyNoFileState()
    {
        QVERIFY(button("cmdBrowse")->isEnabled());
        QVERIFY(!button("cmdRun")->isEnabled());
        QVERIFY(label("lblInput")->isHidden());
        QVERIFY(label("lblOutput")->isHidden());
        QVERIFY(label("lblInputCaption")->isHidden());
        QVERIFY(label("lblInput")->text().isEmpty());
        QVERIFY(label("lblOutput")->text().isEmpty());
        for (const char* name : {"txtOut", "txtSwm", "txtPeak"})
            QVERIFY2(box(name)->text().isEmpty(), name);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        work = std::make_unique<QTemporaryDir>();
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        files = RefusingFiles();
        setFileOperations(&files);
        openMainWindow();
    }

    void cleanup()
    {
        setFileOperations(nullptr);
        closeProgramWindows();
        env.reset();
        work.reset();
    }

    // Runs first: nothing has bound the library in this process yet. The
    // run replaces an earlier peak file, which the failed call leaves as it was.
    void missingLibraryThenPutInPlace()
    {
        QTemporaryDir emptyProgramFolder;
        MeroLibrary::unbind();
        MeroLibrary::setProgramFolder(emptyProgramFolder.path());
        openRunWindow();
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/design_storm_peaks.tvk"), QStringLiteral("proj.tvk"));
        writeFile(inWork(QStringLiteral("projPeak.tvk")), "kept from an earlier run");
        dateBack(work->path());
        const QStringList before = folderStamps(work->path());
        choose(inWork(QStringLiteral("proj.tvk")));
        QCOMPARE(QDir::currentPath(), QDir(work->path()).absolutePath());

        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        const QString peak = QDir::toNativeSeparators(inWork(QStringLiteral("projPeak.tvk")));
        QCOMPARE(env->ui.titles(), QStringList({"MERO2000", "KillBuffer Error!", "cmdRun_Click Error!", "MERO2000"}));
        for (const RecordedMessage& m : env->ui.messages.mid(1, 2)) {
            QCOMPARE(m.icon, MsgIcon::Exclamation);
            QVERIFY2(m.text.contains(QStringLiteral("libMERO.so")), qPrintable(m.text));
        }
        QCOMPARE(env->ui.messages[3].text,
                 QStringLiteral("The peak file %1 was kept as it was before this run.").arg(peak));
        QCOMPARE(folderStamps(work->path()), before);
        QCOMPARE(env->ui.mousePointer(), MousePointer::Default);
        QVERIFY(button("cmdRun")->isEnabled());
        QVERIFY(!button("cmdBrowse")->isEnabled());

        // The library put in the current folder is found at the next Run.
        QVERIFY(QFile::copy(QStringLiteral(MERO_LIBRARY_DIR "/libMERO.so"), inWork(QStringLiteral("libMERO.so"))));
        env->ui.clearRecord();
        env->ui.queueAnswer(MsgAnswer::Yes);
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        QCOMPARE(env->ui.texts().mid(1), QStringList({"Program Completed", "Run another input file?"}));
        QVERIFY(readAll(inWork(QStringLiteral("projPeak.tvk"))).startsWith(QStringLiteral("TT")));
        MeroLibrary::unbind();
    }

    void namesBuiltForTheEngine_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("peak");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << "proj.tvk" << "" << "" << "" << QStringList{"proj.tvo", "proj.tvd", "projPeak.tvk"};
        QTest::newRow("typed with blanks") << "proj.tvk" << "rep" << "  out  " << ""
                                           << QStringList{"rep.tvo", "out.tvd", "projPeak.tvk"};
        QTest::newRow("peak typed") << "proj.tvk" << "" << "" << "site"
                                    << QStringList{"proj.tvo", "proj.tvd", "sitePeak.tvk"};
        QTest::newRow("no extension") << "proj" << "" << "" << "" << QStringList{"proj.tvo", "proj.tvd", "projPeak.tvk"};
        QTest::newRow("longer extension") << "plan.data" << "" << "" << ""
                                          << QStringList{"plan.data.tvo", "plan.data.tvd", "plan.dataPeak.tvk"};
        QTest::newRow("two points") << "a.b.tvk" << "" << "" << "" << QStringList{"a.b.tvo", "a.b.tvd", "a.bPeak.tvk"};
        QTest::newRow("only an extension") << ".tvk" << "" << "" << "" << QStringList{".tvo", ".tvd", "Peak.tvk"};
        QTest::newRow("blank box takes the base") << "proj.tvk" << "   " << "" << ""
                                                  << QStringList{"proj.tvo", "proj.tvd", "projPeak.tvk"};
        QTest::newRow("blanks around the title") << " proj.tvk " << "" << "" << ""
                                                 << QStringList{"proj.tvo", "proj.tvd", "projPeak.tvk"};
    }

    void namesBuiltForTheEngine()
    {
        QFETCH(QString, title);
        QFETCH(QString, report);
        QFETCH(QString, interface);
        QFETCH(QString, peak);
        QFETCH(QStringList, expected);
        const RunNames names = buildRunNames(title, report, interface, peak);
        QCOMPARE(names.input, title.trimmed());
        QCOMPARE((QStringList{names.report, names.interface, names.peak}), expected);
    }

    void shortTitleWithAPointCannotBeCut()
    {
        openRunWindow();
        writeFile(inWork(QStringLiteral(".tv")), "");
        choose(inWork(QStringLiteral(".tv")));
        QCOMPARE(RunWindow::loaded()->InputName, QStringLiteral(".tv"));
        button("cmdRun")->click();
        QCOMPARE(env->ui.titles(), QStringList{"cmdRun_Click Error!"});
        QCOMPARE(env->ui.messages[0].text, QStringLiteral("Invalid procedure call or argument"));
        QCOMPARE(env->ui.mousePointer(), MousePointer::Default);
        QVERIFY(button("cmdRun")->isEnabled());
        // The chosen name stays in place: Run again fails the same way and runs nothing.
        QCOMPARE(RunWindow::loaded()->InputName, QStringLiteral(".tv"));
        button("cmdRun")->click();
        QCOMPARE(env->ui.titles(), QStringList({"cmdRun_Click Error!", "cmdRun_Click Error!"}));
    }

    void realRunWritesTheReportAndNamedFiles()
    {
        const QStringList cards = exampleCardFiles();
        QVERIFY(!cards.isEmpty());
        copyIntoWork(cards.first(), QStringLiteral("proj.tvk"));

        openRunWindow();
        choose(inWork(QStringLiteral("proj.tvk")));
        QCOMPARE(label("lblInput")->text(), QStringLiteral("proj.tvk"));
        QVERIFY(!label("lblInput")->isHidden());
        QCOMPARE(label("lblOutput")->text(),
                 QStringLiteral("All output files will be sent to: ") + QDir(work->path()).absolutePath());
        QVERIFY(!button("cmdBrowse")->isEnabled());
        QVERIFY(button("cmdRun")->isEnabled());
        QCOMPARE(RunWindow::loaded()->focusWidget(), box("txtOut"));
        box("txtOut")->setText(QStringLiteral(" myreport "));
        savePicture(RunWindow::loaded(), QStringLiteral("run-window"));

        env->ui.queueAnswer(MsgAnswer::No);
        button("cmdRun")->click();
        QCOMPARE(env->ui.texts(), QStringList({"Program Completed", "Run another input file?"}));
        QCOMPARE(env->ui.messages[0].title, QStringLiteral("MERO2000"));
        QCOMPARE(env->ui.messages[0].icon, MsgIcon::None);
        QCOMPARE(env->ui.messages[1].title, QStringLiteral("MERO2000"));
        QCOMPARE(env->ui.messages[1].buttons, MsgButtons::YesNo);
        QCOMPARE(env->ui.pointerChanges.first(), MousePointer::Hourglass);
        QCOMPARE(env->ui.mousePointer(), MousePointer::Default);
        QVERIFY(readAll(inWork(QStringLiteral("myreport.tvo"))).contains(QStringLiteral("PEAK Q")));
        QVERIFY(!QFile::exists(inWork(QStringLiteral("proj.tvo"))));
        // No answered: the run window is unloaded; the program goes on.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!RunWindow::loaded());
        QVERIFY(MainForm);
    }

    void realRunsWriteInterfaceAndPeakFiles_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("written");
        // The examples: a creek under recorded storms with interface
        // catchments, and a business park whose catchments go to the peak file.
        QTest::newRow("interface") << QStringLiteral(MERO_EXAMPLES_DIR "/recorded_storms.tvk") << "proj.tvd";
        QTest::newRow("peak") << QStringLiteral(MERO_EXAMPLES_DIR "/design_storm_peaks.tvk") << "projPeak.tvk";
    }

    void realRunsWriteInterfaceAndPeakFiles()
    {
        QFETCH(QString, card);
        QFETCH(QString, written);
        if (!QFile::exists(card))
            QSKIP("the example card file is not there");
        copyIntoWork(card, QStringLiteral("proj.tvk"));
        // A user's own file beside the card file, named as no output of the run.
        writeFile(inWork(QStringLiteral("SCRATCH")), "a user's own notes");
        openRunWindow();
        choose(inWork(QStringLiteral("proj.tvk")));
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        QCOMPARE(env->ui.texts(), QStringList({"Program Completed", "Run another input file?"}));
        QVERIFY(QFileInfo(inWork(QStringLiteral("proj.tvo"))).size() > 0);
        QVERIFY2(QFileInfo(inWork(written)).size() > 0, qPrintable(written));
        QCOMPARE(readAll(inWork(QStringLiteral("SCRATCH"))), QStringLiteral("a user's own notes"));

        // Yes: back to the no-file state, focus in the report name box.
        verifyNoFileState();
        QCOMPARE(RunWindow::loaded()->focusWidget(), box("txtOut"));
        QVERIFY(RunWindow::loaded()->InputName.isEmpty());
        QVERIFY(RunWindow::loaded()->ReportName.isEmpty());
    }

    void cardFileWithoutExtensionIsRunAsChosen()
    {
        // An existing file without extension keeps its name: no ".tvk" is added.
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/design_storms.tvk"), QStringLiteral("proj"));
        openRunWindow();
        choose(inWork(QStringLiteral("proj")));
        QCOMPARE(RunWindow::loaded()->InputName, QStringLiteral("proj"));
        QCOMPARE(label("lblInput")->text(), QStringLiteral("proj"));
        env->ui.queueAnswer(MsgAnswer::No);
        button("cmdRun")->click();
        QCOMPARE(env->ui.texts(), QStringList({"Program Completed", "Run another input file?"}));
        QVERIFY(QFileInfo(inWork(QStringLiteral("proj.tvo"))).size() > 0);
    }

    void preliminaryCallFilesAreCleanedUp()
    {
        // A card file named like the preliminary call's input is run by it; then
        // every Killz__1.tv? file goes, and only those.
        const QStringList cards = exampleCardFiles();
        QVERIFY(!cards.isEmpty());
        copyIntoWork(cards.first(), QStringLiteral("Killz__1.tvk"));
        writeFile(inWork(QStringLiteral("Killz__1.tvx")), "left over");
        writeFile(inWork(QStringLiteral("Killz__1.tvkk")), "not one of them");
        writeFile(inWork(QStringLiteral("Killz__12.tvk")), "not one of them");
        writeFile(inWork(QStringLiteral("missing-not.txt")), "");

        openRunWindow();
        choose(inWork(QStringLiteral("nothere")));  // typed without extension: .tvk is added
        QCOMPARE(RunWindow::loaded()->InputName, QStringLiteral("nothere.tvk"));
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();

        const QStringList left = QDir(work->path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(left, QStringList({"Killz__1.tvkk", "Killz__12.tvk", "missing-not.txt"}));
        // The input file did not exist: said so truthfully, then the question.
        QCOMPARE(env->ui.messages.size(), 2);
        QCOMPARE(env->ui.messages[0].title, QStringLiteral("MERO2000"));
        QVERIFY2(env->ui.messages[0].text.contains(QStringLiteral("nothere.tvk")) &&
                     env->ui.messages[0].text.contains(QStringLiteral("not found")),
                 qPrintable(env->ui.messages[0].text));
        QCOMPARE(env->ui.messages[1].text, QStringLiteral("Run another input file?"));
    }

    // A preliminary call's file that cannot be deleted ends the run as any
    // error of the run does: its box, no completion message, the pointer
    // back to the default, the window ready to run again.
    void preliminaryCallFileThatCannotBeDeletedEndsTheRun()
    {
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/design_storms.tvk"), QStringLiteral("proj.tvk"));
        writeFile(inWork(QStringLiteral("Killz__1.tvo")), "left over");
        files.refused = RefusingFiles::Operation::Remove;
        files.name = QStringLiteral("Killz__1.tvo");
        openRunWindow();
        choose(inWork(QStringLiteral("proj.tvk")));
        button("cmdRun")->click();
        QCOMPARE(env->ui.titles(), QStringList{"cmdRun_Click Error!"});
        QCOMPARE(env->ui.messages[0].text, QStringLiteral("Path/File access error"));
        QCOMPARE(env->ui.mousePointer(), MousePointer::Default);
        QVERIFY(button("cmdRun")->isEnabled());
        QVERIFY(!button("cmdBrowse")->isEnabled());
        QCOMPARE(RunWindow::loaded()->InputName, QStringLiteral("proj.tvk"));
    }

    void inputErrorIsReportedAndTheProgramGoesOn()
    {
        // Card A whose rainfall option is neither 1 nor 2.
        writeFile(inWork(QStringLiteral("bad.tvk")), "A  A CARD FILE WITH AN INPUT ERROR\r\nxx  abc def\r\n");
        openRunWindow();
        choose(inWork(QStringLiteral("bad.tvk")));
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        QCOMPARE(env->ui.messages.size(), 2);
        const RecordedMessage& outcome = env->ui.messages[0];
        QCOMPARE(outcome.title, QStringLiteral("MERO2000"));
        QVERIFY(outcome.text != QStringLiteral("Program Completed"));
        const QString report = QDir(work->path()).absoluteFilePath(QStringLiteral("bad.tvo"));
        QVERIFY2(outcome.text.contains(report), qPrintable(outcome.text));
        QVERIFY(QFile::exists(report));
        // The engine's own stop line is in the message, and where it stopped.
        QVERIFY2(outcome.text.contains(QStringLiteral("ISET HAS TO BE 1 OR 2, BUT ITS VALUE IS 0 NOW (card file line 1)")),
                 qPrintable(outcome.text));
        QCOMPARE(env->ui.messages[1].text, QStringLiteral("Run another input file?"));
        QVERIFY(MainForm);
        QVERIFY(RunWindow::loaded());
    }

    void inputErrorInACatchmentNamesIt()
    {
        // The second catchment's unit duration does not suit design storms.
        writeFile(inWork(QStringLiteral("tu.tvk")), (ProjectHead + " 0      5.OK\n" + CardD +
                                                     " 0     7.5TU7P5\n" + CardD + "E\n").toLatin1());
        openRunWindow();
        choose(inWork(QStringLiteral("tu.tvk")));
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        QCOMPARE(env->ui.messages.size(), 2);
        const QString text = env->ui.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("The run stopped: *** THE EXECUTION IS STOPPED BECAUSE ISET=2, BUT "
                                                "THE TIME INTERVAL IS NOT EITHER 5 OR 10 MINUTES (card file line 6, "
                                                "catchment TU7P5)\nSee the report ")),
                 qPrintable(text));
    }

    // A chosen card file that cannot be read (a folder; a named pipe, which
    // nobody writes) stops the run at once with the engine's file error, which
    // names the file and the reason, and nothing is written. What is not a
    // regular file is no card file the engine runs: no question about the
    // peak file of an earlier run.
    void cardFileThatCannotBeReadIsAFileError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder";
        QTest::newRow("a named pipe") << "pipe"
                                      << "it is not a regular file";
    }
    void cardFileThatCannotBeReadIsAFileError()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = inWork(QStringLiteral("proj.tvk"));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        writeFile(inWork(QStringLiteral("projPeak.tvk")), "kept from an earlier run");
        const QMap<QString, QByteArray> before = folderContents(work->path());
        const QStringList entries =
            QDir(work->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        openRunWindow();
        choose(path);
        env->ui.queueAnswer(MsgAnswer::Yes);
        QElapsedTimer clock;
        clock.start();
        {
            const PipeWatchdog watchdog(path);
            button("cmdRun")->click();
        }
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("the run took %1 ms").arg(clock.elapsed())));
        QCOMPARE(env->ui.messages.size(), 2);
        const RecordedMessage& outcome = env->ui.messages[0];
        QCOMPARE(outcome.title, QStringLiteral("MERO2000"));
        QCOMPARE(outcome.icon, MsgIcon::Exclamation);
        QCOMPARE(outcome.text,
                 QStringLiteral("The run stopped: cannot open the card file \"proj.tvk\": %1").arg(reason));
        QCOMPARE(env->ui.messages[1].text, QStringLiteral("Run another input file?"));
        QCOMPARE(folderContents(work->path()), before);
        QCOMPARE(QDir(work->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
    }

    void peakFileCatchmentsFoundInCardOrder_data()
    {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<bool>("asks");
        const QString end = QStringLiteral("E\n");
        QTest::newRow("peak-file catchment") << ProjectHead + " 3      5.P1\n" + CardD + end << true;
        QTest::newRow("only other options") << ProjectHead + " 0      5.C1\n" + CardD + " 2      5.C2\n" + CardD + end
                                            << false;
        // Its card D is never reached: the peak file is opened at card C.
        QTest::newRow("file ends after its card C") << ProjectHead + " 3      5.P1\n" << true;
        // A 3 in column 2 of a storm card or a card D1 is not a print option.
        QTest::newRow("storm number 3") << QStringLiteral(" 2      T\n 3 10-YEAR   10  1.7\n\n") + " 0      5.C1\n" +
                                               CardD + end
                                        << false;
        QTest::newRow("B1 storm number 3")
            << QStringLiteral(" 1      T\n 3STORM        50  50\n 3STORM        50\n\n 0      5.C1\n") + CardD + end
            << false;
        QTest::newRow("card D1 beginning like option 3")
            << ProjectHead + " 0      5.C1\n" + CardDWithD1 + ".3  0.6\n" + end << false;
        QTest::newRow("peak-file catchment after a card D1")
            << ProjectHead + " 0      5.C1\n" + CardDWithD1 + ".3  0.6\n" + " 3      5.P2\n" + CardD + end << true;
        QTest::newRow("second project") << ProjectHead + " 0      5.C1\n" + CardD + end + ProjectHead + " 3      5.P2\n" +
                                               CardD + end
                                        << true;
        // The interface hydrograph file of the first project ends the run.
        QTest::newRow("second project after interface catchments")
            << ProjectHead + " 7      5.I1\n" + CardD + end + ProjectHead + " 3      5.P2\n" + CardD + end << false;
        QTest::newRow("interface catchment and peak file (option 10 cannot be typed)")
            << ProjectHead + " 9      5.I1\n" + CardD + end << false;
        QTest::newRow("end cards before card A are skipped") << end + end + ProjectHead + " 3      5.P1\n" + CardD + end
                                                            << true;
        QTest::newRow("a small e is no end card") << ProjectHead + "e3      5.P1\n" + CardD + end << true;
        QTest::newRow("an end card with more columns") << ProjectHead + "E3      5.P1\n" + CardD + end << false;
        // Where the engine stops first, it never reaches the catchment.
        QTest::newRow("rainfall option 3") << QStringLiteral(" 3      T\n") + " 3      5.P1\n" + CardD + end << false;
        QTest::newRow("unreadable storm number") << QStringLiteral(" 2      T\n x 10-YEAR   10  1.7\n\n") +
                                                        " 3      5.P1\n" + CardD + end
                                                 << false;
        QTest::newRow("storm list without separator") << QStringLiteral(" 2      T\n 1 10-YEAR   10  1.7\n") << false;
        // Blanks inside a storm number are read through, as the engine does.
        QTest::newRow("storm number with a sign and blanks")
            << QStringLiteral(" 2      T\n+1 10-YEAR   10  1.7\n -\n 3      5.P1\n") + CardD + end << true;
        QTest::newRow("empty file") << QString() << false;
    }

    void peakFileCatchmentsFoundInCardOrder()
    {
        QFETCH(QString, cards);
        QFETCH(bool, asks);
        QCOMPARE(cardLinesAskForPeakFile(cards.split(QLatin1Char('\n'))), asks);
        // The engine agrees: it creates the peak file exactly then.
        QDir::setCurrent(work->path());
        writeFile(inWork(QStringLiteral("cards.tvk")), cards.toLatin1());
        MeroLibrary::MEROF95(QStringLiteral("cards.tvk"), QStringLiteral("cards.tvo"), QStringLiteral("cards.tvd"),
                             QStringLiteral("cardsPeak.tvk"));
        QCOMPARE(QFile::exists(inWork(QStringLiteral("cardsPeak.tvk"))), asks);
    }

    void rerunAsksBeforeReplacingThePeakFile()
    {
        // Edit, save, run again: the first run writes the peak file without a
        // question, the second asks, and Yes replaces it with a complete run.
        runPeakExampleToTheEnd();
        const QByteArray firstPeak = folderContents(work->path()).value(QStringLiteral("projPeak.tvk"));
        QVERIFY(firstPeak.startsWith("TT"));

        writeFile(inWork(QStringLiteral("projPeak.tvk")), "kept from an earlier run");
        env->ui.clearRecord();
        choose(inWork(QStringLiteral("proj.tvk")));
        QList<MousePointer> pointerAtQuestion;
        env->ui.onMessage = [&](const RecordedMessage&) { pointerAtQuestion << env->ui.mousePointer(); };
        env->ui.queueAnswer(MsgAnswer::Yes);
        env->ui.queueAnswer(MsgAnswer::No);
        button("cmdRun")->click();
        env->ui.onMessage = nullptr;

        const QString peak = QDir::toNativeSeparators(QDir(work->path()).absoluteFilePath(QStringLiteral("projPeak.tvk")));
        QCOMPARE(env->ui.texts(), QStringList({QStringLiteral("The peak file %1 already exists. Replace it?").arg(peak),
                                               "Program Completed", "Run another input file?"}));
        const RecordedMessage& question = env->ui.messages[0];
        QCOMPARE(question.title, QStringLiteral("MERO2000"));
        QCOMPARE(question.buttons, MsgButtons::YesNo);
        QCOMPARE(question.defaultButton, MsgAnswer::No);
        QCOMPARE(pointerAtQuestion.first(), MousePointer::Default);
        // The peak file is the new run's, the same as the first run wrote.
        QCOMPARE(folderContents(work->path()).value(QStringLiteral("projPeak.tvk")), firstPeak);
    }

    // No, and Enter, which presses No: the earlier run's files stay.
    void noToThePeakFileQuestionRunsNothing_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("No") << false;
        QTest::newRow("Enter") << true;
    }
    void noToThePeakFileQuestionRunsNothing()
    {
        QFETCH(bool, enter);
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/design_storm_peaks.tvk"), QStringLiteral("proj.tvk"));
        writeFile(inWork(QStringLiteral("projPeak.tvk")), "kept from an earlier run");
        writeFile(inWork(QStringLiteral("proj.tvo")), "the report of the earlier, complete run");
        // A file that any run (even its preliminary call) would delete.
        writeFile(inWork(QStringLiteral("Killz__1.tvo")), "left over");
        const QMap<QString, QByteArray> before = folderContents(work->path());

        openRunWindow();
        choose(inWork(QStringLiteral("proj.tvk")));
        if (enter)
            env->ui.queueEnter();
        else
            env->ui.queueAnswer(MsgAnswer::No);
        button("cmdRun")->click();
        QCOMPARE(env->ui.messages.size(), 1);
        QVERIFY2(env->ui.messages[0].text.endsWith(QStringLiteral("projPeak.tvk already exists. Replace it?")),
                 qPrintable(env->ui.messages[0].text));
        QCOMPARE(folderContents(work->path()), before);
        QVERIFY(env->ui.pointerChanges.isEmpty());
        // Still ready to run, for instance under another peak name.
        QVERIFY(button("cmdRun")->isEnabled());
        QCOMPARE(RunWindow::loaded()->InputName, QStringLiteral("proj.tvk"));
    }

    void peakFileQuestionOnlyWhenTheRunWritesThePeakFile_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("peakBox");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("asks");
        // A peak file of the name the run uses, for a card file without
        // peak-file catchments: the run does not touch it, nobody is asked.
        QTest::newRow("no peak-file catchment") << "design_storms.tvk" << "" << "projPeak.tvk" << false;
        // Another name than the run's.
        QTest::newRow("peak file of another name") << "design_storm_peaks.tvk" << "site" << "projPeak.tvk" << false;
        QTest::newRow("typed peak name") << "design_storm_peaks.tvk" << "site" << "sitePeak.tvk" << true;
    }

    void peakFileQuestionOnlyWhenTheRunWritesThePeakFile()
    {
        QFETCH(QString, card);
        QFETCH(QString, peakBox);
        QFETCH(QString, existing);
        QFETCH(bool, asks);
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/") + card, QStringLiteral("proj.tvk"));
        writeFile(inWork(existing), "kept from an earlier run");
        openRunWindow();
        choose(inWork(QStringLiteral("proj.tvk")));
        box("txtPeak")->setText(peakBox);
        env->ui.queueAnswer(MsgAnswer::No);
        button("cmdRun")->click();
        QCOMPARE(env->ui.messages.first().text.contains(QStringLiteral("already exists")), asks);
        if (!asks) {
            QCOMPARE(env->ui.texts(), QStringList({"Program Completed", "Run another input file?"}));
            QCOMPARE(readAll(inWork(existing)), QStringLiteral("kept from an earlier run"));
        }
    }

    // Typed so that the peak name is the card file's own: a Yes would set
    // the card file aside, so there is no question.
    void peakFileNamedAsTheInputFileRunsNothing()
    {
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/design_storm_peaks.tvk"), QStringLiteral("xPeak.tvk"));
        const QMap<QString, QByteArray> before = folderContents(work->path());
        openRunWindow();
        choose(inWork(QStringLiteral("xPeak.tvk")));
        box("txtPeak")->setText(QStringLiteral("x"));
        button("cmdRun")->click();
        QCOMPARE(env->ui.texts(),
                 QStringList{QStringLiteral("The peak file %1 is the input file itself. Enter another peak file name. "
                                            "Nothing was run.")
                                 .arg(QDir::toNativeSeparators(inWork(QStringLiteral("xPeak.tvk"))))});
        QCOMPARE(env->ui.messages[0].title, QStringLiteral("MERO2000"));
        QCOMPARE(env->ui.messages[0].icon, MsgIcon::Exclamation);
        QCOMPARE(folderContents(work->path()), before);
        QVERIFY(button("cmdRun")->isEnabled());
    }

    // After Yes to replacing it, the earlier peak file is set aside beside it
    // while the engine runs. It goes once the engine has written the new peak
    // file; whatever else happens it is put back, and the outcome's message
    // says so. The system's refusals (to read the card file, to set the peak
    // file aside, to delete it or to put it back) are the file operations'.
    void earlierPeakFileKeptUntilANewOneIsWritten_data()
    {
        QTest::addColumn<QString>("cards"); // an example's name, or the cards themselves
        QTest::addColumn<int>("refused");   // RefusingFiles::Operation
        QTest::addColumn<QString>("refusedName");
        QTest::addColumn<QStringList>("texts"); // %1 the peak file, %2 set aside, %3 the report
        QTest::addColumn<QString>("peakAfter"); // "earlier", "new" or "none"
        QTest::addColumn<bool>("asideAfter");   // the earlier one still set aside
        const QString question = QStringLiteral("The peak file %1 already exists. Replace it?");
        const QString another = QStringLiteral("Run another input file?");
        const QString kept = QStringLiteral("The peak file %1 was kept as it was before this run.");
        const QString peaks = QStringLiteral("design_storm_peaks.tvk");
        // The first catchment writes to the peak file, the second stops the run.
        const QString stopping = ProjectHead + " 3      5.P1\n" + CardD + " 0     7.5TU7P5\n" + CardD + "E\n";
        const QString stop =
            QStringLiteral("The run stopped: *** THE EXECUTION IS STOPPED BECAUSE ISET=2, BUT THE TIME "
                           "INTERVAL IS NOT EITHER 5 OR 10 MINUTES (card file line 6, catchment "
                           "TU7P5)\nSee the report %3 for the lines written before the stop.\n");
        const int none = int(RefusingFiles::Operation::None);
        QTest::newRow("completed run") << peaks << none << QString()
                                       << QStringList{question, "Program Completed", another} << "new" << false;
        QTest::newRow("run stopped after its peak-file catchment")
            << stopping << none << QString() << QStringList{question, stop + kept, another} << "earlier" << false;
        // The window cannot tell whether the run writes the peak file, so it
        // asks; the run writes none.
        QTest::newRow("card file the window cannot read")
            << "design_storms.tvk" << int(RefusingFiles::Operation::Read) << "proj.tvk"
            << QStringList{question, "Program Completed\n" + kept, another} << "earlier" << false;
        QTest::newRow("peak file that cannot be set aside")
            << peaks << int(RefusingFiles::Operation::Rename) << "projPeak.tvk"
            << QStringList{question, "The peak file %1 could not be set aside (Permission denied). Nothing was run."}
            << "earlier" << false;
        QTest::newRow("earlier peak file that cannot be deleted")
            << peaks << int(RefusingFiles::Operation::Remove) << "projPeak.tvk.bak2"
            << QStringList{question,
                           "Program Completed\nThe earlier peak file could not be deleted (Permission denied): it is "
                           "still there as %2.",
                           another}
            << "new" << true;
        QTest::newRow("earlier peak file that cannot be put back")
            << stopping << int(RefusingFiles::Operation::Rename) << "projPeak.tvk.bak2"
            << QStringList{question,
                           stop + "The earlier peak file is kept as %2: it could not be put back as %1 (Permission "
                                  "denied).",
                           another}
            << "none" << true;
    }

    void earlierPeakFileKeptUntilANewOneIsWritten()
    {
        QFETCH(QString, cards);
        QFETCH(int, refused);
        QFETCH(QString, refusedName);
        QFETCH(QStringList, texts);
        QFETCH(QString, peakAfter);
        QFETCH(bool, asideAfter);
        if (cards.endsWith(QStringLiteral(".tvk")))
            copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/") + cards, QStringLiteral("proj.tvk"));
        else
            writeFile(inWork(QStringLiteral("proj.tvk")), cards.toLatin1());
        const QByteArray earlier = "kept from an earlier run";
        writeFile(inWork(QStringLiteral("projPeak.tvk")), earlier);
        // Taken: the earlier peak file is set aside under the next free name.
        writeFile(inWork(QStringLiteral("projPeak.tvk.bak")), "a user's own file");
        files.refused = RefusingFiles::Operation(refused);
        files.name = refusedName;

        openRunWindow();
        choose(inWork(QStringLiteral("proj.tvk")));
        env->ui.queueAnswer(MsgAnswer::Yes);
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();

        const QString aside = inWork(QStringLiteral("projPeak.tvk.bak2"));
        for (QString& text : texts)
            text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(inWork(QStringLiteral("projPeak.tvk"))))
                .replace(QStringLiteral("%2"), QDir::toNativeSeparators(aside))
                .replace(QStringLiteral("%3"), QDir::toNativeSeparators(inWork(QStringLiteral("proj.tvo"))));
        QCOMPARE(env->ui.texts(), texts);
        const QMap<QString, QByteArray> after = folderContents(work->path());
        if (peakAfter == QLatin1String("earlier"))
            QCOMPARE(after.value(QStringLiteral("projPeak.tvk")), earlier);
        else if (peakAfter == QLatin1String("new"))
            QVERIFY(after.value(QStringLiteral("projPeak.tvk")).startsWith("TT"));
        else
            QVERIFY(!after.contains(QStringLiteral("projPeak.tvk")));
        QCOMPARE(after.value(QStringLiteral("projPeak.tvk.bak2"), "none"), asideAfter ? earlier : "none");
        QCOMPARE(after.value(QStringLiteral("projPeak.tvk.bak")), QByteArray("a user's own file"));
        // Nothing ran when the peak file could not be made room for.
        QCOMPARE(after.contains(QStringLiteral("proj.tvo")), texts.size() > 2);
    }

    // An output name that is not a file (a folder, a named pipe) is refused
    // by the engine before it writes anything, with a message naming it. An
    // earlier peak file set aside for the run is put back, and the earlier
    // run's report is not pointed to. A peak name that is not a file brings
    // no question: there is no file to replace.
    void outputNameThatIsNoFileLosesNothing_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("nameBox");   // where "x" is typed
        QTest::addColumn<QString>("refused");   // made a folder, or a pipe when it ends in "|"
        QTest::addColumn<QStringList>("texts"); // %1: the peak file in full
        const QString peaks = QStringLiteral("design_storm_peaks.tvk");
        const QString question = QStringLiteral("The peak file %1 already exists. Replace it?");
        const QString kept = QStringLiteral("\nThe peak file %1 was kept as it was before this run.");
        const QString another = QStringLiteral("Run another input file?");
        QTest::newRow("interface name of a folder")
            << peaks << "txtSwm"
            << "x.tvd"
            << QStringList{question,
                           "The run stopped: interface hydrograph file: cannot open \"x.tvd\": it is a folder" + kept,
                           another};
        QTest::newRow("interface name of a named pipe")
            << peaks << "txtSwm"
            << "x.tvd|"
            << QStringList{question,
                           "The run stopped: interface hydrograph file: cannot open \"x.tvd\": it is not a regular "
                           "file" +
                               kept,
                           another};
        QTest::newRow("report name of a folder")
            << peaks << "txtOut"
            << "x.tvo"
            << QStringList{question, "The run stopped: report: cannot open \"x.tvo\": it is a folder" + kept, another};
        QTest::newRow("peak name of a folder")
            << peaks << "txtPeak"
            << "xPeak.tvk"
            << QStringList{"The run stopped: peak file: cannot open \"xPeak.tvk\": it is a folder", another};
        QTest::newRow("no peak file in question")
            << "design_storms.tvk"
            << "txtOut"
            << "x.tvo" << QStringList{"The run stopped: report: cannot open \"x.tvo\": it is a folder", another};
    }

    void outputNameThatIsNoFileLosesNothing()
    {
        QFETCH(QString, card);
        QFETCH(QString, nameBox);
        QFETCH(QString, refused);
        QFETCH(QStringList, texts);
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/") + card, QStringLiteral("proj.tvk"));
        writeFile(inWork(QStringLiteral("proj.tvo")), "the report of an earlier run");
        writeFile(inWork(QStringLiteral("projPeak.tvk")), "the peak file of an earlier run");
        dateBack(work->path());
        const bool pipe = refused.endsWith(QLatin1Char('|'));
        refused.remove(QLatin1Char('|'));
        const QString special = inWork(refused);
        if (pipe)
            QCOMPARE(::mkfifo(QFile::encodeName(special).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(special));
        const QStringList before = folderStamps(work->path());

        openRunWindow();
        choose(inWork(QStringLiteral("proj.tvk")));
        box(nameBox.toLatin1().constData())->setText(QStringLiteral("x"));
        // Yes to replacing the peak file, were it asked, and to running another file.
        env->ui.queueAnswer(MsgAnswer::Yes);
        env->ui.queueAnswer(MsgAnswer::Yes);
        {
            const PipeWatchdog watchdog(special);
            button("cmdRun")->click();
        }
        for (QString& text : texts)
            text = text.arg(QDir::toNativeSeparators(inWork(QStringLiteral("projPeak.tvk"))));
        QCOMPARE(env->ui.texts(), texts);
        const RecordedMessage& outcome = env->ui.messages[texts.size() - 2];
        QCOMPARE(outcome.icon, MsgIcon::Exclamation);
        QCOMPARE(outcome.title, QStringLiteral("MERO2000"));
        QCOMPARE(folderStamps(work->path()), before);
    }

    // The boxes ask for file names, and every output goes to the folder
    // shown: a name holding a folder is refused before anything runs or any
    // file changes, and the focus goes to its box.
    void outputNameHoldingAFolderIsRefused_data()
    {
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("typed"); // %1: a folder outside the one shown, in full
        QTest::addColumn<QString>("unit");
        QTest::newRow("report in a folder that is not there") << "txtOut"
                                                              << "results/run1"
                                                              << "report";
        QTest::newRow("report above the folder shown") << "txtOut"
                                                       << "../escape"
                                                       << "report";
        QTest::newRow("interface file at a full path") << "txtSwm"
                                                       << "%1/abs"
                                                       << "interface hydrograph file";
        QTest::newRow("peak file in a folder below") << "txtPeak"
                                                     << " sub/x "
                                                     << "peak file";
    }

    void outputNameHoldingAFolderIsRefused()
    {
        QFETCH(QString, nameBox);
        QFETCH(QString, typed);
        QFETCH(QString, unit);
        const QString shown = inWork(QStringLiteral("shown"));
        QVERIFY(QDir().mkpath(shown + QStringLiteral("/sub")));
        // The run would replace the peak file of an earlier run.
        QVERIFY(QFile::copy(QStringLiteral(MERO_EXAMPLES_DIR "/design_storm_peaks.tvk"), shown + "/proj.tvk"));
        writeFile(shown + QStringLiteral("/oldPeak.tvk"), "kept from an earlier run");
        dateBack(shown);
        const QStringList before = folderStamps(shown);
        const QStringList aroundBefore = folderStamps(work->path());
        typed = typed.arg(work->path());

        openRunWindow();
        choose(shown + QStringLiteral("/proj.tvk"));
        box("txtPeak")->setText(QStringLiteral("old"));
        box(nameBox.toLatin1().constData())->setText(typed);
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("The %1 name \"%2\" holds a folder. Enter a file name "
                                                             "without a folder: all output files are sent to %3. "
                                                             "Nothing was run.")
                                                  .arg(unit, typed.trimmed(), QDir::toNativeSeparators(shown))});
        QCOMPARE(env->ui.messages[0].icon, MsgIcon::Exclamation);
        QCOMPARE(env->ui.messages[0].title, QStringLiteral("MERO2000"));
        QCOMPARE(folderStamps(shown), before);
        QCOMPARE(folderStamps(shown + QStringLiteral("/sub")), QStringList());
        QCOMPARE(folderStamps(work->path()), aroundBefore);
        QCOMPARE(RunWindow::loaded()->focusWidget(), box(nameBox.toLatin1().constData()));
        QVERIFY(button("cmdRun")->isEnabled());
    }

    void cancelInTheDialogClearsEverything()
    {
        openRunWindow();
        box("txtOut")->setText(QStringLiteral("rep"));
        box("txtPeak")->setText(QStringLiteral("site"));
        env->ui.queueCancel();
        RunWindow::loaded()->cmdBrowse_Click();
        verifyNoFileState();
        QVERIFY(env->ui.messages.isEmpty());
        QCOMPARE(env->ui.dialogs.size(), 1);
        const FileDialogRequest& request = env->ui.dialogs[0];
        QCOMPARE(request.title, QStringLiteral("Get MERO File Input"));
        QCOMPARE(request.filter, QStringLiteral("MERO Input Files (*.tvk)|*.tvk|All Files (*.*)|*.*"));
        QCOMPARE(request.filterIndex, 1);
        QCOMPARE(request.initialDir, defaultFolder());
        QVERIFY(!request.fileMustExist);
    }

    void browseStartsInTheFolderOfTheLastChoice()
    {
        QDir(work->path()).mkpath(QStringLiteral("sub"));
        const QString sub = QDir(work->path()).absoluteFilePath(QStringLiteral("sub"));
        openRunWindow();
        choose(sub + QStringLiteral("/one.tvk"));
        RunWindow::loaded()->mnuNew_Click();
        env->ui.queueCancel();
        RunWindow::loaded()->cmdBrowse_Click();
        QCOMPARE(env->ui.dialogs[1].initialDir, sub);
        QCOMPARE(env->ui.dialogs[1].fileName, sub + QStringLiteral("/one.tvk"));

        // Closed and opened again: the dialog has forgotten and starts in the default folder.
        RunWindow::loaded()->mnuFileClose_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!RunWindow::loaded());
        openRunWindow();
        env->ui.queueCancel();
        RunWindow::loaded()->cmdBrowse_Click();
        QCOMPARE(env->ui.dialogs[2].initialDir, defaultFolder());
    }

    // After a complete run, Yes to another file and a name typed in a folder
    // that is not there (or in a file taken for a folder): the dialog takes
    // it, but no run can take place there. The choice is refused, naming the
    // folder; nothing runs in the first folder again, and the next Browse
    // starts there.
    void choiceInAFolderThatCannotBeEnteredRunsNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("no such folder") << "nosuch";
        QTest::newRow("a file taken for a folder") << "proj.tvk";
    }

    void choiceInAFolderThatCannotBeEnteredRunsNothing()
    {
        QFETCH(QString, folder);
        runPeakExampleToTheEnd();
        dateBack(work->path());
        const QStringList before = folderStamps(work->path());
        env->ui.clearRecord();

        const QString missing = inWork(folder);
        choose(missing + QStringLiteral("/proj.tvk"));
        QCOMPARE(env->ui.texts(),
                 QStringList{QStringLiteral("The folder %1 does not exist or cannot be entered. Choose the input file "
                                            "again.")
                                 .arg(QDir::toNativeSeparators(missing))});
        QCOMPARE(env->ui.messages[0].icon, MsgIcon::Exclamation);
        QCOMPARE(env->ui.messages[0].title, QStringLiteral("MERO2000"));
        verifyNoFileState();
        QVERIFY(RunWindow::loaded()->InputName.isEmpty());
        // Were Run pressed, and any question answered Yes.
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        QCOMPARE(env->ui.messages.size(), 1);
        QCOMPARE(folderStamps(work->path()), before);

        env->ui.queueCancel();
        RunWindow::loaded()->cmdBrowse_Click();
        QCOMPARE(env->ui.dialogs.last().initialDir, work->path());
    }

    // Between the choice and Run, another window's dialog can make another
    // folder current (Help > About hides the run window, File > Run shows it
    // again with its choice). The run takes place in the folder shown, or,
    // when that is gone, nowhere. A card file missing from the folder shown
    // is the engine's missing input, as ever.
    void runTakesPlaceInTheFolderShown_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("removed");      // the folder shown, before Run
        QTest::addColumn<QStringList>("texts"); // %1: the folder shown
        QTest::newRow("folder there") << "proj.tvk" << false
                                      << QStringList{"Program Completed", "Run another input file?"};
        QTest::newRow("folder removed") << "proj.tvk" << true
                                        << QStringList{
                                               "The folder %1 does not exist or cannot be entered. Nothing was run."};
        QTest::newRow("card file missing there")
            << "other.tvk" << false
            << QStringList{"The input file other.tvk was not found in %1. Nothing was run.", "Run another input file?"};
    }

    void runTakesPlaceInTheFolderShown()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, removed);
        QFETCH(QStringList, texts);
        const QString shown = QDir(work->path()).absoluteFilePath(QStringLiteral("shown"));
        const QString other = QDir(work->path()).absoluteFilePath(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(shown) && QDir().mkpath(other));
        // The other folder holds both card files, and an earlier run's report.
        const QString card = QStringLiteral(MERO_EXAMPLES_DIR "/design_storms.tvk");
        for (const QString& copy : {shown + "/proj.tvk", other + "/proj.tvk", other + "/other.tvk"})
            QVERIFY(QFile::copy(card, copy));
        writeFile(other + QStringLiteral("/proj.tvo"), "the report of an earlier run");
        dateBack(other);
        const QStringList before = folderStamps(other);

        openRunWindow();
        choose(shown + QLatin1Char('/') + chosen);
        QDir::setCurrent(other);
        if (removed)
            QVERIFY(QDir(shown).removeRecursively());
        env->ui.queueAnswer(MsgAnswer::Yes);
        button("cmdRun")->click();
        for (QString& text : texts)
            text = text.arg(QDir::toNativeSeparators(shown));
        QCOMPARE(env->ui.texts(), texts);
        QCOMPARE(folderStamps(other), before);
        QCOMPARE(QFileInfo(shown + QStringLiteral("/proj.tvo")).size() > 0,
                 chosen == QLatin1String("proj.tvk") && !removed);
    }

    void clearingRoutinesAndTheirFocus()
    {
        writeFile(inWork(QStringLiteral("proj.tvk")), "");
        RunWindow* run = openRunWindow();
        run->activateWindow();

        // File > New: the names stay on screen no more, the variables are emptied, focus on Browse.
        choose(inWork(QStringLiteral("proj.tvk")));
        box("txtSwm")->setText(QStringLiteral("out"));
        run->mnuNew_Click();
        verifyNoFileState();
        QVERIFY(run->InputName.isEmpty());
        QCOMPARE(run->focusWidget(), button("cmdBrowse"));

        // Clear_All alone empties the variables and leaves the screen as it is.
        choose(inWork(QStringLiteral("proj.tvk")));
        box("txtPeak")->setText(QStringLiteral("site"));
        run->Clear_All();
        QVERIFY(run->InputName.isEmpty());
        QCOMPARE(box("txtPeak")->text(), QStringLiteral("site"));
        QVERIFY(button("cmdRun")->isEnabled());
        QCOMPARE(label("lblInput")->text(), QStringLiteral("proj.tvk"));

        // Clear_Visible leaves the variables.
        run->InputName = QStringLiteral("kept");
        run->Clear_Visible();
        QCOMPARE(run->InputName, QStringLiteral("kept"));
        verifyNoFileState();

        // Option > Clear All Entries: full reset, focus in the report name box.
        choose(inWork(QStringLiteral("proj.tvk")));
        box("txtOut")->setText(QStringLiteral("rep"));
        run->mnuClear_Click();
        verifyNoFileState();
        QVERIFY(run->InputName.isEmpty());
        QCOMPARE(run->focusWidget(), box("txtOut"));
        QVERIFY(env->ui.messages.isEmpty());
    }

    void windowAsLoaded()
    {
        RunWindow* run = openRunWindow();
        QCOMPARE(run->windowTitle(), QStringLiteral("MERO2000 Input\\Output File Entry Form"));
        QCOMPARE(run->pos(), QPoint(33, 33));  // 500 twips
        QCOMPARE(label("lblInstruct")->text(),
                 QStringLiteral("To run MERO2000, choose an input file with the \"Browse\" button.  Enter relevant "
                                "output files in text boxes below.  Click \"Run MERO2000\" to execute the program."));
        verifyNoFileState();
        QCOMPARE(button("cmdBrowse")->text(), QStringLiteral("&Browse For Input File"));
        QCOMPARE(button("cmdBrowse")->toolTip(), QStringLiteral("Searches for input file"));
        QCOMPARE(button("cmdRun")->text(), QStringLiteral("&Run MERO2000"));
        QCOMPARE(button("cmdRun")->toolTip(), QStringLiteral("Runs the program"));
        // Tab order: Browse, the three names, Run.
        QStringList chain;
        QWidget* w = button("cmdBrowse");
        for (int i = 0; i < 4; ++i) {
            w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus)
                w = w->nextInFocusChain();
            chain << w->objectName();
        }
        QCOMPARE(chain, QStringList({"txtOut", "txtSwm", "txtPeak", "cmdRun"}));
        QStringList items;
        for (const char* name : {"mnuNew", "mnuFileClose", "mnuFileExit", "mnuClear", "mnuHelpAbout", "mnuHelpTech"})
            items << run->findChild<QAction*>(QString::fromLatin1(name))->text();
        QCOMPARE(items, QStringList({"&New", "&Close", "E&xit", "&Clear All Entries", "&About", "&Technical Support"}));
    }

    // Enter, of the main keys or the keypad, presses the button that has the
    // focus, as Space does: on Browse the dialog opens, and Run, reached with
    // Tab from the name boxes, runs. Enter in a name box presses nothing.
    void enterPressesTheFocusedButton_data() { addButtonKeyRows(); }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        copyIntoWork(QStringLiteral(MERO_EXAMPLES_DIR "/design_storms.tvk"), QStringLiteral("proj.tvk"));
        RunWindow* run = openRunWindow();
        run->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run));
        // Keys go to the window, which hands them to its focus, as the keyboard's do.
        QWindow* window = run->windowHandle();
        QCOMPARE(run->focusWidget(), button("cmdBrowse"));

        env->ui.queueFile(inWork(QStringLiteral("proj.tvk")));
        QTest::keyClick(window, Qt::Key(key), modifiers);
        QCOMPARE(env->ui.dialogs.size(), 1);
        QCOMPARE(label("lblInput")->text(), QStringLiteral("proj.tvk"));
        QCOMPARE(QApplication::focusWidget(), box("txtOut"));

        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(env->ui.messages.isEmpty());

        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("cmdRun"));
        env->ui.queueAnswer(MsgAnswer::Yes);
        QTest::keyClick(window, Qt::Key(key), modifiers);
        QCOMPARE(env->ui.texts(), QStringList({"Program Completed", "Run another input file?"}));
        QVERIFY(QFileInfo(inWork(QStringLiteral("proj.tvo"))).size() > 0);
    }

    void aboutHidesTheRunWindowUntilRunAgain()
    {
        writeFile(inWork(QStringLiteral("proj.tvk")), "");
        QPointer<RunWindow> seen;
        QTimer::singleShot(0, this, [&] {
            seen = RunWindow::loaded();
            choose(inWork(QStringLiteral("proj.tvk")));
            box("txtOut")->setText(QStringLiteral("rep"));
            seen->findChild<QAction*>(QStringLiteral("mnuHelpAbout"))->trigger();
        });
        MainForm->mnuFileRun_click();  // returns once About has hidden the run window
        QVERIFY(seen);
        QVERIFY(!seen->isVisible());
        AboutBox* about = AboutBox::loaded();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->pos(), MainForm->pos());
        about->cmdOK_Click();
        QVERIFY(!about->isVisible());
        QVERIFY(!seen->isVisible());

        // File > Run shows the same window again, modally, with its file and names.
        bool modal = false;
        QString typed;
        QString chosen;
        QTimer::singleShot(0, this, [&] {
            modal = seen->isVisible() && seen->windowModality() == Qt::ApplicationModal;
            typed = box("txtOut")->text();
            chosen = label("lblInput")->text();
            seen->close();
        });
        MainForm->mnuFileRun_click();
        QVERIFY(modal);
        QCOMPARE(typed, QStringLiteral("rep"));
        QCOMPARE(chosen, QStringLiteral("proj.tvk"));
        QVERIFY(env->ui.messages.isEmpty());
    }

    void technicalSupportBringsTheRunWindowBackWithoutModality()
    {
        QPointer<RunWindow> seen;
        QTimer::singleShot(0, this, [&] {
            seen = RunWindow::loaded();
            seen->move(200, 150);
            seen->mnuHelpTech_Click();
        });
        MainForm->mnuFileRun_click();
        QVERIFY(seen && !seen->isVisible());
        SupportBox* tech = SupportBox::loaded();
        QVERIFY(tech && tech->isVisible());
        QCOMPARE(tech->pos(), QPoint(200, 150));
        tech->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SupportBox::loaded());
        QVERIFY(seen->isVisible());
        QCOMPARE(seen->windowModality(), Qt::NonModal);
        QVERIFY(env->ui.messages.isEmpty());
    }
};

QTEST_MAIN(TestRunWindow)
#include "tst_runwindow.moc"
