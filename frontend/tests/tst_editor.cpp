// The card editor: its grid layout, the record sets, the field rules, the
// grids C and D kept in step, the keys and the pop-up menu, the row buttons,
// AddRow and TabControl, and closing with the save question.
#include "editor/CardEditor.h"
#include "editor/CellNavigation.h"
#include "editor/RowAppend.h"
#include "editor/SlopeBuilder.h"
#include "platform/CardGrid.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QStyle>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Qt Test cases that drive the card editor from outside, through the main window's menu slots, the
// grids' cell calls and simulated keys and clicks, and then check cell formats, texts, focus and
// the messages a test environment records. Before each test, init builds a fresh TestEnvironment,
// opens the main window and creates a new project. After it, cleanup resets the DataChanged and
// EditorUnloadAllowed globals, closes the editor and deletes the environment. Data-driven tests
// pair a _data function, which fills a table with QTest::newRow, with a test that fetches its
// columns. Answers, file names and cancels are queued on env->ui before the call that asks for
// them.
const QColor Grey(192, 192, 192);
// Background expected for label cells whose ColumnLayout::red is set; gridLayout checks every
// label against Red or Grey by that flag.
const QColor Red(255, 0, 0);
// Background expected for every editable cell of the first data row, together with an empty value
// and no lock.
const QColor White(255, 255, 255);

// Looks up a main-window menu item by object name and reports whether it is visible; the tests use
// it to tell the editing menu set from the start menu set.
bool menuVisible(const char *name)
{
    return MainForm->menuItem(QString::fromLatin1(name))->isVisible();
}

// One column of the grid layout: label, red label, cell kind and its settings.
struct ColumnLayout {
    // Grid column counted from 1, as CellFormat takes it; the tables for grids C and D start at 2
    // because column 1 there is the grey label column.
    int col;
    const char *label;
    // Selects the expected label background: Red when set, Grey otherwise.
    bool red;
    int type;
    // Lower and upper bound, compared with floatMin/floatMax for number cells and with
    // intMin/intMax for integer cells; ignored for text and choice cells.
    double minimum;
    double maximum;
    int decimals;  // number cells
    int maxLen;    // text cells
    // Choice-list entries, compared whole and in order with the cell's comboList.
    QStringList entries;
};

// Short aliases for the cell kinds, so each layout table fits one column per entry.
const int T = CardGrid::CellTypeText, F = CardGrid::CellTypeFloat, I = CardGrid::CellTypeInteger,
          C = CardGrid::CellTypeComboBox;

// Labels shared by the four correction-factor columns of grids B1 and B2; the two grids differ
// only in column numbers and lower limit.
const char *const Factor1 = "Optional Correction Factor for Initial (or Uniform) Infiltration Rate:";
const char *const Factor2 = "Optional Correction Factor for Horton's Infiltration Decay Exponent:";
const char *const Factor3 = "Optional Correction Factor for Final Infiltration Rate:";
const char *const Factor4 = "Optional Correction Factor for Depression Loss Storage:";

// Returns the expected label row and first data row of the named grid. Any name other than
// fpCardA, fpCardB1, fpCardB2 or fpCardC falls through to grid D's table.
QList<ColumnLayout> layoutOf(const QString &grid)
{
    // Grid A: the rainfall option choice in column 1 and a 60-character project title in column 2.
    if (grid == QLatin1String("fpCardA"))
        return {
            {1, "Rainfall Data Input Options:", false, C, 0, 0, 0, 0,
             {"1 - Detailed Hyetograph Input", "2 - 1-Hour Rainfall Depth Input"}},
            {2, "Project Title and/or Identification:", false, T, 0, 0, 0, 60, {}},
        };
    if (grid == QLatin1String("fpCardB1")) {
        QList<ColumnLayout> l{
            {1, "Storm Number:", false, I, 1, 99, 0, 0, {}},
            {2, "Storm Identification (date or return period):", false, T, 0, 0, 0, 10, {}},
        };
        // Columns 3 to 19 of B1 are all rainfall depths with the same limits of 0 to 999 and 3
        // decimals. Column 4's label ends in a semicolon and the others in a colon, as the grid
        // shows them.
        for (int c = 3; c <= 19; ++c)
            l.append({c, c == 4 ? "Unit Time Rainfall Depth (inches);" : "Unit Time Rainfall Depth (inches):",
                      false, F, 0, 999, 3, 0, {}});
        // Columns 20 to 23 are the correction factors, with red labels and a lower limit of 0,
        // where B2's same factors go down to -99.
        l.append({20, Factor1, true, F, 0, 999, 3, 0, {}});
        l.append({21, Factor2, true, F, 0, 999, 3, 0, {}});
        l.append({22, Factor3, true, F, 0, 999, 3, 0, {}});
        l.append({23, Factor4, true, F, 0, 999, 3, 0, {}});
        return l;
    }
    // B2 is the one-hour depth storm table; the return period is a fixed five-entry choice and the
    // depth allows 4 decimals up to 9999.
    if (grid == QLatin1String("fpCardB2"))
        return {
            {1, "Storm Number:", false, I, 1, 99, 0, 0, {}},
            {2, "Storm Identification (date or return period):", false, T, 0, 0, 0, 10, {}},
            {3, "Return Period (Years):", false, C, 0, 0, 0, 0, {"002", "005", "010", "050", "100"}},
            {4, "One-hour Depth (inches):", false, F, 0, 9999, 4, 0, {}},
            {5, Factor1, true, F, -99, 999, 3, 0, {}},
            {6, Factor2, true, F, -99, 999, 3, 0, {}},
            {7, Factor3, true, F, -99, 999, 3, 0, {}},
            {8, Factor4, true, F, -99, 999, 3, 0, {}},
        };
    // Grid C: print option and rational formula choices, storm range, unit duration, catchment
    // identification, number up to 399 and a 60-character description.
    if (grid == QLatin1String("fpCardC"))
        return {
            {2, "Select Print/Output Option:", false, C, 0, 0, 0, 0,
             {"0 - Print catchment parameters, unit hydrograph, hyetograph, storm hydrograph, "
              "peakflow, and runoff volume",
              "1 - Print catchment parameters, unit hydrograph, hyetograph, tabular calculation of "
              "excess precipitation, storm hydrograph, pe",
              "2 - Print catchment parameters, unit hydrograph, peak flows, and runoff volume (No "
              "Storm Hydrograph)",
              "3 - Print same as option 2 above, write all storm hydrographs to disk for use with "
              "KORFLOW",
              "7 - Print same as option 0 above, write all storm hydrographs to disk for use with "
              "KORFLOW",
              "8 - Print same as option 1 above, write all storm hydrographs to disk for use with "
              "KORFLOW",
              "9 - Print same as option 2 above, write all storm hydrographs to disk for use with "
              "KORFLOW"}},
            {3, "Use Rational Formula Option for Smaller Catchments:", false, C, 0, 0, 0, 0,
             {"0 - Use if catchment is larger than 90 acres.  If you use the 1 hr storm and specify "
              "tc, Qpeak will also be estimated using CI",
              "1 - Use if catchment is less than 90 acres and larger than 5 acres.  Use Record B1 "
              "for rainfall."}},
            {4, "Number in Record B1 or B2 of First Storm to be Processed:", false, I, 1, 99, 0, 0, {}},
            {5, "Number in Record B1 or B2 of Last Storm to be Processed:", false, I, 1, 99, 0, 0, {}},
            {6, "Unit Duration of Rainfall Increments and Unit Hydrograph:", false, F, 0, 99, 2, 0, {}},
            {7, "Enter Catchment Identification:", false, T, 0, 0, 0, 6, {}},
            {8, "Catchment Identification Number:", false, I, 1, 399, 0, 0, {}},
            {9, "Catchment Description/Comment:", false, T, 0, 0, 0, 60, {}},
        };
    // fpCardD
    const float big = 9999;
    // Grid D's measured values share the range -9999 to 9999 with four decimals; the optional
    // columns from 13 on have red labels and ranges of their own.
    return {
        {2, "Catchment Area (sq. miles):", false, F, -big, big, 4, 0, {}},
        {3, "Catchment Lenght (miles):", false, F, -big, big, 4, 0, {}},
        {4, "Distance to Centroid (miles):", false, F, -big, big, 4, 0, {}},
        {5, "Catchment Imperviousness (Percent):", false, F, -big, big, 4, 0, {}},
        {6, "Weighted Catchment Slope (feet/foot):", false, F, -big, big, 4, 0, {}},
        {7, "Time of Concentration (minutes):", false, F, -big, big, 4, 0, {}},
        {8, "Average Maximum Depression Storage on Pervious Surfaces (inches):", false, F, -big, big, 4, 0, {}},
        {9, "Average Maximum Depression Storage on Impervious Surfaces (inches):", false, F, -big, big, 4, 0, {}},
        {10, "Initial Infiltration Rate (in/hr):", false, F, -big, big, 4, 0, {}},
        {11, "Horton's Exponential Decay Rate Coefficient (1/Second):", false, F, -big, big, 4, 0, {}},
        {12, "Final Infiltration Rate (in/hr):", false, F, -big, big, 4, 0, {}},
        {13, "(Optional) Level of MInimized Directly Connected Impervious Fraction:", true, C, 0, 0, 0, 0,
         {"0", "1", "2", "3"}},
        {14, "(Optional) Directly Hydraulically Connected Impervious Fraction of Impervious Fraction "
             "of Impervious Area (decimal):", true, F, 0.01, 1, 4, 0, {}},
        {15, "(Optional) Receiving Fraction of Pervious Area (decimal):", true, F, 0.01, 1, 4, 0, {}},
        {16, "Design Water Quality Capture Volume (in.) for Level 3 DCIA:", true, F, 0, 99999.9999, 4, 0, {}},
        {17, "Drain Time for WQCV (hours):", true, F, 0, 9999, 4, 0, {}},
        {18, "Optional input (nullifies all values of CINF, CDECAY, CFNINF, and CRET entered in the "
             "last Record Set B1 or B2):", true, F, -9999.9999, 9999.9999, 4, 0, {}},
        {19, "Use Card D1 (Enter 1 to use optional parameters on D1, enter 0 to ignore D1):", true, C,
         0, 0, 0, 0, {"0", "1"}},
        {20, "Coefficient Ct (override value):", true, F, -999, 9999, 4, 0, {}},
        {21, "Coefficient Cp (override value):", true, F, -999, 9999, 4, 0, {}},
        {22, "Width of Unit Hydrograph at 50% (minutes):", true, F, -999, 9999, 4, 0, {}},
        {23, "Width of Unit Hydrograph at 75% (minutes):", true, F, -999, 9999, 4, 0, {}},
        {24, "Fraction of W50 before Tp (default = 0.35):", true, F, -999, 9999, 4, 0, {}},
        {25, "Fraction of W75 before Tp (default = 0.45):", true, F, -999, 9999, 4, 0, {}},
    };
}

} // namespace

// Qt Test calls init before and cleanup after each private slot, and runs the slots in the order
// declared.
class TestEditor : public QObject {
    Q_OBJECT

private:
    // File > Create New as the start page's New File button does it.
    CardEditor *newProject()
    {
        // Resets the availability flags and marks record set A available, so a new project opens
        // with only the A button usable, as newFileAndTheRainfallOption checks.
        CardAvailable = CardAvailability{};
        CardAvailable.A = true;
        // Runs File > Create New; processing events lets the new editor finish showing before
        // CardEditor::loaded fetches it.
        MainForm->mnuFileCreate_Click();
        QApplication::processEvents();
        CardEditor *editor = CardEditor::loaded();
        editor->activateWindow();
        return editor;
    }
    // Finds a grid by object name in whichever editor is loaded now, so it stays correct after
    // openExample replaces the editor.
    CardGrid *grid(const char *name) { return CardEditor::loaded()->findChild<CardGrid *>(name); }
    // Closes the new project and opens a card file of examples/ with File > Open.
    CardEditor *openExample(const char *name)
    {
        // The closed editor is deleted later; sending the deferred-delete events removes it before
        // the open, so CardEditor::loaded afterwards returns the new editor.
        MainForm->mnuFileClose_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The file name is queued on the test interface, which hands it to the open dialog that
        // mnuOpenMero_Click shows.
        env->ui.queueFile(QStringLiteral(MERO_EXAMPLES_DIR "/") + QString::fromLatin1(name));
        MainForm->mnuOpenMero_Click();
        QApplication::processEvents();
        return CardEditor::loaded();
    }

private slots:
    void init()
    {
        // A fresh environment for each test, so recorded messages, queued answers and files never
        // carry over from one test to the next.
        env = new TestEnvironment;
        openMainWindow();
        editor = newProject();
        QVERIFY(editor);
        // Clears whatever creating the project recorded, so each test counts only its own
        // messages.
        env->ui.clearRecord();
    }
    void cleanup()
    {
        // Clearing the change mark and allowing unload first lets the close below go through with
        // no save question and without being called off.
        DataChanged = false;
        EditorUnloadAllowed = true;
        if (CardEditor *e = CardEditor::loaded())
            e->close();
        closeMainWindow();
        // Runs pending deleteLater calls before the environment is deleted, so no closed widget
        // outlives it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete env;
        env = nullptr;
    }

    // Expected column and row counts per grid. Rows include the label row, the one data row and,
    // for B1, C and D, a button row; B2 has 100 storm rows and no button row, hence 101.
    void gridLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::newRow("A") << "fpCardA" << 2 << 2;
        QTest::newRow("B1") << "fpCardB1" << 23 << 3;
        QTest::newRow("B2") << "fpCardB2" << 8 << 101;
        QTest::newRow("C") << "fpCardC" << 9 << 3;
        QTest::newRow("D") << "fpCardD" << 25 << 3;
    }
    void gridLayout()
    {
        QFETCH(QString, name);
        QFETCH(int, cols);
        QFETCH(int, rows);
        CardGrid *g = editor->findChild<CardGrid *>(name);
        QVERIFY(g);
        // Sizes first: MaxCols and MaxRows from the table, one data row in a new project, and
        // every column counted as data.
        QCOMPARE(g->MaxCols(), cols);
        QCOMPARE(g->MaxRows(), rows);
        QCOMPARE(g->DataRowCnt(), 1);
        QCOMPARE(g->DataColCnt(), cols);
        QVERIFY(g->RowHeight(1) >= 2 * g->RowHeight(2)); // labels are several lines tall
        for (const ColumnLayout &l : layoutOf(name)) {
            const QString where = QStringLiteral("%1 column %2").arg(name).arg(l.col);
            // Row 1 is the label row: its text, lock and colour must match the table entry for the
            // column.
            const CardGridCell label = g->CellFormat(l.col, 1);
            QVERIFY2(label.value == QString::fromLatin1(l.label), qPrintable(where));
            QVERIFY2(label.locked, qPrintable(where));
            QVERIFY2(label.backColor == (l.red ? Red : Grey), qPrintable(where));
            // Row 2 is the first data row: the kind from the table, unlocked, white and empty.
            const CardGridCell cell = g->CellFormat(l.col, 2);
            QVERIFY2(cell.type == l.type, qPrintable(where));
            QVERIFY2(!cell.locked && cell.backColor == White && cell.value.isEmpty(), qPrintable(where));
            // Only the limits that belong to the cell's kind are compared; for example an F cell
            // is checked on floatMin, floatMax and floatDecimals and nothing else.
            if (l.type == F) {
                QVERIFY2(cell.floatMin == l.minimum && cell.floatMax == l.maximum
                             && cell.floatDecimals == l.decimals,
                         qPrintable(where));
            } else if (l.type == I) {
                QVERIFY2(cell.intMin == l.minimum && cell.intMax == l.maximum, qPrintable(where));
            } else if (l.type == T) {
                QVERIFY2(cell.maxEditLen == l.maxLen, qPrintable(where));
            } else {
                QVERIFY2(cell.comboList == l.entries, qPrintable(where));
            }
        }
    }

    void gridLayoutSpecialCells()
    {
        // Every storm row of grid B2, 2 to 101, carries the kinds of row 2.
        CardGrid *b2 = grid("fpCardB2");
        // Row 6 is checked on its kind alone: the return-period column is already a choice cell
        // there.
        QCOMPARE(b2->CellFormat(3, 6).type, C);
        // Rows 7 and 101, the first row past 6 and the last storm row, are compared with row 2
        // field by field across all 8 columns.
        for (int r : {7, 101})
            for (int c = 1; c <= 8; ++c) {
                const CardGridCell first = b2->CellFormat(c, 2);
                const CardGridCell cell = b2->CellFormat(c, r);
                QCOMPARE(cell.type, first.type);
                QCOMPARE(cell.maxEditLen, first.maxEditLen);
                QCOMPARE(cell.floatDecimals, first.floatDecimals);
                QCOMPARE(cell.floatMax, first.floatMax);
                QCOMPARE(cell.intMax, first.intMax);
                QCOMPARE(cell.comboList, first.comboList);
            }
        // The storm identification stays limited to 10 characters down to the last storm row.
        QCOMPARE(b2->CellFormat(2, 101).maxEditLen, 10);
        // The grey label columns of grids C and D.
        for (const char *name : {"fpCardC", "fpCardD"}) {
            CardGrid *g = grid(name);
            // Column 1 of C and D in the data row is a locked grey text cell, not an input.
            const CardGridCell first = g->CellFormat(1, 2);
            QCOMPARE(first.type, T);
            QVERIFY(first.locked);
            QCOMPARE(first.backColor, Grey);
        }
        // The label cell at (1, 1) names the record set.
        QCOMPARE(grid("fpCardC")->CellText(1, 1), QStringLiteral("Record Set C"));
        QCOMPARE(grid("fpCardD")->CellText(1, 1), QStringLiteral("Record Set D"));
        // Button rows: grey, one button each.
        struct Button { const char *grid; int col; const char *caption; };
        // Each button row has exactly one button cell, column 1 in B1 and C and column 6 in D, and
        // every cell of the row is grey; the type check compares the button flag with whether c is
        // the button column.
        for (const Button &b : {Button{"fpCardB1", 1, "Add Row"}, Button{"fpCardC", 1, "Add Row C/D"},
                                Button{"fpCardD", 6, "Build Slope"}}) {
            CardGrid *g = grid(b.grid);
            for (int c = 1; c <= g->MaxCols(); ++c) {
                const CardGridCell cell = g->CellFormat(c, 3);
                QCOMPARE(cell.backColor, Grey);
                QCOMPARE(cell.type == CardGrid::CellTypeButton, c == b.col);
            }
            QCOMPARE(g->CellFormat(b.col, 3).buttonText, QString::fromLatin1(b.caption));
        }
        // Column 1 of D's button row, beside the Build Slope button, stays a locked text cell.
        const CardGridCell dFirst = grid("fpCardD")->CellFormat(1, 3);
        QCOMPARE(dFirst.type, T);
        QVERIFY(dFirst.locked);
    }

    void newFileAndTheRainfallOption()
    {
        // A new project opens on record set A with only the A button usable and no previous
        // rainfall option remembered.
        QCOMPARE(editor->windowTitle(), QStringLiteral("Mero Edit Form"));
        QVERIFY(editor->cmdA()->isEnabled());
        QVERIFY(!editor->cmdB1()->isEnabled());
        QVERIFY(!editor->cmdB2()->isEnabled());
        QVERIFY(!editor->cmdCD()->isEnabled());
        QVERIFY(!editor->cmdBack()->isEnabled());
        QCOMPARE(editor->lblTitle()->text(), QStringLiteral("Record Set A"));
        QVERIFY(editor->PreviousRainfallOption.toString().isEmpty());
        // The editing menus.
        QVERIFY(menuVisible("mnuFileSave") && menuVisible("mnuEdit") && menuVisible("mnuSep3"));
        // Running, opening, creating and the second edit menu stay hidden while the editor is
        // open.
        QVERIFY(!menuVisible("mnuFileRun") && !menuVisible("mnuFileOpen") && !menuVisible("mnuFileCreate")
                && !menuVisible("mnuSep2") && !menuVisible("mnuEdit2Next") && !menuVisible("mnuEdit2"));

        CardGrid *a = grid("fpCardA");
        a->setFocus();
        // Giving grid A focus records no previous rainfall option by itself.
        QCOMPARE(editor->PreviousRainfallOption.toString(), QString());
        // Entering 0 as the rainfall option enables B1 and not B2, marks the data changed and
        // raises no message.
        a->enterText(1, 2, QStringLiteral("0"));
        QVERIFY(editor->cmdB1()->isEnabled());
        QVERIFY(!editor->cmdB2()->isEnabled());
        QVERIFY(DataChanged);
        QVERIFY(env->ui.messages.isEmpty());

        // A second choice once the option is set is refused: one information message, the cell
        // goes back to 0 and the buttons stay as they were.
        a->enterText(1, 2, QStringLiteral("1"));
        QCOMPARE(env->ui.messages.size(), 1);
        const RecordedMessage m = env->ui.messages.first();
        QCOMPARE(m.title, QStringLiteral("Beta Release Limitation"));
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(m.text, QStringLiteral("The program does not allow the user to change this parameter "
                                        "once it has been set. please start a new project if you need "
                                        "to change this input."));
        QCOMPARE(a->CellText(1, 2), QStringLiteral("0"));
        QVERIFY(editor->cmdB1()->isEnabled());
        QVERIFY(!editor->cmdB2()->isEnabled());

        // Editing the title runs the rule too and comes back to (1, 2).
        a->setCol(2);
        a->setRow(2);
        a->setAction(CardGrid::ActionActiveCell);
        a->enterText(2, 2, QStringLiteral("Mill Creek"));
        QCOMPARE(QPoint(a->ActiveCol(), a->ActiveRow()), QPoint(1, 2));
        QCOMPARE(env->ui.messages.size(), 1);
        QCOMPARE(a->CellText(2, 2), QStringLiteral("Mill Creek"));

        // The storm button follows; a change in the storm grid enables C/D.
        editor->cmdB1()->click();
        // Opening B1 enables Back; C/D stays disabled until a storm value is entered in B1.
        QCOMPARE(editor->lblTitle()->text(), QStringLiteral("Record Set B1"));
        QVERIFY(editor->cmdBack()->isEnabled());
        QVERIFY(!editor->cmdCD()->isEnabled());
        grid("fpCardB1")->enterText(1, 2, QStringLiteral("1"));
        QVERIFY(editor->cmdCD()->isEnabled());
    }

    void secondOptionChoiceFromTheOneHourDepth()
    {
        // The same rule from the other side: choosing 1 first enables B2 instead of B1, the later
        // 0 is refused and the cell keeps 1.
        CardGrid *a = grid("fpCardA");
        a->setFocus();
        a->enterText(1, 2, QStringLiteral("1"));
        QVERIFY(!editor->cmdB1()->isEnabled());
        QVERIFY(editor->cmdB2()->isEnabled());
        a->enterText(1, 2, QStringLiteral("0"));
        QCOMPARE(a->CellText(1, 2), QStringLiteral("1"));
        QCOMPARE(env->ui.titles(), QStringList{QStringLiteral("Beta Release Limitation")});
    }

    void buttonsFollowTheFlags()
    {
        // C available and D not: no C/D; D alone decides.
        CardAvailable = CardAvailability{true, false, true, true, false};
        // ForceFormActivate reads CardAvailable and sets the buttons from it; changing the flags
        // alone shows nothing until this call.
        editor->ForceFormActivate();
        QVERIFY(!editor->cmdCD()->isEnabled());
        QVERIFY(editor->cmdB2()->isEnabled());
        CardAvailable = CardAvailability{true, false, false, false, true};
        editor->ForceFormActivate();
        QVERIFY(editor->cmdCD()->isEnabled());
        // Record sets C and D shown together, Back goes to grid C's (1, 2).
        editor->cmdCD()->click();
        // After CD, grids C and D are visible and A is hidden; Back, with C's current cell at
        // column 5, returns focus to grid C at (1, 2).
        QVERIFY(!grid("fpCardC")->isHidden() && !grid("fpCardD")->isHidden());
        QVERIFY(grid("fpCardA")->isHidden());
        QCOMPARE(editor->lblTitle()->text(), QStringLiteral("Record Set CD"));
        grid("fpCardC")->setCol(5);
        grid("fpCardC")->setRow(2);
        grid("fpCardC")->setAction(CardGrid::ActionActiveCell);
        editor->cmdBack()->click();
        QVERIFY(grid("fpCardC")->hasFocus());
        QCOMPARE(QPoint(grid("fpCardC")->ActiveCol(), grid("fpCardC")->ActiveRow()), QPoint(1, 2));
        // The storm record sets always start at (1, 2); C/D keeps its cells.
        for (QPushButton *button : {editor->cmdB1(), editor->cmdB2()}) {
            // Both storm buttons are enabled by hand so the loop can click them whatever the flags
            // say; each click moves its grid's current cell from (3, 4) to (1, 2) and gives it
            // focus.
            CardGrid *g = button == editor->cmdB1() ? grid("fpCardB1") : grid("fpCardB2");
            g->setCol(3);
            g->setRow(4);
            g->setAction(CardGrid::ActionActiveCell);
            button->setEnabled(true);
            button->click();
            QCOMPARE(QPoint(g->ActiveCol(), g->ActiveRow()), QPoint(1, 2));
            QVERIFY(g->hasFocus());
        }
        // Grid C is still at (1, 2) from Back, so this confirms that CD leaves its current cell
        // where it was.
        editor->cmdCD()->click();
        QCOMPARE(QPoint(grid("fpCardC")->ActiveCol(), grid("fpCardC")->ActiveRow()), QPoint(1, 2));
        // Activation always comes back to record set A.
        editor->ForceFormActivate();
        // Activation switches back to record set A and hides grid C even though CD was on screen.
        QVERIFY(grid("fpCardC")->isHidden());
        QVERIFY(!grid("fpCardA")->isHidden());
    }

    // Leaving the main window for another window and coming back is no new
    // activation of the editor: the record set shown stays.
    void comingBackFromAnotherWindowKeepsTheRecordSet()
    {
        // The main window is activated and waited for first, so the switch away and back below is
        // a real change of active window.
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        // CD is enabled by hand because a new project leaves it disabled.
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        // A plain top-level widget serves as the other window; it is destroyed when the test
        // returns.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        // Pending activation events are handled before the title is read.
        QApplication::processEvents();
        QCOMPARE(editor->lblTitle()->text(), QStringLiteral("Record Set CD"));
    }

    // Coming back to the editor from a box of the program keeps the record
    // set on screen and takes the click; the A button and an Open show A.
    void comingBackFromABoxKeepsTheRecordSet()
    {
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        CardGrid *d = grid("fpCardD");
        setUi(nullptr); // a box on screen, closed by the user
        // The zero-delay timer fires inside MsgBox's modal loop and accepts the dialog that is
        // then the active modal widget, as the user's click would.
        QTimer::singleShot(0, [] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                box->accept();
        });
        // With the recorder detached by setUi(nullptr), MsgBox shows a real dialog over the
        // editor.
        MsgBox(QStringLiteral("A box over the editor"), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Mero2000"), editor);
        // The recorder is attached again before later steps read or raise messages.
        setUi(&env->ui);
        QVERIFY(activatedAfterTheProgramWasLeft(MainForm));
        // After the box closes, a click and typing reach cell (4, 2) of grid D, and record set CD
        // stays on screen.
        clickCell(d, 4, 2);
        typeIntoActiveCell(d, QStringLiteral("0.75"));
        QCOMPARE(d->CellText(4, 2), QStringLiteral("0.75"));
        QCOMPARE(editor->lblTitle()->text(), QStringLiteral("Record Set CD"));
        QVERIFY(d->isVisible());

        // The A button, and opening a file below, both bring record set A back and hide grid D.
        editor->cmdA()->click();
        QCOMPARE(editor->lblTitle()->text(), QStringLiteral("Record Set A"));
        QVERIFY(d->isHidden());
        CardEditor *opened = openExample("design_storms.tvk");
        QVERIFY(opened);
        QCOMPARE(opened->lblTitle()->text(), QStringLiteral("Record Set A"));
        QVERIFY(!opened->fpCardA()->isHidden() && opened->fpCardD()->isHidden());
        // Record set CD on the opened example survives the same leave-and-return.
        opened->cmdCD()->click();
        QVERIFY(activatedAfterTheProgramWasLeft(MainForm));
        QCOMPARE(opened->lblTitle()->text(), QStringLiteral("Record Set CD"));
    }

    void fitting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("figures"); // 0: no message
        // A typed number too wide for its card field is cut on the right to the field's
        // significant figures; for example 123.4567 in D's 4-figure column is stored as 123.4 and
        // the message names 4.
        QTest::newRow("D 123.4567") << "fpCardD" << 2 << "123.4567" << "123.4" << 4;
        QTest::newRow("D 1234.5") << "fpCardD" << 5 << "1234.5" << "1234" << 4;
        QTest::newRow("D 1.2345") << "fpCardD" << 3 << "1.2345" << "1.234" << 4;
        // Zero and values that already fit are stored as typed with no message.
        QTest::newRow("D 0") << "fpCardD" << 2 << "0" << "0" << 0;
        QTest::newRow("D 0.5 fits") << "fpCardD" << 2 << "0.5" << "0.5" << 0;
        // B1's depth columns allow 3 figures, so 123.45 becomes 123 while 12.5 and 0.25 fit.
        QTest::newRow("B1 123.45") << "fpCardB1" << 4 << "123.45" << "123" << 3;
        QTest::newRow("B1 12.5 fits") << "fpCardB1" << 4 << "12.5" << "12.5" << 0;
        QTest::newRow("B1 0.25") << "fpCardB1" << 3 << "0.25" << "0.25" << 0;
        // Correction factors also allow 3 figures: 1.125 becomes 1.12, and in B2 -1.25 becomes
        // -1.2.
        QTest::newRow("B1 factor") << "fpCardB1" << 21 << "1.125" << "1.12" << 3;
        QTest::newRow("B2 depth") << "fpCardB2" << 4 << "12.3456" << "12.34" << 4;
        QTest::newRow("B2 factor") << "fpCardB2" << 5 << "-1.25" << "-1.2" << 3;
        // Text cells are never fitted: a number typed into an identification column is stored
        // whole.
        QTest::newRow("B2 storm id not fitted") << "fpCardB2" << 2 << "123.456" << "123.456" << 0;
        // C's unit duration allows 2 figures, so 12.5 becomes 12.
        QTest::newRow("C unit duration") << "fpCardC" << 6 << "12.5" << "12" << 2;
        QTest::newRow("C catchment id as typed") << "fpCardC" << 7 << "1.2345" << "1.2345" << 0;
    }
    void fitting()
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, figures);
        CardGrid *g = editor->findChild<CardGrid *>(name);
        // enterText returns whether the value was taken; every row of this table expects it taken.
        QVERIFY(g->enterText(col, 2, typed));
        QCOMPARE(g->CellText(col, 2), stored);
        // Rows with 0 figures must record no message at all.
        if (figures == 0) {
            QVERIFY(env->ui.messages.isEmpty());
            return;
        }
        // Exactly one message: a critical Value Change box with the field's figure count filled
        // in; the fitted value still marks the data changed.
        QCOMPARE(env->ui.messages.size(), 1);
        const RecordedMessage m = env->ui.messages.first();
        QCOMPARE(m.title, QStringLiteral("Value Change"));
        QCOMPARE(m.icon, MsgIcon::Critical);
        QCOMPARE(m.text, QStringLiteral("The value you have entered is wider than the field allows. The "
                                        "value will be cut off on the right side to make it fit. The "
                                        "largest allowed value in this field is %1 significant figures "
                                        "and 1 decimal point. (Required)")
                             .arg(figures));
        QVERIFY(DataChanged);
    }

    // A number cell's limits are its field's as written: 9999.9999 is taken
    // and 10000 is not (a single-precision limit would read 10000).
    void numberLimitsAreTheFieldsOwn_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        // Column 18's limits are -9999.9999 and 9999.9999 and column 16's upper limit is
        // 99999.9999, as in layoutOf; values just beyond them are refused.
        QTest::newRow("optional input, upper limit") << 18 << "9999.9999" << true;
        QTest::newRow("optional input, above") << 18 << "10000" << false;
        QTest::newRow("optional input, lower limit") << 18 << "-9999.9999" << true;
        QTest::newRow("optional input, below") << 18 << "-10000" << false;
        QTest::newRow("capture volume, upper limit") << 16 << "99999.9999" << true;
        QTest::newRow("capture volume, above") << 16 << "100000" << false;
    }
    void numberLimitsAreTheFieldsOwn()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        CardGrid *d = grid("fpCardD");
        // A refused value leaves the cell empty and a taken one leaves it filled.
        QCOMPARE(d->enterText(col, 2, typed), taken);
        QCOMPARE(d->CellText(col, 2).isEmpty(), !taken);
    }

    // Typed into the cell editor and left by a click into grid C: the value
    // is committed once, fitted and coupled; the editor is closed once.
    void typedValueLeftByAClick()
    {
        // Any Qt warning about an editor not belonging to the view fails the test, so a second
        // close of the cell editor would be caught.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        QApplication::processEvents();
        CardGrid *c = grid("fpCardC");
        CardGrid *d = grid("fpCardD");
        // The first key on a cell with no editor open opens the line editor with that key; the
        // rest is typed into the editor, which has focus by then.
        d->setFocus();
        d->setCol(17);
        d->setRow(2);
        d->setAction(CardGrid::ActionActiveCell);
        QTest::keyClick(d, Qt::Key_1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("23.4567"));
        // The click into grid C commits 123.4567 to column 17, the drain time: it is fitted to
        // 123.4, and level 3 and Use Card D1 = 1 follow, as in gridDCouplings.
        clickCell(c, 4, 2);
        QApplication::processEvents();
        QCOMPARE(d->CellText(17, 2), QStringLiteral("123.4"));
        QCOMPARE(d->CellText(13, 2), QStringLiteral("3"));
        QCOMPARE(d->CellText(19, 2), QStringLiteral("1"));
        QCOMPARE(env->ui.titles(), QStringList{QStringLiteral("Value Change")});
        QVERIFY(c->hasFocus());
        // Grid D follows C's click to column 4, row 2, because the grids keep in step.
        QCOMPARE(QPoint(d->ActiveCol(), d->ActiveRow()), QPoint(4, 2));
    }

    void fitToFieldTexts()
    {
        // FitToField turns a value into its card-field text: with 5 as the first argument an empty
        // value becomes five spaces, a whole number gains a trailing point, a zero before the
        // point is dropped, also after a minus sign, and 0.00001 in the smaller field comes out as
        // 0. None of these calls raises a message.
        QCOMPARE(CardEditor::FitToField(5, 4, QString()), QStringLiteral("     "));
        QCOMPARE(CardEditor::FitToField(5, 4, QStringLiteral("12")), QStringLiteral("12."));
        QCOMPARE(CardEditor::FitToField(5, 4, QStringLiteral("0.25")), QStringLiteral(".25"));
        QCOMPARE(CardEditor::FitToField(5, 4, QStringLiteral("-0.5")), QStringLiteral("-.5"));
        QCOMPARE(CardEditor::FitToField(5, 4, QStringLiteral("0")), QStringLiteral("0."));
        QCOMPARE(CardEditor::FitToField(4, 3, QStringLiteral("0.00001")), QStringLiteral("0."));
        QVERIFY(env->ui.messages.isEmpty());
    }

    // Rows 7-101 of grid B2 are number cells as rows 2-6 are: a text that is
    // no number is refused, a number is fitted to its card field.
    void numberColumnsOfALaterStormRowOfGridB2()
    {
        // Column 4 of row 9 refuses a text that is no number and stays empty; column 5 fits 1.2345
        // to 1.23 and raises the one Value Change message.
        CardGrid *b2 = grid("fpCardB2");
        QVERIFY(!b2->enterText(4, 9, QStringLiteral("about 2")));
        QCOMPARE(b2->CellText(4, 9), QString());
        QVERIFY(b2->enterText(5, 9, QStringLiteral("1.2345")));
        QCOMPARE(b2->CellText(5, 9), QStringLiteral("1.23"));
        QCOMPARE(env->ui.messages.size(), 1);
    }

    void gridDCouplings_data()
    {
        QTest::addColumn<QStringList>("before"); // "col=value" in row 2
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        // A full row 2 of D's optional columns: level 2, both fractions, capture volume, drain
        // time, Use Card D1 on and its six overrides.
        const QStringList full{"13=2", "14=0.5", "15=0.25", "16=0.4", "17=40", "19=1", "20=1",
                               "21=2", "22=3", "23=4", "24=0.3", "25=0.4"};
        // A level other than 3 empties the fractions, the capture volume and the drain time; Use
        // Card D1 and its values stay.
        QTest::newRow("level other than 3") << full << 13 << "1"
            << QStringList{"13=1", "14=", "15=", "16=", "17=", "19=1", "20=1"};
        // Level 3 keeps the capture volume and drain time but still empties the fractions.
        QTest::newRow("level 3") << full << 13 << "3"
            << QStringList{"13=3", "14=", "15=", "16=0.4", "17=40"};
        // Entering a fraction empties the level.
        QTest::newRow("fraction removes the level") << QStringList{"13=2"} << 14 << "0.5"
            << QStringList{"13=", "14=0.5"};
        // A drain time or a capture volume sets level 3 and Use Card D1 to 1.
        QTest::newRow("drain time forces level 3 and card D1") << QStringList{} << 17 << "12"
            << QStringList{"13=3", "19=1", "17=12"};
        QTest::newRow("capture volume too") << QStringList{"13=1"} << 16 << "0.5"
            << QStringList{"13=3", "19=1"};
        // Use Card D1 = 0 empties the six overrides, the capture volume and the drain time, but
        // leaves the level at 2.
        QTest::newRow("not using card D1 empties its fields")
            << full << 19 << "0" << QStringList{"19=0", "20=", "21=", "22=", "23=", "24=", "25=", "16=", "17=", "13=2"};
        // Emptying Use Card D1 stores 0 and clears the same cells that choosing 0 clears.
        QTest::newRow("emptied flag becomes 0") << full << 19 << "" << QStringList{"19=0", "20=", "25=", "16=", "17="};
        // Typing an override sets Use Card D1 back to 1.
        QTest::newRow("an override forces card D1") << QStringList{"19=0"} << 22 << "55"
            << QStringList{"19=1", "22=55"};
        // The nullifying value in column 18 changes no other cell.
        QTest::newRow("nullify value alone") << QStringList{"13=2", "19=0"} << 18 << "1"
            << QStringList{"13=2", "19=0", "18=1"};
    }
    void gridDCouplings()
    {
        QFETCH(QStringList, before);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        CardGrid *d = grid("fpCardD");
        // The set-up goes through setCol, setRow and setText instead of enterText, so no coupling
        // runs and row 2 starts exactly as listed; "full" keeps level 2 beside its fractions only
        // because of this.
        for (const QString &s : before) {
            d->setCol(s.section(QLatin1Char('='), 0, 0).toInt());
            d->setRow(2);
            QVERIFY(d->setText(s.section(QLatin1Char('='), 1)));
        }
        // The change mark is cleared so the final check shows that the typed value itself set it.
        DataChanged = false;
        d->enterText(col, 2, typed);
        for (const QString &s : after)
            QVERIFY2(d->CellText(s.section(QLatin1Char('='), 0, 0).toInt(), 2) == s.section(QLatin1Char('='), 1),
                     qPrintable(s));
        QVERIFY(DataChanged);
    }

    // A click alone puts no value into a cell of grid D and takes none out:
    // the couplings follow a value entered, chosen or deleted. Delete on a
    // value runs them as emptying it by Cut does.
    void clickAloneChangesNoCell_data()
    {
        QTest::addColumn<QStringList>("before"); // "col=value" in row 2
        QTest::addColumn<QString>("action");     // "click COL" or "Delete COL"
        QTest::addColumn<QStringList>("after");
        // A click on an empty Use Card D1 leaves it empty and column 2 unchanged.
        QTest::newRow("click on an empty Use Card D1")
            << QStringList{"2=0.5"} << "click 19" << QStringList{"19=", "2=0.5"};
        QTest::newRow("click on a capture volume at level 1")
            << QStringList{"13=1", "16=0.4", "19=1"} << "click 16" << QStringList{"13=1", "16=0.4", "19=1"};
        QTest::newRow("click on level 2 beside fractions")
            << QStringList{"13=2", "14=0.5", "16=0.4"} << "click 13" << QStringList{"13=2", "14=0.5", "16=0.4"};
        QTest::newRow("click on an empty override") << QStringList{"19=0"} << "click 22" << QStringList{"19=0", "22="};
        // Delete on Use Card D1 works as choosing 0: the flag becomes 0 and its overrides and the
        // capture volume are emptied.
        QTest::newRow("Delete on Use Card D1")
            << QStringList{"19=1", "20=1.5", "16=0.4"} << "Delete 19" << QStringList{"19=0", "20=", "16="};
        // Delete on a fraction empties only that cell.
        QTest::newRow("Delete on a fraction leaves the level alone")
            << QStringList{"13=2", "14=0.5"} << "Delete 14" << QStringList{"13=2", "14="};
        // Delete on an already empty flag stores nothing, not even 0.
        QTest::newRow("Delete on an empty Use Card D1") << QStringList{} << "Delete 19" << QStringList{"19="};
    }
    void clickAloneChangesNoCell()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, action);
        QFETCH(QStringList, after);
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        QApplication::processEvents();
        CardGrid *d = grid("fpCardD");
        for (const QString &s : before) {
            d->setCol(s.section(QLatin1Char('='), 0, 0).toInt());
            d->setRow(2);
            QVERIFY(d->setText(s.section(QLatin1Char('='), 1)));
        }
        // The column number is the part of the action text after the space.
        const int col = action.section(QLatin1Char(' '), 1).toInt();
        // Scrolls the target into view first; the model index counts from 0, so (1, col - 1) is
        // grid row 2, column col.
        d->scrollTo(d->model()->index(1, col - 1));
        if (action.startsWith(QLatin1String("click"))) {
            clickCell(d, col, 2);
        } else {
            // Delete goes through the key handler, on the cell made current with ActionActiveCell,
            // and not through a click.
            d->setFocus();
            d->setCol(col);
            d->setRow(2);
            d->setAction(CardGrid::ActionActiveCell);
            QTest::keyClick(d, Qt::Key_Delete);
        }
        QApplication::processEvents();
        for (const QString &s : after)
            QVERIFY2(d->CellText(s.section(QLatin1Char('='), 0, 0).toInt(), 2) == s.section(QLatin1Char('='), 1),
                     qPrintable(s + " is " + d->CellText(s.section(QLatin1Char('='), 0, 0).toInt(), 2)));
        // No message of any kind may be raised by a click or a Delete.
        QCOMPARE(env->ui.texts(), QStringList());
    }

    // A row added with Add Row C/D and only clicked is no catchment: the
    // save writes the rows before it and asks nothing of it.
    void clickedNewRowIsSavedAsNothing()
    {
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        QApplication::processEvents();
        CardGrid *c = grid("fpCardC");
        CardGrid *d = grid("fpCardD");
        // Print and rational formula options come first because Add Row C/D refuses without them,
        // as addRowCD shows.
        c->enterText(2, 2, QStringLiteral("0"));
        c->enterText(3, 2, QStringLiteral("0"));
        clickCell(c, 1, 3); // Add Row C/D
        QCOMPARE(d->MaxRows(), 4);
        // Model index (2, 18) is grid row 3, column 19, the new row's Use Card D1.
        d->scrollTo(d->model()->index(2, 18));
        // A click on the new row's Use Card D1 puts no value in it.
        clickCell(d, 19, 3);
        QCOMPARE(d->CellText(19, 3), QString());
        // D still counts one data row and C counts two after the click.
        QCOMPARE(d->DataRowCnt(), 1);
        QCOMPARE(c->DataRowCnt(), 2);
    }

    void cardD1LockRuleAtActivation()
    {
        CardGrid *d = grid("fpCardD");
        // Two added rows give data rows 2 to 4 in grid D.
        AddRow(*d);
        AddRow(*d);
        // Row 2 uses card D1, row 3 does not, row 4 does not say.
        for (int r = 2; r <= 4; ++r)
            for (int c = 16; c <= 25; ++c) {
                // Columns 16 to 25 are set to 5 in all three rows, except column 19, which is left
                // empty for now.
                d->setCol(c);
                d->setRow(r);
                d->setText(c == 19 ? QString() : QStringLiteral("5"));
            }
        // Row 2 then uses card D1 (1), row 3 does not (0), and row 4 stays empty.
        d->setCol(19);
        d->setRow(2);
        d->setText(QStringLiteral("1"));
        d->setRow(3);
        d->setText(QStringLiteral("0"));
        // Block mode selects columns 20 to 25 over rows 2 to 4, so a single setLock locks the
        // whole block before activation.
        d->setBlockMode(true);
        d->setCol(20);
        d->setRow(2);
        d->setCol2(25);
        d->setRow2(4);
        d->setLock(true);
        d->setBlockMode(false);
        // Activation applies the rule per row: row 2 is unlocked and keeps its values, row 3 is
        // emptied and locked, and row 4, with no flag, is left as it was.
        editor->ForceFormActivate();
        for (int c = 20; c <= 25; ++c) {
            QVERIFY(!d->CellFormat(c, 2).locked);
            QCOMPARE(d->CellText(c, 2), QStringLiteral("5"));
            QVERIFY(d->CellFormat(c, 3).locked);
            QCOMPARE(d->CellText(c, 3), QString());
            QVERIFY(d->CellFormat(c, 4).locked); // untouched
            QCOMPARE(d->CellText(c, 4), QStringLiteral("5"));
        }
        // Columns 16 to 18 lie outside the rule's columns and stay filled and unlocked in row 3.
        for (int c = 16; c <= 18; ++c) {
            QCOMPARE(d->CellText(c, 3), QStringLiteral("5"));
            QVERIFY(!d->CellFormat(c, 3).locked);
        }
        // Choosing 1 unlocks them only at the next activation.
        d->enterText(19, 3, QStringLiteral("1"));
        // Entering 1 in row 3 leaves column 20 locked until the next ForceFormActivate.
        QVERIFY(d->CellFormat(20, 3).locked);
        editor->ForceFormActivate();
        QVERIFY(!d->CellFormat(20, 3).locked);
    }

    void gridsCAndDKeepInStep()
    {
        CardGrid *c = grid("fpCardC");
        CardGrid *d = grid("fpCardD");
        // Three added rows in each grid give data rows 2 to 5 in both.
        for (int i = 0; i < 3; ++i) {
            AddRow(*c);
            AddRow(*d);
        }
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        QApplication::processEvents();
        DataChanged = false;
        // A click on D at column 15, beyond C's 9 columns, lands C's current cell on the same row
        // at column 2.
        clickCell(d, 15, 4);
        QCOMPARE(QPoint(c->ActiveCol(), c->ActiveRow()), QPoint(2, 4));
        QVERIFY(DataChanged); // a click in grid D re-runs its rules
        // A click on C moves D's current cell to the same column and row while focus stays on C.
        clickCell(c, 7, 3);
        QCOMPARE(QPoint(d->ActiveCol(), d->ActiveRow()), QPoint(7, 3));
        QVERIFY(c->hasFocus());
        // Keys: the other grid follows the cell the user moved to.
        QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(QPoint(c->ActiveCol(), c->ActiveRow()), QPoint(7, 4));
        QCOMPARE(QPoint(d->ActiveCol(), d->ActiveRow()), QPoint(7, 4));
        d->setFocus();
        d->setCol(12);
        d->setRow(4);
        d->setAction(CardGrid::ActionActiveCell);
        // From D at column 12, row 4, Up takes both grids to row 3, and C again goes to column 2.
        QTest::keyClick(d, Qt::Key_Up);
        QCOMPARE(QPoint(d->ActiveCol(), d->ActiveRow()), QPoint(12, 3));
        QCOMPARE(QPoint(c->ActiveCol(), c->ActiveRow()), QPoint(2, 3));
    }

    void deleteKey()
    {
        CardGrid *a = grid("fpCardA");
        a->setFocus();
        a->setCol(2);
        a->setRow(2);
        a->setText(QStringLiteral("Title"));
        a->setAction(CardGrid::ActionActiveCell);
        // The change mark is cleared to see that Delete on a data cell sets it.
        DataChanged = false;
        QTest::keyClick(a, Qt::Key_Delete);
        QCOMPARE(a->CellText(2, 2), QString());
        QVERIFY(DataChanged);
        // On the label row nothing happens, not even the change mark.
        a->setCol(2);
        a->setRow(1);
        a->setAction(CardGrid::ActionActiveCell);
        DataChanged = false;
        QTest::keyClick(a, Qt::Key_Delete);
        QCOMPARE(a->CellText(2, 1), QStringLiteral("Project Title and/or Identification:"));
        QVERIFY(!DataChanged);
        // Tab or an arrow marks the project as changed.
        QTest::keyClick(a, Qt::Key_Down);
        QVERIFY(DataChanged);

        // Grid C clears in any row; its labels are locked and stay.
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        CardGrid *c = grid("fpCardC");
        c->setFocus();
        // Column 7, row 2 is C's catchment identification, a text cell.
        c->setCol(7);
        c->setRow(2);
        c->setText(QStringLiteral("AB12"));
        c->setAction(CardGrid::ActionActiveCell);
        QTest::keyClick(c, Qt::Key_Delete);
        QCOMPARE(c->CellText(7, 2), QString());
        c->setRow(1);
        c->setAction(CardGrid::ActionActiveCell);
        QTest::keyClick(c, Qt::Key_Delete);
        QCOMPARE(c->CellText(7, 1), QStringLiteral("Enter Catchment Identification:"));
    }

    // Every character typed as the first key into a text cell whose editor
    // is closed opens the editor with that character, with or without Shift,
    // and moves no cell: no character key carries an arrow's, Delete's or
    // another navigation key's code to the grid or to the editor's handlers.
    void everyCharacterIsKeptAsTheFirstKey_data()
    {
        QTest::addColumn<QString>("character");
        // One row per printable character from 0x20 to 0x7E that is not a letter or digit; the
        // space row is named "space" so its name is readable.
        for (char ch = 0x20; ch < 0x7F; ++ch)
            if (!QChar::isLetterOrNumber(ch))
                QTest::addRow("%s", ch == ' ' ? "space" : QByteArray(1, ch).constData()) << QString(QLatin1Char{ch});
    }
    void everyCharacterIsKeptAsTheFirstKey()
    {
        QFETCH(QString, character);
        // The button that shows the record set, the grid, and the text column typed into: A's
        // title and C's description.
        struct Cell {
            QPushButton *show;
            const char *grid;
            int col;
        };
        CardGrid *d = grid("fpCardD");
        for (const Cell &cell : {Cell{editor->cmdA(), "fpCardA", 2}, Cell{editor->cmdCD(), "fpCardC", 9}})
            for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
                const QString where = QStringLiteral("%1, shift %2").arg(QLatin1String(cell.grid)).arg(int(modifiers));
                cell.show->setEnabled(true);
                cell.show->click();
                QApplication::processEvents();
                CardGrid *g = grid(cell.grid);
                // The cell is emptied first, so its final text is exactly the first key followed
                // by what is typed after it.
                g->enterText(cell.col, 2, QString());
                g->setFocus();
                g->setCol(cell.col);
                g->setRow(2);
                g->setAction(CardGrid::ActionActiveCell);
                // Grid D's current cell is put at (2, 2), so any move that reached D from the key
                // would show.
                d->setCol(2);
                d->setRow(2);
                d->setAction(CardGrid::ActionActiveCell);
                // The character goes to the grid with no editor open; it must open a line editor
                // and move neither grid's current cell.
                QTest::keyClick(g, character.at(0).toLatin1(), modifiers);
                QVERIFY2(QPoint(g->ActiveCol(), g->ActiveRow()) == QPoint(cell.col, 2), qPrintable(where));
                QVERIFY2(QPoint(d->ActiveCol(), d->ActiveRow()) == QPoint(2, 2), qPrintable(where));
                auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                QVERIFY2(line, qPrintable(where));
                // More text and Return commit the cell; its text must begin with the first key,
                // for example "#existing".
                QTest::keyClicks(line, QStringLiteral("existing"));
                QTest::keyClick(line, Qt::Key_Return);
                QVERIFY2(g->CellText(cell.col, 2) == character + QStringLiteral("existing"),
                         qPrintable(where + QStringLiteral(": ") + g->CellText(cell.col, 2)));
            }
        QCOMPARE(env->ui.texts(), QStringList());
    }

    // A text cell takes no more characters than its card field holds, typed
    // or pasted, in the template row and in rows added later; the project
    // title takes 60 typed characters.
    void textCellsKeepToTheirCardFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("chars");
        // Each grid's text columns, in the first data row and, with row 3, in a row added by
        // AddRow, where the same length limits must hold.
        QTest::newRow("A title") << "fpCardA" << 2 << 2 << 60;
        QTest::newRow("B1 storm ID") << "fpCardB1" << 2 << 2 << 10;
        QTest::newRow("B1 storm ID, added row") << "fpCardB1" << 2 << 3 << 10;
        QTest::newRow("B2 storm ID") << "fpCardB2" << 2 << 2 << 10;
        // Row 7 of B2 is one of its fixed storm rows, so no row is added.
        QTest::newRow("B2 storm ID, plain row") << "fpCardB2" << 2 << 7 << 10;
        QTest::newRow("C catchment identification") << "fpCardC" << 7 << 2 << 6;
        QTest::newRow("C catchment identification, added row") << "fpCardC" << 7 << 3 << 6;
        QTest::newRow("C description") << "fpCardC" << 9 << 2 << 60;
        QTest::newRow("C description, added row") << "fpCardC" << 9 << 3 << 60;
    }
    void textCellsKeepToTheirCardFields()
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, chars);
        CardGrid *g = grid(qPrintable(name));
        // Row 3 needs an added row; for grid C a row is added to D as well, so the two grids keep
        // the same rows.
        if (row == 3) {
            AddRow(*g);
            if (name == QLatin1String("fpCardC"))
                AddRow(*grid("fpCardD"));
        }
        // The record set's button: cmdA, cmdB1, cmdB2, or cmdCD for grid C.
        const QString set = name.mid(6);
        // name.mid(6) drops the fpCard prefix, leaving A, B1, B2, C or D; grid C is shown by the
        // cmdCD button.
        auto *button = editor->findChild<QPushButton *>(set == QLatin1String("C") ? QStringLiteral("cmdCD")
                                                                                  : QStringLiteral("cmd") + set);
        button->setEnabled(true);
        button->click();
        QApplication::processEvents();
        // One character past the field: "STORM-ABCDE" for a storm ID.
        QString typed = QStringLiteral("STORM-");
        // Letters from A are appended after STORM- until the text is one character longer than the
        // field; 10 characters give STORM-ABCDE and 6 give STORM-A, and longer fields cycle
        // through the alphabet.
        while (typed.size() <= chars)
            typed += QChar(char16_t(u'A' + (typed.size() - 6) % 26));
        g->setFocus();
        g->setCol(col);
        g->setRow(row);
        g->setAction(CardGrid::ActionActiveCell);
        // Only the first character goes to the grid, to open the editor; the rest is typed into
        // the editor, which then has focus.
        QTest::keyClicks(g, typed.left(1));
        QWidget *line = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit *>(line));
        QTest::keyClicks(line, typed.mid(1));
        QTest::keyClick(line, Qt::Key_Return);
        // Both the stored text and the displayed text are the first chars characters of what was
        // typed.
        QCOMPARE(g->CellText(col, row), typed.left(chars));
        QCOMPARE(g->DisplayText(col, row), typed.left(chars));

        // Pasted, the text is cut as the cell's editor cuts it, in view.
        g->enterText(col, row, QString());
        // The clipboard holds the over-long text followed by CR LF.
        env->ui.setClipboardText(typed + QStringLiteral("\r\n"));
        g->setCol(col);
        g->setRow(row);
        g->setAction(CardGrid::ActionActiveCell);
        // ActionClipboardPaste pastes into the current cell set just before; the result is cut the
        // same way as typing.
        g->setAction(CardGrid::ActionClipboardPaste);
        QCOMPARE(g->CellText(col, row), typed.left(chars));
    }

    void rightClickShowsTheEditMenu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("menu");
        QTest::newRow("A") << "fpCardA" << true;
        QTest::newRow("B1") << "fpCardB1" << true;
        // B2 alone shows no edit menu on a right click.
        QTest::newRow("B2") << "fpCardB2" << false;
        QTest::newRow("C") << "fpCardC" << true;
        QTest::newRow("D") << "fpCardD" << true;
    }
    void rightClickShowsTheEditMenu()
    {
        QFETCH(QString, name);
        QFETCH(bool, menu);
        CardGrid *g = editor->findChild<CardGrid *>(name);
        // The grid is made visible directly, since this test switches no record set.
        g->setVisible(true);
        QMenu *edit = MainForm->menu(QStringLiteral("mnuEdit"));
        QVERIFY(!edit->isVisible());
        // A left click never opens the menu; a right click opens it wherever the table says.
        clickCell(g, 2, 2, Qt::LeftButton);
        QVERIFY(!edit->isVisible());
        clickCell(g, 2, 2, Qt::RightButton);
        QCOMPARE(edit->isVisible(), menu);
        // Hidden so the menu does not stay open into the next test.
        edit->hide();
    }

    void addRowCD()
    {
        CardGrid *c = grid("fpCardC");
        CardGrid *d = grid("fpCardD");
        // A first storm but no print option.
        c->enterText(4, 2, QStringLiteral("1"));
        // The handler is called for the button cell at column 1, row 3 of C; with only a first
        // storm entered, it asks for the print option.
        editor->fpCardC_ButtonClicked(1, 3, 0);
        // Print option, no rational formula option.
        c->enterText(2, 2, QStringLiteral("4"));
        // With a print option set, the second call asks for the rational formula option instead;
        // neither failed call adds a row to C or D.
        editor->fpCardC_ButtonClicked(1, 3, 0);
        QCOMPARE(env->ui.texts(), (QStringList{QStringLiteral("You must enter a Print Option"),
                                               QStringLiteral("You must enter a Rational Formula Option")}));
        for (const RecordedMessage &m : env->ui.messages)
            QCOMPARE(m.icon, MsgIcon::Critical);
        QCOMPARE(c->MaxRows(), 3);
        QCOMPARE(d->MaxRows(), 3);
        // Both options: one more row in each grid before the button row.
        c->enterText(3, 2, QStringLiteral("0"));
        // With both options set, a click on the button adds a row to C and D and moves the button
        // rows to row 4; the new row 3 copies row 2's choice cell.
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        QApplication::processEvents();
        clickCell(c, 1, 3);
        QCOMPARE(c->MaxRows(), 4);
        QCOMPARE(d->MaxRows(), 4);
        QCOMPARE(c->CellFormat(1, 4).buttonText, QStringLiteral("Add Row C/D"));
        QCOMPARE(d->CellFormat(6, 4).buttonText, QStringLiteral("Build Slope"));
        QCOMPARE(c->CellFormat(2, 3).type, C);
        // No new message: still only the two from the refused calls.
        QCOMPARE(env->ui.messages.size(), 2);
        // The button of grid B1 adds a row to it.
        editor->fpCardB1_ButtonClicked(1, 3, 0);
        // B1's own handler adds a row the same way, and its Add Row button moves to row 4.
        QCOMPARE(grid("fpCardB1")->MaxRows(), 4);
        QCOMPARE(grid("fpCardB1")->CellFormat(1, 4).buttonText, QStringLiteral("Add Row"));
    }

    void buildSlopeShowsTheSlopeBuilder()
    {
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        QApplication::processEvents();
        CardGrid *d = grid("fpCardD");
        clickCell(d, 5, 3); // the button row, beside the button
        // A click beside the button shows nothing; loaded may return null before the builder was
        // ever shown.
        QVERIFY(!SlopeBuilder::loaded() || !SlopeBuilder::loaded()->isVisible());
        // A click on column 6 shows the slope builder as a top-level window of its own.
        clickCell(d, 6, 3);
        QVERIFY(SlopeBuilder::loaded() && SlopeBuilder::loaded()->isVisible());
        QVERIFY(SlopeBuilder::loaded()->isWindow());
        SlopeBuilder::loaded()->hide();
    }

    void addRowCopiesTheTemplateRow()
    {
        CardGrid *c = grid("fpCardC");
        c->enterText(9, 2, QStringLiteral("first"));
        // The current row is set to 2 before AddRow, to show that the insert leaves Row at 2.
        c->setCol(4);
        c->setRow(2);
        // The new row goes in at 3, above the button row, empty, while row 2 keeps its text.
        AddRow(*c);
        QCOMPARE(c->Row(), 2);
        QCOMPARE(c->MaxRows(), 4);
        QCOMPARE(c->CellText(9, 2), QStringLiteral("first"));
        QCOMPARE(c->CellText(9, 3), QString());
        QCOMPARE(c->CellFormat(1, 4).type, int(CardGrid::CellTypeButton));
        // A second add gives data row 4 and moves the button to row 5.
        AddRow(*c);
        QCOMPARE(c->MaxRows(), 5);
        c->enterText(9, 3, QStringLiteral("second"));
        QCOMPARE(c->CellText(9, 3), QStringLiteral("second"));
        QCOMPARE(c->CellFormat(1, 5).buttonText, QStringLiteral("Add Row C/D"));
        // Rows 3 and 4 take the template row's kinds and limits: the 7-entry print list, unit
        // duration with 2 decimals up to 99, catchment number up to 399, the alignment of row 2
        // and a 6-character identification.
        for (int r = 3; r <= 4; ++r) {
            const CardGridCell two = c->CellFormat(2, r);
            QCOMPARE(two.type, C);
            QCOMPARE(two.comboList.size(), 7);
            const CardGridCell six = c->CellFormat(6, r);
            QCOMPARE(six.type, F);
            QCOMPARE(six.floatDecimals, 2);
            QCOMPARE(six.floatMax, 99.0);
            QCOMPARE(c->CellFormat(8, r).intMax, 399.0f);
            QCOMPARE(six.hAlign, c->CellFormat(6, 2).hAlign);
            // The grey label column: locked, with the button-face colour.
            const CardGridCell first = c->CellFormat(1, r);
            QVERIFY(first.locked);
            QCOMPARE(first.backColor, QApplication::palette().color(QPalette::Button));
            // Texts keep to their card fields in the new rows too.
            QCOMPARE(c->CellFormat(7, r).maxEditLen, 6);
        }
        CardGrid *d = grid("fpCardD");
        // An added row of D keeps the fraction range 0.01 to 1 and the 0/1 list of Use Card D1.
        AddRow(*d);
        QCOMPARE(d->CellFormat(14, 3).floatMin, 0.01);
        QCOMPARE(d->CellFormat(14, 3).floatMax, 1.0);
        QCOMPARE(d->CellFormat(19, 3).comboList, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    }

    // TabControl refuses moves onto locked cells; the grid's own move then
    // brings the user back to where they were.
    void tabControl_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("landed");
        // Points are (column, row). With one added row, rows 2 and 3 hold data and row 4 holds the
        // button, so Up from row 2 or Down from row 3 would reach a locked row and stays.
        QTest::newRow("up onto the labels refused") << QPoint(4, 2) << int(Qt::Key_Up) << 0 << QPoint(4, 2);
        QTest::newRow("down within data") << QPoint(4, 2) << int(Qt::Key_Down) << 0 << QPoint(4, 3);
        QTest::newRow("down onto the button row refused") << QPoint(4, 3) << int(Qt::Key_Down) << 0
                                                          << QPoint(4, 3);
        // Column 1 is the locked grey label column, so Left from column 2 stays.
        QTest::newRow("left onto the grey column refused") << QPoint(2, 2) << int(Qt::Key_Left) << 0
                                                           << QPoint(2, 2);
        // Tab or Right from column 9, the last column, would go on to the next row's first cells;
        // both stay at (9, 2).
        QTest::newRow("tab from the last column refused") << QPoint(9, 2) << int(Qt::Key_Tab) << 0
                                                          << QPoint(9, 2);
        QTest::newRow("right on the last column tests the next row") << QPoint(9, 2) << int(Qt::Key_Right)
                                                                     << 0 << QPoint(9, 2);
        // Shift+Tab from (1, 2) would go back onto the labels and stays.
        QTest::newRow("shift tab on column 1 row 2 refused") << QPoint(1, 2) << int(Qt::Key_Backtab)
                                                             << int(Qt::ShiftModifier) << QPoint(1, 2);
        QTest::newRow("tab to the next column") << QPoint(2, 2) << int(Qt::Key_Tab) << 0 << QPoint(3, 2);
        // Control+Right is left to the grid's own handling and ends back on (2, 2).
        QTest::newRow("ctrl right is the grid's own") << QPoint(2, 2) << int(Qt::Key_Right)
                                                      << int(Qt::ControlModifier) << QPoint(2, 2);
    }
    void tabControl()
    {
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, landed);
        CardGrid *c = grid("fpCardC");
        AddRow(*c); // data rows 2 and 3, button row 4
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        c->setFocus();
        c->setCol(from.x());
        c->setRow(from.y());
        c->setAction(CardGrid::ActionActiveCell);
        // The key goes to grid C; TabControl and the grid's own move together decide where the
        // current cell lands.
        QTest::keyClick(c, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QPoint(c->ActiveCol(), c->ActiveRow()), landed);
    }

    void tabControlOnGridA()
    {
        CardGrid *a = grid("fpCardA");
        a->setFocus();
        // Up from the only data row would land on the locked labels.
        a->setCol(2);
        a->setRow(2);
        a->setAction(CardGrid::ActionActiveCell);
        QTest::keyClick(a, Qt::Key_Up);
        QCOMPARE(QPoint(a->ActiveCol(), a->ActiveRow()), QPoint(2, 2));
        // Left from column 2 reaches column 1, which in grid A is a data column, the rainfall
        // option.
        QTest::keyClick(a, Qt::Key_Left);
        QCOMPARE(QPoint(a->ActiveCol(), a->ActiveRow()), QPoint(1, 2));
        QTest::keyClick(a, Qt::Key_Left); // wraps onto (2, 1), a label: refused
        QCOMPARE(QPoint(a->ActiveCol(), a->ActiveRow()), QPoint(1, 2));
        // Keys and shift states TabControl leaves alone.
        int key = CardGrid::KeyCodeReturn, shift = 0;
        // TabControl is also called directly, with the key code and shift state passed by
        // reference; Setting col and row without ActionActiveCell changes Row but not the active
        // cell, which stays at (1, 2).
        a->setCol(1);
        a->setRow(1);
        TabControl(*a, key, shift);
        QCOMPARE(QPoint(a->ActiveCol(), a->ActiveRow()), QPoint(1, 2));
        QCOMPARE(key, int(CardGrid::KeyCodeReturn));
        key = 'A';
        TabControl(*a, key, shift);
        key = CardGrid::KeyCodeUp;
        shift = CardGrid::CtrlMask;
        TabControl(*a, key, shift);
        QCOMPARE(QPoint(a->ActiveCol(), a->ActiveRow()), QPoint(1, 2));
        // Return, a plain letter and Control+Up leave the active cell alone, and Row still reads
        // the 1 set above.
        QCOMPARE(a->Row(), 1);
    }

    void resizeGivesGridsTheWindowWidth()
    {
        editor->showNormal();
        // At 400 pixels wide and at 30, each grid's width is the editor area's width in twips less
        // 200, but never under 500 twips, within 15 twips of rounding.
        for (int width : {400, 30}) {
            editor->resize(width, 400);
            QApplication::processEvents();
            const int inner = int(pixelsToTwips(editor->widget()->width()));
            const int expected = qMax(500, inner - 200);
            for (const char *name : {"fpCardA", "fpCardB1", "fpCardB2", "fpCardC", "fpCardD"})
                QVERIFY(qAbs(grid(name)->Width() - expected) <= 15);
        }
        CardGrid *c = grid("fpCardC");
        // Grid D sits 100 twips below the bottom of grid C.
        QVERIFY(qAbs(grid("fpCardD")->Top() - (c->Top() + c->Height() + 100)) <= 15);
    }

    // Every label reads whole in its label row; a choice list shows its longest
    // entry, in the cell and in its drop-down list; the project title takes
    // what grid A leaves free, at any window size.
    void columnsShowTheirLabelsAndEntries()
    {
        // Each label is laid out word-wrapped in the column's pixel width less one pixel and the
        // focus frame margin on both sides; it must fit that width and the label row's height, and
        // every choice entry must fit the same width on one line.
        for (const char *name : {"fpCardA", "fpCardB1", "fpCardB2", "fpCardC", "fpCardD"}) {
            CardGrid *g = grid(name);
            const QFontMetrics fm(g->font());
            const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
            const int labelHeight = twipsToPixels(g->RowHeight(1)) - 1;
            for (int c = 1; c <= g->MaxCols(); ++c) {
                const QString where = QStringLiteral("%1 column %2").arg(QString::fromLatin1(name)).arg(c);
                const int room = twipsToPixels(g->ColWidth(c)) - 1 - 2 * margin;
                const QRect label = fm.boundingRect(QRect(0, 0, room, 10000),
                                                    Qt::AlignHCenter | Qt::TextWordWrap, g->CellText(c, 1));
                QVERIFY2(label.width() <= room && label.height() <= labelHeight, qPrintable(where));
                for (const QString &entry : g->CellFormat(c, 2).comboList)
                    QVERIFY2(fm.horizontalAdvance(entry) <= room, qPrintable(where));
            }
        }

        // The print option's list, opened in its cell.
        CardGrid *c = grid("fpCardC");
        // Option index 1 is chosen, so the opened list must show the second entry.
        c->enterText(2, 2, QStringLiteral("1"));
        editor->cmdCD()->setEnabled(true);
        editor->cmdCD()->click();
        c->setFocus();
        c->setCol(2);
        c->setRow(2);
        c->setAction(CardGrid::ActionActiveCell);
        // Return on a choice cell opens a combo box editor, which takes focus.
        QTest::keyClick(c, Qt::Key_Return);
        auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(list);
        QCOMPARE(list->currentText(), c->CellFormat(2, 2).comboList.at(1));
        // The combo box is at least as wide as it asks to be, and every item fits the popup's
        // viewport.
        QVERIFY(list->width() >= list->sizeHint().width());
        list->showPopup();
        QVERIFY(list->view()->isVisible());
        const QFontMetrics listFont(list->view()->font());
        for (int i = 0; i < list->count(); ++i)
            QVERIFY(listFont.horizontalAdvance(list->itemText(i)) < list->view()->viewport()->width());
        // savePicture stores an image of the open list's window under the given name.
        savePicture(list->view()->window(), QStringLiteral("editor-print-option-list"));
        // The popup is hidden, then Escape closes the cell editor without a change.
        list->hidePopup();
        QTest::keyClick(list, Qt::Key_Escape);

        // A title of the card's 72 characters fits at the editor's usual size;
        // the title column fills the grid as the window grows.
        CardGrid *a = grid("fpCardA");
        // A 72-character title; the size check guards the text itself.
        const QString title = QStringLiteral("MILL CREEK AND SOUTH FORK - DESIGN STORMS OF 2, 10 AND 100 YEARS, MAY 26");
        QCOMPARE(title.size(), 72);
        const int margin = a->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, a) + 1;
        // First at the current size, then with the main window at 1600 by 1000: the two columns
        // together fill the viewport, and the title fits column 2 inside its margins.
        for (QSize size : {QSize(), QSize(1600, 1000)}) {
            if (size.isValid())
                MainForm->resize(size);
            QApplication::processEvents();
            const int column = twipsToPixels(a->ColWidth(2));
            QCOMPARE(twipsToPixels(a->ColWidth(1)) + column, a->viewport()->width());
            QVERIFY(QFontMetrics(a->font()).horizontalAdvance(title) <= column - 1 - 2 * margin);
        }
    }

    // Closing: the question, No closes, Yes with a save that writes nothing keeps
    // the editor and the project; the window's own close box never closes it.
    void closingWithChangedData()
    {
        grid("fpCardA")->enterText(2, 2, QStringLiteral("Mill Creek"));
        QVERIFY(DataChanged);
        env->ui.clearRecord();

        // The window's own close box: question, then it stays, menus hidden.
        env->ui.queueAnswer(MsgAnswer::No);
        // close on the editor asks the question; with No the editor stays loaded, the editing
        // menus are hidden and DataChanged stays set.
        editor->close();
        QVERIFY(CardEditor::loaded());
        QCOMPARE(env->ui.messages.size(), 1);
        const RecordedMessage q = env->ui.messages.first();
        QCOMPARE(q.text, QStringLiteral("Do you Want to save?"));
        QCOMPARE(q.title, QStringLiteral("MERO2000"));
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.icon, MsgIcon::None);
        QVERIFY(!menuVisible("mnuFileSave") && !menuVisible("mnuEdit"));
        QVERIFY(DataChanged);
        // Activation brings the editing menus back.
        editor->ForceFormActivate();
        QVERIFY(menuVisible("mnuFileSave"));

        // File > Close, Yes, the Save dialog cancelled: nothing is lost.
        env->ui.clearRecord();
        // Yes answers the question, and the queued cancel answers the Save dialog that follows.
        env->ui.queueAnswer(MsgAnswer::Yes);
        env->ui.queueCancel();
        MainForm->mnuFileClose_Click();
        QApplication::processEvents();
        QVERIFY(CardEditor::loaded());
        QVERIFY(CardEditor::loaded()->isVisible());
        QVERIFY(DataChanged);
        QCOMPARE(grid("fpCardA")->CellText(2, 2), QStringLiteral("Mill Creek"));
        QCOMPARE(env->ui.dialogs.size(), 1);
        QCOMPARE(env->ui.dialogs.first().title, QStringLiteral("Save Files"));
        QVERIFY(menuVisible("mnuFileSave") && menuVisible("mnuEdit"));
        // EditorUnloadAllowed is left false after the cancelled save; cleanup sets it back to
        // true.
        QVERIFY(!EditorUnloadAllowed);

        // File > Exit and the main window's closing are called off as well.
        env->ui.queueAnswer(MsgAnswer::Yes);
        // The same two answers are queued again for each closing path, since each one asks anew.
        env->ui.queueCancel();
        MainForm->mnuFileExit_Click();
        QVERIFY(MainForm && MainForm->isVisible());
        QVERIFY(CardEditor::loaded());
        env->ui.queueAnswer(MsgAnswer::Yes);
        env->ui.queueCancel();
        // close returns false because the closing is called off, and the main window stays.
        QVERIFY(!MainForm->close());
        QVERIFY(MainForm);
        QVERIFY(CardEditor::loaded());

        // No closes the editor and brings the start menus back.
        env->ui.clearRecord();
        env->ui.queueAnswer(MsgAnswer::No);
        MainForm->mnuFileClose_Click();
        // Deferred deletes run, so the closed editor is gone before loaded is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CardEditor::loaded());
        QCOMPARE(env->ui.messages.size(), 1);
        QVERIFY(!DataChanged); // the edits went with the editor
        QVERIFY(menuVisible("mnuFileCreate") && menuVisible("mnuFileOpen") && menuVisible("mnuFileRun")
                && menuVisible("mnuSep2"));
        QVERIFY(!menuVisible("mnuFileSave") && !menuVisible("mnuEdit") && !menuVisible("mnuSep3"));
    }

    // Yes and a save that is refused keeps the editor; Yes and a written file
    // closes it with the project marked as saved.
    void closingWithSaves()
    {
        // QTemporaryDir removes the folder, and the file in it, when the test returns.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("mill.tvk"));
        CardGrid *a = grid("fpCardA");
        a->enterText(2, 2, QStringLiteral("Mill Creek")); // no rainfall option: refused
        env->ui.queueAnswer(MsgAnswer::Yes);
        // The path is queued for the Save dialog; the save is refused on the missing rainfall
        // option, so no file is written, an error is shown and the editor stays.
        env->ui.queueFile(path);
        MainForm->mnuFileClose_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(CardEditor::loaded());
        QVERIFY(DataChanged);
        QVERIFY(!QFile::exists(path));
        QVERIFY(env->ui.texts().contains(QStringLiteral("Error saving file.")));

        a->setFocus();
        // With option 1 set, the same answers write the file, close the editor and clear the
        // change mark.
        a->enterText(1, 2, QStringLiteral("1"));
        env->ui.clearRecord();
        env->ui.queueAnswer(MsgAnswer::Yes);
        env->ui.queueFile(path);
        MainForm->mnuFileClose_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CardEditor::loaded());
        QVERIFY(!DataChanged);
        QVERIFY(QFile::exists(path));
        QVERIFY(env->ui.texts().contains(QStringLiteral("Save operation was sucessful.")));
        QVERIFY(menuVisible("mnuFileCreate") && !menuVisible("mnuFileSave"));
    }

    void closingWithoutChangesAsksNothing()
    {
        // Without changes, File > Close asks nothing and the editor goes.
        MainForm->mnuFileClose_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CardEditor::loaded());
        QVERIFY(env->ui.messages.isEmpty());
        // A new project starts afresh.
        editor = newProject();
        // A new project again has no remembered option and an empty option cell.
        QVERIFY(editor->PreviousRainfallOption.toString().isEmpty());
        QCOMPARE(grid("fpCardA")->CellText(1, 2), QString());
    }

    void pictures()
    {
        CardGrid *a = grid("fpCardA");
        a->setFocus();
        a->enterText(1, 2, QStringLiteral("0"));
        a->enterText(2, 2, QStringLiteral("Mill Creek basin, 2-year and 100-year storms"));
        savePicture(MainForm, QStringLiteral("editor-record-set-A"));

        CardGrid *b1 = grid("fpCardB1");
        // Storm 2's depths are storm 1's doubled, since each value is scaled by s + 1.
        const QStringList depths{"0.05", "0.12", "0.3", "0.55", "0.21", "0.08", "0.04"};
        for (int s = 0; s < 2; ++s) {
            // The first storm uses row 2; the second needs AddRow first.
            if (s > 0)
                AddRow(*b1);
            b1->enterText(1, 2 + s, QString::number(s + 1));
            b1->enterText(2, 2 + s, s == 0 ? QStringLiteral("2-YEAR") : QStringLiteral("100-YEAR"));
            for (int i = 0; i < depths.size(); ++i)
                b1->enterText(3 + i, 2 + s, QString::number(depths.at(i).toDouble() * (s + 1)));
        }
        // One more AddRow leaves an empty row below the two storms.
        AddRow(*b1);
        editor->cmdB1()->click();
        QApplication::processEvents();
        savePicture(MainForm, QStringLiteral("editor-record-set-B1"));

        CardGrid *b2 = grid("fpCardB2");
        for (int r = 2; r <= 4; ++r) {
            b2->enterText(1, r, QString::number(r - 1));
            b2->enterText(2, r, QStringLiteral("DESIGN %1").arg(r - 1));
            b2->enterText(3, r, QString::number(r));
            // Depths of 0.95, 1.45 and 1.95 for rows 2 to 4.
            b2->enterText(4, r, QStringLiteral("%1").arg(0.95 + 0.5 * (r - 2)));
        }
        editor->cmdB2()->setEnabled(true);
        editor->cmdB2()->click();
        QApplication::processEvents();
        savePicture(MainForm, QStringLiteral("editor-record-set-B2"));
        // Making row 101, column 3 current scrolls B2 to its last storm row for the scrolled
        // picture.
        b2->setCol(3);
        b2->setRow(101);
        b2->setAction(CardGrid::ActionActiveCell);
        QApplication::processEvents();
        savePicture(MainForm, QStringLiteral("editor-record-set-B2-scrolled"));

        CardGrid *c = grid("fpCardC");
        CardGrid *d = grid("fpCardD");
        const QStringList ids{"MC01", "MC02"};
        for (int r = 2; r <= 3; ++r) {
            if (r > 2) {
                AddRow(*c);
                AddRow(*d);
            }
            c->enterText(2, r, QStringLiteral("0"));
            c->enterText(3, r, QStringLiteral("0"));
            c->enterText(4, r, QStringLiteral("1"));
            c->enterText(5, r, QStringLiteral("2"));
            c->enterText(6, r, QStringLiteral("5"));
            c->enterText(7, r, ids.at(r - 2));
            c->enterText(8, r, QString::number(r - 1));
            c->enterText(9, r, QStringLiteral("Residential catchment %1").arg(r - 1));
            // Values for D's columns 2 to 12 in order; the empty sixth value leaves column 7, the
            // time of concentration, blank.
            const QStringList values{"0.12", "0.6", "0.3", "45", "0.02", "", "0.35", "0.1", "3", "0.0018", "0.5"};
            for (int i = 0; i < values.size(); ++i)
                d->enterText(2 + i, r, values.at(i));
        }
        // Only row 2 uses card D1, with 18 in column 22, the width at 50%.
        d->enterText(19, 2, QStringLiteral("1"));
        d->enterText(22, 2, QStringLiteral("18"));
        editor->cmdCD()->click();
        QApplication::processEvents();
        savePicture(MainForm, QStringLiteral("editor-record-set-CD"));
        for (int col : {14, 25}) {
            // Grid C has 9 columns, so its current column is capped at 9 for columns 14 and 25,
            // while D goes to the column itself.
            c->setCol(col < 10 ? col : 9);
            c->setRow(2);
            c->setAction(CardGrid::ActionActiveCell);
            d->setCol(col);
            d->setRow(2);
            d->setAction(CardGrid::ActionActiveCell);
            QApplication::processEvents();
            savePicture(MainForm, QStringLiteral("editor-record-set-CD-column-%1").arg(col));
        }
        env->ui.clearRecord();
    }

    // Pictures of every record set with the examples open: at the editor's
    // usual size (the main window's first placement, the editor maximised in
    // it) and on a screen of 1600 by 1000 pixels.
    void picturesOfTheExamples()
    {
        for (const char *file : {"recorded_storms.tvk", "design_storms.tvk"}) {
            // DataChanged is cleared so openExample's close of the current editor asks no save
            // question.
            DataChanged = false;
            CardEditor *open = openExample(file);
            // An opened file shows the editor maximised and raises no message.
            QVERIFY(open && open->isMaximized());
            QCOMPARE(env->ui.texts(), QStringList());
            // Whether B1 is enabled tells which storm record set the file uses, B1 or B2.
            const bool recorded = open->cmdB1()->isEnabled();
            for (const QSize size : {QSize(), QSize(1600, 1000)}) {
                if (size.isValid())
                    MainForm->resize(size);
                const QString stem = QStringLiteral("example-%1-%2-")
                                         .arg(QFileInfo(QString::fromLatin1(file)).baseName())
                                         .arg(size.isValid() ? QStringLiteral("1600") : QStringLiteral("usual"));
                open->cmdA()->click();
                QApplication::processEvents();
                savePicture(MainForm, stem + QStringLiteral("A"));
                (recorded ? open->cmdB1() : open->cmdB2())->click();
                QApplication::processEvents();
                savePicture(MainForm, stem + (recorded ? QStringLiteral("B1") : QStringLiteral("B2")));
                open->cmdCD()->click();
                QApplication::processEvents();
                savePicture(MainForm, stem + QStringLiteral("CD"));
                // The last columns of grids C and D.
                for (CardGrid *g : {open->fpCardC(), open->fpCardD()}) {
                    g->setCol(g->MaxCols());
                    g->setRow(2);
                    g->setAction(CardGrid::ActionActiveCell);
                }
                QApplication::processEvents();
                savePicture(MainForm, stem + QStringLiteral("CD-end"));
            }
            // Between files the main window goes back to 12390 by 9480 twips.
            MainForm->resize(TwipsRect{0, 0, 12390, 9480}.toPixels().size());
        }
    }

private:
    // Made in init and deleted in cleanup, so each test has its own.
    TestEnvironment *env = nullptr;
    // The editor of the project init created; tests that reopen a file fetch the new one again.
    CardEditor *editor = nullptr;
};

// QTEST_MAIN provides main with a QApplication and runs every private slot of TestEditor.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
