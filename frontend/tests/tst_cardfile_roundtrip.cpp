// A project opened and saved keeps what its cards hold: a number cell keeps
// the value read from its card field and shows it with the decimals the
// field keeps, a saved file holds every card as it was, and the engine reports
// the saved file as it reports the original. What the user types is kept as
// the editor's field rules fit it.
#include "cardfile/CardFile.h"
#include "editor/CardEditor.h"
#include "platform/CardGrid.h"
#include "support/EngineRun.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "mero/merof95.h"

namespace {

QString dataFile(const QString& name)
{
    return QStringLiteral(MERO_TEST_DATA_DIR "/") + name;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a card file, without their CR LF.
QList<QByteArray> cardsOf(const QByteArray& file)
{
    return file.split('\n');
}

// Types `text` into cell (col, row) of `grid` as the user does: the first key
// opens the cell editor, Enter leaves it.
void typeInto(CardGrid* grid, int col, int row, const QString& text)
{
    grid->setCol(col);
    grid->setRow(row);
    grid->setAction(CardGrid::ActionActiveCell);
    grid->setFocus();
    QTest::keyClicks(grid, text.left(1));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class TestCardFileRoundTrip : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<QTemporaryDir> folder;

    QString inFolder(const char* name) const { return folder->filePath(QLatin1String(name)); }
    CardEditor* editor() { return CardEditor::loaded(); }
    CardGrid* grid(const QString& name) { return editor()->findChild<CardGrid*>(name); }

    // A copy of the test file `name` (or of the file at the absolute path
    // `name`) opened with the start page's Open File.
    QString openCopyOf(const QString& name)
    {
        const QString original = inFolder("original.tvk");
        QFile::remove(original);
        if (!QFile::copy(QDir::isAbsolutePath(name) ? name : dataFile(name), original))
            return QString();
        env->ui.queueFile(original);
        StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        QApplication::processEvents();
        return original;
    }

    // File > Save under `path`.
    void save(const QString& path)
    {
        env->ui.queueFile(path);
        MainForm->menuItem(QStringLiteral("mnuFileSave"))->trigger();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        folder = std::make_unique<QTemporaryDir>();
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        openMainWindow();
    }

    void cleanup()
    {
        closeMainWindowDiscardingEdits();
        folder.reset();
        env.reset();
    }

    // Unit durations of .25, .05 and 99, fractions of .0125, .3333, .01 and
    // 1, depths, one-hour depths and factors at their cells' limits: opened
    // and saved unchanged, every card is written back byte for byte, and the
    // engine's report of the saved file is the original's.
    void unchangedProjectSavesTheSameCards_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("hyetograph storms") << "kept_values_b1.tvk";
        QTest::newRow("design storms") << "kept_values_b2.tvk";
        QTest::newRow("eight design storms") << "eight_design_storms.tvk";
    }
    void unchangedProjectSavesTheSameCards()
    {
        QFETCH(QString, file);
        const QString original = openCopyOf(file);
        QVERIFY(editor() && editor()->isVisible());
        QCOMPARE(env->ui.texts(), QStringList());
        const QString saved = inFolder("saved.tvk");
        save(saved);
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("Save operation was sucessful.")});

        QCOMPARE(cardsOf(contents(saved)), cardsOf(contents(original)));
        QCOMPARE(contents(saved), contents(original));

        const EngineOutputs before = runEngine(folder->path(), original, QStringLiteral("original"));
        const EngineOutputs after = runEngine(folder->path(), saved, QStringLiteral("saved"));
        QCOMPARE(before.outcome, int(MEROF95_COMPLETED));
        QCOMPARE(after.outcome, before.outcome);
        QCOMPARE(after.report, before.report);
        QCOMPARE(after.interface, before.interface);
        QCOMPARE(after.peak, before.peak);
    }

    // Each cell shows the decimals its card field keeps, and keeps
    // the value of its card field for every read.
    void cellsShowTheirDecimalsAndKeepTheCardValue_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("shown");
        const QString b1 = QStringLiteral("kept_values_b1.tvk");
        const QString b2 = QStringLiteral("kept_values_b2.tvk");
        QTest::newRow("C unit duration .25") << b1 << "fpCardC" << 6 << 2 << "0.25"
                                             << "0.25";
        QTest::newRow("C unit duration .05") << b1 << "fpCardC" << 6 << 3 << "0.05"
                                             << "0.05";
        QTest::newRow("C unit duration 99") << b1 << "fpCardC" << 6 << 4 << "99" << "99";
        QTest::newRow("D connected fraction .0125") << b1 << "fpCardD" << 14 << 2 << "0.0125"
                                                    << "0.0125";
        QTest::newRow("D receiving fraction .3333") << b1 << "fpCardD" << 15 << 2 << "0.3333"
                                                    << "0.3333";
        QTest::newRow("D fraction .01") << b1 << "fpCardD" << 14 << 3 << "0.01" << "0.01";
        QTest::newRow("D fraction 1") << b1 << "fpCardD" << 15 << 3 << "1" << "1";
        QTest::newRow("D1 coefficient Cp .3333") << b1 << "fpCardD" << 21 << 4 << "0.3333" << "0.3333";
        QTest::newRow("D1 coefficient Ct -999") << b1 << "fpCardD" << 20 << 4 << "-999" << "-999";
        QTest::newRow("B1 depth .001") << b1 << "fpCardB1" << 15 << 2 << "0.001" << "0.001";
        QTest::newRow("B1 depth 999") << b1 << "fpCardB1" << 3 << 4 << "999" << "999";
        QTest::newRow("B1 factor .125") << b1 << "fpCardB1" << 20 << 3 << "0.125" << "0.125";
        QTest::newRow("B2 one-hour depth .0125") << b2 << "fpCardB2" << 4 << 2 << "0.0125" << "0.0125";
        QTest::newRow("B2 factor -.25") << b2 << "fpCardB2" << 5 << 2 << "-0.25" << "-0.25";
        QTest::newRow("D receiving fraction .0125") << b2 << "fpCardD" << 15 << 2 << "0.0125"
                                                    << "0.0125";
        QTest::newRow("D connected fraction .3333") << b2 << "fpCardD" << 14 << 2 << "0.3333"
                                                    << "0.3333";
    }
    void cellsShowTheirDecimalsAndKeepTheCardValue()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, kept);
        QFETCH(QString, shown);
        openCopyOf(file);
        CardGrid* g = grid(name);
        QVERIFY(g);
        QCOMPARE(g->DisplayText(col, row), shown);
        QCOMPARE(g->CellText(col, row), kept);
        g->setCol(col);
        g->setRow(row);
        QCOMPARE(g->Text(), kept);
        QCOMPARE(GetCellValue(*g, col, row, CellKind::Any), GeneralValue(kept));
        QCOMPARE(GetCellValue(*g, col, row, CellKind::Single).number(), kept.toDouble());
    }

    // Typed values are fitted to their card fields and kept as fitted; the
    // cells show them with their own decimals, Edit > Copy Data copies the
    // value kept, and the saved cards hold the fitted values.
    void typedValuesAreKeptAsFitted()
    {
        const QString original = openCopyOf(QStringLiteral("kept_values_b1.tvk"));
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));

        editor()->cmdB1()->click();
        CardGrid* b1 = grid(QStringLiteral("fpCardB1"));
        typeInto(b1, 3, 2, QStringLiteral("0.0625"));
        QCOMPARE(b1->CellText(3, 2), QStringLiteral("0.063"));

        editor()->cmdCD()->click();
        CardGrid* c = grid(QStringLiteral("fpCardC"));
        CardGrid* d = grid(QStringLiteral("fpCardD"));
        typeInto(c, 6, 2, QStringLiteral(".35"));
        typeInto(d, 14, 2, QStringLiteral("0.0375"));
        typeInto(d, 15, 2, QStringLiteral("0.66667"));
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(c->CellText(6, 2), QStringLiteral("0.35"));
        QCOMPARE(c->DisplayText(6, 2), QStringLiteral("0.35"));
        QCOMPARE(d->CellText(14, 2), QStringLiteral("0.0375"));
        QCOMPARE(d->DisplayText(14, 2), QStringLiteral("0.0375"));
        QCOMPARE(d->CellText(15, 2), QStringLiteral("0.6667"));
        QCOMPARE(d->DisplayText(15, 2), QStringLiteral("0.6667"));

        d->setCol(14);
        d->setRow(2);
        d->setAction(CardGrid::ActionActiveCell);
        d->setFocus();
        MainForm->mnuEditCopy1_Click();
        QCOMPARE(env->ui.clipboardText(), QStringLiteral("0.0375\r\n"));

        const QString saved = inFolder("typed.tvk");
        save(saved);
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("Save operation was sucessful.")});
        QList<QByteArray> expected = cardsOf(contents(original));
        expected[1].replace(12, 4, ".063");          // first depth of storm 1
        expected[5].replace(7, 3, ".35");            // TU of catchment 1
        expected[6].replace(65, 10, ".0375.6667");   // DFRAC and RFRAC of catchment 1
        QCOMPARE(cardsOf(contents(saved)), expected);
    }

    // A number typed is shown as the file gets it: fitted to its card
    // field's decimals, all of them shown.
    void typedNumbersShowWhatTheFileGets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("field");
        // Card C of catchment 1 is line 6 (TU in columns 8-10), its card D
        // line 7 (DFRAC in columns 66-70, RFRAC in 71-75).
        QTest::newRow("C unit duration .25") << "fpCardC" << 6 << "0.25"
                                             << "0.25" << 5 << 7 << QByteArray(".25");
        QTest::newRow("C unit duration 2.5") << "fpCardC" << 6 << "2.5"
                                             << "2.5" << 5 << 7 << QByteArray("2.5");
        QTest::newRow("C unit duration .125, half up") << "fpCardC" << 6 << ".125"
                                                       << "0.13" << 5 << 7 << QByteArray(".13");
        QTest::newRow("D connected fraction .1234") << "fpCardD" << 14 << "0.1234"
                                                    << "0.1234" << 6 << 65 << QByteArray(".1234");
        QTest::newRow("D receiving fraction .66667") << "fpCardD" << 15 << "0.66667"
                                                     << "0.6667" << 6 << 70 << QByteArray(".6667");
    }
    void typedNumbersShowWhatTheFileGets()
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, line);
        QFETCH(int, at);
        QFETCH(QByteArray, field);
        const QString original = openCopyOf(QStringLiteral("kept_values_b1.tvk"));
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        editor()->cmdCD()->click();
        CardGrid* g = grid(name);
        typeInto(g, col, 2, typed);
        QCOMPARE(g->DisplayText(col, 2), shown);
        QCOMPARE(env->ui.texts(), QStringList());

        const QString saved = inFolder("typed.tvk");
        save(saved);
        QList<QByteArray> expected = cardsOf(contents(original));
        expected[line].replace(at, field.size(), field);
        QCOMPARE(cardsOf(contents(saved)), expected);
    }

    // Every storm row of grid B2 carries the cell kinds of the first: a
    // project of eight design storms shows each return period as its years,
    // and one chosen in row 9 from the cell's list is saved as chosen.
    void everyDesignStormRowTakesReturnPeriods()
    {
        const QString original = openCopyOf(QStringLiteral("eight_design_storms.tvk"));
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        editor()->cmdB2()->click();
        CardGrid* b2 = grid(QStringLiteral("fpCardB2"));
        const QStringList years = {QStringLiteral("002"), QStringLiteral("005"), QStringLiteral("010"),
                                   QStringLiteral("050"), QStringLiteral("100"), QStringLiteral("010"),
                                   QStringLiteral("050"), QStringLiteral("100")};
        for (int row = 2; row <= 9; ++row)
            QCOMPARE(b2->DisplayText(3, row), years[row - 2]);
        QCOMPARE(b2->DisplayText(2, 9), QStringLiteral("100-YEAR-B"));
        QCOMPARE(b2->DisplayText(4, 9), QStringLiteral("2.7"));
        QCOMPARE(b2->DisplayText(5, 8), QStringLiteral("-0.25"));

        // 100 years becomes 5: the list opens on 100, three entries up.
        b2->setCol(3);
        b2->setRow(9);
        b2->setAction(CardGrid::ActionActiveCell);
        b2->setFocus();
        QTest::keyClick(b2, Qt::Key_F4);
        auto* list = qobject_cast<QComboBox*>(b2->indexWidget(b2->currentIndex()));
        QVERIFY(list);
        QVERIFY(list->view()->isVisible());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(list->view(), Qt::Key_Up);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QCOMPARE(b2->CellText(3, 9), QStringLiteral("1"));
        QCOMPARE(b2->DisplayText(3, 9), QStringLiteral("005"));

        const QString saved = inFolder("chosen.tvk");
        save(saved);
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("Save operation was sucessful.")});
        QList<QByteArray> expected = cardsOf(contents(original));
        expected[8].replace(12, 3, "  5"); // return period of storm 8
        QCOMPARE(cardsOf(contents(saved)), expected);
    }

    // A title read with all 72 characters of card A is opened whole in the
    // cell's editor, although only 60 may be typed: its last character
    // changed, the save writes all 72 and says nothing else. The file was
    // written with its title from column 3: the save writes it from column 9,
    // where the engine reads it.
    void aLongTitleEditedAtItsEndKeepsEveryCharacter()
    {
        const QString original = openCopyOf(QStringLiteral("long_title.tvk"));
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        const QString title =
            QStringLiteral("A PROJECT TITLE OF SEVENTY-TWO CHARACTERS, EVERY ONE KEPT WHEN EDITED:72");
        QCOMPARE(title.size(), 72);
        CardGrid* a = grid(QStringLiteral("fpCardA"));
        QCOMPARE(a->CellText(2, 2), title);

        a->setCol(2);
        a->setRow(2);
        a->setAction(CardGrid::ActionActiveCell);
        a->setFocus();
        QTest::keyClick(a, Qt::Key_F2);
        QWidget* cellEditor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(cellEditor));
        QTest::keyClick(cellEditor, Qt::Key_End);
        QTest::keyClick(cellEditor, Qt::Key_Backspace);
        QTest::keyClick(cellEditor, 'D');
        // Typing goes no further than the text opened.
        QTest::keyClick(cellEditor, 'X');
        QTest::keyClick(cellEditor, Qt::Key_Return);
        const QString edited = title.left(71) + QLatin1Char('D');
        QCOMPARE(a->CellText(2, 2), edited);

        const QString saved = inFolder("edited.tvk");
        save(saved);
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("Save operation was sucessful.")});
        QList<QByteArray> expected = cardsOf(contents(original));
        expected[0] = " 2      " + edited.toLatin1() + "\r";
        QCOMPARE(cardsOf(contents(saved)), expected);
    }

    // The title is read where the engine reads it, columns 9 to 80, when
    // columns 3 to 8 are blank: such a card opens and saves byte for byte. A
    // card with text in columns 3 to 8 was written with its title from column
    // 3: the title is all the card holds from column 3 on, and the save
    // writes it from column 9. Either way the engine prints the saved title
    // whole, in the report and in the peak file's "TT" record.
    void titleColumnsOfCardA_data()
    {
        QTest::addColumn<QString>("cardA");
        QTest::addColumn<QString>("title"); // the title as the cell holds it, trailing blanks aside
        QTest::addColumn<QString>("savedA");
        QTest::addColumn<QString>("printed");      // the title printed from the saved file
        QTest::addColumn<QStringList>("messages"); // how each message at the save ends
        const QString saved = QStringLiteral("Save operation was sucessful.");
        const QString elm = QStringLiteral("ELM GROVE SUBDIVISION");
        const QString full = QStringLiteral("FULL TITLE ").repeated(6) + QStringLiteral("ENDS AT 80");
        QCOMPARE(full.size(), 76);
        const QString title72 = full.right(72);
        QTest::newRow("engine's columns") << " 2      " + elm << elm << " 2      " + elm << elm << QStringList{saved};
        QTest::newRow("engine's columns, up to column 80")
            << " 2      " + title72 << title72 << " 2      " + title72 << title72 << QStringList{saved};
        QTest::newRow("from column 3") << " 2" + elm << elm << " 2      " + elm << elm << QStringList{saved};
        QTest::newRow("from column 3, blanks typed first") << " 2   ELM GROVE"
                                                           << "   ELM GROVE"
                                                           << " 2         ELM GROVE"
                                                           << "   ELM GROVE" << QStringList{saved};
        // Text in columns 3 to 8 and in 75 to 80: more than card A's 72
        // characters of title, and the save says what it leaves out.
        QTest::newRow("columns 3 to 80") << " 2XX" + full << "XX" + full << " 2      XX" + full.left(70)
                                         << "XX" + full.left(70)
                                         << QStringList{QStringLiteral("the text \"XX%1\" of the field TITLE (grid "
                                                                       "column 2) is longer than its 72 card "
                                                                       "columns; only its first 72 characters are "
                                                                       "written.")
                                                            .arg(full),
                                                        saved};
    }
    void titleColumnsOfCardA()
    {
        QFETCH(QString, cardA);
        QFETCH(QString, title);
        QFETCH(QString, savedA);
        QFETCH(QString, printed);
        QFETCH(QStringList, messages);
        // A design storm and one peak-file catchment.
        const QByteArray rest = " 1 10-YEAR   10  1.7" + QByteArray(60, ' ') +
                                "\r\n"
                                "\r\n"
                                " 30 1 1 5.BAS-01  1" +
                                QByteArray(61, ' ') +
                                "\r\n"
                                "  1.2  1.8   .8  45. .015       .35   .1  4.5.0018   .6" +
                                QByteArray(25, ' ') +
                                "\r\n"
                                "E\r\n";
        QFile file(inFolder("written.tvk"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cardA.leftJustified(80).toLatin1() + "\r\n" + rest);
        file.close();
        const QString original = openCopyOf(file.fileName());
        QVERIFY(editor() && editor()->isVisible());
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(grid(QStringLiteral("fpCardA"))->CellText(2, 2), title.leftJustified(72));

        const QString saved = inFolder("saved.tvk");
        save(saved);
        // Each message as it ends: the card it names comes first.
        QCOMPARE(env->ui.texts().size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(env->ui.texts()[i].endsWith(messages[i]), qPrintable(env->ui.texts()[i]));
        QCOMPARE(contents(saved), savedA.leftJustified(80).toLatin1() + "\r\n" + rest);
        if (savedA == cardA)
            QCOMPARE(contents(saved), contents(original));

        const EngineOutputs run = runEngine(folder->path(), saved, QStringLiteral("saved"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        QVERIFY(run.report.contains(QStringLiteral("     ") + printed));
        QCOMPARE(QString::fromLatin1(run.peak.split('\r')[0]), QStringLiteral("TT") + printed.leftJustified(72));
    }

    // Storm 2 of the recorded storms, its factors deleted and 0.5 typed as
    // its 31st depth (field 14 of its second card): the engine runs the
    // saved file with that depth, 1.30 + 0.5 = 1.80 inches, and the
    // catchment's own initial infiltration rate, 3.50 in/hr, since no factor
    // is left. The file opens with the 0.5 where it was typed, and saves again
    // byte for byte.
    void aDepthTypedOnAStormsLastRowIsReadAsADepth()
    {
        openCopyOf(QStringLiteral(MERO_EXAMPLES_DIR "/recorded_storms.tvk"));
        QVERIFY(editor() && editor()->isVisible());
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        // The example's cards as the program writes them.
        const QString unchanged = inFolder("unchanged.tvk");
        save(unchanged);
        env->ui.clearRecord();
        editor()->cmdB1()->click();
        CardGrid* b1 = grid(QStringLiteral("fpCardB1"));
        QCOMPARE(b1->DataRowCnt(), 4);
        QCOMPARE(b1->CellText(20, 4), QStringLiteral("1"));
        for (int col = 20; col <= 23; ++col) {
            b1->setCol(col);
            b1->setRow(4);
            b1->setAction(CardGrid::ActionActiveCell);
            b1->setFocus();
            QTest::keyClick(b1, Qt::Key_Delete);
            QTest::keyRelease(b1, Qt::Key_Delete);
            QCOMPARE(b1->CellText(col, 4), QString());
        }
        typeInto(b1, 16, 4, QStringLiteral("0.5"));
        QCOMPARE(b1->CellText(16, 4), QStringLiteral("0.5"));
        QCOMPARE(env->ui.texts(), QStringList());

        const QString saved = inFolder("storm2.tvk");
        save(saved);
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("Save operation was sucessful.")});
        // Storm 2's last card with the depth and without factors, and the
        // card closing the storm.
        QList<QByteArray> expected = cardsOf(contents(unchanged));
        QCOMPARE(expected[3], " 2AUG-051997 .03 .03 .02 .02 .02 .01 .01 .01 .01 .01  0.  0.  0.  1.  .9  1.  1.\r");
        expected[3] = " 2AUG-051997 .03 .03 .02 .02 .02 .01 .01 .01 .01 .01  0.  0.  0.  .5            \r";
        expected.insert(4, " 2AUG-051997" + QByteArray(68, ' ') + "\r");
        QCOMPARE(cardsOf(contents(saved)), expected);

        const EngineOutputs run = runEngine(folder->path(), saved, QStringLiteral("storm2"));
        QCOMPARE(run.outcome, int(MEROF95_COMPLETED));
        // Storm 2 of each of the four catchments.
        const QStringList totals = run.report.filter(QStringLiteral("TOTAL PRECIP."));
        QCOMPARE(totals.size(), 8);
        for (int i = 1; i < 8; i += 2)
            QVERIFY2(totals[i].contains(QStringLiteral("TOTAL PRECIP. =  1.80")), qPrintable(totals[i]));
        const QStringList rates = run.report.filter(QStringLiteral("INFILT.="));
        QCOMPARE(rates.size(), 8);
        QVERIFY2(rates[1].contains(QStringLiteral("INFILT.= 3.50 IN/HR    DECAY =0.00180")), qPrintable(rates[1]));

        env->ui.clearRecord();
        env->ui.queueFile(saved);
        StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        QApplication::processEvents();
        QCOMPARE(env->ui.texts(), QStringList());
        b1 = grid(QStringLiteral("fpCardB1"));
        QCOMPARE(b1->DataRowCnt(), 4);
        QCOMPARE(b1->CellText(16, 4), QStringLiteral("0.5"));
        for (int col = 17; col <= 23; ++col)
            QCOMPARE(b1->CellText(col, 4), QString());
        const QString again = inFolder("again.tvk");
        save(again);
        QCOMPARE(contents(again), contents(saved));
    }
};

QTEST_MAIN(TestCardFileRoundTrip)
#include "tst_cardfile_roundtrip.moc"
