// The keyboard in the card editor's grids on a real display server, where
// clicks, the focus and the double-click time are the desktop's: a key typed
// right after a click on the active cell reaches the cell, and after Add Row
// the new row takes the next key.
#include "editor/CardEditor.h"
#include "platform/CardGrid.h"
#include "support/DoubleClick.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

QRect cellRect(CardGrid *g, int col, int row) { return g->visualRect(g->model()->index(row - 1, col - 1)); }

// The open drop-down list of a cell of `g`, or nullptr.
QComboBox *openList(CardGrid *g)
{
    for (QComboBox *combo : g->findChildren<QComboBox *>())
        if (combo->view()->isVisible())
            return combo;
    return nullptr;
}

// Types `text` key by key through the window system.
void typeKeys(QWindow *window, const QString &text)
{
    for (QChar ch : text)
        QTest::keyClick(window, ch.toLatin1());
}

} // namespace

class TestGridKeys : public QObject {
    Q_OBJECT

private:
    TestEnvironment *env = nullptr;
    CardEditor *editor = nullptr;

    CardGrid *grid(const QString &name) { return editor->findChild<CardGrid *>(name); }

    // Shows the record set of grid `name` in a new project: B1 after the
    // detailed hyetograph option, B2 and C/D after the one-hour depth option.
    CardGrid *showRecordSet(const QString &name)
    {
        const bool b1 = name == QLatin1String("fpCardB1");
        grid(QStringLiteral("fpCardA"))->enterText(1, 2, b1 ? QStringLiteral("0") : QStringLiteral("1"));
        if (b1) {
            editor->cmdB1()->click();
        } else if (name == QLatin1String("fpCardB2")) {
            editor->cmdB2()->click();
        } else {
            editor->cmdCD()->setEnabled(true);
            editor->cmdCD()->click();
        }
        QApplication::processEvents();
        CardGrid *g = grid(name);
        return g->isVisible() ? g : nullptr;
    }

    static QPoint active(CardGrid *g) { return {g->ActiveCol(), g->ActiveRow()}; }
    // The view shows the active cell as its current cell.
    static bool showsActive(CardGrid *g)
    {
        return g->currentIndex() == g->model()->index(g->ActiveRow() - 1, g->ActiveCol() - 1);
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void init()
    {
        env = new TestEnvironment;
        openMainWindow();
        editor = openNewProject();
        QVERIFY(editor);
    }
    void cleanup()
    {
        closeMainWindowDiscardingEdits();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete env;
        env = nullptr;
        editor = nullptr;
    }

    // The user clicks the cell that is already active (Tab moved there) and
    // types at once, well within the double-click time: every key reaches
    // the cell, and Tab stores what was typed.
    void keysTypedRightAfterAClickOnTheActiveCell_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("B2 blank storm number") << "fpCardB2" << 1 << 2 << ""
                                               << "7"
                                               << "7";
        QTest::newRow("B2 storm ID") << "fpCardB2" << 2 << 2 << ""
                                     << "STORM 1"
                                     << "STORM 1";
        QTest::newRow("B2 one-hour depth of storm 9") << "fpCardB2" << 4 << 10 << ""
                                                      << "1.25"
                                                      << "1.25";
        QTest::newRow("D catchment area over 1.5") << "fpCardD" << 2 << 2 << "1.5"
                                                   << "2.75"
                                                   << "2.75";
        QTest::newRow("C comment over a text") << "fpCardC" << 9 << 2 << "OLD"
                                               << "NEW"
                                               << "NEW";
        QTest::newRow("B1 depth from its point") << "fpCardB1" << 3 << 2 << ""
                                                 << ".25"
                                                 << "0.25";
    }
    void keysTypedRightAfterAClickOnTheActiveCell()
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        CardGrid *g = showRecordSet(name);
        QVERIFY(g);
        g->setCol(col);
        g->setRow(row);
        g->setText(before);
        // Tab from the cell on the left, Shift+Tab from the right of column 1.
        g->setCol(col > 1 ? col - 1 : col + 1);
        g->setAction(CardGrid::ActionActiveCell);
        g->setFocus();
        QWindow *window = MainForm->windowHandle();
        QTest::keyClick(window, Qt::Key_Tab, col > 1 ? Qt::NoModifier : Qt::ShiftModifier);
        QTRY_COMPARE(active(g), QPoint(col, row));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(g, col, row).center());
        typeKeys(window, typed);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(g->CellText(col, row), after);
        QCOMPARE(env->ui.texts(), QStringList());
        // Nothing opens later in the cell the user left.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QVERIFY(!g->indexWidget(g->model()->index(row - 1, col - 1)));
    }

    // Digits (or any text) typed on a choice cell choose the entry they
    // spell, as a pasted text does: the entry's text, then its leading
    // number. Nothing matching keeps the cell and names the entries.
    void typedOnAChoiceCell_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("before"); // position
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message"); // "" for none
        QTest::addColumn<bool>("listShown");  // typed on the cell's list shown closed in it
        const QString periods = "This cell takes one of the entries 002, 005, 010, 050, 100.";
        QTest::newRow("B2 10 years") << "fpCardB2" << 3 << 2 << "0"
                                     << "10"
                                     << "010"
                                     << "" << false;
        QTest::newRow("B2 100 years") << "fpCardB2" << 3 << 2 << "0"
                                      << "100"
                                      << "100"
                                      << "" << false;
        QTest::newRow("B2 5 years") << "fpCardB2" << 3 << 2 << "0"
                                    << "5"
                                    << "005"
                                    << "" << false;
        QTest::newRow("B2 50 years in a new storm row") << "fpCardB2" << 3 << 7 << ""
                                                        << "50"
                                                        << "050"
                                                        << "" << false;
        QTest::newRow("B2 entry text") << "fpCardB2" << 3 << 2 << "4"
                                       << "002"
                                       << "002"
                                       << "" << false;
        QTest::newRow("B2 no such period")
            << "fpCardB2" << 3 << 2 << "2"
            << "25"
            << "010"
            << "\"25\" matches no entry of the list. " + periods + " The cell keeps 010." << false;
        QTest::newRow("B2 letters, empty cell")
            << "fpCardB2" << 3 << 3 << ""
            << "ten"
            << ""
            << "\"ten\" matches no entry of the list. " + periods + " The cell stays empty." << false;
        QTest::newRow("C print option 7")
            << "fpCardC" << 2 << 2 << "0"
            << "7"
            << "7 - Print same as option 0 above, write all storm hydrographs to disk for "
               "use with KORFLOW"
            << "" << false;
        // Long entries are listed one a line.
        const QStringList print{
            "0 - Print catchment parameters, unit hydrograph, hyetograph, storm hydrograph, peakflow, and runoff "
            "volume",
            "1 - Print catchment parameters, unit hydrograph, hyetograph, tabular calculation of excess precipitation, "
            "storm hydrograph, pe",
            "2 - Print catchment parameters, unit hydrograph, peak flows, and runoff volume (No Storm Hydrograph)",
            "3 - Print same as option 2 above, write all storm hydrographs to disk for use with KORFLOW",
            "7 - Print same as option 0 above, write all storm hydrographs to disk for use with KORFLOW",
            "8 - Print same as option 1 above, write all storm hydrographs to disk for use with KORFLOW",
            "9 - Print same as option 2 above, write all storm hydrographs to disk for use with KORFLOW"};
        QTest::newRow("C no print option 4")
            << "fpCardC" << 2 << 2 << "3"
            << "4" << print.at(3)
            << "\"4\" matches no entry of the list. This cell takes one of these entries, or its leading number:\n" +
                   print.join(u'\n') + "\n\nThe cell keeps " + print.at(3) + "."
            << false;
        QTest::newRow("D Use Card D1") << "fpCardD" << 19 << 2 << ""
                                       << "1"
                                       << "1"
                                       << "" << false;
        QTest::newRow("D DCIA level 3") << "fpCardD" << 13 << 2 << "1"
                                        << "3"
                                        << "3"
                                        << "" << false;
        // Nothing is dropped from what is typed to spell an entry's number.
        QTest::newRow("B2 decimal comma")
            << "fpCardB2" << 3 << 2 << "2"
            << "5,5"
            << "010"
            << "\"5,5\" matches no entry of the list. " + periods + " The cell keeps 010." << false;
        QTest::newRow("D Use Card D1, decimal comma")
            << "fpCardD" << 19 << 2 << ""
            << "1,5"
            << ""
            << "\"1,5\" matches no entry of the list. This cell takes one of the entries 0, 1. The cell stays empty."
            << false;
        QTest::newRow("C print option and letters")
            << "fpCardC" << 2 << 2 << "3"
            << "7abc" << print.at(3)
            << "\"7abc\" matches no entry of the list. This cell takes one of these entries, or its leading number:\n" +
                   print.join(u'\n') + "\n\nThe cell keeps " + print.at(3) + "."
            << false;
        // The list shown closed in the cell after a click on the active cell
        // takes typing as the cell alone does.
        QTest::newRow("B2 10 years, list shown") << "fpCardB2" << 3 << 2 << "0"
                                                 << "10"
                                                 << "010"
                                                 << "" << true;
        QTest::newRow("B2 50 years, list shown") << "fpCardB2" << 3 << 2 << "0"
                                                 << "50"
                                                 << "050"
                                                 << "" << true;
        QTest::newRow("D DCIA level, list shown") << "fpCardD" << 13 << 2 << "1"
                                                  << "3"
                                                  << "3"
                                                  << "" << true;
    }
    void typedOnAChoiceCell()
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(bool, listShown);
        CardGrid *g = showRecordSet(name);
        QVERIFY(g);
        g->setCol(col);
        g->setRow(row);
        g->setText(before);
        g->setAction(CardGrid::ActionActiveCell);
        g->setFocus();
        if (listShown) {
            // A click on the active cell shows its list, closed, in the cell.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(g, col, row).center());
            QTRY_VERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget()) != nullptr);
        }
        QWindow *window = MainForm->windowHandle();
        typeKeys(window, typed);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(g->DisplayText(col, row), shown);
        QCOMPARE(env->ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(active(g), QPoint(col + 1, row));
    }

    // Ctrl+V, or Paste on the editor's own menu, in an open cell editor: a
    // block (tabs, line breaks) is pasted into the grid from that cell, as
    // with the editor closed, and no cell takes a tab or a line break; a
    // single value goes into the editor.
    void pasteInAnOpenEditor_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("typed"); // before Ctrl+V
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("cells"); // "col,row=value" after Ctrl+V and Enter
        QTest::addColumn<QString>("message");   // "" for none
        QTest::newRow("B2 storm identification, spreadsheet block")
            << false << "fpCardB2" << QPoint(2, 2) << "X"
            << "AB\t010\r\nEF\t100\r\n"
            << QStringList{"2,2=AB", "3,2=2", "2,3=EF", "3,3=4"} << "";
        QTest::newRow("B2 depth editor, block") << false << "fpCardB2" << QPoint(4, 2) << ""
                                                << "1.5\t2\r\n2.5\t3\r\n"
                                                << QStringList{"4,2=1.5", "5,2=2", "4,3=2.5", "5,3=3"} << "";
        QTest::newRow("B2 text, block of one with a line break")
            << false << "fpCardB2" << QPoint(2, 2) << ""
            << "AB\tCD\r\n"
            << QStringList{"2,2=AB", "3,2="}
            << "These pasted values were not taken; their cells keep what they had:\nrow 1, column 3 (Return Period "
               "(Years)): \"CD\" matches no entry of the list (002, 005, 010, 050, 100)";
        QTest::newRow("B2 text, single value") << false << "fpCardB2" << QPoint(2, 2) << "X"
                                               << "PQ" << QStringList{"2,2=XPQ"} << "";
        QTest::newRow("B2 depth, single value") << false << "fpCardB2" << QPoint(4, 2) << "1"
                                                << "2.5" << QStringList{"4,2=12.5"} << "";
        // A storm identification takes 10 characters: what the editor cuts
        // of a single value is named.
        QTest::newRow("B2 text, single value cut")
            << false << "fpCardB2" << QPoint(2, 2) << "ABCDEFGH"
            << "XYZ" << QStringList{"2,2=ABCDEFGHXY"}
            << "\"XYZ\" was pasted as \"XY\": the cell takes at most 10 characters.";
        QTest::newRow("B2 text, single value with no room")
            << false << "fpCardB2" << QPoint(2, 2) << "ABCDEFGHIJ"
            << "XYZ" << QStringList{"2,2=ABCDEFGHIJ"}
            << "\"XYZ\" was not pasted: the cell takes at most 10 characters.";
        QTest::newRow("editor's menu, B2 storm identification, spreadsheet block")
            << true << "fpCardB2" << QPoint(2, 2) << "X"
            << "AB\t010\r\nEF\t100\r\n"
            << QStringList{"2,2=AB", "3,2=2", "2,3=EF", "3,3=4"} << "";
        QTest::newRow("editor's menu, B2 text, single value") << true << "fpCardB2" << QPoint(2, 2) << "X"
                                                              << "PQ" << QStringList{"2,2=XPQ"} << "";
    }
    void pasteInAnOpenEditor()
    {
        QFETCH(bool, byMenu);
        QFETCH(QString, name);
        QFETCH(QPoint, cell);
        QFETCH(QString, typed);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        CardGrid *g = showRecordSet(name);
        QVERIFY(g);
        g->setCol(cell.x());
        g->setRow(cell.y());
        g->setAction(CardGrid::ActionActiveCell);
        g->setFocus();
        // A click on the active cell opens its editor.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(g, cell.x(), cell.y()).center());
        QLineEdit *line = nullptr;
        QTRY_VERIFY((line = qobject_cast<QLineEdit *>(QApplication::focusWidget())) != nullptr);
        QWindow *window = MainForm->windowHandle();
        typeKeys(window, typed);
        env->ui.setClipboardText(clipboard);
        if (byMenu) {
            // A right-click on the editor brings its menu; P chooses Paste.
            QTimer::singleShot(0, [] {
                QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr);
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
            });
            QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
                              line->mapTo(line->window(), line->rect().center()));
        } else {
            QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(window, Qt::Key_Return);
        QApplication::processEvents();
        for (const QString &c : cells) {
            const QString at = c.section(QLatin1Char('='), 0, 0);
            QCOMPARE(g->CellText(at.section(QLatin1Char(','), 0, 0).toInt(), at.section(QLatin1Char(','), 1).toInt()),
                     c.section(QLatin1Char('='), 1));
        }
        for (int r = 2; r <= 4; ++r)
            for (int c = 1; c <= g->MaxCols(); ++c)
                QVERIFY(!g->CellText(c, r).contains(QRegularExpression(QStringLiteral("[\\t\\r\\n]"))));
        QCOMPARE(env->ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A double click on the active choice cell still opens its list.
    void doubleClickOnTheActiveChoiceCellOpensItsList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::newRow("B2 return period") << "fpCardB2" << 3;
        QTest::newRow("D DCIA level") << "fpCardD" << 13;
    }
    void doubleClickOnTheActiveChoiceCellOpensItsList()
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        CardGrid *g = showRecordSet(name);
        QVERIFY(g);
        g->setCol(col);
        g->setRow(2);
        g->setAction(CardGrid::ActionActiveCell);
        g->setFocus();
        g->scrollTo(g->model()->index(1, col - 1));
        doubleClick(g->viewport(), cellRect(g, col, 2).center());
        QComboBox *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = openList(g)) != nullptr, 2000);
        // The list stays open past the double-click time.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(openList(g), list);
        list->hidePopup();
    }

    // After Add Row, clicked or pressed with Space, the new row's first cell
    // that takes a value is the active cell, shown as such, and takes the
    // next key; grid D keeps in step with grid C. Tab at the end of a row
    // whose next row starts with a locked cell is still refused.
    void newRowTakesTheNextKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bySpace");
        QTest::addColumn<QPoint>("landed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("B1 Add Row clicked") << "fpCardB1" << false << QPoint(1, 3) << "7"
                                            << "7";
        QTest::newRow("B1 Add Row pressed with Space") << "fpCardB1" << true << QPoint(1, 3) << "12"
                                                       << "12";
        // Column 1 of grid C is a locked grey column: the print option is
        // the row's first choice, and a digit chooses its entry.
        QTest::newRow("C/D Add Row C/D clicked") << "fpCardC" << false << QPoint(2, 3) << "2"
                                                 << "2";
        QTest::newRow("C/D Add Row C/D pressed with Space") << "fpCardC" << true << QPoint(2, 3) << "1"
                                                            << "1";
    }
    void newRowTakesTheNextKey()
    {
        QFETCH(QString, name);
        QFETCH(bool, bySpace);
        QFETCH(QPoint, landed);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        CardGrid *g = showRecordSet(name);
        QVERIFY(g);
        const bool cd = name == QLatin1String("fpCardC");
        if (cd) {
            // Add Row C/D asks for the print and rational formula options first.
            g->enterText(2, 2, QStringLiteral("0"));
            g->enterText(3, 2, QStringLiteral("0"));
        }
        QWindow *window = MainForm->windowHandle();
        if (bySpace) {
            g->setCol(1);
            g->setRow(3);
            g->setAction(CardGrid::ActionActiveCell);
            g->setFocus();
            QTest::keyClick(window, Qt::Key_Space);
        } else {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(g, 1, 3).center());
        }
        QTRY_COMPARE(g->MaxRows(), 4);
        QCOMPARE(env->ui.texts(), QStringList());
        QCOMPARE(active(g), landed);
        QVERIFY(showsActive(g));
        QVERIFY(g->hasFocus());
        if (cd) {
            CardGrid *d = grid(QStringLiteral("fpCardD"));
            QCOMPARE(d->MaxRows(), 4);
            QVERIFY(showsActive(d));
        }
        typeKeys(window, typed);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(g->CellText(landed.x(), landed.y()), stored);
        QCOMPARE(active(g), landed + QPoint(1, 0));

        if (cd) {
            // Tab at the end of row 2 would land on the locked grey column of
            // the new row: refused, as before.
            g->setCol(9);
            g->setRow(2);
            g->setAction(CardGrid::ActionActiveCell);
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(active(g), QPoint(9, 2));
        }
    }
};

QTEST_MAIN(TestGridKeys)
#include "tst_gridkeys.moc"
