// Saving the card editor's grids as a card file: every refusal and warning in
// its order, the cards as the grids give them, the file written in one piece,
// and a saved file opening into the same grids again.
#include "app/OpenCardFile.h"
#include "cardfile/CardFile.h"
#include "editor/CardEditor.h"
#include "editor/EditorGrids.h"
#include "editor/RowAppend.h"
#include "platform/CardGrid.h"
#include "support/EngineRun.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiSubWindow>
#include <functional>
#include <memory>

#include "mero/merof95.h"

namespace {

void set(CardGrid* grid, int col, int row, const QString& text)
{
    grid->setCol(col);
    grid->setRow(row);
    QVERIFY2(grid->setText(text), qPrintable(QStringLiteral("(%1, %2) = %3").arg(col).arg(row).arg(text)));
}

// Sets cells from `col` on in one row.
void setRow(CardGrid* grid, int row, int col, const QStringList& texts)
{
    for (const QString& t : texts)
        set(grid, col++, row, t);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Types `text` into cell (col, row) of `grid` as the user does, on the grid's
// record set: the first key opens the cell editor, Enter leaves it. Every
// character is a key of its own, those beyond 8 bits included.
void typeInto(CardGrid* grid, int col, int row, const QString& text)
{
    CardEditor* editor = CardEditor::form();
    QPushButton* show = grid == editor->fpCardA()    ? editor->cmdA()
                        : grid == editor->fpCardB1() ? editor->cmdB1()
                        : grid == editor->fpCardB2() ? editor->cmdB2()
                                                     : editor->cmdCD();
    show->setEnabled(true);
    show->click();
    QApplication::processEvents();
    grid->setFocus();
    grid->setCol(col);
    grid->setRow(row);
    grid->setAction(CardGrid::ActionActiveCell);
    QWidget* target = grid;
    for (QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        target = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(target));
    }
    QTest::keyClick(target, Qt::Key_Return);
}

// The storms of a report, in its order: "number identification".
QStringList reportedStorms(const EngineOutputs& run)
{
    QStringList storms;
    for (const QString& line : run.report.filter(QStringLiteral("STORM NO. =")))
        storms << (line.section(QLatin1Char('='), 1, 1).section(QLatin1Char('*'), 0, 0).trimmed() + QLatin1Char(' ') +
                   line.section(QLatin1Char('='), 2).trimmed())
                      .trimmed();
    return storms;
}

const QString Refused = QStringLiteral(" The file cannot be saved until this is corrected.");
const QString Unusable = QStringLiteral(
    "The file was saved, but cannot be used in the MERO model because some of the data is invalid, missing, or "
    "corrupt.");

} // namespace

class TestCardFileWrite : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<QTemporaryDir> folder;

    CardEditor* editor() { return CardEditor::form(); }
    CardGrid* a() { return editor()->fpCardA(); }
    CardGrid* b1() { return editor()->fpCardB1(); }
    CardGrid* b2() { return editor()->fpCardB2(); }
    CardGrid* c() { return editor()->fpCardC(); }
    CardGrid* d() { return editor()->fpCardD(); }

    QString path(const char* name = "saved.tvk") { return folder->filePath(QLatin1String(name)); }

    // Grows grids C and D to hold `catchments` catchment rows.
    void catchmentRows(int catchments)
    {
        for (int i = 1; i < catchments; ++i) {
            AddRow(*c());
            AddRow(*d());
        }
    }

    // A complete catchment in row `row` of grids C and D.
    void catchment(int row)
    {
        setRow(c(), row, 2, {"0", "0", "1", "1", "5", "BAS-01", "1", "CATCHMENT"});
        setRow(d(), row, 2, {"1.2", "1.8", "0.8", "45", "0.015", "", "0.35", "0.1", "4.5", "0.0018", "0.6"});
    }

    // A design-storm project that saves without any message.
    void goodDesignStormProject()
    {
        setRow(a(), 2, 1, {"1", "GOOD PROJECT"});
        setRow(b2(), 2, 1, {"1", "10-YEAR", "2", "1.7"});
        catchment(2);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        folder = std::make_unique<QTemporaryDir>();
        openMainWindow();
        CardEditor::form();
    }

    void cleanup()
    {
        closeMainWindowDiscardingEdits();
        folder.reset();
        env.reset();
    }

    void writesTheExactBytesOfASmallProject()
    {
        setRow(a(), 2, 1, {"1", "SMALL PROJECT"});
        setRow(b1(), 2, 1, {"9", "NOT WRITTEN", "5"});  // grid B1 is not read for design storms
        setRow(b2(), 2, 1, {"1", "10-YEAR", "2", "1.7", "1.1", "", "0.95", ""});
        setRow(c(), 2, 2, {"4", "0", "1", "1", "5", "BAS-01", "101", "FIRST"});
        setRow(d(), 2, 2,
               {"1.2", "1.8", "0.8", "45", "0.015", "", "0.35", "0.1", "4.5", "0.0018", "0.6", "3", "0.5", "", "0.2",
                "6", "", "1", "0.5", "0.65", "", "", "0.35", "0.45"});
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(), QStringList());

        const QStringList cards = {
            QStringLiteral(" 2      SMALL PROJECT") + blanks(59),
            QStringLiteral(" 110-YEAR    10  1.7") + blanks(44) + QStringLiteral(" 1.1     .95    "),
            QString(),
            QStringLiteral(" 70 1 1 5.BAS-01101FIRST") + blanks(56),
            QStringLiteral("  1.2  1.8   .8  45. .015       .35   .1  4.5.0018   .6     1   3   .5") + blanks(10),
            QStringLiteral("   .5  .65            .35  .45   .2   6.") + blanks(40),
            QStringLiteral("E"),
        };
        QCOMPARE(QString::fromLatin1(fileBytes(path())), cards.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        for (const QString& line : cards)
            QVERIFY(line.size() == 80 || line.size() <= 1);
    }

    // A value still being typed when the file is saved is what the file holds.
    void savesTheValueBeingTyped()
    {
        goodDesignStormProject();
        editor()->cmdCD()->setEnabled(true);
        editor()->cmdCD()->click();
        QApplication::processEvents();
        c()->setFocus();
        c()->setCol(9);
        c()->setRow(2);
        c()->setAction(CardGrid::ActionActiveCell);
        QTest::keyClick(c(), 'T');
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("YPED"));
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(c()->CellText(9, 2), QStringLiteral("TYPED"));
        const QByteArray saved = fileBytes(path());
        QVERIFY2(saved.contains("TYPED") && !saved.contains("CATCH"), saved.constData());
    }

    // A storm ID being typed into an otherwise empty B2 row makes a card of
    // that row: the save sees the row and refuses it for want of a storm
    // number, instead of writing the file without what the user typed.
    void savesSeeARowBeingTypedIntoAnEmptyRow()
    {
        goodDesignStormProject();
        QFile::remove(path());
        editor()->cmdB2()->setEnabled(true);
        editor()->cmdB2()->click();
        QApplication::processEvents();
        b2()->setFocus();
        b2()->setCol(2);
        b2()->setRow(3);
        b2()->setAction(CardGrid::ActionActiveCell);
        QTest::keyClick(b2(), '5');
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0-YEAR"));
        QCOMPARE(SaveFile(path()), -1);
        QCOMPARE(env->ui.texts(),
                 QStringList({"All B2 cards must have a storm number. The file cannot be saved until this is "
                              "corrected."}));
        QVERIFY(!QFile::exists(path()));
    }

    void groupsHyetographRowsIntoFirstAndContinuationCards()
    {
        setRow(a(), 2, 1, {"0", "STORMS"});
        for (int i = 0; i < 5; ++i)
            AddRow(*b1());
        for (int col = 3; col <= 19; ++col) {
            set(b1(), col, 2, "0.1");
            set(b1(), col, 3, "0.2");
        }
        setRow(b1(), 2, 1, {"3", "STORM A"});
        setRow(b1(), 3, 1, {"3", ""});
        setRow(b1(), 4, 1, {"3", "STORM A"});
        for (int col = 3; col <= 15; ++col)
            set(b1(), col, 4, "0.3");
        setRow(b1(), 4, 20, {"1.1", "0.9", "1", "1.2"});
        // Storm numbers 1, 2, 1: three storms of one card each.
        setRow(b1(), 5, 1, {"1", "ONE", "1"});
        setRow(b1(), 6, 1, {"2", "TWO", "2"});
        setRow(b1(), 7, 1, {"1", "ONE AGAIN", "0.125"});
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(),
                 QStringList({"You must give all B1 cards a storm ID.",
                              "Storm number 1 is given to 2 storms that are not adjacent: \"ONE\" and \"ONE AGAIN\". "
                              "The engine runs them as different storms, and the report lists each of them as storm 1.",
                              Unusable}));
        QCOMPARE(env->ui.titles(), QStringList({"Save File", "SaveFile", "SaveFile"}));

        const QStringList lines = QString::fromLatin1(fileBytes(path())).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.mid(1, 8),
                 QStringList({QStringLiteral(" 3STORM A   ") + QStringLiteral("  .1").repeated(17),
                              QStringLiteral(" 3          ") + QStringLiteral("  .2").repeated(17),
                              QStringLiteral(" 3STORM A   ") + QStringLiteral("  .3").repeated(13)
                                  + QStringLiteral(" 1.1  .9  1. 1.2"),
                              QStringLiteral(" 1ONE         1.") + blanks(64),
                              QStringLiteral(" 2TWO         2.") + blanks(64),
                              QStringLiteral(" 1ONE AGAIN .125") + blanks(64), QString(), QStringLiteral("E")}));
    }

    void refusalsStopTheSaveAndLeaveTheFileAsItWas()
    {
        struct Case {
            const char* name;
            std::function<void()> setUp;
            QStringList messages;
        };
        auto b1Storm = [this](int row, const QString& storm) {
            setRow(b1(), row, 1, {storm, "STORM", "0.5"});
        };
        const std::vector<Case> cases = {
            {"no rainfall option", [] {}, {"You must select a method of rainfall input."}},
            {"B1 without data row",
             [this] { set(a(), 1, 2, "0"); },
             {"You must give a description to the file.", "All B1 cards must have a storm ID number." + Refused}},
            {"B1 depths 14-17 and factors",
             [&] {
                 setRow(a(), 2, 1, {"0", "T"});
                 b1Storm(2, "1");
                 set(b1(), 17, 2, "0.2");
                 set(b1(), 21, 2, "1.1");
             },
             {"Data cannot be in both fields 16-19 and 20-22 on a B1 Card." + Refused}},
            {"B1 later row without storm number",
             [&] {
                 setRow(a(), 2, 1, {"0", "T"});
                 AddRow(*b1());
                 b1Storm(2, "1");
                 setRow(b1(), 3, 2, {"STORM", "0.5"});
             },
             {"All B1 cards must have a storm number." + Refused}},
            {"B1 factors before the last card",
             [&] {
                 setRow(a(), 2, 1, {"0", "T"});
                 AddRow(*b1());
                 AddRow(*b1());
                 for (int row = 2; row <= 4; ++row)
                     b1Storm(row, "3");
                 set(b1(), 20, 3, "1.1");
             },
             {"Optional parameters must always appear on the last B1.2 card." + Refused}},
            {"B1 factors on a storm of one card",
             [&] {
                 setRow(a(), 2, 1, {"0", "T"});
                 b1Storm(2, "1");
                 set(b1(), 23, 2, "1.1");
             },
             {"Optional parameters may not be on a B1.1 Card. Add a new card to use optional parameters." + Refused}},
            {"B1 storm whose first card has no first depth",
             [&] {
                 setRow(a(), 2, 1, {"0", "T"});
                 AddRow(*b1());
                 b1Storm(2, "1");
                 setRow(b1(), 3, 1, {"2", "STORM", "", "0.4"});
             },
             {"The first B1 card of storm 2 (STORM) has no first rainfall depth. Enter a depth (0 for no rain)." +
              Refused}},
            {"B2 row without storm number",
             [&] {
                 goodDesignStormProject();
                 setRow(b2(), 3, 2, {"5-YEAR", "1", "1.2"});
             },
             {"All B2 cards must have a storm number." + Refused}},
            {"B2 storm numbers 4, 4",
             [&] {
                 goodDesignStormProject();
                 setRow(b2(), 2, 1, {"4", "A", "0", "1"});
                 setRow(b2(), 3, 1, {"4", "B", "0", "1"});
             },
             {"Duplicate storm IDs where encountered on card B2." + Refused}},
            {"B2 warning, then C and D counts differ",
             [&] {
                 goodDesignStormProject();
                 set(b2(), 2, 2, "");
                 catchmentRows(2);
                 set(c(), 2, 3, "0");
                 set(d(), 2, 2, "");
             },
             {"All B2 cards must have a storm ID", "There is a mismatch in the number of C and D cards." + Refused}},
        };
        for (const Case& testCase : cases) {
            cleanup();
            init();
            QFile old(path());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("OLD PROJECT\r\n");
            old.close();
            testCase.setUp();
            QCOMPARE(SaveFile(path()), -1);
            QCOMPARE(env->ui.texts(), testCase.messages);
            for (const RecordedMessage& m : env->ui.messages) {
                QCOMPARE(m.title, QStringLiteral("SaveFile"));
                QCOMPARE(m.icon, MsgIcon::Exclamation);
            }
            QCOMPARE(fileBytes(path()), QByteArray("OLD PROJECT\r\n"));
        }
    }

    void warningsComeRowByRowAndTheFileIsWritten()
    {
        goodDesignStormProject();
        catchmentRows(5);
        for (int row = 2; row <= 6; ++row)
            catchment(row);
        // Two catchments without area and slope, in that order.
        for (int row : {2, 6}) {
            set(d(), 2, row, "");
            set(d(), 6, row, "");
        }
        // Interface catchments need a number of 1 to 999.
        set(c(), 2, 3, "5");
        set(c(), 8, 3, "");
        set(c(), 2, 4, "2");
        set(c(), 8, 4, "");
        set(c(), 2, 5, "4");
        set(c(), 8, 5, "999");
        set(c(), 2, 6, "6");
        set(c(), 8, 6, "0");
        set(c(), 6, 6, "");
        QCOMPARE(SaveFile(path()), 0);
        const QString area = QStringLiteral("You must provide a catchment area for every D card.");
        const QString slope = QStringLiteral("You must provide a weighted slope for every D card.");
        const QString id = QStringLiteral(
            "You must provide a Catchment ID > 0 and < 999 for a catchement with print options 7, 8, or 9.");
        QCOMPARE(env->ui.texts(), QStringList({area, slope, id, "You must select a Time Unit for every C card.", id,
                                               area, slope, Unusable}));
        const QStringList lines = QString::fromLatin1(fileBytes(path())).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2 + 1 + 10 + 2);  // A, one storm, separator, five C/D pairs, E, end
        QCOMPARE(lines[3].left(3), QStringLiteral(" 00"));
        QCOMPARE(lines[5].left(19), QStringLiteral(" 80 1 1 5.BAS-01   "));
        QCOMPARE(lines[9].left(19), QStringLiteral(" 70 1 1 5.BAS-01999"));
        QCOMPARE(lines[11].left(19), QStringLiteral(" 90 1 1   BAS-01  0"));
        QCOMPARE(lines[13], QStringLiteral("E"));
    }

    void anEmptyCatchmentGetsEveryWarningInOrder()
    {
        goodDesignStormProject();
        catchmentRows(2);
        set(c(), 7, 3, "EMPTY");  // a catchment row with nothing but its identification
        set(d(), 7, 3, "10");     // and a time of concentration, which is not required
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(),
                 QStringList({"You must select a print output option on every C card.",
                              "Error reading the value in the Rational Formula field. Please recheck.",
                              "You must select a Time Unit for every C card.",
                              "You must provide a catchment area for every D card.",
                              "You must provide a catchment length for every D card.",
                              "You must provide a centroid distance for every D card.",
                              "You must provide a catchment imperviousness for every D card.",
                              "You must provide a weighted slope for every D card.",
                              "You must provide an average maximum depression storage (Pervious) for every D card.",
                              "You must provide an average maximum depression storage (Impervious) for every D card.",
                              "You must provide an inital infiltration rate for every D card.",
                              "You must provide a Horton's Decay Coefficient for every D card.",
                              "You must provide a final infiltration rate for every D card.", Unusable}));
        // The empty option is written as 0, blank whole-number fields stay blank.
        const QStringList lines = QString::fromLatin1(fileBytes(path())).split(QStringLiteral("\r\n"));
        QCOMPARE(lines[5], QStringLiteral(" 0        EMPTY ") + blanks(64));
        QCOMPARE(lines[6], blanks(25) + QStringLiteral("  10.") + blanks(50));
    }

    void returnPeriodsBecomeYears()
    {
        setRow(a(), 2, 1, {"1", "PERIODS"});
        const QStringList positions = {"0", "1", "2", "3", "4", "2", "10", "", "x"};
        // Every return period of grid B2 is a choice list; the writer's rule
        // for a value that is no position of the list ("10", "x") is tried on
        // two cells made plain text.
        for (int row : {8, 10}) {
            b2()->setCol(3);
            b2()->setRow(row);
            b2()->setCellType(CardGrid::CellTypeText);
        }
        for (int i = 0; i < positions.size(); ++i) {
            setRow(b2(), i + 2, 1, {QString::number(i + 1), "STORM", positions[i], "1"});
        }
        QCOMPARE(SaveFile(path()), 0);
        const QString message = QStringLiteral("An error was encountered reading the return period.");
        const QString missing = QStringLiteral("All B2 must have a return period");
        QCOMPARE(env->ui.texts(), QStringList({message, missing, missing, message, Unusable}));
        QCOMPARE(env->ui.messages[0].icon, MsgIcon::None);
        QCOMPARE(env->ui.messages[0].title, QString());
        const QStringList lines = QString::fromLatin1(fileBytes(path())).split(QStringLiteral("\r\n"));
        const QStringList years = {"  2", "  5", " 10", " 50", "100", " 10", "  5", "  2", "  5"};
        for (int i = 0; i < years.size(); ++i)
            QCOMPARE(lines[i + 1].mid(12, 3), years[i]);
    }

    void aValueWrittenAsAsterisksIsReported()
    {
        goodDesignStormProject();
        set(c(), 6, 2, "12.5");
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.messages.size(), 2);
        const QString warning = env->ui.messages[0].text;
        QVERIFY2(warning.contains(QStringLiteral("Card C of catchment 1 (BAS-01)")) &&
                     warning.contains(QStringLiteral("TU")) && warning.contains(QStringLiteral("12.5")),
                 qPrintable(warning));
        QCOMPARE(env->ui.messages[1].text, Unusable);
        QCOMPARE(QString::fromLatin1(fileBytes(path())).split(QStringLiteral("\r\n"))[3].mid(7, 3),
                 QStringLiteral("***"));
    }

    // A character the 8-bit card file cannot hold is written as "?", and the
    // save says so, naming the card, the row, the catchment and the field;
    // the grid keeps what was typed. The file is not called unusable: the
    // engine reads a text field whatever it holds, and runs it.
    void textOutsideEightBitsIsReported()
    {
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        goodDesignStormProject();
        const QString typed = QStringLiteral("Z\u00fcrich \u20ac \u0141\u00f3d\u017a");
        typeInto(c(), 9, 2, typed);
        QCOMPARE(c()->CellText(9, 2), typed);
        env->ui.queueFile(path());
        MainForm->menuItem(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(env->ui.texts(),
                 QStringList({QStringLiteral("Card C of catchment 1 (BAS-01): the text \"%1\" of the field "
                                             "COMMENT (grid column 9) holds characters a card file cannot hold; they "
                                             "are written as \"?\".")
                                  .arg(typed),
                              QStringLiteral("Save operation was sucessful.")}));
        const QList<QByteArray> cards = fileBytes(path()).split('\n');
        QCOMPARE(cards[3].mid(19, 13), QStringLiteral("Z\u00fcrich ? ?\u00f3d?").toLatin1());
        QCOMPARE(c()->CellText(9, 2), typed);

        const EngineOutputs run = runEngine(folder->path(), path(), QStringLiteral("saved"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        const QString heading = QStringLiteral("BASIN ID:  BAS-01  --  BASIN COMMENT:  Z\u00fcrich ? ?\u00f3d?");
        QVERIFY(!run.report.filter(heading).isEmpty());
    }

    // A storm ID and a catchment identification typed past their card fields
    // are kept as the fields hold them: the file gets what the grid shows,
    // and nothing is reported.
    void typedTextsAreWrittenAsTheGridShowsThem()
    {
        goodDesignStormProject();
        typeInto(b2(), 2, 2, QStringLiteral("STORM-ABCDE"));
        typeInto(c(), 7, 2, QStringLiteral("BASIN-7"));
        QCOMPARE(b2()->DisplayText(2, 2), QStringLiteral("STORM-ABCD"));
        QCOMPARE(c()->DisplayText(7, 2), QStringLiteral("BASIN-"));
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(), QStringList());
        const QList<QByteArray> cards = fileBytes(path()).split('\n');
        QCOMPARE(cards[1].mid(2, 13), QByteArray("STORM-ABCD 10"));
        QCOMPARE(cards[3].mid(10, 9), QByteArray("BASIN-  1"));
    }

    void aFailedWriteReturnsTheErrorAndKeepsTheOldFile()
    {
        goodDesignStormProject();
        QVERIFY(SaveFile(folder->filePath(QStringLiteral("no/such/folder/x.tvk"))) > 0);
        QCOMPARE(env->ui.texts(), QStringList());

        QFile old(path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("OLD");
        old.close();
        old.setPermissions(QFileDevice::ReadOwner);
        // A read-only file is refused (an administrator may write it anyway).
        if (!QFileInfo(path()).isWritable()) {
            QVERIFY(SaveFile(path()) > 0);
            QCOMPARE(fileBytes(path()), QByteArray("OLD"));
        }
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void aSavedFileOpensIntoTheSameGrids_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("design storms") << QStringLiteral(MERO_TEST_DATA_DIR "/b2_project.tvk");
        QTest::newRow("hyetographs") << QStringLiteral(MERO_TEST_DATA_DIR "/b1_project.tvk");
    }
    void aSavedFileOpensIntoTheSameGrids()
    {
        QFETCH(QString, file);
        auto snapshot = [this] {
            QStringList cells;
            for (CardGrid* grid : {a(), b1(), b2(), c(), d()})
                for (int row = 2; row <= grid->MaxRows(); ++row)
                    for (int col = 1; col <= grid->MaxCols(); ++col)
                        cells << grid->CellText(col, row);
            return cells;
        };
        env->ui.queueFile(file);
        OpenCardFile();
        QVERIFY(!ReadingState().ReadError);
        const QStringList opened = snapshot();
        QVERIFY(SaveFile(path("first.tvk")) == 0);
        env->ui.queueFile(path("first.tvk"));
        OpenCardFile();
        QVERIFY(!ReadingState().ReadError);
        QCOMPARE(snapshot(), opened);
        QVERIFY(SaveFile(path("second.tvk")) == 0);
        QCOMPARE(fileBytes(path("second.tvk")), fileBytes(path("first.tvk")));
    }

    // Every message of the save that names a card names it as the user finds
    // it in the grids: a storm by its number and identification (and on grid
    // B1 the card's place in the storm), a catchment by its place among the
    // rows of grids C and D counted from 1, and its identification. A blank
    // row pair between catchments is no catchment, but keeps its place.
    void messagesNameCardsAsTheUserFindsThem()
    {
        const auto places = [this] {
            QStringList shown;
            for (const QString& text : env->ui.texts())
                shown << text.section(QLatin1Char(':'), 0, 0);
            return shown;
        };
        set(a(), 1, 2, "0");
        set(a(), 2, 2, QStringLiteral("T\u20ac"));
        AddRow(*b1());
        setRow(b1(), 2, 1, {"3", "", "0.1"});
        setRow(b1(), 3, 1, {"3", "", "0.2"});
        typeInto(b1(), 2, 2, QStringLiteral("JUL\u20ac"));
        typeInto(b1(), 2, 3, QStringLiteral("JUL\u20ac"));
        catchmentRows(3);
        catchment(2);
        set(c(), 7, 2, "MALL");
        set(d(), 2, 2, "-9999");
        catchment(4);
        set(c(), 7, 4, "");
        set(d(), 16, 4, "99999");
        set(d(), 19, 4, "1");
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(places(),
                 QStringList({"Card A", "Card B1 no. 1 of storm 3 (JUL\u20ac)", "Card B1 no. 2 of storm 3 (JUL\u20ac)",
                              "Card D of catchment 1 (MALL)", "Card D1 of catchment 3",
                              "Row 2 of grids C and D is blank in both", Unusable}));

        cleanup();
        init();
        goodDesignStormProject();
        typeInto(b2(), 2, 2, QStringLiteral("10-YEAR\u20ac"));
        set(c(), 7, 2, "");
        set(c(), 6, 2, "12.5");
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(places(), QStringList({"Card B2 of storm 1 (10-YEAR\u20ac)", "Card C of catchment 1", Unusable}));
    }

    // A blank row pair between catchments is left out with one message, and
    // the engine runs the file: each catchment, and nothing for the blank rows.
    void aBlankCatchmentRowIsLeftOut_data()
    {
        QTest::addColumn<QList<int>>("blankRows");
        QTest::addColumn<QString>("message");
        QTest::newRow("one blank row")
            << QList<int>{3}
            << "Row 2 of grids C and D is blank in both: it holds no catchment and is left out of the file.";
        QTest::newRow("two blank rows")
            << QList<int>{3, 5}
            << "Rows 2 and 4 of grids C and D are blank in both: they hold no catchment and are left out of the file.";
    }
    void aBlankCatchmentRowIsLeftOut()
    {
        QFETCH(QList<int>, blankRows);
        QFETCH(QString, message);
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        goodDesignStormProject();
        catchmentRows(blankRows.back() + 1);
        int number = 1;
        for (int row = 2; row <= blankRows.back() + 1; ++row)
            if (!blankRows.contains(row)) {
                catchment(row);
                set(c(), 7, row, QStringLiteral("BAS-0%1").arg(number++));
            }
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(), QStringList({message}));
        const QStringList lines = QString::fromLatin1(fileBytes(path())).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2 + 1 + 2 * (number - 1) + 2); // A, B2, separator, the C/D pairs, E, end
        for (int k = 1; k < number; ++k)
            QCOMPARE(lines[1 + 2 * k].mid(10, 6), QStringLiteral("BAS-0%1").arg(k));

        const EngineOutputs run = runEngine(folder->path(), path(), QStringLiteral("saved"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        QStringList basins;
        for (const QString& line : run.report.filter(QStringLiteral("BASIN ID:")))
            if (!basins.contains(line.mid(line.indexOf(QLatin1Char(':')) + 1, 8).trimmed()))
                basins << line.mid(line.indexOf(QLatin1Char(':')) + 1, 8).trimmed();
        QCOMPARE(basins, number == 3 ? QStringList({"BAS-01", "BAS-02"}) : QStringList({"BAS-01", "BAS-02", "BAS-03"}));
    }

    // The engine takes at most 72 depths a storm: four B1 cards of 17 and the
    // first four of a fifth, whose fields 14-17 are the factors; it ignores
    // the rest of the fifth card and any later card. A storm it cannot take
    // whole is refused; one it can is saved and run with every depth.
    void aStormOfMoreThan72DepthsIsRefused_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lastRowDepths");
        QTest::addColumn<bool>("factors");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("72 depths") << 5 << 4 << false << "";
        QTest::newRow("72 depths and factors") << 5 << 4 << true << "";
        QTest::newRow("a sixth row without values") << 6 << 0 << false << "";
        QTest::newRow("73 depths") << 5 << 5 << false
                                   << "Storm 1 (LONG) has 73 rainfall depths. The engine takes at most 72 depths for "
                                      "a storm and would run it without the depths after its first 72. Split it "
                                      "into storms of at most 72 depths.";
        QTest::newRow("six rows of 17 depths")
            << 6 << 17 << false
            << "Storm 1 (LONG) has 102 rainfall depths. The engine takes at most 72 depths for a storm and would run "
               "it without the depths after its first 72. Split it into storms of at most 72 depths.";
        QTest::newRow("factors on the sixth row")
            << 6 << 0 << true
            << "Storm 1 (LONG) has its correction factors on its row 6. The engine reads at most 5 B1 cards for a "
               "storm (72 depths) and would run it without them: the storm must end by its row 5.";
    }
    void aStormOfMoreThan72DepthsIsRefused()
    {
        QFETCH(int, rows);
        QFETCH(int, lastRowDepths);
        QFETCH(bool, factors);
        QFETCH(QString, refusal);
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        setRow(a(), 2, 1, {"0", "LONG STORM"});
        for (int row = 3; row <= rows + 1; ++row)
            AddRow(*b1());
        int depths = 0;
        for (int row = 2; row <= rows + 1; ++row) {
            setRow(b1(), row, 1, {"1", "LONG"});
            // Depths 1 to 4 of the fifth row are the storm's 69th to 72nd.
            const int count = row == rows + 1 ? lastRowDepths : row == 6 ? 4 : 17;
            for (int k = 0; k < count; ++k, ++depths)
                set(b1(), 3 + k, row, "0.01");
        }
        if (factors)
            setRow(b1(), rows + 1, 20, {"1.1", "1", "1", "1"});
        catchment(2);
        if (!refusal.isEmpty()) {
            QCOMPARE(SaveFile(path()), -1);
            QCOMPARE(env->ui.texts(), QStringList({refusal + Refused}));
            QVERIFY(!QFile::exists(path()));
            return;
        }
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(depths, 72);
        const EngineOutputs run = runEngine(folder->path(), path(), QStringLiteral("saved"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        QCOMPARE(run.report.filter(QStringLiteral("TOTAL PRECIP. =")).size(), 1);
        QVERIFY2(run.report.filter(QStringLiteral("TOTAL PRECIP. =  0.72 ")).size() == 1,
                 qPrintable(run.report.filter(QStringLiteral("TOTAL PRECIP.")).join(QLatin1Char('\n'))));
    }

    // A storm number that joins rows of different storms, or that two storms
    // share, is named; the file is written and stays usable, since this may
    // be meant. The engine's report shows what became of the storms.
    void stormNumbersSharedByStormsAreNamed_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QStringList>("storms"); // number and identification of each row
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("reported"); // the storms of the report, number and identification
        QTest::newRow("adjacent B1 rows, two IDs")
            << true << QStringList{"1", "A", "1", "B"}
            << "Adjacent B1 rows with storm number 1 carry different storm IDs: \"A\" and \"B\". The engine runs "
               "them as one storm, 1 (A), each row's depths after those of the row above. Give each storm a "
               "number of its own if they are different storms."
            << QStringList{"1 A"};
        QTest::newRow("B1 storms apart")
            << true << QStringList{"1", "A", "2", "B", "1", "C"}
            << "Storm number 1 is given to 2 storms that are not adjacent: \"A\" and \"C\". The engine runs them "
               "as different storms, and the report lists each of them as storm 1."
            << QStringList{"1 A", "2 B", "1 C"};
        QTest::newRow("B2 storms apart")
            << false << QStringList{"4", "X", "5", "Y", "4", "Z"}
            << "Storm number 4 is given to 2 storms that are not adjacent: \"X\" and \"Z\". The engine runs them "
               "as different storms, and the report lists each of them as storm 4."
            << QStringList{"4 X", "5 Y", "4 Z"};
    }
    void stormNumbersSharedByStormsAreNamed()
    {
        QFETCH(bool, recorded);
        QFETCH(QStringList, storms);
        QFETCH(QString, message);
        QFETCH(QStringList, reported);
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        setRow(a(), 2, 1, {recorded ? "0" : "1", "SHARED NUMBERS"});
        for (int i = 0; i < storms.size() / 2; ++i) {
            if (recorded) {
                if (i > 0)
                    AddRow(*b1());
                setRow(b1(), i + 2, 1, {storms[2 * i], storms[2 * i + 1], "0.1"});
            } else {
                setRow(b2(), i + 2, 1, {storms[2 * i], storms[2 * i + 1], "0", "1"});
            }
        }
        catchment(2);
        set(c(), 4, 2, ""); // every storm
        set(c(), 5, 2, "");
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(), QStringList({message}));

        const EngineOutputs run = runEngine(folder->path(), path(), QStringLiteral("saved"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        QCOMPARE(reportedStorms(run), reported);
        // The rows joined into one storm: the second row's depth is its 18th.
        if (reported.size() == 1)
            QCOMPARE(run.report.filter(QStringLiteral("TOTAL PRECIP. =  0.20 ")).size(), 1);
    }

    // A catchment's first and last storm are places in the storm list, blank
    // meaning the first and the last. Asking for places the project does not
    // have is named with the catchment, the storms asked for and the number
    // the project has; the report shows what the engine then runs.
    void aCatchmentAskingForStormsTheProjectLacksIsNamed_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("reported"); // the storms of the catchment's report
        const QString asks = QStringLiteral("Catchment 1 (BAS-01) asks for %1, and the project has 2 storms. ");
        const QString none = QStringLiteral("The engine runs no storm for it.");
        QTest::newRow("all storms") << ""
                                    << ""
                                    << "" << QStringList{"11 2-YEAR", "12 10-YEAR"};
        QTest::newRow("the second") << "2"
                                    << "2"
                                    << "" << QStringList{"12 10-YEAR"};
        QTest::newRow("last after the project's")
            << ""
            << "5"
            << asks.arg("storms 1 to 5") +
                   "The engine runs storms 3 to 5, which the project does not have, with no rain, as storm number 0."
            << QStringList{"11 2-YEAR", "12 10-YEAR", "0", "0", "0"};
        QTest::newRow("one storm after the project's")
            << "4"
            << "4"
            << asks.arg("storm 4") +
                   "The engine runs storm 4, which the project does not have, with no rain, as storm number 0."
            << QStringList{"0"};
        QTest::newRow("first after last") << "2"
                                          << "1" << asks.arg("storms 2 to 1") + none << QStringList{};
        QTest::newRow("first after the project's") << "3"
                                                   << "" << asks.arg("storms 3 to the last") + none << QStringList{};
    }
    void aCatchmentAskingForStormsTheProjectLacksIsNamed()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, message);
        QFETCH(QStringList, reported);
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        setRow(a(), 2, 1, {"1", "STORM RANGE"});
        setRow(b2(), 2, 1, {"11", "2-YEAR", "0", "1"});
        setRow(b2(), 3, 1, {"12", "10-YEAR", "2", "1.7"});
        catchment(2);
        set(c(), 4, 2, first);
        set(c(), 5, 2, last);
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(), message.isEmpty() ? QStringList() : QStringList({message}));

        const EngineOutputs run = runEngine(folder->path(), path(), QStringLiteral("saved"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        QCOMPARE(reportedStorms(run), reported);
    }

    // Capture volume and drain time are card D1 fields: choosing not to use
    // card D1 empties them with the overrides, so the grid shows what the
    // saved file holds, and opening that file gives the same grid again.
    void notUsingCardD1EmptiesCaptureVolumeAndDrainTime()
    {
        goodDesignStormProject();
        typeInto(d(), 16, 2, QStringLiteral("0.4"));
        typeInto(d(), 17, 2, QStringLiteral("40"));
        typeInto(d(), 22, 2, QStringLiteral("3"));
        QCOMPARE(d()->CellText(19, 2), QStringLiteral("1"));
        QVERIFY(d()->enterText(19, 2, QStringLiteral("0")));
        // Columns 13 to 25 but the flag: its 0 opens as an empty cell.
        const auto optional = [this] {
            QStringList cells;
            for (int col = 13; col <= 25; ++col)
                if (col != 19)
                    cells << d()->CellText(col, 2);
            return cells;
        };
        const QStringList shown = optional();
        QCOMPARE(shown, (QStringList{"3", "", "", "", "", "", "", "", "", "", "", ""}));
        QCOMPARE(d()->CellText(19, 2), QStringLiteral("0"));

        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(), QStringList());
        const QList<QByteArray> cards = fileBytes(path()).split('\n');
        QCOMPARE(cards.size(), 7); // A, B2, separator, C, D, end card, nothing after it
        QCOMPARE(cards[4].mid(60, 5), QByteArray("0   3"));
        QCOMPARE(cards[5], QByteArray("E\r"));

        env->ui.queueFile(path());
        OpenCardFile();
        QVERIFY(!ReadingState().ReadError);
        QCOMPARE(optional(), shown);
    }

    // The title typed is the title the engine prints: card A holds it in
    // columns 9 to 80, where the engine reads it, so the report's page
    // headers and the peak file's "TT" record give it whole.
    void aTypedTitleIsPrintedWhole()
    {
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        goodDesignStormProject();
        set(c(), 2, 2, "3"); // a peak-file catchment
        const QString title = QStringLiteral("ELM GROVE SUBDIVISION");
        set(a(), 2, 2, QString());
        // Grid A is shown with the editor.
        editor()->show();
        typeInto(a(), 2, 2, title);
        QCOMPARE(a()->CellText(2, 2), title);
        env->ui.queueFile(path());
        MainForm->menuItem(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(env->ui.texts(), QStringList({QStringLiteral("Save operation was sucessful.")}));
        QCOMPARE(QString::fromLatin1(fileBytes(path()).split('\r')[0]),
                 QStringLiteral(" 2      ") + title + blanks(51));

        const EngineOutputs run = runEngine(folder->path(), path(), QStringLiteral("saved"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        QVERIFY(run.report.contains(QStringLiteral("     ") + title));
        QCOMPARE(QString::fromLatin1(run.peak.split('\r')[0]), QStringLiteral("TT") + title + blanks(51));
    }

    // A tab, a line break or another control character in a text field is
    // written as "?", as a character outside the 8-bit card file is, and
    // named by its field: every card stays one line of its own columns.
    void controlCharactersAreWrittenAsQuestionMarks_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("line"); // the card's line in the file, from 0
        QTest::addColumn<int>("at");   // its first card column, from 0
        QTest::addColumn<QString>("written");
        QTest::newRow("tab in the title") << "A" << 2 << "ELM\tGROVE"
                                          << "TITLE" << 0 << 8 << "ELM?GROVE";
        QTest::newRow("carriage return in a storm identification") << "B2" << 2 << "10\rYEAR"
                                                                   << "STORMID" << 1 << 2 << "10?YEAR";
        QTest::newRow("line feed in a catchment identification") << "C" << 7 << "BAS\n1"
                                                                 << "BASINID" << 3 << 10 << "BAS?1 ";
        QTest::newRow("other control characters in a description")
            << "C" << 9 << QStringLiteral("A\u0001B\u007fC\u0085D") << "COMMENT" << 3 << 19 << "A?B?C?D";
    }
    void controlCharactersAreWrittenAsQuestionMarks()
    {
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(int, line);
        QFETCH(int, at);
        QFETCH(QString, written);
        goodDesignStormProject();
        CardGrid* g = grid == "A" ? a() : grid == "B2" ? b2() : c();
        set(g, col, 2, text);
        QCOMPARE(g->CellText(col, 2), text);
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts().size(), 1);
        const QString message = env->ui.texts()[0];
        QVERIFY2(message.contains(QStringLiteral("the text \"%1\" of the field %2 (grid column %3) holds characters "
                                                 "a card file cannot hold; they are written as \"?\".")
                                      .arg(text, field)
                                      .arg(col)),
                 qPrintable(message));
        QCOMPARE(g->CellText(col, 2), text);

        // Card A, the storm, the separator line, cards C and D, the end card.
        const QList<QByteArray> cards = fileBytes(path()).split('\n');
        QCOMPARE(cards.size(), 7);
        for (const QByteArray& card : cards.first(6)) {
            QVERIFY(card.endsWith('\r'));
            QVERIFY(card.size() == 81 || card == "\r" || card == "E\r");
            for (char ch : card.chopped(1))
                QVERIFY2(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f, card.constData());
        }
        QCOMPARE(QString::fromLatin1(cards[line].mid(at, written.size())), written);
    }

    // The engine takes fields 14 to 17 of a storm's last B1 card as its
    // correction factors. A storm whose last row is a continuation row with
    // depths there gets one more card, the storm's number and identification
    // alone, so that the engine reads them as depths and its factors as 1.0;
    // the file opens into the same rows and saves byte for byte again.
    void depthsOfAStormsLastRowStayDepths_data()
    {
        QTest::addColumn<QStringList>("rows");   // storm|ID|depths (comma-separated)|factors
        QTest::addColumn<QStringList>("cards");  // the B1 cards written
        QTest::addColumn<QStringList>("totals"); // each storm's total depth in the report
        const QString d17 = QStringLiteral("0.1,").repeated(16) + QStringLiteral("0.1");
        const QString e17 = QStringLiteral("0.2,").repeated(16) + QStringLiteral("0.2");
        const QString e13 = QStringLiteral("0.2,").repeated(12) + QStringLiteral("0.2");
        const QString f17 = QStringLiteral("0.3,").repeated(16) + QStringLiteral("0.3");
        const QString a1 = QStringLiteral(" 1A         ") + QStringLiteral("  .1").repeated(17);
        const QString a2 = QStringLiteral(" 1A         ") + QStringLiteral("  .2").repeated(17);
        const QString closeA = QStringLiteral(" 1A         ") + blanks(68);
        QTest::newRow("two rows of 17 depths") << QStringList({"1|A|" + d17 + "|", "1|A|" + e17 + "|"})
                                               << QStringList({a1, a2, closeA}) << QStringList({"5.10"});
        QTest::newRow("one row of 17 depths")
            << QStringList({"1|A|" + d17 + "|"}) << QStringList({a1}) << QStringList({"1.70"});
        QTest::newRow("last row without depths 14-17")
            << QStringList({"1|A|" + d17 + "|", "1|A|" + e13 + "|"})
            << QStringList({a1, QStringLiteral(" 1A         ") + QStringLiteral("  .2").repeated(13) + blanks(16)})
            << QStringList({"4.30"});
        QTest::newRow("last row with factors")
            << QStringList({"1|A|" + d17 + "|", "1|A|" + e13 + "|1.1,1,1,1"})
            << QStringList({a1, QStringLiteral(" 1A         ") + QStringLiteral("  .2").repeated(13) +
                                    QStringLiteral(" 1.1  1.  1.  1.")})
            << QStringList({"4.30"});
        QTest::newRow("a storm closed before the next")
            << QStringList({"1|A|" + d17 + "|", "1|A|" + e17 + "|", "2|B|" + f17 + "|"})
            << QStringList({a1, a2, closeA, QStringLiteral(" 2B         ") + QStringLiteral("  .3").repeated(17)})
            << QStringList({"5.10", "5.10"});
    }
    void depthsOfAStormsLastRowStayDepths()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, totals);
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        setRow(a(), 2, 1, {"0", "STORMS"});
        catchment(2);
        set(c(), 5, 2, QString::number(totals.size())); // the last storm run
        for (int i = 0; i < rows.size(); ++i) {
            if (i > 0)
                AddRow(*b1());
            const QStringList parts = rows[i].split(QLatin1Char('|'));
            setRow(b1(), i + 2, 1, {parts[0], parts[1]});
            setRow(b1(), i + 2, 3, parts[2].split(QLatin1Char(',')));
            if (!parts[3].isEmpty())
                setRow(b1(), i + 2, 20, parts[3].split(QLatin1Char(',')));
        }
        // An identification opens with the ten columns of its card field.
        const auto gridB1 = [this] {
            QStringList cells;
            for (int row = 2; row <= b1()->DataRowCnt(); ++row)
                for (int col = 1; col <= 23; ++col)
                    cells << (col == 2 ? b1()->CellText(col, row).trimmed() : b1()->CellText(col, row));
            return cells;
        };
        const QStringList typed = gridB1();
        QCOMPARE(SaveFile(path()), 0);
        QCOMPARE(env->ui.texts(), QStringList());
        const QStringList lines = QString::fromLatin1(fileBytes(path())).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.mid(1, cards.size() + 1), cards + QStringList({QString()}));

        const EngineOutputs run = runEngine(folder->path(), path(), QStringLiteral("saved"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        QCOMPARE(run.report.filter(QStringLiteral("TOTAL PRECIP.")).size(), totals.size());
        for (int i = 0; i < totals.size(); ++i)
            QVERIFY2(run.report.filter(QStringLiteral("TOTAL PRECIP."))[i].contains("TOTAL PRECIP. =  " + totals[i]),
                     qPrintable(run.report.filter(QStringLiteral("TOTAL PRECIP."))[i]));
        // No factor but the one typed: 4.5 in/hr, or 1.1 times that.
        const QString infiltration =
            rows.last().endsWith(QStringLiteral("|1.1,1,1,1")) ? QStringLiteral("4.95") : QStringLiteral("4.50");
        QVERIFY(!run.report.filter(QStringLiteral("INFILT.= %1 IN/HR").arg(infiltration)).isEmpty());

        env->ui.queueFile(path());
        OpenCardFile();
        QVERIFY(!ReadingState().ReadError);
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(gridB1(), typed);
        QCOMPARE(SaveFile(path("again.tvk")), 0);
        QCOMPARE(fileBytes(path("again.tvk")), fileBytes(path()));
    }
};

QTEST_MAIN(TestCardFileWrite)
#include "tst_cardfile_write.moc"
