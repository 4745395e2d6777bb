// The Edit menu's commands on the card editor's grids: Copy Data, Cut Data
// and Paste Data through the clipboard, Back to column 1, their error boxes
// and their shortcuts.
#include "app/Globals.h"
#include "app/MainWindow.h"
#include "editor/CardEditor.h"
#include "editor/EditCommands.h"
#include "editor/RowAppend.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// A clipboard that cannot be opened.
class LockedClipboardUi : public ScriptedUi {
public:
    QString clipboardText() const override { raiseError(ErrorNumber::ClipboardOpen, "clipboard held"); }
    void setClipboardText(const QString&) override { raiseError(ErrorNumber::ClipboardOpen, "clipboard held"); }
    void clearClipboard() override { raiseError(ErrorNumber::ClipboardOpen, "clipboard held"); }
};

void put(CardGrid* grid, int col, int row, const QString& text)
{
    grid->setCol(col);
    grid->setRow(row);
    QVERIFY2(grid->setText(text), qPrintable(text));
}

void makeActive(CardGrid* grid, int col, int row)
{
    grid->setCol(col);
    grid->setRow(row);
    grid->setAction(CardGrid::ActionActiveCell);
}

void selectBlock(CardGrid* grid, int col1, int row1, int col2, int row2)
{
    makeActive(grid, col1, row1);
    const QItemSelection block(grid->model()->index(row1 - 1, col1 - 1), grid->model()->index(row2 - 1, col2 - 1));
    grid->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
}

double number(CardGrid* grid, int col, int row)
{
    double value = 0;
    if (!grid->GetFloat(col, row, value))
        return -12345;
    return value;
}

} // namespace

class TestEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyBlockPastesIntoOtherGrid();
    void pasteKeepsLockedCellsAndLimits();
    void cutClearsCopiedCells();
    void buttonFocusedEmptiesClipboard();
    void backOnGridD();
    void errorsReachTheMenuCommand();
    void shortcutsOnlyWhileEditorActive();
    void popUpMenuActsOnTheClickedGrid();
    void pasteBeforeTheFirstClick_data();
    void pasteBeforeTheFirstClick();

private:
    void focus(QWidget* widget);

    std::unique_ptr<TestEnvironment> env_;
    CardEditor* editor_ = nullptr;
    CardGrid* gridC_ = nullptr;
    CardGrid* gridD_ = nullptr;
};

void TestEdit::init()
{
    env_ = std::make_unique<TestEnvironment>();
    openMainWindow();
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    CardAvailable.A = CardAvailable.C = CardAvailable.D = true;
    MainForm->mnuFileCreate_Click();
    editor_ = CardEditor::loaded();
    QVERIFY(editor_);
    editor_->cmdCD_Click();
    gridC_ = editor_->fpCardC();
    gridD_ = editor_->fpCardD();
    QVERIFY(gridD_->isVisible());
    env_->ui.clearRecord();
}

void TestEdit::cleanup()
{
    closeMainWindow();
    editor_ = nullptr;
    env_.reset();
}

void TestEdit::focus(QWidget* widget)
{
    widget->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(widget->hasFocus());
}

void TestEdit::copyBlockPastesIntoOtherGrid()
{
    put(gridD_, 2, 2, "1.5");
    put(gridD_, 3, 2, "2.25");
    selectBlock(gridD_, 2, 2, 3, 2);
    focus(gridD_);
    MainForm->mnuEditCopy1_Click();
    QCOMPARE(env_->ui.clipboardText().split('\t').size(), 2);

    // Into grid C at its active cell: unit duration (column 6), then the
    // catchment identification (text, column 7).
    makeActive(gridC_, 6, 2);
    focus(gridC_);
    DataChanged = false;
    MainForm->mnuEditPaste_Click();
    QCOMPARE(number(gridC_, 6, 2), 1.5);
    QCOMPARE(gridC_->CellText(7, 2).toDouble(), 2.25);
    QVERIFY(gridC_->CellText(8, 2).isEmpty());
    QVERIFY(DataChanged);  // pasted cells are the user's change
    // Pasting leaves the clipboard as it was.
    QCOMPARE(env_->ui.clipboardText().split('\t').size(), 2);
    // The copied cells stay.
    QCOMPARE(number(gridD_, 2, 2), 1.5);
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestEdit::pasteKeepsLockedCellsAndLimits()
{
    // Column 1 is the locked grey label column; column 14 takes 0.01 to 1.
    env_->ui.setClipboardText("7\t8\r\n");
    makeActive(gridD_, 1, 2);
    focus(gridD_);
    MainForm->mnuEditPaste_Click();
    QVERIFY(gridD_->CellText(1, 2).isEmpty());
    QCOMPARE(number(gridD_, 2, 2), 8.0);

    env_->ui.setClipboardText("5\t0.5\r\n");
    makeActive(gridD_, 14, 2);
    MainForm->mnuEditPaste_Click();
    QVERIFY(gridD_->CellText(14, 2).isEmpty());
    QCOMPARE(number(gridD_, 15, 2), 0.5);

    // Past the last column nothing is added; below the last data row grids
    // C and D get a row each.
    env_->ui.setClipboardText("3\t4\r\n6\t7\r\n");
    makeActive(gridD_, 25, 2);
    env_->ui.clearRecord();
    MainForm->mnuEditPaste_Click();
    QCOMPARE(gridD_->MaxCols(), 25);
    QCOMPARE(gridD_->MaxRows(), 4);
    QCOMPARE(gridC_->MaxRows(), 4);
    QCOMPARE(env_->ui.messages.size(), 1);
    QCOMPARE(env_->ui.messages.at(0).text,
             QStringLiteral("These pasted values lay past the last column of the grid and were left out:\n"
                            "row 1: \"4\"\nrow 2: \"7\""));
}

void TestEdit::cutClearsCopiedCells()
{
    put(gridD_, 2, 2, "1.5");
    put(gridD_, 3, 2, "2.25");
    put(gridD_, 4, 2, "0.75");
    selectBlock(gridD_, 2, 2, 3, 2);
    focus(gridD_);
    DataChanged = false;
    MainForm->mnuEditCut_Click();
    QCOMPARE(env_->ui.clipboardText().split('\t').size(), 2);
    QVERIFY(gridD_->CellText(2, 2).isEmpty());
    QVERIFY(gridD_->CellText(3, 2).isEmpty());
    QCOMPARE(number(gridD_, 4, 2), 0.75);  // outside the block
    QVERIFY(DataChanged);

    // Pasted back at (3, 2) the block lands one column further right.
    makeActive(gridD_, 3, 2);
    MainForm->mnuEditPaste_Click();
    QCOMPARE(number(gridD_, 3, 2), 1.5);
    QCOMPARE(number(gridD_, 4, 2), 2.25);
}

void TestEdit::buttonFocusedEmptiesClipboard()
{
    put(gridD_, 2, 2, "1.5");
    makeActive(gridD_, 2, 2);
    QPushButton* back = editor_->cmdBack();
    focus(back);

    env_->ui.setClipboardText("old");
    MainForm->mnuEditCopy1_Click();
    QCOMPARE(env_->ui.clipboardText(), QString());

    env_->ui.setClipboardText("old");
    MainForm->mnuEditCut_Click();
    QCOMPARE(env_->ui.clipboardText(), QString());
    QCOMPARE(number(gridD_, 2, 2), 1.5);

    env_->ui.setClipboardText("9");
    MainForm->mnuEditPaste_Click();
    QCOMPARE(number(gridD_, 2, 2), 1.5);
    QCOMPARE(env_->ui.clipboardText(), QString("9"));

    // Back does nothing without a grid.
    MainForm->mnuEdit2Back_click();
    QVERIFY(back->hasFocus());
    QCOMPARE(gridD_->ActiveCol(), 2);
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestEdit::backOnGridD()
{
    AddRow(*gridD_);
    AddRow(*gridD_);
    AddRow(*gridC_);
    AddRow(*gridC_);
    makeActive(gridD_, 7, 4);
    makeActive(gridC_, 7, 4);
    focus(gridD_);
    MainForm->mnuEdit2Back_click();
    QCOMPARE(gridD_->ActiveCol(), 1);
    QCOMPARE(gridD_->ActiveRow(), 4);
    QVERIFY(gridD_->hasFocus());
    QCOMPARE(gridC_->ActiveCol(), 7);  // only the focused grid moves

    // From grid C's locked label column Back still lands on column 1.
    makeActive(gridC_, 5, 3);
    focus(gridC_);
    MainForm->menuItem("mnuEdit2Back")->trigger();
    QCOMPARE(gridC_->ActiveCol(), 1);
    QCOMPARE(gridC_->ActiveRow(), 3);
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestEdit::errorsReachTheMenuCommand()
{
    LockedClipboardUi locked;
    setUi(&locked);
    put(gridD_, 2, 2, "1.5");
    focus(gridD_);
    MainForm->mnuEditCopy1_Click();
    MainForm->mnuEditCut_Click();
    MainForm->mnuEditPaste_Click();
    setUi(&env_->ui);

    QCOMPARE(locked.titles(), (QStringList{"mnuEditCopy1_Click Error!", "mnuEditCut_Click Error!",
                                           "mnuEditPaste Error!"}));
    for (const RecordedMessage& m : locked.messages) {
        // The standard description of error 521, not the inner text.
        QCOMPARE(m.text, QString("Can't open Clipboard"));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
    }
    QCOMPARE(number(gridD_, 2, 2), 1.5);
}

void TestEdit::shortcutsOnlyWhileEditorActive()
{
    put(gridD_, 2, 2, "1.5");
    makeActive(gridD_, 2, 2);
    focus(gridD_);
    QTest::keyClick(gridD_, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(env_->ui.clipboardText().trimmed().toDouble(), 1.5);

    makeActive(gridD_, 3, 2);
    QTest::keyClick(gridD_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(number(gridD_, 3, 2), 1.5);

    makeActive(gridD_, 2, 2);
    QTest::keyClick(gridD_, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(gridD_->CellText(2, 2).isEmpty());

    // The editor closed, the start page active: the Edit menu is hidden and
    // the keys reach no command (Copy would have emptied the clipboard).
    DataChanged = false;
    MainForm->mnuFileClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY(!CardEditor::loaded());
    QVERIFY(!MainForm->menuItem("mnuEdit")->isVisible());
    env_->ui.setClipboardText("kept");
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : MainForm;
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(env_->ui.clipboardText(), QString("kept"));
}

void TestEdit::popUpMenuActsOnTheClickedGrid()
{
    put(gridD_, 2, 2, "0.5");
    put(gridD_, 4, 2, "1.5");
    makeActive(gridD_, 2, 2);
    focus(gridC_);
    // A right click on grid D makes it the grid the commands act on, and
    // the cell clicked, outside the selection, the cell they act on.
    const QRect cell = gridD_->visualRect(gridD_->model()->index(1, 3));
    QTest::mouseClick(gridD_->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    QMenu* menu = MainForm->menu("mnuEdit");
    QTRY_VERIFY(menu->isVisible());
    MainForm->menuItem("mnuEditCopy1")->trigger();
    menu->close();
    QCOMPARE(env_->ui.clipboardText().trimmed().toDouble(), 1.5);
    QVERIFY(env_->ui.messages.isEmpty());
}

// A record set shown, whether by a new project or by its button, takes the
// keyboard: Paste Data (menu or Ctrl+V) goes to its grid's active cell
// before any cell has been clicked.
void TestEdit::pasteBeforeTheFirstClick_data()
{
    QTest::addColumn<QString>("recordSet");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("cells"); // "grid col,row=value"

    // The rainfall option "2" is the entry "2 - 1-Hour Rainfall Depth Input", position 1.
    QTest::newRow("new project, menu") << "new" << false << "2\tA TITLE\r\n"
                                       << QStringList{"fpCardA 1,2=1", "fpCardA 2,2=A TITLE"};
    QTest::newRow("new project, Ctrl+V") << "new" << true << "2\tA TITLE\r\n"
                                         << QStringList{"fpCardA 1,2=1", "fpCardA 2,2=A TITLE"};
    QTest::newRow("record set A by its button, Ctrl+V") << "A" << true << "1\tMILL CREEK\r\n"
                                                        << QStringList{"fpCardA 1,2=0", "fpCardA 2,2=MILL CREEK"};
    // Grid C's active cell is its first print option (set by code, not clicked).
    QTest::newRow("record set C/D by its button, menu") << "CD" << false << "7\r\n" << QStringList{"fpCardC 2,2=4"};
    QTest::newRow("record set B2 by its button, Ctrl+V") << "B2" << true << "3\r\n" << QStringList{"fpCardB2 1,2=3"};
}

void TestEdit::pasteBeforeTheFirstClick()
{
    QFETCH(QString, recordSet);
    QFETCH(bool, byKey);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, cells);
    // A project as File > New leaves it (its first activation shows record
    // set A), with the focus where it was: nothing clicked yet.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    editor_->ForceFormActivate();
    CardAvailable.B2 = true;
    editor_->cmdB2()->setEnabled(true);
    makeActive(gridC_, 2, 2);
    QCoreApplication::processEvents();
    if (recordSet == QLatin1String("A"))
        QTest::mouseClick(editor_->cmdA(), Qt::LeftButton);
    else if (recordSet == QLatin1String("CD"))
        QTest::mouseClick(editor_->cmdCD(), Qt::LeftButton);
    else if (recordSet == QLatin1String("B2"))
        QTest::mouseClick(editor_->cmdB2(), Qt::LeftButton);
    QCoreApplication::processEvents();
    env_->ui.setClipboardText(clipboard);
    QVERIFY(QApplication::focusWidget());
    if (byKey)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    else
        MainForm->mnuEditPaste_Click();
    for (const QString& cell : cells) {
        CardGrid* g = editor_->findChild<CardGrid*>(cell.section(' ', 0, 0));
        const QString at = cell.section(' ', 1).section('=', 0, 0);
        QCOMPARE(g->CellText(at.section(',', 0, 0).toInt(), at.section(',', 1).toInt()), cell.section('=', 1));
    }
    QCOMPARE(env_->ui.texts(), QStringList());
}

QTEST_MAIN(TestEdit)
#include "tst_edit.moc"
