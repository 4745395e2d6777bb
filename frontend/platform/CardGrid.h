#pragma once
// CardGrid: the spreadsheet control of the card editor.
//
// Every grid of the editor holds one record set: row 1 carries the field labels,
// data start at row 2, and each column maps to one card field.  The grid is the
// only copy of the project while it is edited, so the card-file reader, the
// writer, the row appender, the slope builder and the edit commands all work on
// it through this interface.
//
// Addressing follows the editor's habits: a *current cell* (Col, Row) and, in
// block mode, a second corner (Col2, Row2).  Values, locks, colours, cell
// settings and clears go through the current cell or block; the cell the user
// is on is the *active cell* (ActiveCol, ActiveRow).  Rows and columns count
// from 1.  Sizes are in twips (15 twips per pixel).
//
// The user's *selection* is what the grid shows selected: the active cell
// alone, or a block from the active cell to a far corner (Shift+click,
// Shift+arrows, dragging), or cells gathered with Ctrl+click.  The clipboard
// actions and the Delete key act on the selection and on nothing else
// (CardGridSelection.cpp holds these rules).
//
// Values are texts.  An empty text means "not given".  A number cell holds its
// number written with the point as decimal separator (never the user's locale),
// exactly as it was given: its decimals only say how many it shows, so every
// read, the clipboard and the card writer see the number kept; a choice-list
// cell holds the position of the chosen entry ("0", "1", ...).
//
// Events: Change is raised only after the user has changed a cell (typing,
// choosing, pasting, cutting), never when code sets a value.  Reads (values,
// settings, counts) are side-effect free: they see the values kept and leave an
// open cell editor alone, so a read inside a handler runs no other handler.
// Code that must see what the user is typing (a save, the editor's checks)
// calls commitEdit first.  Writes, moves of the current cell and the actions
// commit an open editor themselves before they act.
//
// Code that fills a grid with many rows at once (a card file being read)
// holds back the views with beginUpdate/endUpdate (or a CardGridUpdate): the
// cells, their settings and the rows change as always, but the views learn of
// it once, at the end, instead of cell by cell and row by row.
#include <QBasicTimer>
#include <QColor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>

class CardGridModel;
class CardGridDelegate;
class CardGridFrozenView;

// Settings and value of one cell.
struct CardGridCell {
    QString value;                 // the cell's value as text ("" = empty)
    int type = 1;                  // one of CardGrid::CellType*
    int hAlign = 0;                // CardGrid::HAlign*
    int vAlign = 1;                // CardGrid::VAlign*
    int maxEditLen = 60;           // text cells: longest text the user may type (see textLimit)
    double floatMin = -99999999.0; // number cells
    double floatMax = 99999999.0;
    int floatDecimals = 2;
    float intMin = -99999999.0f;   // whole-number cells
    float intMax = 99999999.0f;
    QStringList comboList;         // choice-list entries in position order
    int comboMaxDrop = 8;          // entries shown at once in the drop-down list
    int comboWidth = 0;            // width of the drop-down list in twips (0 = as the cell)
    QString buttonText;            // button cells: caption
    bool locked = false;
    QColor backColor = QColor(255, 255, 255);
    QColor foreColor = QColor(0, 0, 0);

    // The longest text a text cell takes from the user: maxEditLen, or the
    // text it holds when that is longer (a title read from its card), so an
    // entry never cuts what the cell already showed.
    int textLimit() const { return qMax(qMax(0, maxEditLen), int(value.size())); }
};

class CardGrid : public QTableView {
    Q_OBJECT
public:
    // Cell kinds, numbered as the row appender reads and writes them.
    enum : int {
        CellTypeText = 1,
        CellTypeFloat = 2,
        CellTypeInteger = 3,
        CellTypeStatic = 5,
        CellTypeButton = 7,
        CellTypeComboBox = 8,
    };
    enum : int { HAlignLeft = 0, HAlignRight = 1, HAlignCenter = 2 };
    enum : int { VAlignTop = 0, VAlignCenter = 1, VAlignBottom = 2 };
    // Action codes.
    enum : int {
        ActionActiveCell = 0, // make the current cell the active cell
        ActionDeleteRow = 5,  // delete the current row (block mode: rows Row..Row2)
        ActionInsertRow = 7,  // insert an empty row before the current row
        ActionClear = 12,     // clear the data cells of the current cell or block (labels stay)
        // The clipboard acts on the user's selection.  Copy and Cut take one
        // block and refuse cells gathered with Ctrl+click, with a message.
        ActionClipboardCopy = 22, // copy the selected block (or the active cell)
        ActionClipboardCut = 23,  // copy, then clear the copied cells that may be edited
        ActionClipboardPaste = 24 // paste tab-separated text at the top-left cell of the selection
    };
    // Mouse buttons and shift state as the events report them.
    enum : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
    enum : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
    // Key codes the editor's handlers test.
    enum : int {
        KeyCodeBack = 8, KeyCodeTab = 9, KeyCodeReturn = 13, KeyCodeEscape = 27, KeyCodeSpace = 32,
        KeyCodeLeft = 37, KeyCodeUp = 38, KeyCodeRight = 39, KeyCodeDown = 40, KeyCodeDelete = 46
    };

    // The cell kinds that hold a card value (labels and buttons hold none).
    static constexpr bool isDataCellType(int type)
    {
        return type == CellTypeText || type == CellTypeFloat || type == CellTypeInteger
            || type == CellTypeComboBox;
    }
    // The values a number cell takes, as the user reads them ("0.01 to 1"):
    // its limits with at most its decimals and no trailing zeros.
    static QString limitsText(const CardGridCell &cell);

    explicit CardGrid(QWidget *parent = nullptr);
    ~CardGrid() override;

    // ---- size of the grid --------------------------------------------------
    int MaxRows() const;
    void setMaxRows(int rows);
    int MaxCols() const;
    void setMaxCols(int cols);
    // Last row / column in which some cell holds a value (labels count; a
    // button holds no value).  0 when the grid is empty.
    int DataRowCnt() const;
    int DataColCnt() const;
    int RowsFrozen() const;
    void setRowsFrozen(int rows);

    // ---- current cell and block ---------------------------------------------
    int Col() const { return m_col; }
    void setCol(int col);
    int Row() const { return m_row; }
    void setRow(int row);
    int Col2() const { return m_col2; }
    void setCol2(int col);
    int Row2() const { return m_row2; }
    void setRow2(int row);
    bool BlockMode() const { return m_blockMode; }
    void setBlockMode(bool on);

    void setAction(int action);

    // ---- filling by code ------------------------------------------------------
    // Holds back the views until the matching endUpdate (pairs nest).  Every
    // value, setting, row count and event is as without it; when rows came or
    // went, the views are refreshed as a whole at the end (rows keep their
    // heights) and the selection is back on the active cell.  Anything that
    // works on the views meanwhile (the active cell, sizes, the clipboard)
    // first brings them up to date.
    void beginUpdate();
    void endUpdate();

    // The cell the user is on.
    int ActiveCol() const;
    int ActiveRow() const;

    // A paste calls this before it writes, with the last row its block
    // reaches: the grid's owner may add the data rows the block needs (a grid
    // that ends with a button row grows above it, as its Add Row button does).
    // Cells that still lie past the grid are left out, and the paste says so.
    using PasteRowsHook = std::function<void(int lastRow)>;
    void setPasteRows(PasteRowsHook hook) { m_pasteRows = std::move(hook); }

    // The grid's messages name a row as the user counts it: the owner may
    // give a data row its name ("storm 2", "catchment BAS-01"); without one,
    // or when it gives an empty text, data rows are counted from 1 (row 2 is
    // "row 1"), and the label and button rows are named as such.
    using RowNameHook = std::function<QString(int row)>;
    void setRowName(RowNameHook hook) { m_rowName = std::move(hook); }
    QString rowName(int row) const;
    // A Change handler that keeps another value than the one the user pasted
    // (a number cut to fit its card field, a choice undone) says so here,
    // `what` following the pasted value ("is kept as 1.234: ..."), and the
    // paste's one message names the cell.  Returns false when no paste is
    // being written: the handler then tells the user itself.
    bool notePasteChange(int col, int row, const QString &what);

    // ---- value of the current cell ------------------------------------------
    QString Text() const;
    // Sets the value as text.  Number cells take a number (point as decimal
    // separator; kept unrounded), whole-number cells a whole number (rounded),
    // choice lists a position or an entry's text.  Returns false, and
    // leaves the cell as it was, when the text does not suit the cell.
    // Applies to the whole block in block mode.
    bool setText(const QString &text);
    bool setValue(double number);

    // ---- settings of the current cell (block in block mode) --------------------
    // Reading a setting commits no open editor and raises no event.
    int CellType() const;
    void setCellType(int type);
    int TypeHAlign() const;
    void setTypeHAlign(int align);
    int TypeVAlign() const;
    void setTypeVAlign(int align);
    int TypeMaxEditLen() const;
    void setTypeMaxEditLen(int length);
    // Limits of number cells, as the field allows them: 9999.9999 is no
    // 10000, as a single-precision limit would be.
    double TypeFloatMin() const;
    void setTypeFloatMin(double v);
    double TypeFloatMax() const;
    void setTypeFloatMax(double v);
    int TypeFloatDecimals() const;
    void setTypeFloatDecimals(int decimals);
    float TypeIntegerMin() const;
    void setTypeIntegerMin(float v);
    float TypeIntegerMax() const;
    void setTypeIntegerMax(float v);
    QStringList TypeComboBoxList() const;
    void setTypeComboBoxList(const QStringList &entries);
    int TypeComboBoxMaxDrop() const;
    void setTypeComboBoxMaxDrop(int entries);
    int TypeComboBoxWidth() const;
    void setTypeComboBoxWidth(int twips);
    QString TypeButtonText() const;
    void setTypeButtonText(const QString &caption);
    bool Lock() const;
    void setLock(bool locked);
    QColor BackColor() const;
    void setBackColor(const QColor &color);
    QColor ForeColor() const;
    void setForeColor(const QColor &color);

    // ---- typed reads of a cell (current cell and block untouched) ---------------
    bool GetInteger(int col, int row, long &value) const;
    bool GetFloat(int col, int row, double &value) const;
    bool GetText(int col, int row, QString &value) const;
    // Convenience read of a cell's value text (current cell untouched).
    QString CellText(int col, int row) const;
    // The settings of a cell, for checks (current cell untouched).
    CardGridCell CellFormat(int col, int row) const;
    // The text the grid shows in a cell (a choice list shows its entry, a
    // number cell its number with at most the cell's decimals).
    QString DisplayText(int col, int row) const;

    // ---- sizes (twips) ------------------------------------------------------------
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int Width() const;
    void setWidth(int twips);
    int Height() const;
    void setHeight(int twips);
    int Top() const;
    void setTop(int twips);
    int Left() const;
    void setLeft(int twips);

    // ---- acting as the user (tests and the grid's own editor use these) ---------
    // Commits an open cell editor as the user leaving the cell does, raising
    // Change when the value changed.  Reads do not commit: call this first
    // where a read must see the text being typed.
    void commitEdit();
    // Enters a text into cell (col, row) as if the user had typed it and left the
    // cell: the cell's kind, limits and lock apply, numbers are read as typed
    // ones are, and a choice cell takes a position or an entry's text (as
    // chosen in its list); Change is raised when the value changed.  Returns
    // false when the entry was refused.
    bool enterText(int col, int row, const QString &text);

    // Key code and shift state of a key event, as the key events report them.
    static int vbKeyCode(const QKeyEvent *event);
    static int vbShift(Qt::KeyboardModifiers modifiers);

signals:
    void Change(int col, int row);
    void ButtonClicked(int col, int row, int buttonDown);
    void Click(int col, int row);
    void KeyDown(int &keyCode, int &shift);
    void KeyUp(int &keyCode, int &shift);
    void MouseUp(int button, int shift, float x, float y);
    void GotFocus();

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    // A key that no cell takes does nothing: no search of the cells by their text.
    void keyboardSearch(const QString &search) override;
    void timerEvent(QTimerEvent *event) override;

private:
    friend class CardGridDelegate;
    friend class CardGridFrozenView;

    // Brings the views up to date with rows changed while they are held back.
    void endPendingReset() const;
    // After a reset: rows get their heights back, the frozen rows the column
    // widths, the selection the active cell.
    void viewsReset();
    // A row's height in pixels, from whichever view shows the row.
    int rowPixels(int row0) const;
    bool inRange(int col, int row) const;
    CardGridCell *cellAt(int col, int row);
    const CardGridCell *cellAt(int col, int row) const;
    // Applies f to the current cell, or to every cell of the block in block mode.
    template <typename F> void forTarget(F f);
    // The current cell's settings and value as kept, valid until the grid
    // changes; an open editor is left alone.
    const CardGridCell &currentCell() const;
    void cellChanged(int col, int row);
    void rowsChanged();
    void setActive(int col, int row);
    // The grid's own move of the active cell for Tab, Shift+Tab and the arrows.
    void moveActive(int keyCode, int shift);
    // Handles a key the way the grid does; returns true when it was used.
    bool ownKey(int keyCode, int shift, QKeyEvent *event);
    void handleMousePress(QMouseEvent *event, const QModelIndex &index);
    void handleMouseRelease(QMouseEvent *event, const QModelIndex &index);
    // Why a cell does not take a value the user typed or pasted.
    enum class Fault { None, Locked, Comma, NotWhole, Exponent, NotNumber, Outside, NoEntry };
    // Reads a user's entry by the cell's kind and limits, the one rule for
    // typing and pasting: on success gives the text to store.  A number is
    // digits with at most one point and a leading sign; a text takes tabs
    // and line breaks as blanks; a choice is its position or its entry's text.
    static Fault readEntry(const CardGridCell &cell, const QString &text, QString &stored);
    // The entry of a choice cell that what the user typed or pasted stands
    // for, as its position: the entry of the same text, else the one whose
    // leading number is the text's; false for none.
    static bool matchChoice(const CardGridCell &cell, const QString &text, QString &position);
    // A fault in a few words, after the quoted value ("has a comma ...").
    static QString faultPhrase(Fault fault, const CardGridCell &cell);
    // A choice cell's entries as a paste's message names them.
    static QString entriesText(const CardGridCell &cell);
    // What a cell takes, for a message ("whole numbers from 1 to 99").
    static QString takesText(const CardGridCell &cell);
    // Why a typed entry cannot be the cell's value, in sentences.
    static QString refusalReason(Fault fault, const CardGridCell &cell, const QString &text);
    // Enters a user's value into cell (col, row) as typed or pasted; `choice`
    // says a choice cell's value is a text to match (typed or pasted) rather
    // than a position (chosen in its list).  The cell keeps its value when the
    // entry is refused; gives why.
    Fault enterUserValue(int col, int row, const QString &text, bool choice);
    // Commits what the user typed in cell (col, row); a refused entry leaves
    // the cell as it was and says why.
    void enterTyped(int col, int row, const QString &text, bool choice);
    // Opens the list of the active choice cell (F4, Alt+Down); false when the
    // active cell is no choice the user may make.
    bool openActiveList();
    void cancelClickEdit();
    // Stores a value given by code; false when the text does not suit the cell.
    static bool normalise(const CardGridCell &cell, const QString &text, QString &stored);

    // ---- selection and clipboard (CardGridSelection.cpp) ----------------------
    // The selected cells as (col, row), row by row; the active cell when
    // nothing is selected.
    QList<QPoint> selectedCells() const;
    // True when the selection is one block, given in `block` (grid coordinates).
    bool selectedBlock(QRect &block) const;
    // The block from the active cell to (col, row) becomes the selection; the
    // active cell stays.
    void selectBlockTo(int col, int row);
    // Shift with an arrow, Home, End, Page Up or Page Down moves the far
    // corner of the block; returns true when the key was taken.
    bool extendSelection(int keyCode, int shift);
    // The far cell a Ctrl+Shift+arrow reaches from `from` in the step (dc, dr).
    QPoint blockEdge(QPoint from, int dc, int dr) const;
    // The mouse's part: before the view's own press of a click or Ctrl+click,
    // for a Shift+click, while the button is held, after the view's release.
    void pressSelects(Qt::KeyboardModifiers modifiers);
    void shiftPressSelects(QMouseEvent *event, const QModelIndex &index);
    void dragSelects(QPoint pos);
    void releaseSelects();
    // Refuses a command on cells gathered with Ctrl+click; true when refused.
    bool refuseScattered(const QString &command);
    bool copySelection();
    void cutSelection();
    // Empties the selected cells that may be edited (labels, buttons and
    // locked cells stay): Cut raises Change for each, the Delete key none, as
    // it raises none for the active cell the editor empties.
    void clearSelectedCells(bool raiseChange);
    // Pastes the clipboard from the top-left cell of the selection, or from
    // `start` when given (a block pasted in an open cell editor).
    void pasteText(QPoint start = QPoint());
    // Pastes one value into cell (col, row); why the cell did not take it, or
    // an empty text.
    QString pasteCell(int col, int row, const QString &value);
    // The cell as the grid's messages name it: "storm 2, column 4 (label)".
    QString cellName(int col, int row) const;
    // Closes an open cell editor without keeping what was typed in it.
    void discardEdit();
    void editorOpened(QWidget *editor);
    // Keys that leave an open cell editor (Tab, Enter, Escape, Up, Down), and
    // its paste, are the grid's; returns true when the key was taken.
    bool editorKey(QWidget *editor, QKeyEvent *event);
    // Ctrl+V, or the Paste of its own menu, in the open cell editor `editor`:
    // a block goes into the grid from the active cell, a single value into
    // the editor.
    void pasteInEditor(QWidget *editor);
    void editorClosed(QWidget *editor);
    void updateFrozenView();
    // True for the grid itself and every widget inside it, a cell editor's
    // drop-down list included.
    bool holds(const QWidget *widget) const;
    void onFocusChanged(QWidget *old, QWidget *now);

    CardGridModel *m_model;
    CardGridDelegate *m_delegate;
    CardGridFrozenView *m_frozen = nullptr;
    int m_col = 1, m_row = 1, m_col2 = 1, m_row2 = 1;
    bool m_blockMode = false;
    int m_rowsFrozen = 0;
    int m_frozenHeight = 0; // pixels
    // Active cell as last set; may lie outside the grid for one step while a key
    // move is being refused (the grid then steps back onto the grid).
    int m_activeCol = 1, m_activeRow = 1;
    QWidget *m_editor = nullptr;
    QPointer<QWidget> m_closedEditor; // the editor closed last (deleted later)
    bool m_committing = false;
    bool m_settingActive = false;
    bool m_tabKeyPending = false; // a Tab or Shift+Tab key is being delivered
    bool m_layingOut = false;
    bool m_rightClickSelected = false;     // a right-click made its cell the selection
    bool m_typingChoice = false;           // a character typed on a choice cell opens its editor
    bool m_doubleClicking = false;         // a double click is being delivered
    QPersistentModelIndex m_doubleClicked; // its cell, edited when the button comes up
    // A click on the active cell opens its editor once no second click has
    // followed; a key typed meanwhile opens it at once and is kept.
    QPersistentModelIndex m_clickEdit;
    QBasicTimer m_clickEditTimer;
    int m_pressedButtonCol = 0, m_pressedButtonRow = 0;
    // Far corner of the selected block (the active cell when it is one cell).
    int m_extentCol = 1, m_extentRow = 1;
    bool m_mouseSelecting = false; // the left button is down, choosing cells
    bool m_shiftPressed = false;   // ... from a Shift+click, which the view does not see
    PasteRowsHook m_pasteRows;
    RowNameHook m_rowName;
    struct PasteReport;
    PasteReport *m_paste = nullptr; // the paste being written, if any
};

// Holds back a grid's views for as long as it lives (CardGrid::beginUpdate).
class CardGridUpdate {
public:
    explicit CardGridUpdate(CardGrid &grid) : m_grid(&grid) { grid.beginUpdate(); }
    ~CardGridUpdate()
    {
        if (m_grid)
            m_grid->endUpdate();
    }
    CardGridUpdate(const CardGridUpdate &) = delete;
    CardGridUpdate &operator=(const CardGridUpdate &) = delete;

private:
    QPointer<CardGrid> m_grid;
};
