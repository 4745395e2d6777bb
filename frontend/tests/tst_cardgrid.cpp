// The card grid control on its own: values and cell kinds, limits, blocks,
// row insertion and deletion, typed reads, keys, clicks, the clipboard and the
// events it raises.
#include "editor/RowAppend.h"
#include "platform/CardGrid.h"
#include "platform/ScriptedUi.h"
#include "support/DoubleClick.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A small grid like the editor's: a label row, three data rows, a button row.
// Columns: 1 whole number 1-99, 2 text of at most 6, 3 number with 2 decimals
// from -10 to 100, 4 choice list of three entries.
void buildGrid(CardGrid &g)
{
    g.setMaxCols(4);
    g.setMaxRows(5);
    for (int c = 1; c <= 4; ++c) {
        g.setCol(c);
        g.setRow(1);
        g.setCellType(CardGrid::CellTypeStatic);
        g.setText(QStringLiteral("Label %1").arg(c));
        g.setLock(true);
    }
    for (int r = 2; r <= 4; ++r) {
        g.setRow(r);
        g.setCol(1);
        g.setCellType(CardGrid::CellTypeInteger);
        g.setTypeIntegerMin(1);
        g.setTypeIntegerMax(99);
        g.setCol(2);
        g.setCellType(CardGrid::CellTypeText);
        g.setTypeMaxEditLen(6);
        g.setCol(3);
        g.setCellType(CardGrid::CellTypeFloat);
        g.setTypeFloatDecimals(2);
        g.setTypeFloatMin(-10);
        g.setTypeFloatMax(100);
        g.setCol(4);
        g.setCellType(CardGrid::CellTypeComboBox);
        g.setTypeComboBoxList({QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two")});
    }
    for (int c = 1; c <= 4; ++c) {
        g.setCol(c);
        g.setRow(5);
        g.setCellType(CardGrid::CellTypeStatic);
        g.setLock(true);
    }
    g.setCol(1);
    g.setCellType(CardGrid::CellTypeButton);
    g.setTypeButtonText(QStringLiteral("Add Row"));
    g.setLock(false);
}

struct ChangeLog {
    QList<QPoint> changes; // (col, row)
    QList<QPoint> clicks;
    QList<QPoint> buttons;
    QList<int> mouseUps;
    int gotFocus = 0;
    void attach(CardGrid &g)
    {
        QObject::connect(&g, &CardGrid::Change, [this](int c, int r) { changes << QPoint(c, r); });
        QObject::connect(&g, &CardGrid::Click, [this](int c, int r) { clicks << QPoint(c, r); });
        QObject::connect(&g, &CardGrid::ButtonClicked,
                         [this](int c, int r, int) { buttons << QPoint(c, r); });
        QObject::connect(&g, &CardGrid::MouseUp, [this](int b, int, float, float) { mouseUps << b; });
        QObject::connect(&g, &CardGrid::GotFocus, [this]() { ++gotFocus; });
    }
};

QRect cellRect(CardGrid &g, int col, int row)
{
    return g.visualRect(g.model()->index(row - 1, col - 1));
}

// Everything a cell holds, for comparing two grids cell by cell.
QString describeCell(const CardGridCell &c)
{
    return QStringList({c.value, QString::number(c.type), QString::number(c.hAlign), QString::number(c.vAlign),
                        QString::number(c.maxEditLen), QString::number(c.floatMin), QString::number(c.floatMax),
                        QString::number(c.floatDecimals), QString::number(c.intMin), QString::number(c.intMax),
                        c.comboList.join(QLatin1Char('|')), QString::number(c.comboMaxDrop),
                        QString::number(c.comboWidth), c.buttonText, QString::number(c.locked),
                        c.backColor.name(), c.foreColor.name()})
        .join(QLatin1Char(';'));
}

// The view of a grid's frozen rows (the label row).
QTableView *frozenView(CardGrid &g)
{
    for (QTableView *view : g.findChildren<QTableView *>(Qt::FindDirectChildrenOnly))
        return view;
    return nullptr;
}

} // namespace

class TestCardGrid : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        setUi(&ui);
        ui.clearClipboard();
        host = new QWidget;
        auto *layout = new QVBoxLayout(host);
        grid = new CardGrid(host);
        grid->setObjectName(QStringLiteral("grid"));
        other = new QPushButton(QStringLiteral("elsewhere"), host);
        layout->addWidget(grid);
        layout->addWidget(other);
        buildGrid(*grid);
        host->resize(600, 300);
        host->show();
        QApplication::setActiveWindow(host);
        QVERIFY(QTest::qWaitForWindowActive(host));
        log = ChangeLog();
        log.attach(*grid);
    }
    void cleanup()
    {
        delete host;
        setUi(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    // Values set by code: stored as the cell's kind holds them, no Change.
    void valuesSetByCode_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole number") << 1 << "12" << true << "12" << "12";
        QTest::newRow("whole number rounds") << 1 << "12.7" << true << "13" << "13";
        QTest::newRow("whole number outside limits kept") << 1 << "500" << true << "500" << "500";
        QTest::newRow("whole number refuses letters") << 1 << "ab" << false << "" << "";
        QTest::newRow("text keeps blanks and length") << 2 << "  ABCDEFGH" << true << "  ABCDEFGH"
                                                     << "  ABCDEFGH";
        // A number cell keeps the number it is given and shows it with at most
        // its decimals, halves away from zero.
        QTest::newRow("number kept, shown to decimals") << 3 << "1.236" << true << "1.236" << "1.24";
        QTest::newRow("number half shown up") << 3 << "0.125" << true << "0.125" << "0.13";
        QTest::newRow("negative half shown down") << 3 << "-0.125" << true << "-0.125" << "-0.13";
        QTest::newRow("number shown carrying to a whole") << 3 << "9.996" << true << "9.996" << "10";
        QTest::newRow("tiny negative shown as 0") << 3 << "-0.004" << true << "-0.004" << "0";
        QTest::newRow("number with an exponent kept plain") << 3 << "1E-5" << true << "0.00001" << "0";
        QTest::newRow("number without trailing zeros") << 3 << "12.50" << true << "12.5" << "12.5";
        QTest::newRow("number leading point") << 3 << ".25" << true << "0.25" << "0.25";
        QTest::newRow("number zero") << 3 << "0" << true << "0" << "0";
        QTest::newRow("number refuses a comma") << 3 << "1,5" << false << "" << "";
        QTest::newRow("choice by position") << 4 << "2" << true << "2" << "two";
        QTest::newRow("choice by entry") << 4 << "one" << true << "1" << "one";
        QTest::newRow("choice outside the list") << 4 << "3" << false << "" << "";
        QTest::newRow("empty") << 3 << "" << true << "" << "";
    }
    void valuesSetByCode()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        grid->setCol(col);
        grid->setRow(2);
        QCOMPARE(grid->setText(text), taken);
        QCOMPARE(grid->Text(), stored);
        QCOMPARE(grid->DisplayText(col, 2), shown);
        QVERIFY(log.changes.isEmpty());
    }

    // Entries made as by the user: limits and locks apply, Change follows a change.
    void userEntries_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("changed");
        QTest::newRow("whole number in limits") << 1 << 2 << "99" << "99" << true;
        QTest::newRow("whole number below limit") << 1 << 2 << "0" << "" << false;
        QTest::newRow("text cut to its length") << 2 << 2 << "ABCDEFGH" << "ABCDEF" << true;
        // A card holds one line: a tab or a line break is a blank.
        QTest::newRow("text with a tab and a line break") << 2 << 2 << "A\tB\r\nC"
                                                          << "A B  C" << true;
        QTest::newRow("number at upper limit") << 3 << 2 << "100" << "100" << true;
        QTest::newRow("number above limit") << 3 << 2 << "100.01" << "" << false;
        QTest::newRow("negative number") << 3 << 2 << "-.5" << "-0.5" << true;
        QTest::newRow("choice") << 4 << 2 << "1" << "1" << true;
        QTest::newRow("label is locked") << 1 << 1 << "x" << "Label 1" << false;
        QTest::newRow("button takes no value") << 1 << 5 << "x" << "" << false;
    }
    void userEntries()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, changed);
        grid->enterText(col, row, typed);
        QCOMPARE(grid->CellText(col, row), stored);
        QCOMPARE(log.changes.size(), changed ? 1 : 0);
        if (changed)
            QCOMPARE(log.changes.first(), QPoint(col, row));
        // The same entry again changes nothing and raises nothing.
        grid->enterText(col, row, typed);
        QCOMPARE(log.changes.size(), changed ? 1 : 0);
    }

    void numbersUseThePointWhateverTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        grid->setCol(3);
        grid->setRow(2);
        QVERIFY(grid->setValue(1.5));
        QCOMPARE(grid->Text(), QStringLiteral("1.5"));
        double v = 0;
        QVERIFY(grid->GetFloat(3, 2, v));
        QCOMPARE(v, 1.5);
        // Typed through the cell editor.
        grid->setCol(3);
        grid->setRow(3);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        QTest::keyClicks(editor, QStringLiteral(".75"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->CellText(3, 3), QStringLiteral("2.75"));
    }

    // What the user types into a number cell is kept with all its decimals;
    // the cell shows it with its own, and reads, the cell editor and a copy
    // all see the number kept.
    void numberCellKeepsWhatItIsGiven()
    {
        grid->setCol(3);
        grid->setRow(2);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_0);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        QTest::keyClicks(editor, QStringLiteral(".0125"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->CellText(3, 2), QStringLiteral("0.0125"));
        QCOMPARE(grid->DisplayText(3, 2), QStringLiteral("0.01"));
        QCOMPARE(grid->model()->index(1, 2).data().toString(), QStringLiteral("0.01"));
        double v = 0;
        QVERIFY(grid->GetFloat(3, 2, v));
        QCOMPARE(v, 0.0125);
        QCOMPARE(log.changes, QList<QPoint>{QPoint(3, 2)});

        // Opening the cell editor again shows the number kept; leaving it
        // unchanged changes nothing.
        grid->setCol(3);
        grid->setRow(2);
        grid->setAction(CardGrid::ActionActiveCell);
        QTest::keyClick(grid, Qt::Key_Return);
        editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        QCOMPARE(static_cast<QLineEdit *>(editor)->text(), QStringLiteral("0.0125"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->CellText(3, 2), QStringLiteral("0.0125"));
        QCOMPARE(log.changes.size(), 1);

        grid->setAction(CardGrid::ActionClipboardCopy);
        QCOMPARE(ui.clipboardText(), QStringLiteral("0.0125\r\n"));
    }

    // A number typed from its decimal point keeps the point: the point is no
    // Delete key, neither for the grid nor for a KeyUp handler.
    void numberTypedFromItsPoint()
    {
        QList<int> ups;
        connect(grid, &CardGrid::KeyUp, this, [&](int &code, int &) { ups << code; });
        grid->enterText(3, 2, QStringLiteral("7"));
        grid->setCol(3);
        grid->setRow(2);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Period);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        QTest::keyClicks(editor, QStringLiteral("25"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->CellText(3, 2), QStringLiteral("0.25"));
        QVERIFY(!ups.contains(int(CardGrid::KeyCodeDelete)));
    }

    void countsOfDataRowsAndColumns()
    {
        // Labels count; the button row's caption is no value.
        QCOMPARE(grid->DataRowCnt(), 1);
        QCOMPARE(grid->DataColCnt(), 4);
        grid->setCol(2);
        grid->setRow(4);
        grid->setText(QStringLiteral("x"));
        QCOMPARE(grid->DataRowCnt(), 4);
        grid->setMaxCols(6);
        QCOMPARE(grid->DataColCnt(), 4);
    }

    void blockLockAndClear()
    {
        for (int c = 1; c <= 3; ++c) {
            grid->setCol(c);
            grid->setRow(3);
            grid->setText(QStringLiteral("5"));
        }
        grid->setBlockMode(true);
        grid->setCol(2);
        grid->setRow(3);
        grid->setCol2(3);
        grid->setRow2(3);
        grid->setLock(true);
        grid->setBlockMode(false);
        grid->setCol(1);
        QVERIFY(!grid->Lock());
        grid->setCol(3);
        QVERIFY(grid->Lock());
        // A clear empties data cells, locked or not; labels stay.
        grid->setBlockMode(true);
        grid->setCol(1);
        grid->setRow(1);
        grid->setCol2(4);
        grid->setRow2(3);
        grid->setAction(CardGrid::ActionClear);
        grid->setBlockMode(false);
        QCOMPARE(grid->CellText(1, 3), QString());
        QCOMPARE(grid->CellText(2, 3), QString());
        QCOMPARE(grid->CellText(3, 3), QString());
        QCOMPARE(grid->CellText(1, 1), QStringLiteral("Label 1"));
        QCOMPARE(grid->DisplayText(1, 5), QStringLiteral("Add Row"));
        QVERIFY(log.changes.isEmpty());
    }

    void insertAndDeleteRowsKeepTheCount()
    {
        grid->setCol(2);
        grid->setRow(3);
        grid->setText(QStringLiteral("row3"));
        grid->setRow(4);
        grid->setText(QStringLiteral("row4"));
        grid->setRow(3);
        grid->setAction(CardGrid::ActionInsertRow);
        QCOMPARE(grid->MaxRows(), 5);
        QCOMPARE(grid->CellText(2, 3), QString());
        QCOMPARE(grid->CellText(2, 4), QStringLiteral("row3"));
        QCOMPARE(grid->CellText(2, 5), QStringLiteral("row4")); // the button row dropped off
        QCOMPARE(grid->CellFormat(1, 3).type, int(CardGrid::CellTypeText)); // a default cell

        grid->setBlockMode(true);
        grid->setRow(3);
        grid->setRow2(4);
        grid->setAction(CardGrid::ActionDeleteRow);
        grid->setBlockMode(false);
        QCOMPARE(grid->MaxRows(), 5);
        QCOMPARE(grid->CellText(2, 3), QStringLiteral("row4"));
        QCOMPARE(grid->CellText(2, 4), QString());
    }

    void typedReadsReportSuccessAndLeaveTheCurrentCell()
    {
        grid->enterText(1, 2, QStringLiteral("12"));
        grid->enterText(3, 2, QStringLiteral("1.5"));
        grid->enterText(2, 2, QStringLiteral("abc"));
        grid->setCol(4);
        grid->setRow(3);
        long whole = 0;
        double real = 0;
        QString text;
        QVERIFY(grid->GetInteger(1, 2, whole));
        QCOMPARE(whole, 12L);
        QVERIFY(!grid->GetInteger(3, 2, whole)); // 1.5 is no whole number
        QVERIFY(!grid->GetInteger(1, 3, whole)); // empty
        QVERIFY(grid->GetFloat(3, 2, real));
        QCOMPARE(real, 1.5);
        QVERIFY(!grid->GetFloat(2, 2, real));
        QVERIFY(grid->GetText(2, 2, text));
        QCOMPARE(text, QStringLiteral("abc"));
        QVERIFY(!grid->GetText(9, 2, text));
        QCOMPARE(grid->Col(), 4);
        QCOMPARE(grid->Row(), 3);
    }

    // Reads see the values kept and leave an open editor alone; an explicit
    // commit makes the typed text visible and raises Change once.
    void readsLeaveAnOpenEditorUntilItIsCommitted()
    {
        grid->setCol(3);
        grid->setRow(3);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_4);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        QTest::keyClicks(editor, QStringLiteral("2.5"));
        const CardGrid &reading = *grid;
        double number = 0;
        QString text;
        QCOMPARE(reading.DataRowCnt(), 1);
        QCOMPARE(reading.DataColCnt(), 4);
        QCOMPARE(reading.Text(), QString());
        QCOMPARE(reading.CellText(3, 3), QString());
        QCOMPARE(reading.DisplayText(3, 3), QString());
        QVERIFY(!reading.GetFloat(3, 3, number));
        QVERIFY(reading.GetText(3, 3, text) && text.isEmpty());
        QVERIFY(log.changes.isEmpty());
        QCOMPARE(QApplication::focusWidget(), editor);

        grid->commitEdit();
        QCOMPARE(log.changes, QList<QPoint>{QPoint(3, 3)});
        QCOMPARE(reading.DataRowCnt(), 3);
        QCOMPARE(reading.CellText(3, 3), QStringLiteral("42.5"));
        QVERIFY(reading.GetFloat(3, 3, number));
        QCOMPARE(number, 42.5);
        grid->commitEdit();
        QCOMPARE(log.changes, QList<QPoint>{QPoint(3, 3)});
    }

    // Reading a cell's settings while the user types leaves the editor open
    // and raises nothing: typing changes no setting.
    void settingsReadsLeaveAnOpenEditorAlone()
    {
        grid->setCol(3);
        grid->setRow(2);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_4);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        const CardGrid &reading = *grid;
        QCOMPARE(reading.CellType(), int(CardGrid::CellTypeFloat));
        QCOMPARE(reading.TypeFloatDecimals(), 2);
        QVERIFY(!reading.Lock());
        QVERIFY(log.changes.isEmpty());
        QCOMPARE(QApplication::focusWidget(), editor);
        grid->commitEdit();
        QCOMPARE(grid->CellText(3, 2), QStringLiteral("4"));
        QCOMPARE(log.changes, QList<QPoint>{QPoint(3, 2)});
    }

    // A Change handler that reads the grid while the typed value is being
    // committed (by the view when the focus leaves, or by Tab through the
    // grid) runs once: its reads find the editor committed and raise no
    // second Change, and no handler runs inside another.
    void readsInsideAChangeHandlerRunNoOtherHandler()
    {
        int depth = 0;
        int deepest = 0;
        QStringList seen;
        QObject::connect(grid, &CardGrid::Change, grid, [&](int col, int row) {
            deepest = std::max(deepest, ++depth);
            grid->setCol(col);
            grid->setRow(row);
            seen << grid->Text() << QString::number(grid->DataRowCnt()) << grid->CellText(col, row)
                 << QString::number(grid->Lock());
            --depth;
        });
        for (const bool byTab : {false, true}) {
            log.changes.clear();
            seen.clear();
            grid->setCol(3);
            grid->setRow(4);
            grid->setAction(CardGrid::ActionActiveCell);
            grid->setFocus();
            QTest::keyClick(grid, byTab ? Qt::Key_8 : Qt::Key_9);
            QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
            if (byTab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                other->setFocus();
            QApplication::processEvents();
            const QString typed = byTab ? QStringLiteral("8") : QStringLiteral("9");
            QCOMPARE(log.changes, QList<QPoint>{QPoint(3, 4)});
            QCOMPARE(deepest, 1);
            QCOMPARE(seen, QStringList({typed, QStringLiteral("4"), typed, QStringLiteral("0")}));
            QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        }
    }

    // Leaving a cell editor for another control commits it once, through the
    // grid alone: the frozen label rows share the grid's cells but own no editor.
    void leavingTheEditorCommitsThroughTheGridAlone()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        grid->setRowsFrozen(1);
        grid->setCol(3);
        grid->setRow(3);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_7);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        other->setFocus();
        QApplication::processEvents();
        QCOMPARE(grid->CellText(3, 3), QStringLiteral("7"));
        QCOMPARE(log.changes, QList<QPoint>{QPoint(3, 3)});
    }

    void editorKeys()
    {
        grid->setCol(2);
        grid->setRow(2);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        // Tab commits and moves right.
        QTest::keyClick(grid, Qt::Key_A);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid->CellText(2, 2), QStringLiteral("a"));
        QCOMPARE(grid->ActiveCol(), 3);
        // Escape throws the typing away.
        QTest::keyClick(grid, Qt::Key_7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(grid->CellText(3, 2), QString());
        QCOMPARE(log.changes.size(), 1);
        // Down commits and moves down.
        QTest::keyClick(grid, Qt::Key_8);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(grid->CellText(3, 2), QStringLiteral("8"));
        QCOMPARE(grid->ActiveRow(), 3);
    }

    // One cell per key; Tab wraps to the next row, Shift+Tab to the row above;
    // arrows stop at the edges.
    void ownMoves_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("landed");
        QTest::newRow("tab") << 2 << 2 << int(Qt::Key_Tab) << 0 << QPoint(3, 2);
        QTest::newRow("tab wraps") << 4 << 2 << int(Qt::Key_Tab) << 0 << QPoint(1, 3);
        QTest::newRow("shift tab wraps") << 1 << 3 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                                         << QPoint(4, 2);
        QTest::newRow("right stops") << 4 << 2 << int(Qt::Key_Right) << 0 << QPoint(4, 2);
        QTest::newRow("up onto labels") << 2 << 2 << int(Qt::Key_Up) << 0 << QPoint(2, 1);
        QTest::newRow("down onto button row") << 2 << 4 << int(Qt::Key_Down) << 0 << QPoint(2, 5);
        QTest::newRow("down stops") << 2 << 5 << int(Qt::Key_Down) << 0 << QPoint(2, 5);
        QTest::newRow("ctrl right no move") << 2 << 2 << int(Qt::Key_Right)
                                            << int(Qt::ControlModifier) << QPoint(2, 2);
    }
    void ownMoves()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, landed);
        grid->setCol(col);
        grid->setRow(row);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), landed);
        QCOMPARE(grid->currentIndex(), grid->model()->index(landed.y() - 1, landed.x() - 1));
    }

    // KeyDown handlers see the key first and may change it or take it away;
    // an active cell put just outside the grid comes back with the next move.
    void keyDownHandlersComeFirst()
    {
        QList<QPair<int, int>> downs, ups;
        connect(grid, &CardGrid::KeyDown, this, [&](int &code, int &shift) {
            downs << qMakePair(code, shift);
            if (code == CardGrid::KeyCodeRight)
                code = 0;
            if (code == CardGrid::KeyCodeUp) {
                grid->setCol(grid->ActiveCol());
                grid->setRow(6); // one row below the last
                grid->setAction(CardGrid::ActionActiveCell);
            }
        });
        connect(grid, &CardGrid::KeyUp, this,
                [&](int &code, int &shift) { ups << qMakePair(code, shift); });
        grid->setCol(2);
        grid->setRow(5);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->ActiveCol(), 2);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), QPoint(2, 5));
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(downs.last(), qMakePair(9, 1));
        QCOMPARE(ups.first(), qMakePair(39, 0));
        QVERIFY(ups.contains(qMakePair(9, 1)));
    }

    // Only the navigation keys carry the codes the handlers act on; a key
    // that types a character (ASCII punctuation, on the keypad or not, or
    // beyond ASCII) and the lock keys never do, whatever the shift state.
    void onlyNavigationKeysCarryTheirCodes()
    {
        const QList<int> navigation = {8, 9, 13, 27, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46};
        struct Key {
            int key;
            QString text;
            Qt::KeyboardModifiers modifiers;
        };
        QList<Key> keys;
        for (char ch = 0x21; ch < 0x7F; ++ch) {
            if (QChar::isLetterOrNumber(ch))
                continue;
            const QString text(QLatin1Char{ch});
            for (Qt::KeyboardModifiers m : {Qt::NoModifier, Qt::ShiftModifier, Qt::KeypadModifier})
                keys.append({int(QTest::asciiToKey(ch)), text, m});
        }
        for (const QString &text : {QStringLiteral("\u00fc"), QStringLiteral("\u20ac"), QStringLiteral("\u0141")})
            keys.append({int(text.at(0).toUpper().unicode()), text, Qt::NoModifier});
        for (int key : {Qt::Key_NumLock, Qt::Key_ScrollLock, Qt::Key_CapsLock, Qt::Key_Pause, Qt::Key_Print,
                        Qt::Key_Menu, Qt::Key_Meta})
            keys.append({key, QString(), Qt::NoModifier});
        for (const Key &k : keys) {
            const QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers, k.text);
            const int code = CardGrid::vbKeyCode(&event);
            QVERIFY2(code != 0 && !navigation.contains(code),
                     qPrintable(QStringLiteral("key %1 \"%2\" gives %3").arg(k.key, 0, 16).arg(k.text).arg(code)));
        }
        // The navigation keys themselves keep their codes.
        const QList<QPair<int, int>> own = {{Qt::Key_Left, 37},     {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
                                            {Qt::Key_Down, 40},     {Qt::Key_Delete, 46}, {Qt::Key_Backspace, 8},
                                            {Qt::Key_Home, 36},     {Qt::Key_End, 35},    {Qt::Key_PageUp, 33},
                                            {Qt::Key_PageDown, 34}, {Qt::Key_Insert, 45}};
        for (const auto &[key, code] : own) {
            const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QCOMPARE(CardGrid::vbKeyCode(&event), code);
        }
    }

    // A key that no cell takes, on a label, the button row or a locked cell,
    // does nothing: the active cell does not jump to a cell whose text starts
    // with it, and no editor opens.
    void keysNoCellTakesDoNothing_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("typed");
        QTest::newRow("label, a digit") << QPoint(3, 1) << "0";
        QTest::newRow("label, a letter") << QPoint(2, 1) << "s";
        QTest::newRow("button, a digit") << QPoint(1, 5) << "1";
        QTest::newRow("grey cell of the button row") << QPoint(3, 5) << "0";
        QTest::newRow("locked data cell") << QPoint(3, 3) << "0.3";
    }
    void keysNoCellTakesDoNothing()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, typed);
        // Texts the keys would find in the same column.
        grid->enterText(1, 2, QStringLiteral("12"));
        grid->enterText(3, 2, QStringLiteral("0.45"));
        grid->enterText(2, 3, QStringLiteral("Storm"));
        grid->setCol(3);
        grid->setRow(3);
        grid->setLock(true);
        log.changes.clear();
        grid->setCol(at.x());
        grid->setRow(at.y());
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClicks(grid, typed);
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), at);
        QCOMPARE(grid->currentIndex(), grid->model()->index(at.y() - 1, at.x() - 1));
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->CellText(1, 2), QStringLiteral("12"));
        QCOMPARE(grid->CellText(3, 2), QStringLiteral("0.45"));
        QCOMPARE(grid->CellText(2, 3), QStringLiteral("Storm"));
        QCOMPARE(log.changes, QList<QPoint>());
    }

    // A typed entry the cell cannot take (outside its limits, or no number
    // yet: a lone sign or point) leaves the cell as it was and says why.
    void refusedEntriesSayWhy_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("lone minus") << 3 << "1.5"
                                    << "-"
                                    << "\"-\" is not a number. This cell takes numbers from -10 to 100, written with "
                                       "digits and a point for decimals. The cell keeps 1.5."
                                    << "1.5";
        QTest::newRow("lone point") << 3 << "1.5"
                                    << "."
                                    << "\".\" is not a number. This cell takes numbers from -10 to 100, written with "
                                       "digits and a point for decimals. The cell keeps 1.5."
                                    << "1.5";
        QTest::newRow("minus and point") << 3 << ""
                                         << "-."
                                         << "\"-.\" is not a number. This cell takes numbers from -10 to 100, written "
                                            "with digits and a point for decimals. The cell stays empty."
                                         << "";
        QTest::newRow("above the limit, shown with its decimals")
            << 3 << "1.236"
            << "100.01"
            << "100.01 lies outside the values this cell takes, -10 to 100. The cell keeps 1.24."
            << "1.236";
        QTest::newRow("below the limit, empty cell")
            << 3 << ""
            << "-10.5"
            << "-10.5 lies outside the values this cell takes, -10 to 100. The cell stays empty."
            << "";
        QTest::newRow("whole number below the limit")
            << 1 << "5"
            << "0"
            << "0 lies outside the whole numbers this cell takes, 1 to 99. The cell keeps 5."
            << "5";
        QTest::newRow("whole number, lone plus")
            << 1 << "5"
            << "+"
            << "\"+\" is not a number. This cell takes whole numbers from 1 to 99. The cell keeps 5."
            << "5";
        // No character is dropped to make another number of the rest: a
        // comma, an exponent, a point in a whole number are named.
        const QString takes = "This cell takes numbers from -10 to 100, written with digits and a point for decimals.";
        QTest::newRow("decimal comma") << 3 << "1.5"
                                       << "1,5"
                                       << "\"1,5\" has a comma (the decimal separator is the point). " + takes +
                                              " The cell keeps 1.5."
                                       << "1.5";
        QTest::newRow("thousands comma") << 3 << ""
                                         << "1,500"
                                         << "\"1,500\" has a comma (the decimal separator is the point). " + takes +
                                                " The cell stays empty."
                                         << "";
        QTest::newRow("exponent") << 3 << "1.5"
                                  << "1e3"
                                  << "\"1e3\" is written with an exponent. " + takes + " The cell keeps 1.5."
                                  << "1.5";
        QTest::newRow("letter among digits") << 3 << "1.5"
                                             << "1a5"
                                             << "\"1a5\" is not a number. " + takes + " The cell keeps 1.5."
                                             << "1.5";
        QTest::newRow("two points") << 3 << "1.5"
                                    << "1.2.3"
                                    << "\"1.2.3\" is not a number. " + takes + " The cell keeps 1.5."
                                    << "1.5";
        QTest::newRow("point in a whole number") << 1 << "5"
                                                 << "3.0"
                                                 << "\"3.0\" is not a whole number. This cell takes whole numbers "
                                                    "from 1 to 99. The cell keeps 5."
                                                 << "5";
        QTest::newRow("decimals in a whole number") << 1 << "5"
                                                    << "4.6"
                                                    << "\"4.6\" is not a whole number. This cell takes whole "
                                                       "numbers from 1 to 99. The cell keeps 5."
                                                    << "5";
        QTest::newRow("whole number with a plus") << 1 << "5"
                                                  << "+12"
                                                  << ""
                                                  << "12";
        QTest::newRow("negative decimal from its point") << 3 << "1.5"
                                                         << "-.25"
                                                         << ""
                                                         << "-0.25";
        QTest::newRow("number at the limit taken") << 3 << "1.5"
                                                   << "-10"
                                                   << ""
                                                   << "-10";
        QTest::newRow("emptied on purpose") << 3 << "1.5"
                                            << ""
                                            << ""
                                            << "";
    }
    void refusedEntriesSayWhy()
    {
        QFETCH(int, col);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        grid->enterText(col, 2, before);
        log.changes.clear();
        ui.clearRecord();
        grid->setCol(col);
        grid->setRow(2);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, typed);
        QCOMPARE(line->text(), typed);
        QTest::keyClick(line, Qt::Key_Tab);
        QCOMPARE(grid->CellText(col, 2), after);
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(ui.titles(), QStringList{QStringLiteral("Value Change")});
        QCOMPARE(log.changes.size(), after == before ? 0 : 1);
        // The refusal does not keep the user in the cell.
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), QPoint(col + 1, 2));
    }

    // After Add Row, pressed on the button row of the focused grid, the new
    // row's first cell that takes a value is the active cell, for the view
    // as for ActiveRow, and the next key goes there. Rows added by code in a
    // grid without the focus (a file being read) leave the active cell.
    void addRowGivesTheNewRowTheKeyboard_data()
    {
        QTest::addColumn<bool>("firstColumnLocked");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QPoint>("active");
        QTest::newRow("first column takes values") << false << true << QPoint(1, 5);
        QTest::newRow("first column locked, as in grids C and D") << true << true << QPoint(2, 5);
        QTest::newRow("grid without the focus") << false << false << QPoint(1, 5);
    }
    void addRowGivesTheNewRowTheKeyboard()
    {
        QFETCH(bool, firstColumnLocked);
        QFETCH(bool, focused);
        QFETCH(QPoint, active);
        if (firstColumnLocked) {
            grid->setCol(1);
            grid->setRow(2);
            grid->setLock(true);
        }
        connect(grid, &CardGrid::ButtonClicked, this, [this](int, int, int) { AddRow(*grid); });
        grid->setCol(1);
        grid->setRow(5);
        grid->setAction(CardGrid::ActionActiveCell);
        if (focused) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Space); // presses the button
        } else {
            other->setFocus();
            AddRow(*grid);
        }
        QCOMPARE(grid->MaxRows(), 6);
        QCOMPARE(grid->CellFormat(1, 6).type, int(CardGrid::CellTypeButton));
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), active);
        QCOMPARE(grid->currentIndex(), grid->model()->index(active.y() - 1, active.x() - 1));
        if (!focused)
            return;
        QTest::keyClick(grid, Qt::Key_7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(grid->CellText(active.x(), active.y()), QStringLiteral("7"));
    }

    // A click on the active cell opens its editor after the double-click
    // time, unless the user has gone elsewhere meanwhile.
    void aClickOnTheActiveCellOpensItsEditorLater_data()
    {
        QTest::addColumn<bool>("leaves");
        QTest::newRow("stays in the grid") << false;
        QTest::newRow("goes elsewhere") << true;
    }
    void aClickOnTheActiveCellOpensItsEditorLater()
    {
        QFETCH(bool, leaves);
        grid->setCol(2);
        grid->setRow(3);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(*grid, 2, 3).center());
        QVERIFY(!grid->indexWidget(grid->currentIndex()));
        if (leaves)
            other->setFocus();
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(grid->indexWidget(grid->currentIndex()) != nullptr, !leaves);
        QCOMPARE(other->hasFocus(), leaves);
    }

    void clicksButtonsAndRightButton()
    {
        const QRect cell = cellRect(*grid, 3, 3);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), QPoint(3, 3));
        QCOMPARE(log.clicks, QList<QPoint>{QPoint(3, 3)});
        QCOMPARE(log.mouseUps, QList<int>{CardGrid::ButtonLeft});

        // A right-click outside the selection makes its cell the selection
        // (and a click for the grid's owner) before the menu; inside, the
        // selection stays.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier,
                          cellRect(*grid, 1, 2).center());
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), QPoint(1, 2));
        QCOMPARE(log.mouseUps.last(), int(CardGrid::ButtonRight));
        QCOMPARE(log.clicks, (QList<QPoint>{QPoint(3, 3), QPoint(1, 2)}));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, cellRect(*grid, 1, 2).center());
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), QPoint(1, 2));
        QCOMPARE(log.clicks.size(), 2);

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cellRect(*grid, 1, 5).center());
        QCOMPARE(log.buttons, QList<QPoint>{QPoint(1, 5)});
        // Space on the active button cell presses it too.
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(log.buttons.size(), 2);
        // A button that is not a button cell's does not fire.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cellRect(*grid, 2, 5).center());
        QCOMPARE(log.buttons.size(), 2);
    }

    void gotFocusOnlyFromOutside()
    {
        other->setFocus();
        QCOMPARE(log.gotFocus, 0);
        grid->setFocus();
        QCOMPARE(log.gotFocus, 1);
        // Opening and closing a cell editor keeps the focus within the grid.
        grid->setCol(2);
        grid->setRow(2);
        grid->setAction(CardGrid::ActionActiveCell);
        QTest::keyClick(grid, Qt::Key_X);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(grid->hasFocus());
        QCOMPARE(log.gotFocus, 1);
        // Hiding the focused grid moves the focus on, not its active cell.
        int keyDowns = 0;
        connect(grid, &CardGrid::KeyDown, this, [&](int &, int &) { ++keyDowns; });
        grid->hide();
        QVERIFY(!grid->hasFocus());
        QCOMPARE(QPoint(grid->ActiveCol(), grid->ActiveRow()), QPoint(2, 2));
        QCOMPARE(keyDowns, 0);
    }

    // A cell's open list is part of the grid: the focus going into it and
    // back is no focus from outside, so a GotFocus handler that moves the
    // current cell (which commits an open editor) leaves the choice alone.
    void aChoiceInTheOpenListIsTaken()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        connect(grid, &CardGrid::GotFocus, this, [this] {
            grid->setCol(4);
            grid->setRow(2);
        });
        grid->setCol(4);
        grid->setRow(2);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setFocus();
        const int focusIn = log.gotFocus;
        QTest::keyClick(grid, Qt::Key_Return);
        auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(list);
        QTest::keyClick(list, Qt::Key_F4);
        QVERIFY(list->view()->isVisible());
        QVERIFY(list->view()->hasFocus());
        // The cell is blank: the first Down marks the first entry, the second the next.
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QVERIFY(!list->view()->isVisible());
        QCOMPARE(grid->CellText(4, 2), QStringLiteral("1"));
        QCOMPARE(log.changes, QList<QPoint>{QPoint(4, 2)});
        QCOMPARE(log.gotFocus, focusIn);
    }

    // A double click opens the cell's editor (a choice list with its list
    // shown) when the button comes up, after the Click handlers: one that
    // moves the current cell, which commits an open editor, leaves it open.
    void doubleClickOpensTheEditorAfterTheClick()
    {
        connect(grid, &CardGrid::Click, this, [this](int col, int row) {
            grid->setCol(col);
            grid->setRow(row);
        });
        doubleClick(grid->viewport(), cellRect(*grid, 4, 3).center());
        QCOMPARE(log.clicks, (QList<QPoint>{QPoint(4, 3), QPoint(4, 3)}));
        auto *list = qobject_cast<QComboBox *>(grid->indexWidget(grid->model()->index(2, 3)));
        QVERIFY(list);
        QVERIFY(list->view()->isVisible());
        list->hidePopup();
    }

    void copyCutAndPaste()
    {
        grid->enterText(1, 2, QStringLiteral("3"));
        grid->enterText(2, 2, QStringLiteral("ab"));
        grid->enterText(3, 2, QStringLiteral("1.5"));
        grid->enterText(1, 3, QStringLiteral("4"));
        grid->enterText(2, 3, QStringLiteral("cd"));
        grid->enterText(3, 3, QStringLiteral("2"));
        log.changes.clear();
        // Copy a block chosen by the user.
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(1, 0), grid->model()->index(2, 2)),
            QItemSelectionModel::ClearAndSelect);
        grid->setAction(CardGrid::ActionClipboardCopy);
        QCOMPARE(ui.clipboardText(), QStringLiteral("3\tab\t1.5\r\n4\tcd\t2\r\n"));

        // Paste at (2, 3): what lands on a number cell must be a number in its
        // limits, a locked or button cell and cells beyond the grid are skipped.
        ui.setClipboardText(QStringLiteral("xy\t7\tone\tspill\n\t500\ttwo\n"));
        grid->setCol(2);
        grid->setRow(3);
        grid->setAction(CardGrid::ActionActiveCell);
        grid->setAction(CardGrid::ActionClipboardPaste);
        QCOMPARE(grid->CellText(2, 3), QStringLiteral("xy"));
        QCOMPARE(grid->CellText(3, 3), QStringLiteral("7"));
        QCOMPARE(grid->CellText(4, 3), QStringLiteral("1"));
        QCOMPARE(grid->CellText(2, 4), QString());
        QCOMPARE(grid->CellText(3, 4), QString()); // 500 is above the limit
        QCOMPARE(grid->CellText(4, 4), QStringLiteral("2"));
        QCOMPARE(grid->DisplayText(1, 5), QStringLiteral("Add Row"));
        QCOMPARE(log.changes, (QList<QPoint>{QPoint(2, 3), QPoint(3, 3), QPoint(4, 3), QPoint(4, 4)}));

        // Cut copies, then clears the cells that may be edited.
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(0, 1), grid->model()->index(1, 2)),
            QItemSelectionModel::ClearAndSelect);
        grid->setAction(CardGrid::ActionClipboardCut);
        QCOMPARE(ui.clipboardText(), QStringLiteral("Label 2\tLabel 3\r\nab\t1.5\r\n"));
        QCOMPARE(grid->CellText(2, 1), QStringLiteral("Label 2"));
        QCOMPARE(grid->CellText(2, 2), QString());
        QCOMPARE(grid->CellText(3, 2), QString());
    }

    void frozenLabelRowStaysInView()
    {
        grid->setMaxRows(60);
        grid->setRowHeight(1, 900);
        grid->setRowsFrozen(1);
        QApplication::processEvents();
        grid->setCol(2);
        grid->setRow(60);
        grid->setAction(CardGrid::ActionActiveCell);
        QApplication::processEvents();
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        // The label row is drawn above the scrolled rows, at the top of the grid.
        QWidget *top = grid->childAt(grid->width() / 2, grid->frameWidth() + 5);
        QVERIFY(top);
        auto *frozen = qobject_cast<QTableView *>(top->parentWidget());
        QVERIFY(frozen && frozen != grid);
        QCOMPARE(frozen->indexAt(QPoint(5, 5)).row(), 0);
        QCOMPARE(grid->RowHeight(1), 900);
        // A click on it reaches the grid's events.
        QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(grid->ActiveRow(), 1);
        QCOMPARE(log.clicks.size(), 1);
    }

    // A grid filled while its views are held back ends up as one filled cell
    // by cell: the same values, formats and row heights, the views knowing
    // every row and hiding the same ones, the selection on the active cell;
    // no Change is raised, and the views hear of it all only at the end.
    void heldViewsCatchUpAtTheEnd()
    {
        auto *plain = new CardGrid(host);
        host->layout()->addWidget(plain);
        buildGrid(*plain);
        QApplication::processEvents();
        QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
        QSignalSpy cellChanges(grid->model(), &QAbstractItemModel::dataChanged);
        const int viewRowsBefore = grid->verticalHeader()->count();

        auto prepare = [](CardGrid &g) {
            g.setRowHeight(1, 900);
            g.setRowHeight(3, 450);
            g.setRowsFrozen(1);
            g.setCol(2);
            g.setRow(3);
            g.setAction(CardGrid::ActionActiveCell);
        };
        auto fill = [](CardGrid &g) {
            for (int i = 0; i < 30; ++i) {
                const int row = g.MaxRows() - 1;
                g.setCol(1);
                g.setRow(row);
                g.setText(QString::number(i % 99 + 1));
                g.setCol(3);
                g.setText(QStringLiteral("%1.25").arg(i));
                AddRow(g);
            }
            g.setRow(3);
            g.setAction(CardGrid::ActionInsertRow);
            g.setBlockMode(true);
            g.setRow(5);
            g.setRow2(6);
            g.setAction(CardGrid::ActionDeleteRow);
            g.setBlockMode(false);
        };
        prepare(*plain);
        fill(*plain);
        prepare(*grid);
        {
            const CardGridUpdate held(*grid);
            grid->beginUpdate();
            fill(*grid);
            grid->endUpdate();
            // Still held by the outer pair: the views know the old rows.
            QCOMPARE(grid->verticalHeader()->count(), viewRowsBefore);
            QCOMPARE(resets.size(), 0);
            QCOMPARE(cellChanges.size(), 0);
        }
        QCOMPARE(resets.size(), 1);

        QCOMPARE(grid->MaxRows(), plain->MaxRows());
        QCOMPARE(grid->verticalHeader()->count(), grid->MaxRows());
        QCOMPARE(frozenView(*grid)->verticalHeader()->count(), grid->MaxRows());
        for (int row = 1; row <= grid->MaxRows(); ++row) {
            for (int col = 1; col <= grid->MaxCols(); ++col)
                QCOMPARE(describeCell(grid->CellFormat(col, row)), describeCell(plain->CellFormat(col, row)));
            QCOMPARE(grid->RowHeight(row), plain->RowHeight(row));
            QCOMPARE(grid->isRowHidden(row - 1), plain->isRowHidden(row - 1));
            QCOMPARE(frozenView(*grid)->isRowHidden(row - 1), frozenView(*plain)->isRowHidden(row - 1));
        }
        QCOMPARE(grid->RowHeight(1), 900);
        QCOMPARE(grid->RowHeight(4), 450); // row 3 moved down by the row inserted above it
        QCOMPARE(grid->currentIndex(), grid->model()->index(2, 1));
        QCOMPARE(grid->ActiveRow(), plain->ActiveRow());
        QVERIFY(log.changes.isEmpty());

        // The view draws the new rows where they are: the last value, put in
        // row 33 and moved up by the rows inserted and deleted, is in row 32.
        QCOMPARE(grid->CellText(3, 32), QStringLiteral("29.25"));
        grid->setCol(3);
        grid->setRow(32);
        grid->setAction(CardGrid::ActionActiveCell);
        QApplication::processEvents();
        const QModelIndex last = grid->model()->index(31, 2);
        QVERIFY(grid->viewport()->rect().contains(grid->visualRect(last)));
        QCOMPARE(grid->indexAt(grid->visualRect(last).center()), last);
        QCOMPARE(last.data(Qt::DisplayRole).toString(), QStringLiteral("29.25"));

        // Values alone changed while held: one change of every cell at the end.
        cellChanges.clear();
        grid->beginUpdate();
        grid->setCol(2);
        grid->setRow(2);
        grid->setText(QStringLiteral("abc"));
        QCOMPARE(cellChanges.size(), 0);
        grid->endUpdate();
        QCOMPARE(cellChanges.size(), 1);
        QCOMPARE(resets.size(), 1);

        // Working on the views while held brings them up to date first.
        grid->beginUpdate();
        AddRow(*grid);
        grid->setRowHeight(grid->MaxRows() - 1, 600);
        QCOMPARE(grid->verticalHeader()->count(), grid->MaxRows());
        grid->endUpdate();
        QCOMPARE(grid->RowHeight(grid->MaxRows() - 1), 600);
        QCOMPARE(grid->RowHeight(grid->MaxRows()), grid->RowHeight(2));
    }

private:
    ScriptedUi ui;
    QWidget *host = nullptr;
    CardGrid *grid = nullptr;
    QPushButton *other = nullptr;
    ChangeLog log;
};

QTEST_MAIN(TestCardGrid)
#include "tst_cardgrid.moc"
