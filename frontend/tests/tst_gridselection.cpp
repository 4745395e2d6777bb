// The card grid as a spreadsheet, in the editor's own grids: the selection
// is what the grid shows and the commands act on it alone; a paste starts at
// the selection's top-left cell, grows grids B1 and C/D, and names what it
// did not take; choice-list cells copy and take the entry they show.
#include "app/OpenCardFile.h"
#include "editor/CardEditor.h"
#include "editor/EditorGrids.h"
#include "platform/CardGrid.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QKeySequence>
#include <QTemporaryDir>
#include <memory>

namespace {

// Pastes the example folder macro beside "/" at compile time, so the macro must be a string
// literal; the file name is joined at run time, e.g. "design_storms.tvk" becomes that folder's
// design_storms.tvk.
QString example(const char *name) { return QStringLiteral(MERO_EXAMPLES_DIR "/") + QLatin1String(name); }

// Reads the "col,row" form used all through the test data into a QPoint whose x is the column and
// y the row, both counted from 1 as the grid's own calls count them; "4,3" gives QPoint(4, 3), and
// a part that is not a number reads as 0.
QPoint cellAt(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return QPoint(parts.at(0).toInt(), parts.at(1).toInt());
}

// Turns a 1-based grid cell into the model's 0-based index, so cell (4, 3) is model row 2, column
// 3. The grid scrolls to the cell first, so its rectangle lies in the viewport and a mouse event
// sent to its centre lands on it, for example on row 100 of grid B2.
QPoint centreOf(CardGrid *g, QPoint cell)
{
    const QModelIndex index = g->model()->index(cell.y() - 1, cell.x() - 1);
    g->scrollTo(index);
    return g->visualRect(index).center();
}

// The selection as the grid shows it: its bounding block and the number of cells.
QRect shownBlock(CardGrid *g, int *count = nullptr)
{
    // A default QRect is null, and uniting a null rectangle with another gives the other, so the
    // first selected cell starts the block. Model indexes are shifted by one to grid coordinates:
    // cells at model (row 1, column 3) and (row 3, column 5) give the block from (4, 2) to (6, 4).
    // The count tells a full block from gathered cells with the same bounds: Ctrl+click on 4,2 and
    // 6,4 gives a 3 by 3 block but a count of 2.
    QRect block;
    const QModelIndexList cells = g->selectionModel()->selectedIndexes();
    for (const QModelIndex &i : cells)
        block |= QRect(i.column() + 1, i.row() + 1, 1, 1);
    if (count)
        *count = int(cells.size());
    return block;
}

// Every data value of a grid, "col,row=value", for telling what changed.
QStringList values(CardGrid *g)
{
    // Rows start at 2, leaving out row 1, whose labels deleteEmptiesTheBlock checks on their own;
    // entries come row by row and, in a row, column by column, e.g. "2,3=0.3" before "3,3=0.8".
    QStringList all;
    for (int r = 2; r <= g->MaxRows(); ++r)
        for (int c = 1; c <= g->MaxCols(); ++c)
            if (!g->CellText(c, r).isEmpty())
                all << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(g->CellText(c, r));
    return all;
}

// Drops the values of `cells` ("col,row") from a list made by values().
QStringList without(QStringList all, const QStringList &cells)
{
    // The cell is matched with its "=" so that "2,1" removes "2,1=..." but not "2,10=..."; the
    // list is taken by value, so the caller's list is left as it was.
    for (const QString &cell : cells)
        all.removeIf([&](const QString &v) { return v.startsWith(cell + QLatin1Char('=')); });
    return all;
}

} // namespace

// QtTest runs each private slot as a test; a slot with a _data twin runs once per row that twin
// adds, and init and cleanup run around every one of those runs.
class TestGridSelection : public QObject {
    Q_OBJECT

private slots:
    // Builds a new environment before the main window opens, then waits until the window is
    // active, so the mouse clicks and keys that act sends reach the grids.
    void init();
    // Closes the window first, dropping any edits without a prompt, and only then releases the
    // environment it was opened in.
    void cleanup();

    void oneCellAfterSelectAll_data();
    void oneCellAfterSelectAll();
    void gatheredCells_data();
    void gatheredCells();
    void blockFromTheActiveCell_data();
    void blockFromTheActiveCell();
    void deleteEmptiesTheBlock();
    void rightClickActsOnTheClickedCell_data();
    void rightClickActsOnTheClickedCell();

    void pasteAtTheTopLeftCell_data();
    void pasteAtTheTopLeftCell();
    void pastePastTheLastRowOrColumn_data();
    void pastePastTheLastRowOrColumn();
    void pasteNamesRefusedCells_data();
    void pasteNamesRefusedCells();
    void onePasteOneMessage_data();
    void onePasteOneMessage();

    void choiceCellsCopyWhatTheyShow_data();
    void choiceCellsCopyWhatTheyShow();
    void pasteIntoChoiceCells_data();
    void pasteIntoChoiceCells();
    void pastedChoicesAreSaved();

private:
    // Opens an example and shows the record set holding `grid`, which gets the focus.
    CardGrid *open(const char *file, const QString &grid);
    // Looks the grid up by object name among the children of the loaded editor, e.g. "fpCardC"
    // while grid D is the one being tested.
    CardGrid *grid(const QString &name) const;
    // One of the user's steps on `g`: "click 2,3", "Shift+click 4,4",
    // "Ctrl+click 6,4", "drag 2,2 4,5", a command "Copy", "Cut", "Paste",
    // or a key as a key sequence names it ("Down", "Shift+Right", "Ctrl+A").
    void act(CardGrid *g, const QString &step);

    // Replaced for every test run by init, so queued files, clipboard text and recorded messages
    // do not carry from one data row to the next.
    std::unique_ptr<TestEnvironment> env_;
    // One folder for the whole test object; QTemporaryDir removes it, with saved.tvk, when the
    // object is destroyed.
    QTemporaryDir folder_;
};

void TestGridSelection::init()
{
    env_ = std::make_unique<TestEnvironment>();
    openMainWindow();
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
}

void TestGridSelection::cleanup()
{
    closeMainWindowDiscardingEdits();
    env_.reset();
}

CardGrid *TestGridSelection::grid(const QString &name) const
{
    return CardEditor::loaded()->findChild<CardGrid *>(name);
}

CardGrid *TestGridSelection::open(const char *file, const QString &name)
{
    // The example is queued on the test UI before OpenCardFile runs, so the open takes that file;
    // if no editor is loaded afterwards the caller gets null.
    env_->ui.queueFile(example(file));
    OpenCardFile();
    CardEditor *editor = CardEditor::loaded();
    if (!editor)
        return nullptr;
    // The grid's name chooses the editor button: fpCardB1 and fpCardB2 have their own, and any
    // other name, fpCardC or fpCardD, goes to the button that shows grids C and D together, which
    // is why tests on D can also reach C.
    if (name == QLatin1String("fpCardB1"))
        editor->cmdB1_Click();
    else if (name == QLatin1String("fpCardB2"))
        editor->cmdB2_Click();
    else
        editor->cmdCD_Click();
    CardGrid *g = grid(name);
    g->setFocus();
    // Lets the shown record set and the focus settle; the record is then cleared, so what the
    // tests read from env_->ui afterwards starts from their own steps.
    QCoreApplication::processEvents();
    env_->ui.clearRecord();
    return g;
}

void TestGridSelection::act(CardGrid *g, const QString &step)
{
    const QStringList words = step.split(QLatin1Char(' '));
    // "right-click" is tested before the general click branch because it also ends with "click"
    // and would otherwise be sent as a left click.
    if (words.first() == QLatin1String("right-click")) {
        // The Edit menu the click pops up is closed again, unchosen.
        QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(g, cellAt(words.at(1))));
        QCoreApplication::processEvents();
        // The popup menu would keep later clicks and keys from reaching the grid, so it is closed;
        // the selection change the right-click made stays.
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    } else if (words.first().endsWith(QLatin1String("click"))) {
        // The prefix of the first word gives the modifier: "Shift+click" holds Shift, "Ctrl+click"
        // holds Control, a bare "click" holds nothing.
        const Qt::KeyboardModifiers mods = words.first().startsWith(QLatin1String("Shift"))  ? Qt::ShiftModifier
                                           : words.first().startsWith(QLatin1String("Ctrl")) ? Qt::ControlModifier
                                                                                             : Qt::NoModifier;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, centreOf(g, cellAt(words.at(1))));
    } else if (words.first() == QLatin1String("drag")) {
        const QPoint from = centreOf(g, cellAt(words.at(1))), to = centreOf(g, cellAt(words.at(2)));
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // Two moves, one through the midpoint, so the view receives movement between the press and
        // the release before the button comes up at the far cell.
        QTest::mouseMove(g->viewport(), (from + to) / 2);
        QTest::mouseMove(g->viewport(), to);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    } else if (step == QLatin1String("Copy")) {
        // Copy, Cut and Paste go through the main form's Edit menu handlers rather than key
        // presses, matching the step names exactly.
        MainForm->mnuEditCopy1_Click();
    } else if (step == QLatin1String("Cut")) {
        MainForm->mnuEditCut_Click();
    } else if (step == QLatin1String("Paste")) {
        MainForm->mnuEditPaste_Click();
    } else {
        // Any other step is read as a key sequence and only its first combination is sent:
        // "Shift+Right" is Key_Right with Shift. A name QKeySequence does not know gives
        // Key_unknown, and QVERIFY2 fails the test and returns from act.
        const QKeyCombination key = QKeySequence::fromString(step)[0];
        QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(step));
        // The key goes to whatever widget holds the focus, such as an open cell editor, as a
        // user's key would, and to the grid only when nothing has focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
    // Each step ends with the event queue run, so selection and focus changes are in place before
    // the next step or check.
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------
// item: the selection is what is shown

void TestGridSelection::oneCellAfterSelectAll_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("cell");

    // After Ctrl+A a click or a move chooses one cell; Escape and Cut then
    // take that cell alone.
    QTest::newRow("B2 click") << "design_storms.tvk"
                              << "fpCardB2"
                              << "click 4,3"
                              << "4,3";
    // Every row clicks 2,2 before Ctrl+A, so the active cell is 2,2: Down moves it to 2,3 and
    // Right to 3,2.
    QTest::newRow("B2 Down") << "design_storms.tvk"
                             << "fpCardB2"
                             << "Down"
                             << "2,3";
    QTest::newRow("D click") << "design_storm_peaks.tvk"
                             << "fpCardD"
                             << "click 3,4"
                             << "3,4";
    QTest::newRow("D Right") << "design_storm_peaks.tvk"
                             << "fpCardD"
                             << "Right"
                             << "3,2";
}

void TestGridSelection::oneCellAfterSelectAll()
{
    QFETCH(QString, file);
    QFETCH(QString, grid);
    QFETCH(QString, step);
    QFETCH(QString, cell);
    CardGrid *g = open(qPrintable(file), grid);
    QVERIFY(g);
    // The click sets the active cell the moves start from and gives the grid its selection before
    // the values are recorded.
    act(g, QStringLiteral("click 2,2"));
    const QStringList before = values(g);
    const QString text = g->CellText(cellAt(cell).x(), cellAt(cell).y());
    // An empty cell would make the Cut check prove nothing, since the value list would not change.
    QVERIFY(!text.isEmpty());

    act(g, QStringLiteral("Ctrl+A"));
    int count = 0;
    // Select all spans the whole grid from (1, 1), label row included, up to MaxCols by MaxRows.
    QCOMPARE(shownBlock(g, &count), QRect(1, 1, g->MaxCols(), g->MaxRows()));
    act(g, step);
    // The bounds must shrink to one cell and the count must be 1, so no other cell stays selected
    // out of view.
    QCOMPARE(shownBlock(g, &count), QRect(cellAt(cell), QSize(1, 1)));
    QCOMPARE(count, 1);
    act(g, QStringLiteral("Escape"));
    act(g, QStringLiteral("Cut"));

    // One cut cell makes one clipboard line ending in CR LF, and values() then differs from before
    // in that cell alone.
    QCOMPARE(env_->ui.clipboardText(), text + QStringLiteral("\r\n"));
    QCOMPARE(values(g), without(before, {cell}));
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestGridSelection::gatheredCells_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("refusal"); // title of the refusal, or none
    QTest::addColumn<QStringList>("emptied");

    // Click (4, 2), Ctrl+click (6, 4) in grid D: two cells, not the block of nine.
    QTest::newRow("Cut refuses") << "Cut"
                                 << "Cut Data" << QStringList();
    QTest::newRow("Copy refuses") << "Copy"
                                  << "Copy Data" << QStringList();
    // Delete has no refusal title and empties both gathered cells, while Cut and Copy leave every
    // cell as it was.
    QTest::newRow("Delete empties each") << "Delete"
                                         << "" << QStringList{"4,2", "6,4"};
}

void TestGridSelection::gatheredCells()
{
    QFETCH(QString, command);
    QFETCH(QString, refusal);
    QFETCH(QStringList, emptied);
    CardGrid *g = open("design_storm_peaks.tvk", QStringLiteral("fpCardD"));
    act(g, QStringLiteral("click 4,2"));
    act(g, QStringLiteral("Ctrl+click 6,4"));
    int count = 0;
    // Bounds are ignored here; the count of 2 shows the Ctrl+click kept the first cell and added
    // only the second.
    shownBlock(g, &count);
    QCOMPARE(count, 2);
    const QStringList before = values(g);
    // The clipboard is seeded so that an empty clipboard afterwards shows the refused command
    // cleared it rather than leaving it untouched.
    env_->ui.setClipboardText(QStringLiteral("kept"));

    act(g, command);
    // For the refusals emptied is an empty list, so the grid must be unchanged.
    QCOMPARE(values(g), without(before, emptied));
    if (refusal.isEmpty()) {
        QVERIFY(env_->ui.messages.isEmpty());
    } else {
        QCOMPARE(env_->ui.titles(), QStringList{refusal});
        // Only the first message is checked for the reason; titles() having exactly one entry
        // already rules out a second box.
        QVERIFY(env_->ui.messages.first().text.contains(QLatin1String("not one block")));
        QCOMPARE(env_->ui.clipboardText(), QString()); // the command emptied it, copied nothing
    }
}

void TestGridSelection::blockFromTheActiveCell_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QRect>("block");
    QTest::addColumn<QPoint>("active");

    // Grid D of design_storm_peaks.tvk: catchments in rows 2-5, row 2 filled
    // in columns 2-6, a blank time of concentration in column 7.
    QTest::newRow("Shift+click") << QStringList{"click 2,2", "Down", "Down", "Shift+click 4,4"}
                                 << QRect(QPoint(2, 4), QPoint(4, 4)) << QPoint(2, 4);
    QTest::newRow("Shift+click above") << QStringList{"click 4,4", "Shift+click 2,2"}
                                       << QRect(QPoint(2, 2), QPoint(4, 4)) << QPoint(4, 4);
    QTest::newRow("Shift+arrows") << QStringList{"click 3,3", "Shift+Right", "Shift+Right", "Shift+Down"}
                                  << QRect(QPoint(3, 3), QPoint(5, 4)) << QPoint(3, 3);
    // Worked case: from 4,4 the far corner goes to 5,4, back to 4,4, past to 3,4, then up to 3,3,
    // so the block is (3,3) to (4,4) while the active cell stays 4,4.
    QTest::newRow("Shift+arrows back past the active cell")
        << QStringList{"click 4,4", "Shift+Right", "Shift+Left", "Shift+Left", "Shift+Up"}
        << QRect(QPoint(3, 3), QPoint(4, 4)) << QPoint(4, 4);
    QTest::newRow("Shift+click, then Shift+arrow") << QStringList{"click 2,2", "Shift+click 3,3", "Shift+Down"}
                                                   << QRect(QPoint(2, 2), QPoint(3, 4)) << QPoint(2, 2);
    // QRect(3, 2, 1, 1) is given by corner and size, the other rows by two inclusive corners; both
    // forms mean cells counted from 1.
    QTest::newRow("a move without Shift ends the block")
        << QStringList{"click 2,2", "Shift+Down", "Shift+Right", "Right"} << QRect(3, 2, 1, 1) << QPoint(3, 2);
    QTest::newRow("Ctrl+Shift+Down to the last catchment")
        << QStringList{"click 2,2", "Ctrl+Shift+Down"} << QRect(QPoint(2, 2), QPoint(2, 5)) << QPoint(2, 2);
    QTest::newRow("Ctrl+Shift+Right stops before a blank")
        << QStringList{"click 2,2", "Ctrl+Shift+Right"} << QRect(QPoint(2, 2), QPoint(6, 2)) << QPoint(2, 2);
    // Column 7 is the blank one, so Ctrl+Shift+Right from 6,2 skips it and stops at the next value
    // in column 8.
    QTest::newRow("Ctrl+Shift+Right from the blank to the next value")
        << QStringList{"click 6,2", "Ctrl+Shift+Right"} << QRect(QPoint(6, 2), QPoint(8, 2)) << QPoint(6, 2);
    QTest::newRow("Ctrl+Shift+Up stops at the labels")
        << QStringList{"click 3,5", "Ctrl+Shift+Up"} << QRect(QPoint(3, 2), QPoint(3, 5)) << QPoint(3, 5);
    QTest::newRow("Ctrl+Right moves nothing")
        << QStringList{"click 3,3", "Ctrl+Right"} << QRect(3, 3, 1, 1) << QPoint(3, 3);
    QTest::newRow("Shift+Home") << QStringList{"click 3,3", "Shift+Home"} << QRect(QPoint(1, 3), QPoint(3, 3))
                                << QPoint(3, 3);
    // The active cell is where the drag was pressed, 4,3, while the block runs from column 2 to 4
    // and row 3 to 4.
    QTest::newRow("drag") << QStringList{"drag 4,3 2,4"} << QRect(QPoint(2, 3), QPoint(4, 4)) << QPoint(4, 3);
}

void TestGridSelection::blockFromTheActiveCell()
{
    QFETCH(QStringList, steps);
    QFETCH(QRect, block);
    QFETCH(QPoint, active);
    CardGrid *g = open("design_storm_peaks.tvk", QStringLiteral("fpCardD"));
    for (const QString &step : steps)
        act(g, step);
    int count = 0;
    QCOMPARE(shownBlock(g, &count), block);
    // A count equal to width times height shows the block is filled, not just bounded.
    QCOMPARE(count, block.width() * block.height());
    QCOMPARE(QPoint(g->ActiveCol(), g->ActiveRow()), active);
    // Grid C stays on the catchment of grid D's active cell.
    QCOMPARE(grid(QStringLiteral("fpCardC"))->ActiveRow(), active.y());

    // Copy takes the block shown.
    act(g, QStringLiteral("Copy"));
    // CR LF ends each copied line and tabs part its cells; empty parts are skipped so the final CR
    // LF adds no line. The block (2,4) to (4,4) copies one line of three values.
    const QStringList lines = env_->ui.clipboardText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), block.height());
    QCOMPARE(lines.first().split(QLatin1Char('\t')).size(), block.width());
    // The first copied value must be the block's top-left cell, whichever corner the steps started
    // from.
    QCOMPARE(lines.first().split(QLatin1Char('\t')).first(), g->CellText(block.left(), block.top()));
}

void TestGridSelection::deleteEmptiesTheBlock()
{
    // Grid B2, a block from the one-hour depth of storm 3 up into the labels
    // and left to the storm identification: Delete empties the storms' cells
    // in it; the labels and the cells outside stay.
    CardGrid *g = open("design_storms.tvk", QStringLiteral("fpCardB2"));
    // From 4,4 three Shift+Ups reach the label row 1 and two Shift+Lefts reach column 2, giving
    // the block (2,1) to (4,4).
    for (const char *step : {"click 4,4", "Shift+Up", "Shift+Up", "Shift+Up", "Shift+Left", "Shift+Left"})
        act(g, QLatin1String(step));
    QCOMPARE(shownBlock(g), QRect(QPoint(2, 1), QPoint(4, 4)));
    const QStringList labels{g->CellText(2, 1), g->CellText(3, 1), g->CellText(4, 1)};
    const QStringList before = values(g);
    act(g, QStringLiteral("Delete"));
    // The nine cells of rows 2-4, columns 2-4, must be emptied; row 1 is outside values(), so the
    // labels are compared on their own below.
    QStringList emptied;
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c)
            emptied << QStringLiteral("%1,%2").arg(c).arg(r);
    QCOMPARE(values(g), without(before, emptied));
    QCOMPARE((QStringList{g->CellText(2, 1), g->CellText(3, 1), g->CellText(4, 1)}), labels);
    // Column 1 lies left of the block, so storm 3's number in row 4 must still be there.
    QCOMPARE(g->CellText(1, 4), QStringLiteral("3"));
}

// ---------------------------------------------------------------------------
// item: paste

void TestGridSelection::pasteAtTheTopLeftCell_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QPoint>("first"); // the cell the first pasted value lands in

    QTest::newRow("one cell") << QStringList{"click 3,3"} << QPoint(3, 3);
    // The block's far corner is where the Shift+click or the drag ended.
    QTest::newRow("Shift+click below") << QStringList{"click 2,2", "Shift+click 4,4"} << QPoint(2, 2);
    QTest::newRow("Shift+click above") << QStringList{"click 4,4", "Shift+click 2,2"} << QPoint(2, 2);
    QTest::newRow("dragged down and right") << QStringList{"drag 3,3 4,4"} << QPoint(3, 3);
    QTest::newRow("dragged up and left") << QStringList{"drag 4,4 3,3"} << QPoint(3, 3);
    // From 5,3 Shift+Left moves the far corner to 4,3 and Shift+Up to 4,2, so the top-left cell is
    // 4,2.
    QTest::newRow("Shift+arrows") << QStringList{"click 5,3", "Shift+Left", "Shift+Up"} << QPoint(4, 2);
    // Cells gathered with Ctrl+click are no block: the paste goes to the active cell.
    QTest::newRow("gathered cells") << QStringList{"click 2,2", "Ctrl+click 5,4"} << QPoint(5, 4);
}

void TestGridSelection::pasteAtTheTopLeftCell()
{
    QFETCH(QStringList, steps);
    QFETCH(QPoint, first);
    CardGrid *g = open("design_storm_peaks.tvk", QStringLiteral("fpCardD"));
    for (const QString &step : steps)
        act(g, step);
    const QStringList before = values(g);
    // One clipboard line of two values, so the paste writes the first cell and the cell to its
    // right: with first at 3,3 these are 3,3=0.5 and 4,3=0.25.
    env_->ui.setClipboardText(QStringLiteral("0.5\t0.25\r\n"));
    act(g, QStringLiteral("Paste"));
    const QString a = QStringLiteral("%1,%2").arg(first.x()).arg(first.y());
    const QString b = QStringLiteral("%1,%2").arg(first.x() + 1).arg(first.y());
    // Both lists are sorted because values() lists by row and column while the two pasted entries
    // are appended at the end.
    QStringList after = values(g), expected = without(before, {a, b}) << a + "=0.5" << b + "=0.25";
    after.sort();
    expected.sort();
    QCOMPARE(after, expected);
    // A paste that fits and is valid must raise no message.
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestGridSelection::pastePastTheLastRowOrColumn_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard"); // "" for what the steps copied
    QTest::addColumn<int>("rowsAdded");
    QTest::addColumn<QStringList>("cells"); // "col,row=value" after the paste
    QTest::addColumn<QString>("message");   // "" for none

    // Grid D: catchments 1-3 (rows 2-4) pasted onto catchment 4 (row 5) need
    // rows 5-7; the reader left row 6 empty above the button row, so grids C
    // and D each get one row.
    QTest::newRow("D three catchments onto the last")
        << "design_storm_peaks.tvk"
        << "fpCardD" << QStringList{"click 2,2", "Shift+click 12,4", "Copy", "click 2,5", "Paste"} << "" << 1
        << QStringList{"2,5=0.25", "5,5=68", "2,6=0.12", "7,6=14", "2,7=0.4", "12,7=0.6"} << "";
    // Grid B1: five depths from column 21 of its 23.
    QTest::newRow("B1 five depths three columns from the end")
        << "recorded_storms.tvk"
        << "fpCardB1" << QStringList{"click 21,2", "Paste"} << "0.1\t0.2\t0.3\t0.4\t0.5\r\n"
        << 0 << QStringList{"21,2=0.1", "22,2=0.2", "23,2=0.3"}
        << "These pasted values lay past the last column of the grid and were left out:\nstorm 1: \"0.4\", \"0.5\"";
    // Grid B1: three rows onto its last card (row 4) need rows 4-6.
    QTest::newRow("B1 three rows onto the last")
        << "recorded_storms.tvk"
        << "fpCardB1" << QStringList{"click 1,4", "Paste"} << "3\tSEP-01\t0.5\r\n3\tSEP-01\t0.25\r\n4\tSEP-02\t1.5\r\n"
        << 1 << QStringList{"1,4=3", "3,4=0.5", "3,5=0.25", "1,6=4", "2,6=SEP-02", "3,6=1.5"} << "";
    // Grid B2 has its hundred rows and no more.
    QTest::newRow("B2 past row 101") << "design_storms.tvk"
                                     << "fpCardB2" << QStringList{"click 2,100", "Paste"} << "A\r\nB\r\nC\r\n"
                                     << 0 << QStringList{"2,100=A", "2,101=B"}
                                     << "These pasted values lay past the last row of the grid and were left "
                                        "out:\nline 3 of the pasted block: \"C\"";
}

void TestGridSelection::pastePastTheLastRowOrColumn()
{
    QFETCH(QString, file);
    QFETCH(QString, grid);
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);
    QFETCH(int, rowsAdded);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    CardGrid *g = open(qPrintable(file), grid);
    // this-> is needed because the fetched QString named grid hides the member function of the
    // same name.
    CardGrid *c = this->grid(QStringLiteral("fpCardC"));
    CardGrid *d = this->grid(QStringLiteral("fpCardD"));
    const int rows = g->MaxRows();
    // The text shown in column 1 of the last row is recorded so the check after the paste can tell
    // that the button row is still last.
    const QString button = g->DisplayText(1, rows);
    const int rowsC = c->MaxRows();
    if (!clipboard.isEmpty())
        env_->ui.setClipboardText(clipboard);
    for (const QString &step : steps)
        act(g, step);

    // Grids B1 and B2 either grow by rowsAdded or keep their size, here 0 for the cases that hit
    // an edge.
    QCOMPARE(g->MaxRows(), rows + rowsAdded);
    QCOMPARE(g->DisplayText(1, g->MaxRows()), button); // the button row stays last
    if (g == c || g == d)
        QCOMPARE(c->MaxRows(), rowsC + rowsAdded); // C and D in step
    // Checked for every row, B1 and B2 included: grids C and D always have the same number of
    // rows.
    QCOMPARE(d->MaxRows(), c->MaxRows());
    for (const QString &cell : cells) {
        const QPoint at = cellAt(cell.section(QLatin1Char('='), 0, 0));
        QCOMPARE(g->CellText(at.x(), at.y()), cell.section(QLatin1Char('='), 1));
    }
    // texts() holds every message's text, so this requires exactly one message when one is
    // expected and none otherwise.
    QCOMPARE(env_->ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestGridSelection::pasteNamesRefusedCells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("refused"); // the message's lines naming cells
    QTest::addColumn<QStringList>("kept");    // "col,row" of the refused cells

    // Rows are named as the user counts them: by the storm number, the
    // catchment's identification (grid D by grid C's), else from 1.
    QTest::newRow("B2 depth above its limit")
        << "design_storms.tvk"
        << "fpCardB2"
        << "4,2"
        << "12000\t0.5" << QStringList{"storm 1, column 4 (One-hour Depth (inches)): \"12000\" is outside 0 to 9999"}
        << QStringList{"4,2"};
    // The two values of the first pasted line land in row 3, catchment BH-02, columns 14 and 15;
    // the second line starts with an empty field, so its 0.5 lands in column 15 of row 4.
    QTest::newRow("D letters and a fraction above 1")
        << "design_storm_peaks.tvk"
        << "fpCardD"
        << "14,3"
        << "5\tabc\r\n\t0.5"
        << QStringList{"catchment BH-02, column 14 ((Optional) Directly Hydraulically Connected Impervious Fraction of "
                       "Impervious Fraction of Impervious Area (decimal)): \"5\" is outside 0.01 to 1",
                       "catchment BH-02, column 15 ((Optional) Receiving Fraction of Pervious Area (decimal)): \"abc\" "
                       "is not a number"}
        << QStringList{"14,3", "15,3"};
    QTest::newRow("C grey column")
        << "design_storm_peaks.tvk"
        << "fpCardC"
        << "1,2"
        << "x" << QStringList{"catchment BH-01, column 1 (Record Set C): \"x\" cannot be changed here"}
        << QStringList{"1,2"};
    QTest::newRow("C number above 399")
        << "design_storm_peaks.tvk"
        << "fpCardC"
        << "8,2"
        << "400"
        << QStringList{"catchment BH-01, column 8 (Catchment Identification Number): \"400\" is outside 1 to 399"}
        << QStringList{"8,2"};
    // Data rows start at grid row 2, so grid row 6 is named row 5 when no identification names it.
    QTest::newRow("C without an identification, counted from 1")
        << "design_storm_peaks.tvk"
        << "fpCardC"
        << "6,6"
        << "1,5"
        << QStringList{"row 5, column 6 (Unit Duration of Rainfall Increments and Unit Hydrograph): "
                       "\"1,5\" has a comma (the decimal separator is the point)"}
        << QStringList{"6,6"};
    // Pasted numbers are read as typed ones are: no digit is dropped to make
    // another number, no decimal is rounded into a storm number.
    QTest::newRow("B2 decimals in storm numbers")
        << "design_storms.tvk"
        << "fpCardB2"
        << "1,2"
        << "4.6\r\n3.0\r\n"
        << QStringList{"storm 1, column 1 (Storm Number): \"4.6\" is not a whole number",
                       "storm 2, column 1 (Storm Number): \"3.0\" is not a whole number"}
        << QStringList{"1,2", "1,3"};
    QTest::newRow("B2 depths with commas")
        << "design_storms.tvk"
        << "fpCardB2"
        << "4,2"
        << "1,500\r\n1,5\r\n"
        << QStringList{"storm 1, column 4 (One-hour Depth (inches)): \"1,500\" has a comma (the decimal separator is "
                       "the point)",
                       "storm 2, column 4 (One-hour Depth (inches)): \"1,5\" has a comma (the decimal separator is "
                       "the point)"}
        << QStringList{"4,2", "4,3"};
    QTest::newRow("B1 storm of two cards")
        << "recorded_storms.tvk"
        << "fpCardB1"
        << "3,4"
        << "1e2"
        << QStringList{"storm 2, card 2, column 3 (Unit Time Rainfall Depth (inches)): \"1e2\" "
                       "is written with an exponent"}
        << QStringList{"3,4"};
}

void TestGridSelection::pasteNamesRefusedCells()
{
    QFETCH(QString, file);
    QFETCH(QString, grid);
    QFETCH(QString, cell);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, kept);
    CardGrid *g = open(qPrintable(file), grid);
    act(g, QStringLiteral("click ") + cell);
    // The values of the cells that must be refused are read before the paste, in the order of
    // kept.
    QStringList before;
    for (const QString &at : kept)
        before << g->CellText(cellAt(at).x(), cellAt(at).y());
    env_->ui.setClipboardText(clipboard);
    act(g, QStringLiteral("Paste"));
    QCOMPARE(env_->ui.titles(), QStringList{QStringLiteral("Paste Data")});
    // The message must be this heading followed by the refused lines, joined by single newlines
    // with no line after the last.
    QCOMPARE(env_->ui.messages.first().text,
             QStringLiteral("These pasted values were not taken; their cells keep what they had:\n") +
                 refused.join(QLatin1Char('\n')));
    // Each refused cell keeps its value.
    for (int i = 0; i < kept.size(); ++i)
        QCOMPARE(g->CellText(cellAt(kept.at(i)).x(), cellAt(kept.at(i)).y()), before.at(i));
}

// A paste shows one message at most, naming every cell that was refused,
// cut to fit its card field or its length, or left out; none of the
// editor's own boxes comes up in the middle of it.
void TestGridSelection::onePasteOneMessage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("cells"); // "col,row=value" after the paste
    QTest::addColumn<QString>("message");

    // Heading of the section for values that were taken but changed to fit.
    const QString cutHeading = "These pasted values were not kept as pasted:\n";
    // Builds the sentence for a number cut to its card field; fitted("1.23456", "1.234", 4) names
    // the value, what the cell kept and the figures its field holds.
    const auto fitted = [](const char *value, const char *kept, int figures) {
        return QStringLiteral("\"%1\" is kept as %2: its card field holds %3 significant figures and the decimal "
                              "point")
            .arg(QLatin1String(value), QLatin1String(kept))
            .arg(figures);
    };
    // One-hour depths, F5.4: 1.23456 is 1.2346 with four decimals, six
    // characters, cut to 1.234.
    QTest::newRow("B2 three depths")
        << "design_storms.tvk"
        << "fpCardB2"
        << "4,2"
        << "1.23456\r\n1.55555\r\n2.66666\r\n"
        << QStringList{"4,2=1.234", "4,3=1.555", "4,4=2.666"}
        << cutHeading + "storm 1, column 4 (One-hour Depth (inches)): " + fitted("1.23456", "1.234", 4) +
               "\nstorm 2, column 4 (One-hour Depth (inches)): " + fitted("1.55555", "1.555", 4) +
               "\nstorm 3, column 4 (One-hour Depth (inches)): " + fitted("2.66666", "2.666", 4);
    QTest::newRow("D one row of four")
        << "design_storm_peaks.tvk"
        << "fpCardD"
        << "2,2"
        << "1.23456\t2.34567\t3.45678\t4.56789\r\n"
        << QStringList{"2,2=1.234", "3,2=2.345", "4,2=3.456", "5,2=4.567"}
        << cutHeading + "catchment BH-01, column 2 (Catchment Area (sq. miles)): " + fitted("1.23456", "1.234", 4) +
               "\ncatchment BH-01, column 3 (Catchment Lenght (miles)): " + fitted("2.34567", "2.345", 4) +
               "\ncatchment BH-01, column 4 (Distance to Centroid (miles)): " + fitted("3.45678", "3.456", 4) +
               "\ncatchment BH-01, column 5 (Catchment Imperviousness (Percent)): " + fitted("4.56789", "4.567", 4);
    // A factor, F4.3: 9.87654 is 9.877, five characters, cut to 9.87.
    QTest::newRow("B2 refused, cut and left out together")
        << "design_storms.tvk"
        << "fpCardB2"
        << "4,100"
        << "1.23456\t9.87654\t1\t1\t1\t7\r\n1,5\r\n2\r\n"
        << QStringList{"4,100=1.234", "5,100=9.87", "8,100=1", "4,101="}
        << "These pasted values were not taken; their cells keep what they had:\nrow 100, column 4 (One-hour Depth "
           "(inches)): \"1,5\" has a comma (the decimal separator is the point)\n\n" +
               cutHeading + "row 99, column 4 (One-hour Depth (inches)): " + fitted("1.23456", "1.234", 4) +
               "\nrow 99, column 5 (Optional Correction Factor for Initial (or Uniform) Infiltration Rate): " +
               fitted("9.87654", "9.87", 3) +
               "\n\nThese pasted values lay past the last column of the grid and were left out:\nrow 99: \"7\""
               "\n\nThese pasted values lay past the last row of the grid and were left out:\nline 3 of the pasted "
               "block: \"2\"";
    // A catchment identification takes six characters (card C, A6).
    QTest::newRow("C identification too long")
        << "design_storm_peaks.tvk"
        << "fpCardC"
        << "7,2"
        << "LONGNAME\r\n"
        << QStringList{"7,2=LONGNA"}
        << cutHeading + "catchment LONGNA, column 7 (Enter Catchment Identification): \"LONGNAME\" is kept as "
                        "\"LONGNA\": the cell takes at most 6 characters";
}

void TestGridSelection::onePasteOneMessage()
{
    QFETCH(QString, file);
    QFETCH(QString, grid);
    QFETCH(QString, cell);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    CardGrid *g = open(qPrintable(file), grid);
    // Scrolls the target cell, such as 4,100 in grid B2, into view before the click.
    g->scrollTo(g->model()->index(cellAt(cell).y() - 1, cellAt(cell).x() - 1));
    act(g, QStringLiteral("click ") + cell);
    env_->ui.setClipboardText(clipboard);
    act(g, QStringLiteral("Paste"));
    for (const QString &c : cells) {
        const QPoint at = cellAt(c.section(QLatin1Char('='), 0, 0));
        QCOMPARE(g->CellText(at.x(), at.y()), c.section(QLatin1Char('='), 1));
    }
    QCOMPARE(env_->ui.titles(), QStringList{QStringLiteral("Paste Data")});
    // One message titled Paste Data with exactly this text: the editor's other boxes would show up
    // as extra entries.
    QCOMPARE(env_->ui.texts(), QStringList{message});
}

// The right-click menu acts on the cell right-clicked: outside the
// selection that cell becomes the selection first (in the grid clicked,
// and grid D follows grid C); inside, the selection stays.
void TestGridSelection::rightClickActsOnTheClickedCell_data()
{
    // Each step is "grid step": the first word picks the grid, the rest goes to act.
    QTest::addColumn<QStringList>("steps"); // "grid step"
    QTest::addColumn<QString>("clipboard"); // after the steps
    QTest::addColumn<QStringList>("cells"); // "grid col,row=value" after the steps
    QTest::addColumn<QPoint>("activeD");    // grid D's active cell after the steps

    // design_storms.tvk grid D: OAKS (row 2) area 0.45, length 1.1; MALL
    // (row 3) 0.3, 0.8; PARK (row 4) area 0.6. Grid C's unit durations are 5.
    QTest::newRow("outside the selection")
        << QStringList{"fpCardD click 3,2", "fpCardD right-click 2,4", "fpCardD Cut"} << "0.6\r\n"
        << QStringList{"fpCardD 2,4=", "fpCardD 3,2=1.1"} << QPoint(2, 4);
    // Right-clicking 3,3 inside the block (2,2)-(3,3) keeps it, so Cut takes four values as two
    // lines and the active cell stays 2,2.
    QTest::newRow("inside the block") << QStringList{"fpCardD click 2,2", "fpCardD Shift+click 3,3",
                                                     "fpCardD right-click 3,3", "fpCardD Cut"}
                                      << "0.45\t1.1\r\n0.3\t0.8\r\n"
                                      << QStringList{"fpCardD 2,2=", "fpCardD 3,3=", "fpCardD 2,4=0.6"} << QPoint(2, 2);
    // The right-click on grid C row 2 moves grid D's active cell from row 4 to row 2 in column 6,
    // while grid C's row 4 keeps its 5.
    QTest::newRow("grid C after a click in grid D")
        << QStringList{"fpCardD click 6,4", "fpCardC right-click 6,2", "fpCardC Cut"} << "5\r\n"
        << QStringList{"fpCardC 6,2=", "fpCardC 6,4=5"} << QPoint(6, 2);
}

void TestGridSelection::rightClickActsOnTheClickedCell()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, cells);
    QFETCH(QPoint, activeD);
    open("design_storms.tvk", QStringLiteral("fpCardD"));
    for (const QString &step : steps)
        act(grid(step.section(QLatin1Char(' '), 0, 0)), step.section(QLatin1Char(' '), 1));
    QCOMPARE(env_->ui.clipboardText(), clipboard);
    for (const QString &cell : cells) {
        // Splits "fpCardD 2,4=" into the grid name, the cell "2,4" and the expected value, here
        // empty, taken from after "=".
        const QPoint at = cellAt(cell.section(QLatin1Char(' '), 1).section(QLatin1Char('='), 0, 0));
        QCOMPARE(grid(cell.section(QLatin1Char(' '), 0, 0))->CellText(at.x(), at.y()),
                 cell.section(QLatin1Char('='), 1));
    }
    CardGrid *d = grid(QStringLiteral("fpCardD"));
    QCOMPARE(QPoint(d->ActiveCol(), d->ActiveRow()), activeD);
    // No step in these rows may raise a message.
    QCOMPARE(env_->ui.texts(), QStringList());
}

// ---------------------------------------------------------------------------
// item: choice-list cells

void TestGridSelection::choiceCellsCopyWhatTheyShow_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboard");

    // Grid B2 of design_storms.tvk: storms of 2, 10 and 100 years.
    QTest::newRow("a return period") << QStringList{"click 3,3", "Copy"} << "010\r\n";
    // Copied choice cells keep the text they show, padding and leading zeros included, and a block
    // joins them with tabs like any other cells.
    QTest::newRow("a block of storms") << QStringList{"click 1,2", "Shift+click 4,4", "Copy"}
                                       << "1\t 2-YEAR   \t002\t0.95\r\n2\t 10-YEAR  \t010\t1.55\r\n3\t100-YEAR  "
                                          "\t100\t2.6\r\n";
    // Cut copies the shown entry too before the cell is emptied.
    QTest::newRow("cut") << QStringList{"click 3,4", "Cut"} << "100\r\n";
}

void TestGridSelection::choiceCellsCopyWhatTheyShow()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboard);
    CardGrid *g = open("design_storms.tvk", QStringLiteral("fpCardB2"));
    for (const QString &step : steps)
        act(g, step);
    QCOMPARE(env_->ui.clipboardText(), clipboard);
}

void TestGridSelection::pasteIntoChoiceCells_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // what the cell shows after the paste
    QTest::addColumn<bool>("refused");

    // design_storm_peaks.tvk: storm 2 of 10 years; catchment 1 prints with option 3.
    const QString print3 = "3 - Print same as option 2 above, write all storm hydrographs to disk for use with KORFLOW";
    const QString print7 = "7 - Print same as option 0 above, write all storm hydrographs to disk for use with KORFLOW";
    const QString print8 = "8 - Print same as option 1 above, write all storm hydrographs to disk for use with KORFLOW";
    QTest::newRow("B2 entry text") << "fpCardB2"
                                   << "3,3"
                                   << "002"
                                   << "002" << false;
    // A bare number takes the entry it names, so "2" is shown as 002 and " 50 ", surrounding
    // spaces and all, as 050.
    QTest::newRow("B2 years without zeros") << "fpCardB2"
                                            << "3,3"
                                            << "2"
                                            << "002" << false;
    QTest::newRow("B2 50 years") << "fpCardB2"
                                 << "3,3"
                                 << " 50 "
                                 << "050" << false;
    // Refused text leaves storm 2 on its 10 years, shown as 010.
    QTest::newRow("B2 no such return period") << "fpCardB2"
                                              << "3,3"
                                              << "3"
                                              << "010" << true;
    QTest::newRow("B2 no number") << "fpCardB2"
                                  << "3,3"
                                  << "ten"
                                  << "010" << true;
    // Nothing is dropped from the text to spell an entry's number.
    QTest::newRow("B2 decimal comma") << "fpCardB2"
                                      << "3,3"
                                      << "10,5"
                                      << "010" << true;
    QTest::newRow("B2 exponent") << "fpCardB2"
                                 << "3,3"
                                 << "5e3"
                                 << "010" << true;
    // The leading 7 is followed by letters, so the paste is refused and catchment 1 keeps option
    // 3.
    QTest::newRow("C option number and letters") << "fpCardC"
                                                 << "2,2"
                                                 << "7abc" << print3 << true;
    QTest::newRow("C option 7 by its number") << "fpCardC"
                                              << "2,2"
                                              << "7" << print7 << false;
    QTest::newRow("C no option 4") << "fpCardC"
                                   << "2,2"
                                   << "4" << print3 << true;
    QTest::newRow("C whole entry") << "fpCardC"
                                   << "2,2" << print8 << print8 << false;
    QTest::newRow("D level of DCIA") << "fpCardD"
                                     << "13,2"
                                     << "1"
                                     << "1" << false;
    // Level 5 is not among the entries, so the cell keeps the 2 it had.
    QTest::newRow("D no level 5") << "fpCardD"
                                  << "13,2"
                                  << "5"
                                  << "2" << true;
}

void TestGridSelection::pasteIntoChoiceCells()
{
    QFETCH(QString, grid);
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    // Every row uses design_storm_peaks.tvk; only the grid and cell change.
    CardGrid *g = open("design_storm_peaks.tvk", grid);
    const QPoint at = cellAt(cell);
    act(g, QStringLiteral("click ") + cell);
    // The clipboard holds one line of one value, ended with CR LF as copied cells are.
    env_->ui.setClipboardText(text + QStringLiteral("\r\n"));
    act(g, QStringLiteral("Paste"));
    QCOMPARE(g->DisplayText(at.x(), at.y()), shown);
    QCOMPARE(env_->ui.messages.size(), refused ? 1 : 0);
    if (refused) {
        // The message says what the cell takes: the entries, or for the
        // long print options how one is chosen.
        const QString takes = grid == QLatin1String("fpCardC") ? QStringLiteral("an entry's text or its leading number")
                              : grid == QLatin1String("fpCardB2") ? QStringLiteral("002, 005, 010, 050, 100")
                                                                  : QStringLiteral("0, 1, 2, 3");
        QVERIFY2(env_->ui.messages.first().text.contains(
                     QStringLiteral("\"%1\" matches no entry of the list (%2)").arg(text, takes)),
                 qPrintable(env_->ui.messages.first().text));
    }
}

void TestGridSelection::pastedChoicesAreSaved()
{
    // A return period copied from storm 1 onto storm 2, and print option 7
    // pasted for catchment 1: the file gets 2 years and option 7.
    CardGrid *b2 = open("design_storm_peaks.tvk", QStringLiteral("fpCardB2"));
    // Copying storm 1's return period puts the text it shows, 002, on the clipboard, which the
    // paste onto storm 2 must take as an entry.
    act(b2, QStringLiteral("click 3,2"));
    act(b2, QStringLiteral("Copy"));
    act(b2, QStringLiteral("click 3,3"));
    act(b2, QStringLiteral("Paste"));
    QCOMPARE(b2->DisplayText(3, 3), QStringLiteral("002"));
    // Switches the editor to grids C and D; the B2 edit is kept in the loaded card file and saved
    // with the rest.
    CardEditor::loaded()->cmdCD_Click();
    CardGrid *c = grid(QStringLiteral("fpCardC"));
    c->setFocus();
    act(c, QStringLiteral("click 2,2"));
    env_->ui.setClipboardText(QStringLiteral("7\r\n"));
    act(c, QStringLiteral("Paste"));
    // Option 7 matches an entry by its number, so no refusal appears.
    QVERIFY(env_->ui.messages.isEmpty());

    const QString path = folder_.filePath(QStringLiteral("saved.tvk"));
    // SaveFile must return 0 for the save to count, then the file is read back as raw bytes.
    QCOMPARE(SaveFile(path), 0);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Lines are split on LF alone, so a CR at a line's end stays, but only each line's first
    // characters are compared.
    const QList<QByteArray> lines = saved.readAll().split('\n');
    // The third line's first 15 characters must show storm 2 with a return period of 2 in columns
    // 13-15 instead of 10.
    QCOMPARE(lines.at(2).left(15), QByteArray(" 2 10-YEAR    2")); // IRP in columns 13-15
    // The sixth line's second character must hold the pasted option 7.
    QCOMPARE(lines.at(5).left(3), QByteArray(" 70"));              // IPRINT in column 2
}

// QTEST_MAIN gives the program a main that creates the application and runs every test slot; the
// moc output is included because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestGridSelection)
#include "tst_gridselection.moc"
