// Opening card files into the card editor: card A and the storm cards, the
// B1 hyetograph cards, the catchment cards, every message of a file that
// cannot be read, and what the grids hold after a failed and a good Open.
#include "app/OpenCardFile.h"
#include "cardfile/CardFile.h"
#include "editor/CardEditor.h"
#include "editor/EditorGrids.h"
#include "platform/CardGrid.h"
#include "run/MeroLibrary.h"
#include "support/EngineRun.h"
#include "support/PipeWatchdog.h"
#include "support/RefusingFiles.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString dataFile(const char* name)
{
    return QStringLiteral(MERO_TEST_DATA_DIR "/") + QLatin1String(name);
}

QString cellText(CardGrid* grid, int col, int row)
{
    return grid->CellText(col, row);
}

// The cells of one grid row from column `first` on, for comparing a row at once.
QStringList rowTexts(CardGrid* grid, int row, int first, int last)
{
    QStringList cells;
    for (int col = first; col <= last; ++col)
        cells << grid->CellText(col, row);
    return cells;
}

QStringList repeat(const QString& text, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << text;
    return list;
}

// A card of 80 columns from pieces laid one after the other.
QString card(const QString& text)
{
    return text.leftJustified(80, QLatin1Char(' '));
}

const QString CardA1 = card(QStringLiteral(" 1      TEST PROJECT"));
const QString CardA2 = card(QStringLiteral(" 2      TEST PROJECT"));
const QString NextProject = card(QStringLiteral(" 2      NEXT PROJECT"));
const QString StormB2 = card(QStringLiteral(" 110-YEAR    10  1.7"));
const QString StormB1 = card(QStringLiteral(" 1JUL-0419970.060.100.17"));
const QString CardC = card(QStringLiteral(" 20 1 15.0BAS-01  1CATCHMENT"));
const QString CardD = card(QStringLiteral("  1.2  1.8  0.8  45.0.015      0.35  0.1  4.5.0018  0.6"));
const QString CardDWithD1 = card(QStringLiteral("  1.2  1.8  0.8  45.0.015      0.35  0.1  4.5.0018  0.6     1"));
const QString LongLine = QString(80, QLatin1Char('1')) + QStringLiteral("X");

// The message of a file opened with number fields that could not be read,
// listing `fields` ("card D on line 5, AREA (columns 1-5): \"0.4X\"").
QString unreadableFieldsMessage(const QString& path, const QStringList& fields)
{
    return QStringLiteral("These fields of the card file \"") + QDir::toNativeSeparators(path) +
           QStringLiteral("\" hold something that is not a number, and are opened as empty cells:\n\n") +
           fields.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nSaving the file writes them blank, and the engine reads a blank field as 0. Type "
                          "the values you mean before you save.");
}

// The note at Open on a card file whose first project is followed by
// another, beginning on line `line`.
QString laterProjectMessage(const QString& path, int line)
{
    return QStringLiteral("The card file \"") + QDir::toNativeSeparators(path) +
           QStringLiteral("\" holds more than one project: after the end card of the first, another project "
                          "begins on line %1.\n\nThe editor shows the first project only, and saving writes the "
                          "first project alone, without the later ones. The engine runs every project of a card "
                          "file in turn.")
               .arg(line);
}

} // namespace

class TestCardFileRead : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<QTemporaryDir> folder;
    RefusingFiles files;

    CardEditor* editor() { return CardEditor::loaded(); }

    QString writeFile(const QStringList& lines, const QString& eol = QStringLiteral("\r\n"),
                      const char* name = "test.tvk")
    {
        const QString path = folder->filePath(QLatin1String(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (const QString& line : lines)
            file.write((line + eol).toLatin1());
        return path;
    }

    // File > Open as the menu runs it, the dialog answered with `path`.
    void open(const QString& path)
    {
        env->ui.queueFile(path);
        OpenCardFile();
    }

    // The projects of a card file as the engine reads them, each up to and
    // including its end card, with the file's own line ends.
    static QList<QByteArray> projectsOf(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> projects;
        QByteArray current;
        bool cardA = true;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            current += line;
            if (!cardA && line.startsWith('E')) {
                projects << current;
                current.clear();
                cardA = true;
            } else {
                cardA = false;
            }
        }
        if (!current.trimmed().isEmpty())
            projects << current;
        return projects;
    }

    // The project as the editor holds it: print/output options 4, 5 and 6,
    // which the editor shows as 0, 1 and 1, and rational-formula options 2 to
    // 9, shown as 1, are given as those.
    static QByteArray representable(const QByteArray& project)
    {
        QList<QByteArray> lines = project.split('\n');
        auto stormNumber = [](QByteArray field) {
            field.replace(' ', "").replace('\r', "");
            return field.toInt();
        };
        // Card A, the storm cards up to the separator line, then the catchments.
        qsizetype i = 1;
        while (i < lines.size() && stormNumber(lines[i].left(2)) >= 1)
            ++i;
        for (++i; i < lines.size() && !lines[i].startsWith('E');) {
            QByteArray& cardC = lines[i];
            if (cardC.trimmed().isEmpty()) {
                ++i;
                continue;
            }
            if (cardC.size() > 1 && cardC[1] >= '4' && cardC[1] <= '6')
                cardC[1] = cardC[1] == '4' ? '0' : '1';
            if (cardC.size() > 2 && cardC[2] >= '2' && cardC[2] <= '9')
                cardC[2] = '1';
            const QByteArray cardD = lines.value(i + 1);
            i += cardD.size() > 60 && cardD[60] != ' ' && cardD[60] != '0' ? 3 : 2;
        }
        return lines.join('\n');
    }

    // Runs the engine on `input` in the test's folder; its outputs are named
    // after `stem`.
    EngineOutputs runEngine(const QString& input, const QString& stem)
    {
        return ::runEngine(folder->path(), input, stem);
    }

    bool menuShown(const char* name) { return MainForm->menuItem(QLatin1String(name))->isVisible(); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        folder = std::make_unique<QTemporaryDir>();
        MeroLibrary::setProgramFolder(QStringLiteral(MERO_LIBRARY_DIR));
        files = RefusingFiles();
        setFileOperations(&files);
        openMainWindow();
    }

    void cleanup()
    {
        setFileOperations(nullptr);
        closeMainWindowDiscardingEdits();
        folder.reset();
        env.reset();
    }

    void designStormProjectFillsTheGridsCellByCell()
    {
        open(dataFile("b2_project.tvk"));
        QVERIFY(editor());
        // Storm 7's depth holds letters: its cell is empty, and said so.
        // Its later lines are a second project, which is not shown.
        QCOMPARE(env->ui.texts(),
                 QStringList({unreadableFieldsMessage(dataFile("b2_project.tvk"),
                                                      {"B2 card on line 8, P1 (columns 16-20): \"ABC\""}),
                              laterProjectMessage(dataFile("b2_project.tvk"), 16)}));
        QVERIFY(!ReadingState().ReadError);
        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->windowState() & Qt::WindowMaximized);

        CardGrid* a = editor()->fpCardA();
        QCOMPARE(cellText(a, 1, 2), QStringLiteral("1"));
        QCOMPARE(cellText(a, 2, 2), QStringLiteral("DESIGN STORMS PROJECT").leftJustified(72));
        // Grid A takes the height of a design-storm project; its width
        // follows the maximised window.
        QCOMPARE(a->Height(), 1455);

        CardGrid* b2 = editor()->fpCardB2();
        const QStringList none = repeat(QString(), 4);
        QCOMPARE(rowTexts(b2, 2, 1, 8), QStringList({"1", "2-YEAR    ", "0", "1"}) + none);
        QCOMPARE(rowTexts(b2, 3, 1, 8), QStringList({"2", "5-YEAR    ", "1", "1.45", "", "0.95", "1", ""}));
        QCOMPARE(rowTexts(b2, 4, 1, 8), QStringList({"3", "10-YEAR   ", "2", "1.7"}) + none);
        QCOMPARE(rowTexts(b2, 5, 1, 8), QStringList({"4", "50-YEAR   ", "3", "2.3"}) + none);
        QCOMPARE(rowTexts(b2, 6, 1, 8), QStringList({"5", "100-YEAR  ", "4", "2.6", "1.1", "0.8", "1", "0.9"}));
        // Rows from 7 on are plain text cells; an unknown period shows as
        // the first entry, letters in the depth leave it empty.
        QCOMPARE(rowTexts(b2, 7, 1, 8), QStringList({"6", "25-YEAR   ", "0", "2"}) + none);
        QCOMPARE(rowTexts(b2, 8, 1, 8), QStringList({"7", "NO PERIOD ", "0", ""}) + none);
        QCOMPARE(rowTexts(b2, 9, 1, 8), repeat(QString(), 8));

        CardGrid* c = editor()->fpCardC();
        CardGrid* d = editor()->fpCardD();
        QCOMPARE(rowTexts(c, 2, 2, 9),
                 QStringList({"4", "0", "1", "", "5", "BAS-01", "101", "FIRST CATCHMENT"}));
        QCOMPARE(rowTexts(c, 3, 2, 9), QStringList({"2", "1", "2", "3", "0.5", "      ", "", ""}));
        QCOMPARE(rowTexts(d, 2, 2, 25),
                 QStringList({"1.2", "1.8", "0.8", "45", "0.015", "", "0.35", "0.1", "4.5", "0.0018", "0.6", "3",
                              "0.5", "", "0.2", "6", "", "1", "0.5", "0.65", "", "", "0.35", "0.45"}));
        QCOMPARE(rowTexts(d, 3, 2, 25), QStringList({"0"}) + repeat(QString(), 23));
        // One row per catchment, the empty appended row, the button row; the
        // catchment after the end card is not read.
        QCOMPARE(c->MaxRows(), 5);
        QCOMPARE(d->MaxRows(), 5);
        QCOMPARE(rowTexts(c, 4, 2, 9), repeat(QString(), 8));

        QVERIFY(CardAvailable.A && CardAvailable.B2 && CardAvailable.C && CardAvailable.D);
        QVERIFY(!CardAvailable.B1);
        QCOMPARE(ReadingState().StormCount, 8);
        QVERIFY(!menuShown("mnuFileOpen"));
        QCOMPARE(editor()->lblTitle()->text(), QStringLiteral("Record Set A"));
        QCOMPARE(GetSetting(QStringLiteral("CommonDialog"), QStringLiteral("Directory")),
                 QStringLiteral(MERO_TEST_DATA_DIR "/"));
        QCOMPARE(env->ui.dialogs.size(), 1);
        QCOMPARE(env->ui.dialogs[0].title, QStringLiteral("Open Files"));
        QCOMPARE(env->ui.dialogs[0].filter, QStringLiteral("Mero2000 Files (*.tvk)|*.tvk|All Files (*.*)|*.*"));
        QVERIFY(env->ui.dialogs[0].fileMustExist);
        QCOMPARE(env->ui.mousePointer(), MousePointer::Default);
    }

    void hyetographProjectGroupsStormsIntoRows()
    {
        open(dataFile("b1_project.tvk"));
        QCOMPARE(env->ui.texts(), QStringList());
        QVERIFY(editor() && editor()->isVisible());
        QCOMPARE(cellText(editor()->fpCardA(), 1, 2), QStringLiteral("0"));
        CardGrid* b1 = editor()->fpCardB1();
        const QString noId(10, QLatin1Char(' '));
        const QStringList noFactors = repeat(QString(), 4);
        // A storm of one card: 17 depths, 0 written as 0, no factors.
        QCOMPARE(rowTexts(b1, 2, 1, 23),
                 QStringList({"1", "JUL-041997", "0.06", "0.1", "0.17", "0.22", "0.26", "0.25", "0.21", "0.15", "0.09",
                              "0.05", "0.02", "0.01", "0.01", "0.01", "0", "0", "0"})
                     + noFactors);
        // A storm of two cards: the second holds depths 18-30 and the factors.
        QCOMPARE(rowTexts(b1, 3, 1, 19),
                 QStringList({"2", "AUG-121998", "0.03", "0.05", "0.06", "0.08", "0.1", "0.12", "0.14", "0.16", "0.17",
                              "0.18", "0.18", "0.17", "0.15", "0.14", "0.12", "0.09", "0.07"}));
        QCOMPARE(rowTexts(b1, 4, 1, 23),
                 QStringList({"2", "AUG-121998", "0.06", "0.04", "0.03", "0.02", "0.01", "0.01", "0.01", "0.01", "0.01",
                              "0.01", "0.01", "0", ""})
                     + repeat(QString(), 4) + QStringList({"1.1", "0.9", "", "1.2"}));
        // Storm number 1 again after storm 2: a new storm of three cards.
        QCOMPARE(rowTexts(b1, 5, 1, 23), QStringList({"1", "SEP-301999"}) + repeat("0.01", 17) + noFactors);
        QCOMPARE(rowTexts(b1, 6, 1, 23), QStringList({"1", noId}) + repeat("0.02", 16) + QStringList{"0"} + noFactors);
        QCOMPARE(rowTexts(b1, 7, 1, 23),
                 QStringList({"1", noId}) + repeat("0.03", 13) + repeat(QString(), 4)
                     + QStringList({"0.95", "1.05", "1", "0.8"}));
        // A blank depth of a first card stays an empty cell; the depths
        // after it are read, as the engine reads them.
        QCOMPARE(rowTexts(b1, 8, 1, 8), QStringList({"3", "OCT-011999", "0.1", "0.2", "0.3", "", "0.5", ""}));
        QCOMPARE(b1->MaxRows(), 10);
        QCOMPARE(ReadingState().StormCount, 4);
        // Blank lines before the first card C are skipped.
        QCOMPARE(rowTexts(editor()->fpCardC(), 2, 2, 9),
                 QStringList({"3", "0", "1", "4", "5", "PK-A  ", "7", "PEAK FILE CATCHMENT"}));
        QCOMPARE(cellText(editor()->fpCardD(), 2, 2), QStringLiteral("1.2"));
        QCOMPARE(editor()->fpCardC()->MaxRows(), 4);
        QVERIFY(CardAvailable.B1 && CardAvailable.C && CardAvailable.D && !CardAvailable.B2);
    }

    // Every file the engine reads whole opens whole: no card read ahead by
    // the storm reader is lost.
    void noCardIsLostAfterTheStorms_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("b1Rows");      // data rows of grid B1
        QTest::addColumn<int>("catchments");  // data rows of grid C
        QTest::newRow("separator right after card A") << QStringList({CardA1, "", CardC, CardD, "E"}) << 0 << 1;
        QTest::newRow("file ends after the last B1 card") << QStringList({CardA1, StormB1, StormB1}) << 2 << 0;
        QTest::newRow("storm, separator, catchments") << QStringList({CardA1, StormB1, "", CardC, CardD}) << 1 << 1;
        QTest::newRow("two catchments, no end card")
            << QStringList({CardA1, StormB1, "", CardC, CardD, CardC, CardD}) << 1 << 2;
    }
    void noCardIsLostAfterTheStorms()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, b1Rows);
        QFETCH(int, catchments);
        open(writeFile(lines));
        QCOMPARE(env->ui.texts(), QStringList());
        QVERIFY(!ReadingState().ReadError);
        QCOMPARE(editor()->fpCardB1()->DataRowCnt(), b1Rows == 0 ? 1 : b1Rows + 1);
        QCOMPARE(editor()->fpCardC()->DataRowCnt(), catchments == 0 ? 1 : catchments + 1);
        QCOMPARE(editor()->fpCardD()->DataRowCnt(), catchments == 0 ? 1 : catchments + 1);
    }

    // The storm list ends at a card without storm number; that card is not a
    // storm card and goes on to the catchment reader: the separator line, an
    // end card (the file's next project is not read), or a card C whose blank
    // print option leaves the storm-number columns blank. Each after a storm
    // of one, two and three cards, and after a file that ends with the storm.
    // The engine runs the file with the separator line only: it stops with a
    // file error at the others (letters where it reads a B1 number, or the
    // end of the file among the storm cards).
    void cardsAfterTheLastStormKeepTheirPlace_data()
    {
        QTest::addColumn<int>("stormCards");
        QTest::addColumn<QStringList>("later");        // the lines after the last B1 card
        QTest::addColumn<QStringList>("catchments");   // grid C columns 2-9 joined by "|", one per row
        QTest::addColumn<QStringList>("areas");        // grid D column 2, one per row
        QTest::addColumn<bool>("engineRuns");
        const QString blankPrintOption = card(QStringLiteral("  0 1 15.0BAS-02  2BLANK PRINT OPTION"));
        const QString secondCardD = card(QStringLiteral("  2.5  1.8  0.8  45.0.015"));
        const QString first = QStringLiteral("2|0|1|1|5|BAS-01|1|CATCHMENT");
        const QString blankFirst = QStringLiteral("|0|1|1|5|BAS-02|2|BLANK PRINT OPTION");
        for (int n = 1; n <= 3; ++n) {
            const QString storm = QStringLiteral("storm of %1 card%2, ").arg(n).arg(n > 1 ? "s" : "");
            QTest::newRow(qPrintable(storm + "separator"))
                << n << QStringList({"", CardC, CardD, "E"}) << QStringList({first}) << QStringList({"1.2"})
                << true;
            QTest::newRow(qPrintable(storm + "end card"))
                << n << QStringList({"E", NextProject, StormB2, "", CardC, CardD, "E"}) << QStringList()
                << QStringList() << false;
            QTest::newRow(qPrintable(storm + "card C with a blank print option"))
                << n << QStringList({blankPrintOption, secondCardD, CardC, CardD, "E"})
                << QStringList({blankFirst, first}) << QStringList({"2.5", "1.2"}) << false;
            QTest::newRow(qPrintable(storm + "end of file"))
                << n << QStringList() << QStringList() << QStringList() << false;
        }
    }
    void cardsAfterTheLastStormKeepTheirPlace()
    {
        QFETCH(int, stormCards);
        QFETCH(QStringList, later);
        QFETCH(QStringList, catchments);
        QFETCH(QStringList, areas);
        QFETCH(bool, engineRuns);
        // Card k of the storm holds the depth 0.1k in all 17 fields.
        QStringList lines = {CardA1};
        for (int k = 1; k <= stormCards; ++k)
            lines << card(QStringLiteral(" 1JUL-041997") + QStringLiteral("0.1%1").arg(k).repeated(17));
        const QString original = writeFile(lines + later);
        open(original);
        const int nextProject = later.indexOf(NextProject);
        QCOMPARE(env->ui.texts(),
                 nextProject < 0
                     ? QStringList()
                     : QStringList({laterProjectMessage(original, static_cast<int>(lines.size() + nextProject + 1))}));
        QVERIFY(!ReadingState().ReadError);
        QVERIFY(editor()->isVisible());
        QCOMPARE(cellText(editor()->fpCardA(), 2, 2), QStringLiteral("TEST PROJECT").leftJustified(72));

        CardGrid* b1 = editor()->fpCardB1();
        QCOMPARE(b1->DataRowCnt(), stormCards + 1);
        for (int k = 1; k <= stormCards; ++k) {
            const QString depth = QStringLiteral("0.1%1").arg(k);
            // Every card but a storm's last holds 17 depths; the last card of
            // a storm of several holds 13 depths and the four factors.
            const QStringList expected = k < stormCards || stormCards == 1
                                             ? repeat(depth, 17) + repeat(QString(), 4)
                                             : repeat(depth, 13) + repeat(QString(), 4) + repeat(depth, 4);
            QCOMPARE(rowTexts(b1, k + 1, 1, 23), QStringList({"1", "JUL-041997"}) + expected);
        }
        QCOMPARE(editor()->fpCardB2()->DataRowCnt(), 1);

        CardGrid* c = editor()->fpCardC();
        CardGrid* d = editor()->fpCardD();
        QCOMPARE(c->DataRowCnt(), catchments.size() + 1);
        QCOMPARE(d->DataRowCnt(), catchments.size() + 1);
        for (int i = 0; i < catchments.size(); ++i) {
            QCOMPARE(rowTexts(c, i + 2, 2, 9).join(QLatin1Char('|')), catchments[i]);
            QCOMPARE(cellText(d, 2, i + 2), areas[i]);
        }

        if (!engineRuns)
            return;
        // The engine runs the saved project as it runs the original.
        const QString saved = folder->filePath(QStringLiteral("saved.tvk"));
        QCOMPARE(SaveFile(saved), 0);
        const EngineOutputs before = runEngine(original, QStringLiteral("original"));
        const EngineOutputs after = runEngine(saved, QStringLiteral("saved"));
        QCOMPARE(before.outcome, 0);
        QCOMPARE(after.outcome, 0);
        QCOMPARE(after.report, before.report);
    }

    // The design-storm list ends at an end card as at the separator line: the
    // end card goes on to the catchment reader, which stops at it, and no
    // storm row is made for it. A card C or D where a storm card is due is a
    // B2 card, as the engine reads it (the card C's return period and depth
    // columns hold no number).
    void endCardRightAfterTheDesignStormsEndsTheReading_data()
    {
        QTest::addColumn<QStringList>("later");  // the lines after card A
        QTest::addColumn<QStringList>("storms"); // grid B2 column 1, one per row
        QTest::addColumn<bool>("saves");
        const QString secondStorm = card(QStringLiteral(" 25-YEAR     5 1.45"));
        // Area 1.2, length 1.8, centroid 80, imperviousness 45, slope .015:
        // as a B2 card, storm 1 of 80 years and 45 inches.
        const QString cardDAsStorm = card(QStringLiteral(" 1.20 1.80   80  45. .015"));
        QTest::newRow("after one storm") << QStringList({StormB2, "E"}) << QStringList({"1"}) << true;
        QTest::newRow("after two storms, a second project follows")
            << QStringList({StormB2, secondStorm, "E", NextProject, StormB2, "", CardC, CardD, "E"})
            << QStringList({"1", "2"}) << true;
        QTest::newRow("after a card C and a card D read as storms")
            << QStringList({StormB2, CardC, cardDAsStorm, "E"}) << QStringList({"1", "2", "1"}) << false;
    }
    void endCardRightAfterTheDesignStormsEndsTheReading()
    {
        QFETCH(QStringList, later);
        QFETCH(QStringList, storms);
        QFETCH(bool, saves);
        open(writeFile(QStringList({CardA2}) + later));
        QVERIFY(!ReadingState().ReadError);
        QVERIFY(editor()->isVisible());
        CardGrid* b2 = editor()->fpCardB2();
        QCOMPARE(b2->DataRowCnt(), storms.size() + 1);
        for (int i = 0; i < storms.size(); ++i)
            QCOMPARE(cellText(b2, 1, i + 2), storms[i]);
        QCOMPARE(rowTexts(b2, storms.size() + 2, 1, 8), repeat(QString(), 8));
        QCOMPARE(editor()->fpCardC()->DataRowCnt(), 1);
        QCOMPARE(editor()->fpCardD()->DataRowCnt(), 1);
        if (!saves)
            return;
        const int nextProject = later.indexOf(NextProject);
        QCOMPARE(env->ui.texts(), nextProject < 0
                                      ? QStringList()
                                      : QStringList({laterProjectMessage(folder->filePath("test.tvk"),
                                                                         static_cast<int>(nextProject + 2))}));
        env->ui.clearRecord();
        const QString saved = folder->filePath(QStringLiteral("saved.tvk"));
        QCOMPARE(SaveFile(saved), 0);
        QCOMPARE(env->ui.texts(), QStringList());
        QVERIFY(QFileInfo::exists(saved));
    }

    void lineEndsOfEveryKindAreRead_data()
    {
        QTest::addColumn<QString>("eol");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
    }
    void lineEndsOfEveryKindAreRead()
    {
        QFETCH(QString, eol);
        open(writeFile({CardA2, StormB2, "", CardC, CardD, "E"}, eol));
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(cellText(editor()->fpCardB2(), 2, 2), QStringLiteral("10-YEAR   "));
        QCOMPARE(cellText(editor()->fpCardC(), 7, 2), QStringLiteral("BAS-01"));
        QCOMPARE(cellText(editor()->fpCardD(), 12, 2), QStringLiteral("0.6"));
    }

    void printOptionsShowAsTheListOffersThem()
    {
        QStringList lines = {CardA2, StormB2, ""};
        for (int option = 0; option <= 9; ++option) {
            lines << card(QStringLiteral(" %1  1 15.0C%2      1").arg(option).arg(option)) << CardD;
        }
        lines << card(QStringLiteral("    1 15.0BLANK   1")) << CardD;
        // Rational-formula options 2 to 9 take the time to peak from the time
        // of concentration as 1 does, without its note and area warning.
        lines << card(QStringLiteral(" 12 1 15.0R2    1")) << CardD;
        open(writeFile(lines));
        // 4 and 5 print as 0 and 1; 6 is shown as 1 and said so.
        const QStringList expected = {"0", "1", "2", "3", "0", "1", "1", "4", "5", "6", "", "1"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(cellText(editor()->fpCardC(), 2, i + 2), expected[i]);
        QCOMPARE(cellText(editor()->fpCardC(), 3, 13), QStringLiteral("1"));
        QCOMPARE(env->ui.messages.size(), 2);
        QVERIFY(env->ui.messages[0].text.contains(QStringLiteral("\"C6\" (catchment 7 of the file)")));
        QVERIFY(env->ui.messages[0].text.contains(QStringLiteral("print/output option 6")));
        QVERIFY(env->ui.messages[1].text.contains(QStringLiteral("\"R2\" (catchment 12 of the file)")));
        QVERIFY(env->ui.messages[1].text.contains(QStringLiteral("rational-formula option 2")));
        for (const RecordedMessage& m : env->ui.messages) {
            QCOMPARE(m.icon, MsgIcon::Information);
            QCOMPARE(m.title, QStringLiteral("Card_C"));
        }
        QVERIFY(editor()->isVisible());
    }

    void catchmentCardsFollowTheirRules()
    {
        const QString longTitle = QStringLiteral("T").repeated(72);
        open(writeFile({
            card(QStringLiteral(" 2") + longTitle),
            StormB2,
            "",
            card(QStringLiteral(" 11 0 0 0.RAIN   0")),         // zeros leave cells empty
            CardDWithD1,
            card(QStringLiteral("    0")),                      // card D1 of zeros and blanks
            card(QStringLiteral("e0        BIG    10")),         // lower-case e is a card C
            "",                                                 // a blank line as the missing card D
            card(QStringLiteral(" 1        NEXT    2")),
            card(QStringLiteral("  0.5    0    0    0    0    0    0    0    0    0    0    02")),
            card(QStringLiteral("  0.5  0.5")),                 // D1 read for flag 2 as the engine does
            "E",
        }));
        QCOMPARE(env->ui.texts(), QStringList());
        // The title keeps all 72 characters of card A.
        QCOMPARE(cellText(editor()->fpCardA(), 2, 2), longTitle);
        CardGrid* c = editor()->fpCardC();
        CardGrid* d = editor()->fpCardD();
        QCOMPARE(rowTexts(c, 2, 2, 9), QStringList({"1", "1", "", "", "", "RAIN  ", "", ""}));
        QCOMPARE(rowTexts(c, 3, 2, 9), QStringList({"0", "", "", "", "", "BIG   ", "10", ""}));
        QCOMPARE(rowTexts(c, 4, 2, 9), QStringList({"1", "", "", "", "", "NEXT  ", "2", ""}));
        QCOMPARE(rowTexts(d, 2, 19, 25), QStringList({"1", "", "", "", "", "", ""}));
        QCOMPARE(rowTexts(d, 2, 16, 17), QStringList({"", ""}));
        QCOMPARE(rowTexts(d, 3, 2, 25), repeat(QString(), 24));
        QCOMPARE(rowTexts(d, 4, 2, 3), QStringList({"0.5", ""}));
        QCOMPARE(rowTexts(d, 4, 19, 21), QStringList({"1", "0.5", "0.5"}));
        QCOMPARE(c->DataRowCnt(), 4);
        QCOMPARE(d->DataRowCnt(), 4);
    }

    // The engine ignores blanks inside a number; the editor shows the value
    // the engine runs with. A field holding letters stays empty (the engine
    // cannot run such a file), and is named.
    void blanksInsideANumberAreReadAsTheEngineReadsThem()
    {
        const QString path = writeFile({
            CardA2,
            card(QStringLiteral(" 1 10-YEAR   10  1 5")), // P1 "  1 5": 0.15
            "",
            card(QStringLiteral(" 2 1 2 5.0RULE-11 2")), // NLAST "2 " and IDNUM "1 2": 2 and 12
            card(QStringLiteral("    21 .5  1A  - 5")),  // "1 .5" is 1.5, "1A" unreadable, "- 5" is -5
            "E",
        });
        open(path);
        QCOMPARE(env->ui.texts(),
                 QStringList({unreadableFieldsMessage(path, {"card D on line 5, LCENT (columns 11-15): \"1A\""})}));
        env->ui.clearRecord();
        QCOMPARE(cellText(editor()->fpCardB2(), 4, 2), QStringLiteral("0.15"));
        QCOMPARE(rowTexts(editor()->fpCardC(), 2, 4, 8), QStringList({"1", "2", "5", "RULE-1", "12"}));
        QCOMPARE(rowTexts(editor()->fpCardD(), 2, 2, 5), QStringList({"2", "1.5", "", "-5"}));

        // A lone point reads 0, a real with an exponent its value.
        open(writeFile({CardA1, card(QStringLiteral(" 4RULESTORM   10 1 5   7   .1.E1")), "", CardC, CardD, "E"}));
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(rowTexts(editor()->fpCardB1(), 2, 1, 8),
                 QStringList({"4", "RULESTORM ", "0.1", "0.15", "0.07", "0", "10", ""}));
    }

    // A number field holding what no number can be opens as an empty cell,
    // and one message once the file is read names every such field by its
    // card, line, field and columns; the file opens as any other. A storm's
    // last B1 card names its factors as factors; what an end card holds is
    // not read. A long list names the first ten fields.
    void unreadableNumbersAreNamedInOneMessage_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("fields"); // the lines of the message's list
        QTest::addColumn<QStringList>("cells");  // "grid col row" of cells left empty
        const QString depths = QStringLiteral("0.10").repeated(13);
        QTest::newRow("a depth of a B2 card and the area of a card D")
            << QStringList({CardA2, card(" 110-YEAR    10 1.7Y"), "", CardC,
                            card(" 0.4X  1.8  0.8  45.0.015      0.35  0.1  4.5.0018  0.6"), "E"})
            << QStringList({"B2 card on line 2, P1 (columns 16-20): \"1.7Y\"",
                            "card D on line 5, AREA (columns 1-5): \"0.4X\""})
            << QStringList({"fpCardB2 4 2", "fpCardD 2 2"});
        QTest::newRow("a depth and a factor of a B1 storm")
            << QStringList({CardA1, card(" 1JUL-0419970.100.100.1Z" + depths + "0.10"),
                            card(" 1JUL-041997" + depths + "1.X00.90    1.20"), "", CardC, CardD, "E"})
            << QStringList({"B1 card on line 2, RAIN 3 (columns 21-24): \"0.1Z\"",
                            "B1 card on line 3, CINF (columns 65-68): \"1.X0\""})
            << QStringList({"fpCardB1 5 2", "fpCardB1 20 3"});
        QTest::newRow("a card D1 value, an end card with letters")
            << QStringList(
                   {CardA2, StormB2, "", CardC, CardDWithD1, card("  1.0  0.5  2.0  3.0  1.0  2.0 0.0Q"), card("E  X")})
            << QStringList({"card D1 on line 6, WQCV (columns 31-35): \"0.0Q\""}) << QStringList({"fpCardD 16 2"});
        QStringList many;
        const QStringList names = {"AREA", "BLENGTH", "LCENT", "IMPERV", "WSLOPE", "TC", "RETP", "RETI", "FO", "DECAY"};
        for (int i = 0; i < names.size(); ++i)
            many << QStringLiteral("card D on line 5, %1 (columns %2-%3): \"X\"")
                        .arg(names[i])
                        .arg(5 * i + 1)
                        .arg(5 * i + 5);
        QTest::newRow("twelve fields") << QStringList({CardA2, StormB2, "", CardC,
                                                       card(QStringLiteral("    X").repeated(12)), "E"})
                                       << many + QStringList({"and 2 more fields"})
                                       << QStringList({"fpCardD 2 2", "fpCardD 18 2"});
    }
    void unreadableNumbersAreNamedInOneMessage()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, cells);
        const QString path = writeFile(lines);
        open(path);
        QCOMPARE(env->ui.messages.size(), 1);
        const RecordedMessage& m = env->ui.messages[0];
        QCOMPARE(m.text, unreadableFieldsMessage(path, fields));
        QCOMPARE(m.title, QStringLiteral("OpenCardFile"));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(m.buttons, MsgButtons::OK);
        QVERIFY(!ReadingState().ReadError);
        QVERIFY(editor()->isVisible());
        // The fields' cells are empty, as a blank field's are.
        for (const QString& cell : cells) {
            const QStringList place = cell.split(QLatin1Char(' '));
            CardGrid* grid = editor()->findChild<CardGrid*>(place[0]);
            QVERIFY(grid);
            QCOMPARE(cellText(grid, place[1].toInt(), place[2].toInt()), QString());
        }
    }

    void filesThatCannotBeReadAreReported_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const QString unable = QStringLiteral("Unable to read the file. Plase check to see if it is valid.");
        const QString hyeto = QStringLiteral("Error reading hyetograph input card. Please check for validity.");
        const QString badA = QStringLiteral("Error on File, Check file for correct format");
        const QString eof = QStringLiteral("Input past end of file");
        const int info = int(MsgIcon::Information);
        const int excl = int(MsgIcon::Exclamation);
        QTest::newRow("first line blank") << QStringList({"  ", StormB2}) << badA << "Error" << excl;
        QTest::newRow("rainfall option 3") << QStringList({card(" 3TITLE")}) << badA << "Error" << excl;
        QTest::newRow("rainfall option blank") << QStringList({card("  TITLE")}) << badA << "Error" << excl;
        QTest::newRow("empty file") << QStringList() << eof << "CardAB Error!" << excl;
        QTest::newRow("long card A") << QStringList({" 2" + LongLine}) << unable << "CardAB Error!" << info;
        QTest::newRow("long B2 card") << QStringList({CardA2, LongLine}) << unable << "CardAB Error!" << info;
        QTest::newRow("end after card A, B1") << QStringList({CardA1}) << hyeto << "HyetoInput Error!" << info;
        QTest::newRow("B1 first card without depth")
            << QStringList({CardA1, card(" 1JUL-041997    0.10")}) << hyeto << "HyetoInput Error!" << info;
        QTest::newRow("long B1 card") << QStringList({CardA1, StormB1, LongLine}) << unable << "HyetoInput Error!"
                                      << info;
        QTest::newRow("card C last line") << QStringList({CardA2, StormB2, "", CardC}) << eof << "Card_C Error!"
                                          << excl;
        QTest::newRow("card C last line after an unreadable depth")
            << QStringList({CardA2, card(" 110-YEAR    10 1.7Y"), "", CardC}) << eof << "Card_C Error!" << excl;
        QTest::newRow("card D1 missing at the end")
            << QStringList({CardA2, StormB2, "", CardC, CardDWithD1}) << eof << "Card_D1 Error!" << excl;
        QTest::newRow("long card C") << QStringList({CardA2, StormB2, "", LongLine}) << unable << "Card_C Error!"
                                     << info;
        QTest::newRow("long card D1") << QStringList({CardA2, StormB2, "", CardC, CardDWithD1, LongLine}) << unable
                                      << "Card_D1 Error!" << info;
        QTest::newRow("B1 storm number 0 after a storm")
            << QStringList({CardA1, StormB1, card(" 0JUL-0419970.06")}) << "storm number 0" << "HyetoInput Error!"
            << excl;
        QTest::newRow("B2 storm number 0") << QStringList({CardA2, StormB2, card(" 0  2-YEAR  2  1.")})
                                           << "storm number 0" << "CardAB Error!" << excl;
    }
    void filesThatCannotBeReadAreReported()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        open(writeFile(lines));
        QCOMPARE(env->ui.messages.size(), 1);
        QVERIFY2(env->ui.messages[0].text.contains(text), qPrintable(env->ui.messages[0].text));
        QCOMPARE(env->ui.messages[0].title, title);
        QCOMPARE(int(env->ui.messages[0].icon), icon);
        QVERIFY(ReadingState().ReadError);
        // Nothing of the file is shown or kept.
        if (CardEditor* e = editor()) {
            QVERIFY(!e->isVisible());
            QCOMPARE(e->fpCardA()->CellText(2, 2), QString());
            QCOMPARE(e->fpCardB1()->CellText(1, 2), QString());
            QCOMPARE(e->fpCardB2()->CellText(1, 2), QString());
            QCOMPARE(e->fpCardC()->CellText(7, 2), QString());
        }
        QCOMPARE(env->ui.mousePointer(), MousePointer::Default);
    }

    // A chosen file that cannot be read is named with the system's reason, and
    // the Open ends at once with nothing opened or written: a folder, a named
    // pipe (which no writer ever feeds), a file that has gone between the
    // dialog and the reading (the scripted dialog answers with it), and a file
    // the system refuses to read.
    void fileThatCannotBeReadIsNamedWithTheReason_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << "folder" << "it is a folder";
        QTest::newRow("a named pipe") << "fifo"
                                      << "it is not a regular file";
        QTest::newRow("gone since the dialog") << "gone" << "No such file or directory";
        QTest::newRow("no read permission") << "unreadable" << "Permission denied";
    }
    void fileThatCannotBeReadIsNamedWithTheReason()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = folder->filePath(QStringLiteral("proj.tvk"));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("unreadable")) {
            writeFile({CardA2, StormB2, "", CardC, CardD, "E"}, QStringLiteral("\r\n"), "proj.tvk");
            // Refused as the system refuses a user without read permission,
            // which it never does to root.
            files.refused = RefusingFiles::Operation::Read;
            files.name = QStringLiteral("proj.tvk");
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const QStringList before = QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QElapsedTimer clock;
        clock.start();
        {
            // A reading that waits on the pipe is let go after two seconds.
            const PipeWatchdog watchdog(path);
            // The start page's Open File.
            env->ui.queueFile(path);
            StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        }
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("the Open took %1 ms").arg(elapsed)));
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(env->ui.messages.size(), 1);
        const RecordedMessage& m = env->ui.messages[0];
        QCOMPARE(m.text, QStringLiteral("The card file \"%1\" cannot be read: %2.")
                             .arg(QDir::toNativeSeparators(path), reason));
        QCOMPARE(m.title, QStringLiteral("OpenCardFile Error!"));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        // As after any failed Open: no editor shown, nothing in the grids,
        // the start page with its menus.
        QVERIFY(ReadingState().ReadError);
        if (CardEditor* e = editor()) {
            QVERIFY(!e->isVisible());
            for (CardGrid* grid : {e->fpCardA(), e->fpCardB1(), e->fpCardB2(), e->fpCardC(), e->fpCardD()})
                QCOMPARE(grid->DataRowCnt(), 1);
        }
        QVERIFY(StartPage::loaded() && StartPage::loaded()->isVisible());
        QVERIFY(menuShown("mnuFileOpen") && menuShown("mnuFileCreate") && menuShown("mnuFileRun"));
        QCOMPARE(env->ui.mousePointer(), MousePointer::Default);
    }

    void endCardInColumnOneOfCardAFailsSilently()
    {
        open(writeFile({card(QStringLiteral("E2TITLE")), StormB2, "", CardC, CardD}));
        QCOMPARE(env->ui.texts(), QStringList());
        QVERIFY(ReadingState().ReadError);
        QVERIFY(!editor()->isVisible());
        QVERIFY(menuShown("mnuFileOpen"));
        QCOMPARE(editor()->fpCardA()->CellText(2, 2), QString());
    }

    void tooManyStormsAreRefusedAsAWhole_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("refused");
        auto b2File = [](int storms) {
            QStringList lines = {CardA2};
            for (int i = 1; i <= storms; ++i)
                lines << card(QStringLiteral("%1 STORM    2  1.").arg((i - 1) % 99 + 1, 2));
            return lines << "" << CardC << CardD << "E";
        };
        auto b1File = [](int storms) {
            QStringList lines = {CardA1};
            for (int i = 1; i <= storms; ++i) {
                // Two cards a storm, so every storm keeps all of its cards.
                lines << card(QStringLiteral("%1JUL-0419970.06").arg(i % 2 + 1, 2))
                      << card(QStringLiteral("%1JUL-0419970.07").arg(i % 2 + 1, 2));
            }
            return lines << "" << CardC << CardD << "E";
        };
        QTest::newRow("100 B2 storms") << b2File(100) << "100" << false;
        QTest::newRow("101 B2 storms") << b2File(101) << "100" << true;
        QTest::newRow("99 B1 storms") << b1File(99) << "99" << false;
        QTest::newRow("100 B1 storms") << b1File(100) << "99" << true;
    }
    void tooManyStormsAreRefusedAsAWhole()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, limit);
        QFETCH(bool, refused);
        open(writeFile(lines));
        if (!refused) {
            QCOMPARE(env->ui.texts(), QStringList());
            QVERIFY(editor()->isVisible());
            const int rows = limit.toInt() * (lines[0] == CardA1 ? 2 : 1);
            CardGrid* grid = lines[0] == CardA1 ? editor()->fpCardB1() : editor()->fpCardB2();
            QCOMPARE(grid->DataRowCnt(), rows + 1);
            QCOMPARE(editor()->fpCardC()->CellText(7, 2), QStringLiteral("BAS-01"));
            return;
        }
        QCOMPARE(env->ui.messages.size(), 1);
        QVERIFY(env->ui.messages[0].text.contains(QStringLiteral("more than ") + limit));
        QVERIFY(!editor()->isVisible());
        QCOMPARE(editor()->fpCardB1()->CellText(1, 2), QString());
        QCOMPARE(editor()->fpCardB2()->CellText(1, 2), QString());
    }

    void aFailedOpenLeavesNothingForTheNextOne()
    {
        // A long B2 project fails in its catchments...
        open(writeFile({CardA2, StormB2, StormB2, "", CardC, CardDWithD1}, "\r\n", "bad.tvk"));
        QCOMPARE(env->ui.messages.size(), 1);
        QVERIFY(!editor()->isVisible());
        env->ui.clearRecord();
        // ...and a small B1 project then opens with nothing of it.
        open(writeFile({card(" 1SMALL"), StormB1, "", card(" 1        ONE"), CardD, "E"}, "\r\n", "good.tvk"));
        QCOMPARE(env->ui.texts(), QStringList());
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->fpCardB2()->DataRowCnt(), 1);
        QCOMPARE(rowTexts(editor()->fpCardC(), 2, 2, 9), QStringList({"1", "", "", "", "", "ONE   ", "", ""}));
        QCOMPARE(editor()->fpCardC()->DataRowCnt(), 2);
        QCOMPARE(editor()->fpCardD()->CellText(19, 2), QString());
        QCOMPARE(editor()->fpCardA()->CellText(2, 2), QStringLiteral("SMALL").leftJustified(72));
    }

    // A file of many storm cards and catchments is read with the grids'
    // views held back; once it is open, the views know every row, rows keep
    // their heights, only the label row is frozen, the selection is on the
    // active cell, and a scrolled grid shows the values read.
    void theGridsShowEveryRowRead()
    {
        QStringList lines = {CardA1};
        for (int i = 0; i < 12; ++i)
            lines << StormB1;
        lines << QString();
        for (int i = 1; i <= 40; ++i)
            lines << card(QStringLiteral(" 20 1 15.0C%1  1CATCHMENT").arg(i, 5, 10, QLatin1Char('0'))) << CardD;
        lines << QStringLiteral("E");
        CardEditor* e = CardEditor::form();
        const QList<CardGrid*> grids = {e->fpCardB1(), e->fpCardC(), e->fpCardD()};
        QList<int> labelHeights;
        for (CardGrid* grid : grids)
            labelHeights << grid->RowHeight(1);
        const int dataHeight = e->fpCardC()->RowHeight(2);

        open(writeFile(lines));
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(e->fpCardB1()->MaxRows(), 15);
        QCOMPARE(e->fpCardC()->MaxRows(), 43);
        for (int g = 0; g < grids.size(); ++g) {
            CardGrid* grid = grids[g];
            QCOMPARE(grid->verticalHeader()->count(), grid->MaxRows());
            QCOMPARE(grid->RowHeight(1), labelHeights[g]);
            QVERIFY(grid->isRowHidden(0));
            for (int row = 2; row <= grid->MaxRows(); ++row) {
                QCOMPARE(grid->RowHeight(row), dataHeight);
                QVERIFY(!grid->isRowHidden(row - 1));
            }
            QCOMPARE(grid->currentIndex(), grid->model()->index(grid->ActiveRow() - 1, grid->ActiveCol() - 1));
        }

        e->cmdCD_Click();
        CardGrid* c = e->fpCardC();
        c->setCol(7);
        c->setRow(41);
        c->setAction(CardGrid::ActionActiveCell);
        QApplication::processEvents();
        const QModelIndex last = c->model()->index(40, 6);
        QVERIFY(c->viewport()->rect().contains(c->visualRect(last)));
        QCOMPARE(c->indexAt(c->visualRect(last).center()), last);
        QCOMPARE(last.data(Qt::DisplayRole).toString(), QStringLiteral("C00040"));
    }

    // Card files the engine runs: the examples and the engine's own test files
    // (the reference runs among them), one project at a time
    // (the editor holds the first project of a file). Each project opens
    // without a message, saves, the saved file opens into the same grids, and
    // the engine writes the same report, interface file and peak file for the
    // saved file as for the original.
    void filesTheEngineRunsOpenWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("project");
        int files = 0;
        const QStringList roots = {QStringLiteral(MERO_EXAMPLES_DIR),
                                   QStringLiteral(MERO_EXAMPLES_DIR "/../engine/tests/data")};
        for (const QString& root : roots) {
            QDirIterator it(root, {QStringLiteral("*.tvk")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                if (file.endsWith(QStringLiteral("Peak.tvk")))
                    continue;
                const int projects = projectsOf(file).size();
                for (int project = 0; project < projects; ++project) {
                    QTest::newRow(qPrintable(QStringLiteral("%1 #%2").arg(QFileInfo(file).fileName()).arg(project + 1)))
                        << file << project;
                    ++files;
                }
            }
        }
        if (files == 0)
            QTest::newRow("none") << QString() << 0;
    }
    void filesTheEngineRunsOpenWhole()
    {
        QFETCH(QString, path);
        QFETCH(int, project);
        if (path.isEmpty())
            QSKIP("no card file at hand");
        auto snapshot = [this] {
            QStringList cells;
            for (CardGrid* grid : {editor()->fpCardA(), editor()->fpCardB1(), editor()->fpCardB2(),
                                   editor()->fpCardC(), editor()->fpCardD()})
                for (int row = 2; row <= grid->DataRowCnt(); ++row)
                    for (int col = 1; col <= grid->MaxCols(); ++col)
                        cells << grid->CellText(col, row);
            return cells;
        };
        const QString original = folder->filePath(QStringLiteral("original.tvk"));
        const QString saved = folder->filePath(QStringLiteral("saved.tvk"));
        QFile out(original);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(representable(projectsOf(path)[project]));
        out.close();

        open(original);
        // Only the notes on card C values the editor does not offer may be shown.
        for (const RecordedMessage& m : env->ui.messages)
            QVERIFY2(m.title == QStringLiteral("Card_C") && m.text.contains(QStringLiteral("does not offer")),
                     qPrintable(m.text));
        QVERIFY(!ReadingState().ReadError);
        const QStringList opened = snapshot();
        const int result = SaveFile(saved);
        // A storm of more than 72 depths (a reference run has one of six B1
        // cards) is refused: the engine runs it without some of them.
        if (result == -1 && env->ui.texts().last().contains(QStringLiteral("The engine takes at most 72 depths")))
            return;
        QCOMPARE(result, 0);
        env->ui.clearRecord();
        open(saved);
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(snapshot(), opened);

        const EngineOutputs before = runEngine(original, QStringLiteral("original"));
        const EngineOutputs after = runEngine(saved, QStringLiteral("saved"));
        QCOMPARE(after.outcome, before.outcome);
        QCOMPARE(after.report, before.report);
        QCOMPARE(after.interface, before.interface);
        QCOMPARE(after.peak, before.peak);
    }

    // The editor holds the first project of a card file. When another
    // follows its end card, the Open says so, naming the line it begins on;
    // blank lines and end cards after it are no project (the engine skips an
    // end card where a card A is due). A save writes the first project alone.
    void aFileOfSeveralProjectsSaysSoAtOpen_data()
    {
        QTest::addColumn<QStringList>("later"); // the lines after the first project's end card
        QTest::addColumn<int>("line");          // where a later project begins; 0 for none
        const QStringList second = {NextProject, StormB2, "", CardC, CardD, "E"};
        QTest::newRow("two projects") << second << 7;
        QTest::newRow("a project after blank lines and end cards") << QStringList({"", "E", "   "}) + second << 10;
        QTest::newRow("blank lines and end cards") << QStringList({"", "E", "   ", "E"}) << 0;
        QTest::newRow("nothing") << QStringList() << 0;
    }
    void aFileOfSeveralProjectsSaysSoAtOpen()
    {
        QFETCH(QStringList, later);
        QFETCH(int, line);
        const QStringList first = {CardA2, StormB2, "", CardC, CardD, "E"};
        const QString path = writeFile(first + later);
        open(path);
        QVERIFY(editor()->isVisible());
        QCOMPARE(env->ui.texts(), line ? QStringList({laterProjectMessage(path, line)}) : QStringList());
        QCOMPARE(env->ui.messages.value(0).icon, line ? MsgIcon::Exclamation : MsgIcon::None);
        QCOMPARE(cellText(editor()->fpCardA(), 2, 2), QStringLiteral("TEST PROJECT").leftJustified(72));
        QCOMPARE(editor()->fpCardC()->DataRowCnt(), 2);

        const QString saved = folder->filePath(QStringLiteral("saved.tvk"));
        QCOMPARE(SaveFile(saved), 0);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> cards = file.readAll().split('\n');
        QCOMPARE(cards.size(), first.size() + 1);
        QCOMPARE(cards[0], CardA2.toLatin1() + "\r");
        QCOMPARE(cards[first.size() - 1], QByteArray("E\r"));
    }

    // The card a save adds to close a storm whose last row holds depths 14 to
    // 17 (the storm's number and identification, nothing else, after a
    // continuation card) is no row: the row before it shows its depths.
    // Any other card without depths is a row of its own, as the engine reads
    // it: the depths of the card before it are depths all the same.
    void aStormsClosingCardIsNoRow_data()
    {
        QTest::addColumn<QStringList>("storm"); // the B1 cards
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("lastRow"); // grid columns 16-23 of the last row
        const QString first = card(QStringLiteral(" 1JUL-041997") + QStringLiteral("0.10").repeated(17));
        const QString second = card(QStringLiteral(" 1JUL-041997") + QStringLiteral("0.20").repeated(17));
        const QString closing = card(QStringLiteral(" 1JUL-041997"));
        const QStringList depths = repeat(QStringLiteral("0.2"), 4) + repeat(QString(), 4);
        QTest::newRow("after a continuation card") << QStringList({first, second, closing}) << 2 << depths;
        QTest::newRow("after a storm's first card") << QStringList({first, closing}) << 2 << repeat(QString(), 8);
        QTest::newRow("another identification")
            << QStringList({first, second, card(QStringLiteral(" 1AUG-011997"))}) << 3 << repeat(QString(), 8);
        QTest::newRow("no depths 14-17 before it")
            << QStringList({first, card(QStringLiteral(" 1JUL-041997") + QStringLiteral("0.20").repeated(13)), closing})
            << 3 << repeat(QString(), 8);
    }
    void aStormsClosingCardIsNoRow()
    {
        QFETCH(QStringList, storm);
        QFETCH(int, rows);
        QFETCH(QStringList, lastRow);
        const QString original = writeFile(QStringList({CardA1}) + storm + QStringList({"", CardC, CardD, "E"}));
        open(original);
        QCOMPARE(env->ui.texts(), QStringList());
        CardGrid* b1 = editor()->fpCardB1();
        QCOMPARE(b1->DataRowCnt(), rows + 1);
        QCOMPARE(rowTexts(b1, rows + 1, 16, 23), lastRow);

        // The engine runs the saved project as it runs the original.
        const QString saved = folder->filePath(QStringLiteral("saved.tvk"));
        QCOMPARE(SaveFile(saved), 0);
        const EngineOutputs before = runEngine(original, QStringLiteral("original"));
        const EngineOutputs after = runEngine(saved, QStringLiteral("saved"));
        QCOMPARE(before.outcome, 0);
        QCOMPARE(after.report, before.report);
    }

    // A dialog closed without a choice keeps the folder of the file chosen
    // last, and the next Open starts there again; with no file chosen yet,
    // nothing is stored.
    void cancellingTheDialogKeepsTheStoredFolder()
    {
        QPushButton* openFile = StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdOpen"));
        const auto storedFolder = [] {
            return GetSetting(QStringLiteral("CommonDialog"), QStringLiteral("Directory"), QStringLiteral("<none>"));
        };
        env->ui.queueCancel();
        openFile->click();
        QCOMPARE(storedFolder(), QStringLiteral("<none>"));

        const QString examples = QStringLiteral(MERO_EXAMPLES_DIR "/");
        env->ui.queueFile(examples + QStringLiteral("design_storms.tvk"));
        openFile->click();
        QVERIFY(editor() && editor()->isVisible());
        QCOMPARE(storedFolder(), examples);
        MainForm->menuItem(QStringLiteral("mnuFileClose"))->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor());

        env->ui.clearRecord();
        for (int i = 0; i < 2; ++i) {
            env->ui.queueCancel();
            openFile->click();
            QCOMPARE(env->ui.dialogs.last().initialDir, examples);
            QCOMPARE(storedFolder(), examples);
        }
        QCOMPARE(env->ui.dialogs.size(), 2);
        QVERIFY(env->ui.messages.isEmpty());
        QVERIFY(menuShown("mnuFileOpen"));
        QVERIFY(menuShown("mnuFileCreate"));
        QVERIFY(CardAvailable.A);
        QVERIFY(!CardEditor::loaded() || !CardEditor::loaded()->isVisible());
        QCOMPARE(env->ui.mousePointer(), MousePointer::Default);
    }
};

QTEST_MAIN(TestCardFileRead)
#include "tst_cardfile_read.moc"
