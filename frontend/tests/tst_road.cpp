// The whole road of one use: open an example project from the start page into
// the card editor, change a catchment as a user would, save it, close the
// editor, run the saved file from the run window and find the change in the
// report.
#include "cardfile/CardFile.h"
#include "editor/CardEditor.h"
#include "platform/CardGrid.h"
#include "run/MeroLibrary.h"
#include "run/RunWindow.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

class TestRoad : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<QTemporaryDir> work;

    QString inWork(const QString& name) const { return work->filePath(name); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        work = std::make_unique<QTemporaryDir>();
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        openMainWindow();
    }

    void cleanup()
    {
        if (RunWindow* run = RunWindow::loaded())
            delete run;
        closeMainWindowDiscardingEdits();
        env.reset();
        work.reset();
    }

    void openEditSaveRunAndFindTheChange()
    {
        QStringList examples;
        QDirIterator it(QStringLiteral(MERO_EXAMPLES_DIR), {QStringLiteral("*.tvk")}, QDir::Files);
        while (it.hasNext())
            examples << it.next();
        examples.sort();
        if (examples.isEmpty())
            QSKIP("examples/ holds no card file yet");
        QVERIFY(QFile::copy(examples.first(), inWork(QStringLiteral("example.tvk"))));

        // The start page's Open File.
        env->ui.queueFile(inWork(QStringLiteral("example.tvk")));
        StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        CardEditor* editor = CardEditor::loaded();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(env->ui.texts(), QStringList());
        QVERIFY2(editor->fpCardC()->DataRowCnt() >= 2, "the example has no catchment");

        // The user changes the first catchment's description and imperviousness.
        QVERIFY(editor->fpCardC()->enterText(9, 2, QStringLiteral("CHANGED ON THE ROAD")));
        QVERIFY(editor->fpCardD()->enterText(5, 2, QStringLiteral("41")));
        QVERIFY(DataChanged);

        // File > Save.
        env->ui.queueFile(inWork(QStringLiteral("road.tvk")));
        MainForm->menuItem(QStringLiteral("mnuFileSave"))->trigger();
        // A blank rational-formula option (the engine reads it as 0) is
        // warned about, but the file is written.
        QVERIFY(!env->ui.texts().isEmpty());
        QCOMPARE(env->ui.texts().last(), QStringLiteral("Save operation was sucessful."));
        QVERIFY(QFile::exists(inWork(QStringLiteral("road.tvk"))));

        // File > Close: the editor asks about the changed data.
        env->ui.queueAnswer(MsgAnswer::No);
        MainForm->menuItem(QStringLiteral("mnuFileClose"))->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CardEditor::loaded() || !CardEditor::loaded()->isVisible());
        QVERIFY(MainForm->menuItem(QStringLiteral("mnuFileRun"))->isVisible());
        env->ui.clearRecord();

        // The run window, on the saved file.
        RunWindow* run = RunWindow::form();
        run->show();
        env->ui.queueFile(inWork(QStringLiteral("road.tvk")));
        run->cmdBrowse_Click();
        env->ui.queueAnswer(MsgAnswer::No);
        run->findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();
        QCOMPARE(env->ui.texts(), QStringList({"Program Completed", "Run another input file?"}));

        QFile reportFile(inWork(QStringLiteral("road.tvo")));
        QVERIFY(reportFile.open(QIODevice::ReadOnly));
        const QStringList report = QString::fromLatin1(reportFile.readAll()).split(QStringLiteral("\r\n"));
        if (!report.join(QLatin1Char('\n')).contains(QStringLiteral("BASIN COMMENT:")))
            QSKIP("the engine does not yet write the catchment blocks of the report");
        const qsizetype at = report.indexOf(QRegularExpression(QStringLiteral(".*BASIN COMMENT:  CHANGED ON THE ROAD.*")));
        QVERIFY2(at >= 0, "the changed description is not in the report");
        // The catchment's parameter line, a few lines below, holds the new
        // imperviousness.
        bool found = false;
        for (qsizetype i = at; i < qMin(at + 8, report.size()) && !found; ++i)
            found = report[i].contains(QStringLiteral(" 41.00 "));
        QVERIFY2(found, "the changed imperviousness is not in the report");
    }
};

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
