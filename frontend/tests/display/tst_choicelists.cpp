// The choice lists of the card editor's grids on a real display server, where
// a cell's drop-down list opens as a window of its own as it does on a
// desktop: an entry clicked in the open list, or picked with the arrows and
// Enter, is the cell's value, with the same effects as the value typed.
#include "editor/CardEditor.h"
#include "platform/CardGrid.h"
#include "support/DoubleClick.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <utility>

namespace {

QRect cellRect(CardGrid *g, int col, int row) { return g->visualRect(g->model()->index(row - 1, col - 1)); }

// Messages Qt logs while the lists are used (an editor committed after the
// grid had let it go, ...): there must be none.
QStringList loggedWarnings;
QtMessageHandler defaultHandler = nullptr;
void keepWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        loggedWarnings << text;
    defaultHandler(type, context, text);
}

} // namespace

class TestChoiceLists : public QObject {
    Q_OBJECT

private:
    TestEnvironment *env = nullptr;
    CardEditor *editor = nullptr;

    CardGrid *grid(const QString &name) { return editor->findChild<CardGrid *>(name); }

    // Shows the record set of grid `name` in a new project: grid A as it
    // opens; B2 and C/D after the one-hour depth option was typed.
    void showRecordSet(const QString &name)
    {
        if (name == QLatin1String("fpCardA"))
            return;
        grid(QStringLiteral("fpCardA"))->enterText(1, 2, QStringLiteral("1"));
        if (name == QLatin1String("fpCardB2")) {
            editor->cmdB2()->click();
        } else {
            editor->cmdCD()->setEnabled(true);
            editor->cmdCD()->click();
        }
        QApplication::processEvents();
    }

    // The open drop-down list of a cell of `g`, or nullptr.
    static QComboBox *openList(CardGrid *g)
    {
        for (QComboBox *combo : g->findChildren<QComboBox *>())
            if (combo->view()->isVisible())
                return combo;
        return nullptr;
    }

    // The cell's editor, a closed list, or nullptr.
    static QComboBox *listEditor(CardGrid *g) { return qobject_cast<QComboBox *>(g->indexWidget(g->currentIndex())); }

    // The user opens the list of cell (col, row) with the mouse: a double
    // click, or a click on the cell (a second one when it was not the current
    // cell yet), which opens its editor, and a click on the editor.
    static void openByMouse(CardGrid *g, int col, int row, bool twice)
    {
        g->scrollTo(g->model()->index(row - 1, col - 1));
        const QPoint at = cellRect(g, col, row).center();
        if (twice) {
            doubleClick(g->viewport(), at);
            return;
        }
        for (int click = 0; click < 2 && !listEditor(g); ++click) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at,
                              click == 0 ? -1 : QApplication::doubleClickInterval() + 50);
            (void)QTest::qWaitFor([g] { return listEditor(g) != nullptr; }, QApplication::doubleClickInterval() + 500);
        }
        if (QComboBox *list = listEditor(g))
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
    }

    // The columns of a choice cell's row: the cell, the value it holds
    // beforehand, the entry chosen, and a cell of the same row the editor's
    // rules change (0 for none) with its value before and after.
    static void cellColumns()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("ruleCol");
        QTest::addColumn<QString>("ruleBefore");
        QTest::addColumn<QString>("ruleAfter");
    }

    // Shows the row's record set and gives its cells their values beforehand.
    CardGrid *prepareCell()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, before);
        QFETCH(int, ruleCol);
        QFETCH(QString, ruleBefore);
        showRecordSet(name);
        CardGrid *g = grid(name);
        if (!g->isVisible())
            return nullptr;
        for (const auto &[c, value] : {std::pair{col, before}, std::pair{ruleCol, ruleBefore}}) {
            if (c == 0)
                continue;
            g->setCol(c);
            g->setRow(row);
            g->setText(value);
        }
        DataChanged = false;
        return g;
    }

    // The list has closed, and the entry chosen is the cell's value with the
    // effects it has when typed.
    void verifyChoice(CardGrid *g)
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, entry);
        QFETCH(int, ruleCol);
        QFETCH(QString, ruleAfter);
        QTRY_VERIFY_WITH_TIMEOUT(!openList(g), 2000);
        QApplication::processEvents();
        QCOMPARE(g->CellText(col, row), QString::number(entry));
        QVERIFY(DataChanged);
        if (ruleCol != 0)
            QCOMPARE(g->CellText(ruleCol, row), ruleAfter);
        if (name == QLatin1String("fpCardA")) {
            // The rainfall option opens the way to the storm cards it names.
            QCOMPARE(editor->PreviousRainfallOption.toString(), QString::number(entry));
            QCOMPARE(editor->cmdB1()->isEnabled(), entry == 0);
            QCOMPARE(editor->cmdB2()->isEnabled(), entry == 1);
            QCOMPARE(editor->lblTitle()->text(), QStringLiteral("Record Set A"));
        } else if (name == QLatin1String("fpCardB2")) {
            // A change in the storm grid opens the way to the catchments.
            QVERIFY(editor->cmdCD()->isEnabled());
        }
        QCOMPARE(env->ui.messages.size(), 0);
        QCOMPARE(loggedWarnings, QStringList());
        QVERIFY(g->isVisible());
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        defaultHandler = qInstallMessageHandler(keepWarnings);
    }
    void cleanupTestCase() { qInstallMessageHandler(defaultHandler); }

    void init()
    {
        env = new TestEnvironment;
        openMainWindow();
        editor = openNewProject();
        QVERIFY(editor);
        loggedWarnings.clear();
    }
    void cleanup()
    {
        closeMainWindowDiscardingEdits();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete env;
        env = nullptr;
        editor = nullptr;
    }

    // Each cell's list opened with the mouse, and an entry clicked in it.
    // `before` is the cell's value beforehand; the rule cell (ruleCol, row)
    // holds ruleBefore and, after the choice, ruleAfter.
    void mouseChoice_data()
    {
        cellColumns();
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("A rainfall option, detailed hyetograph") << "fpCardA" << 1 << 2 << "" << 0 << 0 << ""
                                                                << "" << false;
        QTest::newRow("A rainfall option, one-hour depth") << "fpCardA" << 1 << 2 << "" << 1 << 0 << ""
                                                           << "" << false;
        QTest::newRow("A rainfall option, double click") << "fpCardA" << 1 << 2 << "" << 1 << 0 << ""
                                                         << "" << true;
        QTest::newRow("B2 return period, first storm") << "fpCardB2" << 3 << 2 << "" << 2 << 0 << ""
                                                       << "" << false;
        QTest::newRow("B2 return period, fifth storm, double click") << "fpCardB2" << 3 << 6 << "0" << 4 << 0 << ""
                                                                     << "" << true;
        QTest::newRow("C print option") << "fpCardC" << 2 << 2 << "" << 4 << 0 << ""
                                        << "" << false;
        QTest::newRow("C rational formula option, double click") << "fpCardC" << 3 << 2 << "" << 1 << 0 << ""
                                                                 << "" << true;
        // A DCIA level other than 3 empties the fractions and the WQCV
        // fields; card D1 not used empties the overrides.
        QTest::newRow("D DCIA level") << "fpCardD" << 13 << 2 << "" << 2 << 14 << "0.5"
                                      << "" << false;
        QTest::newRow("D card D1, double click") << "fpCardD" << 19 << 2 << "1" << 0 << 20 << "1.5"
                                                 << "" << true;
    }
    void mouseChoice()
    {
        QFETCH(bool, byDoubleClick);
        CardGrid *g = prepareCell();
        QVERIFY(g);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, entry);
        openByMouse(g, col, row, byDoubleClick);
        QComboBox *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = openList(g)) != nullptr, 2000);
        QAbstractItemView *view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        // The list takes no release in the moment it opens (that of the
        // click that opened it); a user's next click comes later.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        const QRect at = view->visualRect(view->model()->index(entry, 0)).intersected(view->viewport()->rect());
        QVERIFY(!at.isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
        verifyChoice(g);
    }

    // Each cell's list opened from the keyboard: F4 or Alt+Down on the
    // active cell, as on any drop-down list, or in the cell's editor opened
    // with Enter; then the arrows and Enter. The list opens on the cell's
    // entry; in a blank cell no entry is marked and the first Down marks the
    // first one.
    void keyboardChoice_data()
    {
        cellColumns();
        QTest::addColumn<int>("openKey");
        QTest::addColumn<Qt::KeyboardModifiers>("openModifiers");
        QTest::addColumn<bool>("inEditor");
        const Qt::KeyboardModifiers none = Qt::NoModifier, alt = Qt::AltModifier;
        QTest::newRow("A rainfall option, first entry") << "fpCardA" << 1 << 2 << "" << 0 << 0 << ""
                                                        << "" << int(Qt::Key_Down) << alt << false;
        QTest::newRow("A rainfall option, first entry, in its editor") << "fpCardA" << 1 << 2 << "" << 0 << 0 << ""
                                                                       << "" << int(Qt::Key_Down) << alt << true;
        QTest::newRow("B2 return period") << "fpCardB2" << 3 << 3 << "" << 3 << 0 << ""
                                          << "" << int(Qt::Key_F4) << none << false;
        QTest::newRow("B2 return period of storm 10") << "fpCardB2" << 3 << 11 << "" << 4 << 0 << ""
                                                      << "" << int(Qt::Key_F4) << none << false;
        QTest::newRow("C print option, first entry") << "fpCardC" << 2 << 2 << "" << 0 << 0 << ""
                                                     << "" << int(Qt::Key_F4) << none << false;
        QTest::newRow("C print option, upwards, in its editor") << "fpCardC" << 2 << 2 << "4" << 2 << 0 << ""
                                                                << "" << int(Qt::Key_F4) << none << true;
        QTest::newRow("D card D1, upwards") << "fpCardD" << 19 << 2 << "1" << 0 << 20 << "1.5"
                                            << "" << int(Qt::Key_Down) << alt << false;
    }
    void keyboardChoice()
    {
        QFETCH(int, openKey);
        QFETCH(Qt::KeyboardModifiers, openModifiers);
        QFETCH(bool, inEditor);
        CardGrid *g = prepareCell();
        QVERIFY(g);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, before);
        QFETCH(int, entry);
        g->setCol(col);
        g->setRow(row);
        g->setAction(CardGrid::ActionActiveCell);
        g->setFocus();
        // The keys go through the window system to the focused window, and
        // from there to the open list, as a user's do.
        QWindow *window = MainForm->windowHandle();
        if (inEditor) {
            QTest::keyClick(window, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(listEditor(g) && listEditor(g)->hasFocus(), 2000);
        }
        QTest::keyClick(window, Qt::Key(openKey), openModifiers);
        QComboBox *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = openList(g)) != nullptr, 2000);
        QVERIFY(QTest::qWaitForWindowExposed(list->view()->window()));
        QTRY_VERIFY_WITH_TIMEOUT(list->view()->hasFocus(), 2000);
        if (before.isEmpty())
            QVERIFY(!list->view()->selectionModel()->hasSelection());
        else
            QCOMPARE(list->view()->currentIndex().row(), before.toInt());
        const int steps = entry - (before.isEmpty() ? -1 : before.toInt());
        for (int i = 0; i < qAbs(steps); ++i)
            QTest::keyClick(window, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(list->view()->currentIndex().row(), entry);
        QTest::keyClick(window, Qt::Key_Return);
        verifyChoice(g);
    }
};

QTEST_MAIN(TestChoiceLists)
#include "tst_choicelists.moc"
