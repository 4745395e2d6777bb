// Choosing cells with the mouse in the card editor's grids on a real display
// server, where clicks, drags and the cell editor's timers run as on a
// desktop: a click after Ctrl+A chooses one cell, a drag or Shift+click
// selects the block from the active cell, and a click on the active cell
// still opens its editor.
#include "app/OpenCardFile.h"
#include "editor/CardEditor.h"
#include "platform/CardGrid.h"
#include "support/TestSupport.h"

#include <QLineEdit>

namespace {

QPoint centreOf(CardGrid *g, int col, int row)
{
    const QModelIndex index = g->model()->index(row - 1, col - 1);
    g->scrollTo(index);
    return g->visualRect(index).center();
}

// The selection the grid shows, as its bounding block, and its number of cells.
QRect shownBlock(CardGrid *g, int &count)
{
    QRect block;
    const QModelIndexList cells = g->selectionModel()->selectedIndexes();
    for (const QModelIndex &i : cells)
        block |= QRect(i.column() + 1, i.row() + 1, 1, 1);
    count = int(cells.size());
    return block;
}

// Longer than a double click takes, so that a second click is no double click
// and a cell editor waiting for one has opened.
void waitPastDoubleClick() { QTest::qWait(QApplication::doubleClickInterval() + 150); }

} // namespace

class TestGridBlocks : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    CardGrid *d = nullptr;

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        openMainWindow();
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        env->ui.queueFile(QStringLiteral(MERO_EXAMPLES_DIR "/design_storm_peaks.tvk"));
        OpenCardFile();
        QVERIFY(CardEditor::loaded());
        CardEditor::loaded()->cmdCD_Click();
        d = CardEditor::loaded()->fpCardD();
        d->setFocus();
        QTRY_VERIFY(d->hasFocus());
        env->ui.clearRecord();
    }

    void cleanup()
    {
        closeMainWindowDiscardingEdits();
        env.reset();
    }

    // Grid D: after Ctrl+A a click on a cell chooses that cell alone, and
    // Escape and Cut take it alone; the storms of the other cells stay.
    void clickAfterSelectAll()
    {
        QTest::mouseClick(d->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(d, 2, 2));
        waitPastDoubleClick();
        QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
        QTest::mouseClick(d->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(d, 4, 3));
        waitPastDoubleClick();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        int count = 0;
        QCOMPARE(shownBlock(d, count), QRect(4, 3, 1, 1));
        QCOMPARE(count, 1);
        MainForm->mnuEditCut_Click();
        QCOMPARE(env->ui.clipboardText(), QStringLiteral("0.25\r\n"));
        QCOMPARE(d->CellText(4, 3), QString());
        QCOMPARE(d->CellText(4, 2), QStringLiteral("0.4"));
        QCOMPARE(d->CellText(3, 3), QStringLiteral("0.5"));
    }

    void blocksByMouse_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("shift"); // a Shift+click on `release` after a click on `press`
        QTest::addColumn<QRect>("block");

        QTest::newRow("drag down") << QPoint(2, 2) << QPoint(4, 4) << false << QRect(QPoint(2, 2), QPoint(4, 4));
        QTest::newRow("drag up and left") << QPoint(5, 4) << QPoint(3, 3) << false << QRect(QPoint(3, 3), QPoint(5, 4));
        QTest::newRow("Shift+click") << QPoint(3, 4) << QPoint(2, 2) << true << QRect(QPoint(2, 2), QPoint(3, 4));
    }

    // The block runs from the pressed cell, which stays the active cell; a
    // paste then starts at its top-left cell.
    void blocksByMouse()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(bool, shift);
        QFETCH(QRect, block);
        const QPoint from = centreOf(d, press.x(), press.y()), to = centreOf(d, release.x(), release.y());
        if (shift) {
            QTest::mouseClick(d->viewport(), Qt::LeftButton, Qt::NoModifier, from);
            waitPastDoubleClick();
            QTest::mouseClick(d->viewport(), Qt::LeftButton, Qt::ShiftModifier, to);
        } else {
            QTest::mousePress(d->viewport(), Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(d->viewport(), (from + to) / 2, 30);
            QTest::mouseMove(d->viewport(), to, 30);
            QTest::mouseRelease(d->viewport(), Qt::LeftButton, Qt::NoModifier, to, 30);
        }
        waitPastDoubleClick();
        int count = 0;
        QCOMPARE(shownBlock(d, count), block);
        QCOMPARE(count, block.width() * block.height());
        QCOMPARE(QPoint(d->ActiveCol(), d->ActiveRow()), press);
        QCOMPARE(CardEditor::loaded()->fpCardC()->ActiveRow(), press.y()); // grid C in step
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));  // no cell editor opened

        env->ui.setClipboardText(QStringLiteral("7.5\r\n"));
        MainForm->mnuEditPaste_Click();
        QCOMPARE(d->CellText(block.left(), block.top()), QStringLiteral("7.5"));
        QVERIFY(env->ui.messages.isEmpty());
    }

    // A click on the active cell opens its editor, as before.
    void clickOnTheActiveCellEdits()
    {
        QTest::mouseClick(d->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(d, 3, 3));
        waitPastDoubleClick();
        QTest::mouseClick(d->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(d, 3, 3));
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QCOMPARE(static_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("0.5"));
    }
};

QTEST_MAIN(TestGridBlocks)
#include "tst_gridblocks.moc"
