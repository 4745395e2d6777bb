/*
 * Runs the single editor window for a project's record sets A, B1, B2, C and D, each held in its
 * own CardGrid set at the same spot, with buttons choosing which one is visible (C and D together,
 * D moved below C on resize). Layout functions build each grid's header row and typed cells, and
 * for B1, C and D a closing button row that adds rows or opens the slope builder. Grid events mark
 * DataChanged, round and cut typed numbers to their card field widths through fittedText, and on
 * grid D apply the couplings among the optional columns 13 to 25. Grids C and D share rows: row
 * additions, pastes, clicks and navigation keys in one are mirrored in the other. Activation sets
 * the editing menus and the card D1 locks; closing asks to save and restores the start menus.
 */
#include "editor/CardEditor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "cardfile/CardFile.h"
#include "codec/CardLayouts.h"
#include "codec/NumberFormat.h"
#include "editor/CellNavigation.h"
#include "editor/ColumnWidths.h"
#include "editor/EditorHost.h"
#include "editor/RowAppend.h"
#include "editor/SharedFlags.h"
#include "editor/SlopeBuilder.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/Ui.h"

namespace {
// The one editor; the QPointer turns null when the window is deleted on close, so form() builds a
// new editor on its next call.
QPointer<CardEditor> instance;

const QColor Grey(192, 192, 192);
// Red marks the labels of the optional fields: the correction factors of grids B1 and B2 and grid
// D's columns 13 to 25.
const QColor Red(255, 0, 0);

// Menu items of the main window, reached by name.
void setMenuVisible(const char *name, bool visible)
{
    // Raises ObjectNotSet without a host and error 438 when the host has no menu item of that
    // name.
    EditorHost *host = editorHost();
    if (!host)
        raiseError(ErrorNumber::ObjectNotSet);
    QAction *item = host->menuItem(QString::fromLatin1(name));
    if (!item)
        raiseError(438, QStringLiteral("Object doesn't support this property or method"));
    item->setVisible(visible);
}

// The value of a cell, through the grid's current cell as the editor always does.
QString cellText(CardGrid *grid, int col, int row)
{
    // Leaves the grid's current cell at (col, row), so a later Text, setText or setAction without
    // its own setCol and setRow acts there.
    grid->setCol(col);
    grid->setRow(row);
    return grid->Text();
}

void setCellText(CardGrid *grid, int col, int row, const QString &text)
{
    grid->setCol(col);
    grid->setRow(row);
    grid->setText(text);
}

// How the grid's messages name a storm row: "storm 2", and on grid B1,
// where a storm may take several cards (rows), "storm 2, card 3"; empty
// (the grid counts the row) when the row holds no storm number.
QString stormRowName(const CardGrid &g, int row, bool cards)
{
    // No storm number in column 1 gives an empty name, and the grid then counts the row itself.
    long number = 0;
    if (!g.GetInteger(1, row, number))
        return QString();
    QString name = QStringLiteral("storm %1").arg(number);
    if (!cards)
        return name;
    const QString storm = g.CellText(1, row);
    int first = row, last = row;
    // A storm's cards are the adjacent rows with the same column 1 text, row 2 being the first
    // data row: with rows 4 to 6 holding storm 2, row 5 is "storm 2, card 2"; a storm on one row
    // gets no card part.
    while (first > 2 && g.CellText(1, first - 1) == storm)
        --first;
    while (last < g.MaxRows() && g.CellText(1, last + 1) == storm)
        ++last;
    if (last > first)
        name += QStringLiteral(", card %1").arg(row - first + 1);
    return name;
}

// A catchment row (of grid C, and the same row of grid D) by its
// identification, as the save's messages name it.
QString catchmentRowName(const CardGrid &c, int row)
{
    // Column 7 of grid C holds the catchment identification; grid D's rows are named from it too,
    // as its rows match grid C's.
    const QString id = c.CellText(7, row).trimmed();
    return id.isEmpty() ? QString() : QStringLiteral("catchment ") + id;
}

// ---- building the grid layout ------------------------------------------------

void labelCell(CardGrid *g, int col, const QString &text, bool red = false)
{
    // Labels always go on row 1, the header row, and are locked so they cannot be typed over.
    g->setCol(col);
    g->setRow(1);
    g->setCellType(CardGrid::CellTypeStatic);
    g->setTypeHAlign(CardGrid::HAlignCenter);
    g->setTypeVAlign(CardGrid::VAlignCenter);
    g->setBackColor(red ? Red : Grey);
    g->setText(text);
    g->setLock(true);
}

void textCell(CardGrid *g, int col, int row, int maxLen)
{
    g->setCol(col);
    g->setRow(row);
    g->setCellType(CardGrid::CellTypeText);
    g->setTypeHAlign(CardGrid::HAlignLeft);
    // The maximum edit length caps what can be typed, so nothing longer than the card field gets
    // in.
    g->setTypeMaxEditLen(maxLen);
}

void wholeCell(CardGrid *g, int col, int row, float minimum, float maximum)
{
    g->setCol(col);
    g->setRow(row);
    g->setCellType(CardGrid::CellTypeInteger);
    g->setTypeHAlign(CardGrid::HAlignRight);
    g->setTypeIntegerMin(minimum);
    g->setTypeIntegerMax(maximum);
}

void numberCell(CardGrid *g, int col, int row, int decimals, double minimum, double maximum)
{
    g->setCol(col);
    g->setRow(row);
    g->setCellType(CardGrid::CellTypeFloat);
    g->setTypeHAlign(CardGrid::HAlignRight);
    g->setTypeFloatDecimals(decimals);
    g->setTypeFloatMin(minimum);
    g->setTypeFloatMax(maximum);
}

void choiceCell(CardGrid *g, int col, int row, const QStringList &entries)
{
    g->setCol(col);
    g->setRow(row);
    g->setCellType(CardGrid::CellTypeComboBox);
    g->setTypeHAlign(CardGrid::HAlignLeft);
    g->setTypeComboBoxList(entries);
    // The drop-down is as long as the list, so every entry shows without scrolling.
    g->setTypeComboBoxMaxDrop(entries.size());
}

// A grey locked cell of a label column or a button row.
void greyCell(CardGrid *g, int col, int row, int type)
{
    g->setCol(col);
    g->setRow(row);
    g->setCellType(type);
    g->setBackColor(Grey);
    g->setLock(true);
}

void buttonCell(CardGrid *g, int col, int row, const QString &caption)
{
    g->setCol(col);
    g->setRow(row);
    g->setCellType(CardGrid::CellTypeButton);
    g->setTypeButtonText(caption);
    g->setBackColor(Grey);
}

// The button row: grey, locked, with one button.
void buttonRow(CardGrid *g, int buttonCol, const QString &caption)
{
    // The button row is the grid's last row, so the grid must already have its final row count;
    // every cell is greyed and locked, then only the button column is unlocked.
    const int row = g->MaxRows();
    for (int c = 1; c <= g->MaxCols(); ++c)
        greyCell(g, c, row, CardGrid::CellTypeStatic);
    buttonCell(g, buttonCol, row, caption);
    // buttonCell left the current row on the button row, so setting the column alone points
    // setLock at the button cell.
    g->setCol(buttonCol);
    g->setLock(false);
}

void resetGrid(CardGrid *g, int cols, int rows)
{
    // Block mode is turned off first so the setters that follow act on one cell at a time; the
    // counts pass through zero before the new size is set.
    g->setBlockMode(false);
    g->setMaxRows(0);
    g->setMaxCols(0);
    g->setMaxCols(cols);
    g->setMaxRows(rows);
}

// The characters the text field of a card held in grid column `column` takes
// ("A10" takes 10).
int textFieldChars(CardLayout layout, int column)
{
    // The first field mapped to the column with a write format of "A" or "a" gives its width; a
    // column with no such field gives 0.
    for (const LayoutField &f : layout)
        if (f.column == column && (f.write[0] == 'A' || f.write[0] == 'a'))
            return QByteArray(f.write + 1).toInt();
    return 0;
}

// A text cell takes no more than its card field holds, so that the file gets
// what the grid shows; only the project title is limited below its card's 72
// characters (columns 9-80 of card A), and its column is sized for the card.
const int TitleChars = textFieldChars(CardALayout(), 2);
const int TypedTitleChars = 60;

// The same four labels head columns 20 to 23 of grid B1 and columns 5 to 8 of grid B2, in this
// order.
const char *const FactorLabels[4] = {
    "Optional Correction Factor for Initial (or Uniform) Infiltration Rate:",
    "Optional Correction Factor for Horton's Infiltration Decay Exponent:",
    "Optional Correction Factor for Final Infiltration Rate:",
    "Optional Correction Factor for Depression Loss Storage:",
};

void layoutA(CardGrid *g)
{
    // Two rows only: the header and the one data row of card A, with no button row.
    resetGrid(g, 2, 2);
    labelCell(g, 1, QStringLiteral("Rainfall Data Input Options:"));
    labelCell(g, 2, QStringLiteral("Project Title and/or Identification:"));
    choiceCell(g, 1, 2,
               {QStringLiteral("1 - Detailed Hyetograph Input"),
                QStringLiteral("2 - 1-Hour Rainfall Depth Input")});
    textCell(g, 2, 2, TypedTitleChars);
    g->setRowHeight(1, 900);
    g->setRowHeight(2, 330);
    // Column 2 is sized for the full card title of TitleChars characters, though typing stops at
    // TypedTitleChars.
    FitColumns(*g, {{2, TitleChars}});
}

void layoutB1(CardGrid *g)
{
    // Columns 1 and 2 hold storm number and identification, 3 to 19 the rainfall depths, 20 to 23
    // the factors; rows are the header, one storm row and the button row, with more storm rows
    // added through the button.
    resetGrid(g, 23, 3);
    labelCell(g, 1, QStringLiteral("Storm Number:"));
    labelCell(g, 2, QStringLiteral("Storm Identification (date or return period):"));
    for (int c = 3; c <= 19; ++c)
        labelCell(g, c,
                  c == 4 ? QStringLiteral("Unit Time Rainfall Depth (inches);")
                         : QStringLiteral("Unit Time Rainfall Depth (inches):"));
    for (int i = 0; i < 4; ++i)
        labelCell(g, 20 + i, QString::fromLatin1(FactorLabels[i]), true);
    wholeCell(g, 1, 2, 1, 99);
    textCell(g, 2, 2, textFieldChars(CardB1Layout(), 2));
    for (int c = 3; c <= 23; ++c)
        numberCell(g, c, 2, 3, 0, 999);
    buttonRow(g, 1, QStringLiteral("Add Row"));
    g->setRowHeight(1, 1500);
    FitColumns(*g);
}

void layoutB2(CardGrid *g)
{
    // The header plus 100 storm rows, set up in full and with no button row, so grid B2 holds a
    // fixed number of storms.
    resetGrid(g, 8, 101);
    labelCell(g, 1, QStringLiteral("Storm Number:"));
    labelCell(g, 2, QStringLiteral("Storm Identification (date or return period):"));
    labelCell(g, 3, QStringLiteral("Return Period (Years):"));
    labelCell(g, 4, QStringLiteral("One-hour Depth (inches):"));
    for (int i = 0; i < 4; ++i)
        labelCell(g, 5 + i, QString::fromLatin1(FactorLabels[i]), true);
    // Every storm row carries the same cell kinds.
    for (int r = 2; r <= 101; ++r) {
        wholeCell(g, 1, r, 1, 99);
        textCell(g, 2, r, textFieldChars(CardB2Layout(), 2));
        choiceCell(g, 3, r,
                   {QStringLiteral("002"), QStringLiteral("005"), QStringLiteral("010"),
                    QStringLiteral("050"), QStringLiteral("100")});
        // Four decimals here match the width 5, 4 decimals that fpCardB2_Change fits column 4 to.
        numberCell(g, 4, r, 4, 0, 9999);
        for (int c = 5; c <= 8; ++c)
            numberCell(g, c, r, 3, -99, 999);
    }
    g->setRowHeight(1, 1500);
    FitColumns(*g);
}

void layoutC(CardGrid *g)
{
    // Header, one catchment row and the button row; column 1 is a grey locked column under the
    // "Record Set C" label.
    resetGrid(g, 9, 3);
    labelCell(g, 1, QStringLiteral("Record Set C"));
    labelCell(g, 2, QStringLiteral("Select Print/Output Option:"));
    labelCell(g, 3, QStringLiteral("Use Rational Formula Option for Smaller Catchments:"));
    labelCell(g, 4, QStringLiteral("Number in Record B1 or B2 of First Storm to be Processed:"));
    labelCell(g, 5, QStringLiteral("Number in Record B1 or B2 of Last Storm to be Processed:"));
    labelCell(g, 6, QStringLiteral("Unit Duration of Rainfall Increments and Unit Hydrograph:"));
    labelCell(g, 7, QStringLiteral("Enter Catchment Identification:"));
    labelCell(g, 8, QStringLiteral("Catchment Identification Number:"));
    labelCell(g, 9, QStringLiteral("Catchment Description/Comment:"));
    greyCell(g, 1, 2, CardGrid::CellTypeText);
    choiceCell(g, 2, 2,
               {QStringLiteral("0 - Print catchment parameters, unit hydrograph, hyetograph, storm "
                               "hydrograph, peakflow, and runoff volume"),
                QStringLiteral("1 - Print catchment parameters, unit hydrograph, hyetograph, tabular "
                               "calculation of excess precipitation, storm hydrograph, pe"),
                QStringLiteral("2 - Print catchment parameters, unit hydrograph, peak flows, and "
                               "runoff volume (No Storm Hydrograph)"),
                QStringLiteral("3 - Print same as option 2 above, write all storm hydrographs to "
                               "disk for use with KORFLOW"),
                QStringLiteral("7 - Print same as option 0 above, write all storm hydrographs to "
                               "disk for use with KORFLOW"),
                QStringLiteral("8 - Print same as option 1 above, write all storm hydrographs to "
                               "disk for use with KORFLOW"),
                QStringLiteral("9 - Print same as option 2 above, write all storm hydrographs to "
                               "disk for use with KORFLOW")});
    choiceCell(g, 3, 2,
               {QStringLiteral("0 - Use if catchment is larger than 90 acres.  If you use the 1 hr "
                               "storm and specify tc, Qpeak will also be estimated using CI"),
                QStringLiteral("1 - Use if catchment is less than 90 acres and larger than 5 acres.  "
                               "Use Record B1 for rainfall.")});
    wholeCell(g, 4, 2, 1, 99);
    wholeCell(g, 5, 2, 1, 99);
    // The unit duration shows the two decimals its card field keeps.
    numberCell(g, 6, 2, 2, 0, 99);
    textCell(g, 7, 2, textFieldChars(CardCLayout(), 7));
    wholeCell(g, 8, 2, 1, 399);
    textCell(g, 9, 2, textFieldChars(CardCLayout(), 9));
    buttonRow(g, 1, QStringLiteral("Add Row C/D"));
    g->setRowHeight(1, 1200);
    FitColumns(*g);
}

void layoutD(CardGrid *g)
{
    // Header, one catchment row and the button row; the 25 labels below match columns 1 to 25 one
    // for one.
    resetGrid(g, 25, 3);
    static const char *const labels[25] = {
        "Record Set D",
        "Catchment Area (sq. miles):",
        "Catchment Lenght (miles):",
        "Distance to Centroid (miles):",
        "Catchment Imperviousness (Percent):",
        "Weighted Catchment Slope (feet/foot):",
        "Time of Concentration (minutes):",
        "Average Maximum Depression Storage on Pervious Surfaces (inches):",
        "Average Maximum Depression Storage on Impervious Surfaces (inches):",
        "Initial Infiltration Rate (in/hr):",
        "Horton's Exponential Decay Rate Coefficient (1/Second):",
        "Final Infiltration Rate (in/hr):",
        "(Optional) Level of MInimized Directly Connected Impervious Fraction:",
        "(Optional) Directly Hydraulically Connected Impervious Fraction of Impervious Fraction "
        "of Impervious Area (decimal):",
        "(Optional) Receiving Fraction of Pervious Area (decimal):",
        "Design Water Quality Capture Volume (in.) for Level 3 DCIA:",
        "Drain Time for WQCV (hours):",
        "Optional input (nullifies all values of CINF, CDECAY, CFNINF, and CRET entered in the "
        "last Record Set B1 or B2):",
        "Use Card D1 (Enter 1 to use optional parameters on D1, enter 0 to ignore D1):",
        "Coefficient Ct (override value):",
        "Coefficient Cp (override value):",
        "Width of Unit Hydrograph at 50% (minutes):",
        "Width of Unit Hydrograph at 75% (minutes):",
        "Fraction of W50 before Tp (default = 0.35):",
        "Fraction of W75 before Tp (default = 0.45):",
    };
    for (int c = 1; c <= 25; ++c)
        labelCell(g, c, QString::fromLatin1(labels[c - 1]), c >= 13);
    greyCell(g, 1, 2, CardGrid::CellTypeText);
    for (int c = 2; c <= 12; ++c)
        numberCell(g, c, 2, 4, -9999, 9999);
    choiceCell(g, 13, 2,
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The fractions show the four decimals their card fields keep.
    numberCell(g, 14, 2, 4, 0.01, 1);
    numberCell(g, 15, 2, 4, 0.01, 1);
    numberCell(g, 16, 2, 4, 0, 99999.9999);
    numberCell(g, 17, 2, 4, 0, 9999);
    numberCell(g, 18, 2, 4, -9999.9999, 9999.9999);
    choiceCell(g, 19, 2, {QStringLiteral("0"), QStringLiteral("1")});
    for (int c = 20; c <= 25; ++c)
        numberCell(g, c, 2, 4, -999, 9999);
    // The Build Slope button sits in column 6, under the weighted catchment slope label.
    buttonRow(g, 6, QStringLiteral("Build Slope"));
    // Column 1 of the button row is a locked grey text cell, like the column above it.
    greyCell(g, 1, 3, CardGrid::CellTypeText);
    g->setRowHeight(1, 1650);
    FitColumns(*g);
}

// A small hyetograph drawn for the editor's corner.
QPixmap editorPicture()
{
    // Six bars hang from y = 4 with the heights listed, over a dark line at y = 29 as a base.
    QPixmap pix(40, 32);
    pix.fill(Grey);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    const int heights[] = {6, 12, 22, 16, 9, 5};
    for (int i = 0; i < 6; ++i)
        p.drawRect(3 + i * 6, 4, 5, heights[i]);
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.drawLine(2, 29, 38, 29);
    return pix;
}
} // namespace

// ---------------------------------------------------------------------------
// loading

CardEditor *CardEditor::form()
{
    // Built on the first call or after the last editor was deleted; it is added to the host's MDI
    // area and, once the signal is connected, loaded with Form_Load.
    if (!instance) {
        EditorHost *host = editorHost();
        if (!host)
            raiseError(ErrorNumber::ObjectNotSet);
        instance = new CardEditor();
        host->addChildForm(instance);
        QObject::connect(host->mdiArea(), &QMdiArea::subWindowActivated, instance,
                         [](QMdiSubWindow *active) {
                             // Form_Activate runs each time this window becomes the active
                             // subwindow, not for other windows.
                             if (instance && active == instance)
                                 instance->Form_Activate();
                         });
        instance->Form_Load();
    }
    return instance;
}

CardEditor *CardEditor::loaded()
{
    // Returns null when no editor exists and, unlike form(), never builds one.
    return instance;
}

CardEditor::CardEditor()
{
    // The lookup reads `instance` on every call, so the slope builder reaches the grid D of
    // whatever editor exists then, or gets null once none does.
    SlopeBuilder::setGridDLookup([]() -> CardGrid * { return instance ? instance->fpCardD() : nullptr; });
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(QStringLiteral("Mero Edit Form"));
    // Closing deletes the window, which nulls `instance` and removes the event filter in the
    // destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    // Controls must exist before the layouts fill the grids and before their signals are
    // connected.
    buildControls();
    LayoutGrids();
    connectEvents();
    // Key preview: every key released in the editor reaches Form_KeyUp before
    // the control's own handler.
    qApp->installEventFilter(this);
}

CardEditor::~CardEditor()
{
    qApp->removeEventFilter(this);
}

void CardEditor::buildControls()
{
    // page_ holds every control; its grey window colour fills the space the grids leave.
    page_ = new QWidget(this);
    page_->setObjectName(QStringLiteral("frmInput.page"));
    page_->setAutoFillBackground(true);
    QPalette pal = page_->palette();
    pal.setColor(QPalette::Window, Grey);
    page_->setPalette(pal);
    setWidget(page_);

    // Buttons share top 120, width 900 and height 420 in twips, differing only in their left edge.
    auto button = [this](const char *name, const QString &caption, int left) {
        auto *b = new QPushButton(caption, page_);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(TwipsRect{double(left), 120, 900, 420}.toPixels());
        return b;
    };
    Image1_ = new QLabel(page_);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(editorPicture());
    Image1_->setGeometry(TwipsRect{100, 60, 600, 480}.toPixels());
    lblTitle_ = new QLabel(page_);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblTitle_->setFont(f);
    lblTitle_->setGeometry(TwipsRect{800, 120, 2800, 420}.toPixels());
    cmdA_ = button("cmdA", QStringLiteral("A"), 3700);
    cmdB1_ = button("cmdB1", QStringLiteral("B1"), 4700);
    cmdB2_ = button("cmdB2", QStringLiteral("B2"), 5700);
    cmdCD_ = button("cmdCD", QStringLiteral("C/D"), 6700);
    cmdBack_ = button("cmdBack", QStringLiteral("&Back"), 7900);
    cmdBack_->setToolTip(QStringLiteral("Resets the focus on the active spreadsheet"));

    // All five grids start at the same place, left 100 and top 720; only visibility tells them
    // apart, until Form_Resize moves grid D below grid C.
    auto grid = [this](const char *name) {
        auto *g = new CardGrid(page_);
        g->setObjectName(QString::fromLatin1(name));
        g->setLeft(100);
        g->setTop(720);
        return g;
    };
    fpCardA_ = grid("fpCardA");
    fpCardB1_ = grid("fpCardB1");
    fpCardB2_ = grid("fpCardB2");
    fpCardC_ = grid("fpCardC");
    fpCardD_ = grid("fpCardD");
    resize(TwipsRect{0, 0, 11000, 7500}.toPixels().size());
}

void CardEditor::LayoutGrids()
{
    layoutA(fpCardA_);
    layoutB1(fpCardB1_);
    layoutB2(fpCardB2_);
    layoutC(fpCardC_);
    layoutD(fpCardD_);
    // Each grid starts with its active cell on the first data cell, column 1 of row 2.
    for (CardGrid *g : {fpCardA_, fpCardB1_, fpCardB2_, fpCardC_, fpCardD_}) {
        g->setCol(1);
        g->setRow(2);
        g->setAction(CardGrid::ActionActiveCell);
    }
}

void CardEditor::connectEvents()
{
    connect(cmdA_, &QPushButton::clicked, this, &CardEditor::cmdA_Click);
    connect(cmdB1_, &QPushButton::clicked, this, &CardEditor::cmdB1_Click);
    connect(cmdB2_, &QPushButton::clicked, this, &CardEditor::cmdB2_Click);
    connect(cmdCD_, &QPushButton::clicked, this, &CardEditor::cmdCD_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &CardEditor::cmdBack_Click);

    connect(fpCardA_, &CardGrid::GotFocus, this, &CardEditor::fpCardA_GotFocus);
    connect(fpCardA_, &CardGrid::Change, this, &CardEditor::fpCardA_Change);
    connect(fpCardA_, &CardGrid::KeyDown, this, &CardEditor::fpCardA_KeyDown);
    connect(fpCardA_, &CardGrid::MouseUp, this, &CardEditor::fpCardA_MouseUp);
    connect(fpCardB1_, &CardGrid::ButtonClicked, this, &CardEditor::fpCardB1_ButtonClicked);
    connect(fpCardB1_, &CardGrid::Change, this, &CardEditor::fpCardB1_Change);
    connect(fpCardB1_, &CardGrid::MouseUp, this, &CardEditor::fpCardB1_MouseUp);
    connect(fpCardB2_, &CardGrid::Change, this, &CardEditor::fpCardB2_Change);
    connect(fpCardC_, &CardGrid::ButtonClicked, this, &CardEditor::fpCardC_ButtonClicked);
    connect(fpCardC_, &CardGrid::Change, this, &CardEditor::fpCardC_Change);
    connect(fpCardC_, &CardGrid::Click, this, &CardEditor::fpCardC_Click);
    connect(fpCardC_, &CardGrid::KeyDown, this, &CardEditor::fpCardC_KeyDown);
    connect(fpCardC_, &CardGrid::KeyUp, this, &CardEditor::fpCardC_KeyUp);
    connect(fpCardC_, &CardGrid::MouseUp, this, &CardEditor::fpCardC_MouseUp);
    connect(fpCardD_, &CardGrid::ButtonClicked, this, &CardEditor::fpCardD_ButtonClicked);
    connect(fpCardD_, &CardGrid::Change, this, &CardEditor::fpCardD_Change);
    connect(fpCardD_, &CardGrid::Click, this, &CardEditor::fpCardD_Click);
    connect(fpCardD_, &CardGrid::KeyDown, this, &CardEditor::fpCardD_KeyDown);
    connect(fpCardD_, &CardGrid::KeyUp, this, &CardEditor::fpCardD_KeyUp);
    connect(fpCardD_, &CardGrid::MouseUp, this, &CardEditor::fpCardD_MouseUp);
    // A paste reaching the button row gets the rows it needs, grids C and D
    // together.
    fpCardB1_->setPasteRows([this](int lastRow) { AddRowsThrough({fpCardB1_}, lastRow); });
    fpCardC_->setPasteRows([this](int lastRow) { AddRowsThrough({fpCardC_, fpCardD_}, lastRow); });
    fpCardD_->setPasteRows([this](int lastRow) { AddRowsThrough({fpCardD_, fpCardC_}, lastRow); });
    // The row names go into the grids' own messages; grid D's rows are named by grid C's
    // identification column.
    fpCardB1_->setRowName([this](int row) { return stormRowName(*fpCardB1_, row, true); });
    fpCardB2_->setRowName([this](int row) { return stormRowName(*fpCardB2_, row, false); });
    fpCardC_->setRowName([this](int row) { return catchmentRowName(*fpCardC_, row); });
    fpCardD_->setRowName([this](int row) { return catchmentRowName(*fpCardC_, row); });
    // Keeps the last catchment row of grid D that is not the button row; the model row is
    // zero-based, so +1 gives the grid's row number.
    connect(fpCardD_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && current.row() + 1 < fpCardD_->MaxRows())
            gridDRowBeforeButtons_ = current.row() + 1;
    });
}

// ---------------------------------------------------------------------------
// record sets

void CardEditor::Clear()
{
    // Hides all five grids; each caller then shows the record set it wants.
    trapErrors(QStringLiteral("Clear"), [&] {
        for (CardGrid *g : {fpCardD_, fpCardA_, fpCardC_, fpCardB1_, fpCardB2_})
            g->setVisible(false);
    });
}

void CardEditor::cmdA_Click()
{
    trapErrors(QStringLiteral("cmdA_Click"), [&] {
        // Clear hides grid A too, and showGridAAtRainfallOption shows it again with the current
        // cell on the rainfall option.
        for (CardGrid *g : {fpCardD_, fpCardB1_, fpCardB2_, fpCardC_})
            g->setVisible(false);
        Clear();
        showGridAAtRainfallOption();
        // Text reads the current cell, which the call before has just put on the rainfall option;
        // an option neither "0" nor "1" leaves the storm buttons as they were.
        enableStormButtonFor(fpCardA_->Text());
        lblTitle_->setText(QStringLiteral("Record Set A"));
        // Record set A is the first one, so there is nothing to go back from.
        cmdBack_->setEnabled(false);
        // The record set shown takes the keyboard, as the storm grids do, so
        // a paste or a key before any click goes to its active cell.
        fpCardA_->setFocus();
    });
}

void CardEditor::cmdB1_Click()
{
    // Shared by both storm buttons: only the grid shown, the grids hidden and the title differ.
    showStormGrid(fpCardB1_, {fpCardA_, fpCardB2_, fpCardD_, fpCardC_}, QStringLiteral("Record Set B1"));
}

void CardEditor::cmdB2_Click()
{
    showStormGrid(fpCardB2_, {fpCardA_, fpCardB1_, fpCardD_, fpCardC_}, QStringLiteral("Record Set B2"));
}

void CardEditor::showStormGrid(CardGrid *shown, std::initializer_list<CardGrid *> others, const QString &title)
{
    trapErrors(QStringLiteral("cmdB_Click"), [&] {
        for (CardGrid *g : others)
            g->setVisible(false);
        Clear();
        shown->setVisible(true);
        // The active cell goes to the first storm number, so the keyboard starts there.
        shown->setCol(1);
        shown->setRow(2);
        shown->setFocus();
        shown->setAction(CardGrid::ActionActiveCell);
        lblTitle_->setText(title);
        cmdBack_->setEnabled(true);
    });
}

void CardEditor::cmdCD_Click()
{
    trapErrors(QStringLiteral("cmdCD_Click"), [&] {
        // Clear is not called, since it would hide grids C and D as well; their active cells stay
        // where they were.
        for (CardGrid *g : {fpCardA_, fpCardB1_, fpCardB2_})
            g->setVisible(false);
        fpCardC_->setVisible(true);
        fpCardD_->setVisible(true);
        lblTitle_->setText(QStringLiteral("Record Set CD"));
        cmdBack_->setEnabled(true);
        fpCardC_->setFocus();
    });
}

void CardEditor::cmdBack_Click()
{
    trapErrors(QStringLiteral("cmdBack_Click"), [&] {
        // The first visible grid in this order gets the focus on its first data cell; with C and D
        // both shown, grid C comes first.
        for (CardGrid *g : {fpCardB1_, fpCardA_, fpCardB2_, fpCardC_, fpCardD_}) {
            if (g->isHidden())
                continue;
            g->setCol(1);
            g->setRow(2);
            g->setFocus();
            g->setAction(CardGrid::ActionActiveCell);
            return;
        }
    });
}

void CardEditor::showGridAAtRainfallOption()
{
    // The active cell is placed before the grid is shown; column and row are set again after, so
    // the next Text or setText reads cell (1, 2).
    fpCardA_->setCol(1);
    fpCardA_->setRow(2);
    fpCardA_->setAction(CardGrid::ActionActiveCell);
    fpCardA_->setVisible(true);
    fpCardA_->setCol(1);
    fpCardA_->setRow(2);
}

void CardEditor::enableStormButtonFor(const QString &option)
{
    // Option "0" allows record set B1 only and option "1" record set B2 only.
    if (option == QLatin1String("0")) {
        cmdB1_->setEnabled(true);
        cmdB2_->setEnabled(false);
    } else if (option == QLatin1String("1")) {
        cmdB1_->setEnabled(false);
        cmdB2_->setEnabled(true);
    }
}

void CardEditor::setCardButtons()
{
    // The buttons follow the CardAvailable flags of the project loaded.
    cmdA_->setEnabled(CardAvailable.A);
    cmdB1_->setEnabled(CardAvailable.B1);
    cmdB2_->setEnabled(CardAvailable.B2);
    cmdCD_->setEnabled(CardAvailable.C);
    cmdCD_->setEnabled(CardAvailable.D);
}

// ---------------------------------------------------------------------------
// window events

void CardEditor::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), [&] {
        // Grid A freezes three rows, the others one: their header row stays in view while the rows
        // scroll.
        fpCardA_->setRowsFrozen(3);
        fpCardB1_->setRowsFrozen(1);
        fpCardC_->setRowsFrozen(1);
        fpCardD_->setRowsFrozen(1);
        fpCardB2_->setRowsFrozen(1);
        for (CardGrid *g : {fpCardB1_, fpCardB2_, fpCardD_, fpCardC_})
            g->setVisible(false);
        // An empty previous option lets the first rainfall option chosen in grid A be accepted by
        // fpCardA_Change.
        PreviousRainfallOption = QVariant();
        fpCardA_->setHeight(1455);
        fpCardA_->setWidth(6975);
        Clear();
        fpCardA_->setVisible(true);
        fpCardA_->setCol(1);
        fpCardA_->setRow(2);
        fpCardA_->setAction(CardGrid::ActionActiveCell);
        // The record set buttons start as the project's CardAvailable flags allow.
        setCardButtons();
    });
}

void CardEditor::ForceFormActivate()
{
    // The next activation takes the first-activation path: buttons reset and record set A shown.
    firstActivation_ = true;
    Form_Activate();
}

void CardEditor::ShowEditingMenus()
{
    // While a project is edited, Save and Edit show and Run, Open and Create hide; Form_Unload
    // sets them back.
    setMenuVisible("mnuFileSave", true);
    setMenuVisible("mnuSep3", true);
    setMenuVisible("mnuEdit", true);
    setMenuVisible("mnuFileRun", false);
    setMenuVisible("mnuSep2", false);
    setMenuVisible("mnuFileOpen", false);
    setMenuVisible("mnuFileCreate", false);
    setMenuVisible("mnuEdit2Next", false);
}

void CardEditor::Form_Activate()
{
    trapErrors(QStringLiteral("Form_Activate"), [&] {
        if (EditorHost *host = editorHost())
            host->hideStartPage();
        ui().setMousePointer(MousePointer::Default);
        // Each activation forbids unloading: Form_Unload cancels every close while
        // EditorUnloadAllowed stays false.
        EditorUnloadAllowed = false;
        ShowEditingMenus();

        // Card D1 lock rule: the overrides of a catchment that does not use
        // card D1 are emptied and locked; those of one that does are unlocked.
        // A value being typed counts.
        fpCardD_->commitEdit();
        // Rows run from 2 to the last data row; a row whose column 19 is neither "1" nor "0" keeps
        // its locks as they are.
        for (int r = 2; r <= fpCardD_->DataRowCnt(); ++r) {
            const QString use = cellText(fpCardD_, 19, r);
            if (use != QLatin1String("1") && use != QLatin1String("0"))
                continue;
            // Block mode with Col2 and Row2 makes the lock and clear act on columns 20 to 25 of
            // row r at once.
            fpCardD_->setBlockMode(true);
            fpCardD_->setCol(20);
            fpCardD_->setRow(r);
            fpCardD_->setCol2(25);
            fpCardD_->setRow2(r);
            if (use == QLatin1String("1")) {
                fpCardD_->setLock(false);
            } else {
                fpCardD_->setAction(CardGrid::ActionClear);
                fpCardD_->setLock(true);
            }
            // Block mode is turned off so later single-cell setters act on one cell again.
            fpCardD_->setBlockMode(false);
        }
        // The project starts at record set A with the buttons its record sets
        // allow. Coming back to the editor from the slope builder, a box or
        // another window keeps the record set and the buttons as they were,
        // so the click that brings the editor back lands where it was aimed.
        if (!firstActivation_)
            return;
        firstActivation_ = false;
        setCardButtons();
        cmdA_Click();
    });
}

void CardEditor::Form_Resize()
{
    // Grids take the page width less 200 twips, at least 500: a page of 8000 twips gives grids
    // 7800 wide.
    const int inner = int(pixelsToTwips(page_->width()));
    int w = inner - 200;
    if (w < 500)
        w = 500;
    for (CardGrid *g : {fpCardA_, fpCardB1_, fpCardB2_, fpCardC_, fpCardD_})
        g->setWidth(w);
    // The project title takes what grid A leaves beside the rainfall option.
    FillColumn(*fpCardA_, 2, FittedColumnWidth(*fpCardA_, 2, TitleChars));
    // Storm grids fill the window; grids C and D share it, D right under C.
    const int top = fpCardB1_->Top();
    // The height below the grids' top, less a 100 margin, at least 1500: with 5100 available grid
    // C gets (5100 - 100) * 2 / 5 = 2000, grid D 3000, and D starts 100 below C's bottom.
    const int avail = qMax(1500, int(pixelsToTwips(page_->height())) - top - 100);
    fpCardB1_->setHeight(avail);
    fpCardB2_->setHeight(avail);
    fpCardC_->setHeight(qMax(1000, (avail - 100) * 2 / 5));
    fpCardD_->setHeight(qMax(1000, avail - 100 - fpCardC_->Height()));
    fpCardD_->setTop(fpCardC_->Top() + fpCardC_->Height() + 100);
}

void CardEditor::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    // Resizes that come before buildControls has made the page are passed over, as Form_Resize
    // reads page_.
    if (page_)
        Form_Resize();
}

void CardEditor::Form_Unload(int &Cancel)
{
    // Cancel is set to 1 to keep the window open; closeEvent starts it at 0.
    trapErrors(QStringLiteral("Form_Unload"), [&] {
        // Only a project on screen has edits to save: the editor that an
        // Open which failed leaves loaded and hidden holds none.
        if (DataChanged && isVisible()) {
            const MsgAnswer answer = ui().msgBox(QStringLiteral("Do you Want to save?"),
                                                 MsgButtons::YesNo, MsgIcon::None,
                                                 QStringLiteral("MERO2000"), this);
            if (answer == MsgAnswer::Yes) {
                // A save that was cancelled, refused or failed keeps the
                // editor open with the project unsaved, and the close is
                // called off.
                EditorHost *host = editorHost();
                if (!host)
                    raiseError(ErrorNumber::ObjectNotSet);
                // A failed save of a window now hidden does not stop the close; the unload goes on
                // with the project unsaved.
                if (!host->saveProject() && isVisible()) {
                    Cancel = 1;
                    EditorUnloadAllowed = false;
                    return;
                }
                DataChanged = false;
            }
        }
        // These three menus hide before the unload check, whether or not the close is then called
        // off.
        setMenuVisible("mnuFileSave", false);
        setMenuVisible("mnuSep3", false);
        setMenuVisible("mnuEdit", false);
        if (!EditorUnloadAllowed) {
            Cancel = 1;
            return;
        }
        // Only an unload that goes through brings back the start menus.
        if (Cancel == 0) {
            setMenuVisible("mnuFileCreate", true);
            setMenuVisible("mnuFileOpen", true);
            setMenuVisible("mnuFileRun", true);
            setMenuVisible("mnuSep2", true);
            // The project and its edits go with the editor: no later question
            // refers to them, and the slope builder, which writes into this
            // project's grid D, closes as its Cancel closes it.
            DataChanged = false;
            if (SlopeBuilder *builder = SlopeBuilder::loaded())
                builder->CANCELbtn_Click();
        }
    });
}

void CardEditor::closeEvent(QCloseEvent *event)
{
    // Form_Unload decides: a nonzero Cancel ignores the event and the window stays open.
    int Cancel = 0;
    Form_Unload(Cancel);
    if (Cancel != 0) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

bool CardEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Only key releases on the focused widget inside this editor reach Form_KeyUp; the event is
    // passed on afterwards, not consumed.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // A key event that nobody takes travels up to the parents; the window
        // sees it once, at the control that has the focus.
        if (w == QApplication::focusWidget() && isAncestorOf(w)) {
            // focusedControl_ names the control for the length of the call, so Form_KeyUp sees the
            // widget the key came from.
            focusedControl_ = w;
            int keyCode = CardGrid::vbKeyCode(key);
            int shift = CardGrid::vbShift(key->modifiers());
            // A Backtab always carries the Shift bit, whatever modifiers the event reports.
            if (key->key() == Qt::Key_Backtab)
                shift |= CardGrid::ShiftMask;
            Form_KeyUp(keyCode, shift);
            focusedControl_ = nullptr;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void CardEditor::Form_KeyUp(int &KeyCode, int &Shift)
{
    Q_UNUSED(Shift);
    trapErrors(QStringLiteral("Form_Keyup"), [&] {
        QWidget *focused = focusedControl_ ? focusedControl_ : QApplication::focusWidget();
        // Delete on a grid empties the active cell, but never on the label row 1.
        if (auto *grid = qobject_cast<CardGrid *>(focused); grid && KeyCode == CardGrid::KeyCodeDelete) {
            if (grid->ActiveRow() == 1)
                return;
            grid->setCol(grid->ActiveCol());
            grid->setRow(grid->ActiveRow());
            grid->setAction(CardGrid::ActionClear);
        }
        // Any key released in the editor counts as an edit, navigation keys included.
        DataChanged = true;
    });
}

// ---------------------------------------------------------------------------
// field fitting

QString CardEditor::FitToField(int Width, int Decimals, const QString &Value)
{
    // Same fitting as fittedText, with the width message shown whenever the value had to be cut.
    bool cut = false;
    const QString s = fittedText(Width, Decimals, Value, cut);
    if (cut)
        widthMessage(Width);
    return s;
}

// An empty value fills the field with Width blanks; a value that is not a number raises
// TypeMismatch.
QString CardEditor::fittedText(int Width, int Decimals, const QString &Value, bool &cut)
{
    cut = false;
    if (Value.isEmpty())
        return QString(Width, QLatin1Char(' '));
    const std::optional<double> number = NumericValue(GeneralValue(Value));
    if (!number)
        raiseError(ErrorNumber::TypeMismatch);
    // Rounded to Decimals first and then cut from the right to Width characters, the point
    // counted: 12.3456 with width 4 and 3 decimals is "12.346", cut to "12.3".
    QString s = FormatFixedPattern(GeneralValue(*number), Decimals).value_or(QString());
    if (s == QLatin1String("."))
        s = QStringLiteral("0.");
    if (s.size() > Width) {
        cut = true;
        s = s.left(Width);
    }
    return s;
}

void CardEditor::widthMessage(int Width)
{
    // Width - 1 because one character of the field goes to the decimal point.
    ui().msgBox(QStringLiteral("The value you have entered is wider than the field allows. The "
                               "value will be cut off on the right side to make it fit. The "
                               "largest allowed value in this field is ") +
                    QString::number(Width - 1) + QStringLiteral(" significant figures and 1 decimal point. (Required)"),
                MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Value Change"));
}

void CardEditor::fitCell(CardGrid *grid, int col, int row, int width, int decimals)
{
    const QString text = cellText(grid, col, row);
    if (text.isEmpty())
        return;
    // Only numbers are fitted.
    if (!IsNumericText(text))
        return;
    bool cut = false;
    const QString fitted = fittedText(width, decimals, text, cut);
    // The value passes through a float and is written with `decimals` places, trailing zeros and a
    // bare point removed: "12.3" becomes "12.300", then "12.3".
    const float value = float(fitted.toDouble());
    QString stored = QString::number(double(value), 'f', decimals);
    if (stored.contains(QLatin1Char('.'))) {
        while (stored.endsWith(QLatin1Char('0')))
            stored.chop(1);
        if (stored.endsWith(QLatin1Char('.')))
            stored.chop(1);
    }
    // A negative value that rounds to zero is stored as "0".
    if (stored == QLatin1String("-0"))
        stored = QStringLiteral("0");
    // A pasted number that is cut is named in the paste's one message.
    if (cut && !grid->notePasteChange(col, row,
                                      QStringLiteral("is kept as %1: its card field holds %2 significant figures "
                                                     "and the decimal point")
                                          .arg(stored)
                                          .arg(width - 1)))
        widthMessage(width);
    // The cell keeps the fitted value, which may have lost digits on the right.
    setCellText(grid, col, row, stored);
}

// ---------------------------------------------------------------------------
// grid A

void CardEditor::fpCardA_GotFocus()
{
    // The option at focus time is what fpCardA_Change compares with and restores.
    PreviousRainfallOption = cellText(fpCardA_, 1, 2);
}

void CardEditor::fpCardA_Change(int Col, int Row)
{
    Q_UNUSED(Col);
    Q_UNUSED(Row);
    // Read before Clear, because hiding the grid takes the focus away.
    const bool hadFocus = fpCardA_->hasFocus() || fpCardA_->isAncestorOf(QApplication::focusWidget());
    Clear();
    DataChanged = true;
    showGridAAtRainfallOption();
    const QString v = fpCardA_->Text();
    const QString previous = PreviousRainfallOption.toString();
    // The first option set, with no previous one, is accepted; after that a different option is
    // refused and the previous one written back.
    if (!previous.isEmpty() && v != previous) {
        // A pasted option is named in the paste's one message.
        if (!fpCardA_->notePasteChange(1, 2,
                                       QStringLiteral("is not kept: the rainfall option cannot be changed once it "
                                                      "has been set; start a new project to change it")))
            ui().msgBox(QStringLiteral("The program does not allow the user to ") +
                            QStringLiteral("change this parameter once it has been set. ") +
                            QStringLiteral("please start a new project if you need to change ") +
                            QStringLiteral("this input."),
                        MsgButtons::OK, MsgIcon::Information, QStringLiteral("Beta Release Limitation"), this);
        setCellText(fpCardA_, 1, 2, previous);
    } else {
        enableStormButtonFor(v);
        PreviousRainfallOption = v;
        lblTitle_->setText(QStringLiteral("Record Set A"));
    }
    // Hiding the grid took the keyboard away from the user; give it back.
    if (hadFocus)
        fpCardA_->setFocus();
}

void CardEditor::fpCardA_KeyDown(int &KeyCode, int &Shift)
{
    trapErrors(QStringLiteral("fpCardAB2_Keydown"), [&] { TabControl(*fpCardA_, KeyCode, Shift); });
}

void CardEditor::popUpEditMenu(CardGrid *grid, int Button, float X, float Y)
{
    // Only the right button opens the Edit menu; others do nothing.
    if (Button != CardGrid::ButtonRight)
        return;
    EditorHost *host = editorHost();
    if (!host)
        raiseError(ErrorNumber::ObjectNotSet);
    QMenu *menu = host->menu(QStringLiteral("mnuEdit"));
    if (!menu)
        raiseError(438, QStringLiteral("Object doesn't support this property or method"));
    // X and Y come in twips relative to the grid and are turned into pixels, then into screen
    // coordinates.
    const QPoint at(twipsToPixels(X), twipsToPixels(Y));
    menu->popup(grid->mapToGlobal(at));
}

void CardEditor::fpCardA_MouseUp(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift);
    trapErrors(QStringLiteral("fpCardA_Mouseup"), [&] { popUpEditMenu(fpCardA_, Button, X, Y); });
}

// ---------------------------------------------------------------------------
// grids B1 and B2

void CardEditor::fpCardB1_ButtonClicked(int Col, int Row, int ButtonDown)
{
    Q_UNUSED(Row);
    Q_UNUSED(ButtonDown);
    // Errors here are passed over without a message.
    try {
        // Only the Add Row button in column 1 of the button row adds a storm row.
        if (Col == 1)
            AddRow(*fpCardB1_);
    } catch (...) {
    }
}

void CardEditor::fpCardB1_Change(int Col, int Row)
{
    // Once storms are entered, record sets C and D can be opened.
    cmdCD_->setEnabled(true);
    DataChanged = true;
    // Rainfall depths and factors are fitted to 4-character fields with 3 decimals; storm number
    // and identification are left as typed.
    if (Col >= 3 && Col <= 23)
        fitCell(fpCardB1_, Col, Row, 4, 3);
}

void CardEditor::fpCardB1_MouseUp(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift);
    trapErrors(QStringLiteral("fpCardB1_MouseUp"), [&] { popUpEditMenu(fpCardB1_, Button, X, Y); });
}

void CardEditor::fpCardB2_Change(int Col, int Row)
{
    cmdCD_->setEnabled(true);
    DataChanged = true;
    // The factors take 4 characters with 3 decimals and the one-hour depth 5 with 4: 1.23456
    // formats as "1.2346" and is cut to "1.234".
    if (Col >= 5 && Col <= 8)
        fitCell(fpCardB2_, Col, Row, 4, 3);
    else if (Col == 4)
        fitCell(fpCardB2_, Col, Row, 5, 4);
}

// ---------------------------------------------------------------------------
// grids C and D

void CardEditor::fpCardC_ButtonClicked(int Col, int Row, int ButtonDown)
{
    Q_UNUSED(Row);
    Q_UNUSED(ButtonDown);
    trapErrors(QStringLiteral("fpCardC_ButtonClicked"), [&] {
        if (Col != 1)
            return;
        // The checks see the values being typed.
        fpCardC_->commitEdit();
        // The checks look at the last data row, the catchment the new row would follow.
        const int n = fpCardC_->DataRowCnt();
        if (cellText(fpCardC_, 2, n).isEmpty()) {
            ui().msgBox(QStringLiteral("You must enter a Print Option"), MsgButtons::OK,
                        MsgIcon::Critical, QStringLiteral("Mero2000"), this);
            return;
        }
        if (cellText(fpCardC_, 3, n).isEmpty()) {
            ui().msgBox(QStringLiteral("You must enter a Rational Formula Option"), MsgButtons::OK,
                        MsgIcon::Critical, QStringLiteral("Mero2000"), this);
            return;
        }
        // Grids C and D gain a row together, so each catchment keeps the same row in both.
        AddRow(*fpCardC_);
        AddRow(*fpCardD_);
    });
}

void CardEditor::fpCardC_Change(int Col, int Row)
{
    DataChanged = true;
    // The unit duration fits a 3-character field with 2 decimals: 0.25 formats as ".25", which
    // fits, and is stored as "0.25".
    if (Col == 6)
        fitCell(fpCardC_, 6, Row, 3, 2);
}

void CardEditor::fpCardC_Click(int Col, int Row)
{
    trapErrors(QStringLiteral("fpCardC_Click"), [&] {
        // Grid D's active cell follows a click in grid C to the same column and row.
        fpCardD_->setCol(Col);
        fpCardD_->setRow(Row);
        fpCardD_->setAction(CardGrid::ActionActiveCell);
    });
}

void CardEditor::fpCardC_KeyDown(int &KeyCode, int &Shift)
{
    trapErrors(QStringLiteral("fpCardC_Keydown"), [&] { TabControl(*fpCardC_, KeyCode, Shift); });
}

void CardEditor::fpCardC_KeyUp(int &KeyCode, int &Shift)
{
    Q_UNUSED(Shift);
    trapErrors(QStringLiteral("fpCardC_KeyUp"),
               [&] { keepInStep(fpCardC_, fpCardD_, KeyCode, false); });
}

void CardEditor::fpCardC_MouseUp(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift);
    trapErrors(QStringLiteral("fpCardC_MouseUp"), [&] { popUpEditMenu(fpCardC_, Button, X, Y); });
}

void CardEditor::fpCardD_ButtonClicked(int Col, int Row, int ButtonDown)
{
    Q_UNUSED(Row);
    Q_UNUSED(ButtonDown);
    trapErrors(QStringLiteral("fpCardD_ButtonClicked"), [&] {
        if (Col == 6) {
            // The slope builder opens for the catchment row found and its name from grid C.
            const int row = slopeCatchmentRow();
            SlopeBuilder::showBuilder(row, catchmentName(row));
        }
    });
}

int CardEditor::slopeCatchmentRow()
{
    // The catchment the user was on: the press on the button itself has moved
    // the active cell onto the button row.
    const int buttonRow = fpCardD_->MaxRows();
    // A press on the button has moved the active cell onto the button row, so the row kept by the
    // currentChanged handler stands in for it.
    int row = fpCardD_->ActiveRow();
    if (row == buttonRow)
        row = gridDRowBeforeButtons_;
    // Only rows between the header and the button row are catchments.
    if (row >= 2 && row < buttonRow)
        return row;
    // From the label row: the newest catchment.
    return SlopeBuilder::newestCatchmentRow(*fpCardD_);
}

QString CardEditor::catchmentName(int row)
{
    // A catchment identification being typed counts.
    fpCardC_->commitEdit();
    return CatchmentName(*fpCardC_, row);
}

void CardEditor::fpCardD_Change(int Col, int Row)
{
    trapErrors(QStringLiteral("fpCardD_Change"), [&] { gridDRules(Col, Row, true); });
}

void CardEditor::gridDRules(int Col, int Row, bool changed)
{
    // The label row holds no values.
    if (Row < 2)
        return;
    const QString v = cellText(fpCardD_, Col, Row);
    // The choice columns 13 and 19 are not fitted; every other column fits a 5-character field
    // with 4 decimals: 1234.5678 is cut to "1234." and stored as "1234".
    if (Col != 13 && Col != 19)
        fitCell(fpCardD_, Col, Row, 5, 4);
    // A click alone puts no value into a cell and takes none out: the
    // couplings follow a value entered, chosen or deleted.
    if (!changed) {
        DataChanged = true;
        return;
    }
    const auto set = [&](int col, const QString &text) { setCellText(fpCardD_, col, Row, text); };
    // Choosing a DCIA level empties both fractions, and any level but 3 also empties the capture
    // volume and drain time.
    if (Col == 13 && !v.isEmpty()) {
        set(14, QString());
        set(15, QString());
        if (v != QLatin1String("3")) {
            set(16, QString());
            set(17, QString());
        }
    } else if ((Col == 14 || Col == 15) && !v.isEmpty()) {
        set(13, QString());
    } else if ((Col == 16 || Col == 17) && !v.isEmpty()) {
        set(13, QStringLiteral("3"));
        set(19, QStringLiteral("1"));
    } else if (Col == 19 && v != QLatin1String("1")) {
        // The capture volume and drain time are card D1 fields too: a
        // catchment without card D1 keeps none of them, so the grid shows
        // what a save writes.
        for (int c : {20, 21, 22, 23, 24, 25, 16, 17})
            set(c, QString());
        // An emptied column 19 becomes "0", so the catchment is marked as using no card D1.
        if (v.isEmpty())
            set(19, QStringLiteral("0"));
    } else if (Col >= 20 && Col <= 25 && !v.isEmpty()) {
        set(19, QStringLiteral("1"));
    }
    DataChanged = true;
}

void CardEditor::fpCardD_Click(int Col, int Row)
{
    trapErrors(QStringLiteral("fpCardD_Click"), [&] {
        // Grid C has nine columns, so a click past column 9 of grid D moves grid C to column 2.
        fpCardC_->setCol(Col < 10 ? Col : 2);
        fpCardC_->setRow(Row);
        fpCardC_->setAction(CardGrid::ActionActiveCell);
        // A click runs the fitting but no couplings, as it changes no value.
        gridDRules(Col, Row, false);
    });
}

void CardEditor::fpCardD_KeyDown(int &KeyCode, int &Shift)
{
    trapErrors(QStringLiteral("fpCardD_KeyDown"), [&] {
        // Whether Delete empties a value, before the grid empties the cell.
        deletingValue_ = KeyCode == CardGrid::KeyCodeDelete &&
                         !fpCardD_->CellText(fpCardD_->ActiveCol(), fpCardD_->ActiveRow()).isEmpty();
        TabControl(*fpCardD_, KeyCode, Shift);
    });
}

void CardEditor::fpCardD_KeyUp(int &KeyCode, int &Shift)
{
    Q_UNUSED(Shift);
    trapErrors(QStringLiteral("fpCardD_KeyUp"), [&] {
        keepInStep(fpCardD_, fpCardC_, KeyCode, true);
        // A value deleted is a change: its couplings run, as for a cut.
        if (KeyCode == CardGrid::KeyCodeDelete && std::exchange(deletingValue_, false))
            gridDRules(fpCardD_->ActiveCol(), fpCardD_->ActiveRow(), true);
    });
}

void CardEditor::keepInStep(CardGrid *own, CardGrid *other, int KeyCode, bool toGridC)
{
    // Runs on key up, so the active cell read here is the one the key has already moved to.
    const int r = own->ActiveRow();
    const int c = own->ActiveCol();
    if (KeyCode == CardGrid::KeyCodeDelete) {
        own->setCol(c);
        own->setRow(r);
        own->setAction(CardGrid::ActionClear);
    }
    // Enter, Tab and the arrow keys move the other grid to the same row, keeping grids C and D on
    // the same catchment.
    if (KeyCode == CardGrid::KeyCodeReturn || KeyCode == CardGrid::KeyCodeTab
        || (KeyCode >= CardGrid::KeyCodeLeft && KeyCode <= CardGrid::KeyCodeDown)) {
        // Grid C has nine columns: from grid D's later columns it follows to column 2.
        other->setCol(toGridC && c >= 10 ? 2 : c);
        other->setRow(r);
        other->setAction(CardGrid::ActionActiveCell);
    }
}

void CardEditor::fpCardD_MouseUp(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift);
    trapErrors(QStringLiteral("fpCardD_MouseUp"), [&] { popUpEditMenu(fpCardD_, Button, X, Y); });
}
