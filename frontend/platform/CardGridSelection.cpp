// The card grid's selection and clipboard rules, as a spreadsheet has them.
//
// - The selection is what the grid shows selected.  A click, or a move of
//   the active cell by the keyboard, makes that cell alone the selection.
// - Shift+click, dragging and Shift with an arrow, Home, End, Page Up or Page
//   Down select the block from the active cell to a far corner; the active
//   cell stays.  Ctrl+Shift+arrow takes the far corner to the edge of the
//   filled cells in that direction (or to the next filled cell), never onto a
//   label, a button or a locked cell.  Ctrl+arrow alone moves nothing.
// - Ctrl+click gathers cells one by one.  Cut and Copy refuse such a
//   selection with a message (the clipboard holds one block); Delete empties
//   each of its cells.
// - Copy carries what each cell holds, a choice-list cell the entry it shows.
//   Cut clears the copied cells that may be edited, Delete the selected ones;
//   labels, buttons and locked cells stay.
// - Paste starts at the top-left cell of the selection (at the active cell
//   when the selection is not one block).  A choice-list cell takes the entry
//   whose text matches the pasted text, else the one whose leading number
//   matches it.  Cells that do not take their value keep what they had, and
//   the paste names them; rows the grid's owner does not add and columns past
//   the last are left out, and the paste counts them.
#include "platform/CardGrid.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <algorithm>

#include "platform/CardGridModel.h"
#include "platform/Ui.h"

namespace {
// The clipboard goes through the Ui service, so tests see what was copied.
QString clipboard() { return ui().clipboardText(); }
void setClipboard(const QString &text) { ui().setClipboardText(text); }

// The key codes of Page Up, Page Down, End and Home.
constexpr int KeyCodePageUp = 33, KeyCodePageDown = 34, KeyCodeEnd = 35, KeyCodeHome = 36;

// The text a cell puts on the clipboard: what it holds, and for a choice
// list the entry it shows (its position means nothing elsewhere).
QString clipboardText(const CardGridCell &cell)
{
    return cell.type == CardGrid::CellTypeComboBox ? CardGridModel::displayText(cell) : cell.value;
}

// The number a text starts with ("010" in "010", 7 in "7 - Print ...").
bool leadingNumber(const QString &text, double &number)
{
    static const QRegularExpression start(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = start.match(text);
    if (!m.hasMatch())
        return false;
    number = QLocale::c().toDouble(m.captured(1));
    return true;
}

// The entry of a choice list a pasted text stands for: the entry of the same
// text, else the entry whose leading number is the text's; -1 for none.  A
// number is never taken as a position in the list.
int choiceEntry(const QStringList &entries, const QString &text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).trimmed() == wanted)
            return i;
    double number = 0;
    if (!leadingNumber(wanted, number))
        return -1;
    for (int i = 0; i < entries.size(); ++i) {
        double entry = 0;
        if (leadingNumber(entries.at(i), entry) && entry == number)
            return i;
    }
    return -1;
}

// Why an unlocked data cell did not take a pasted value.
QString refusal(const CardGridCell &cell, const QString &text)
{
    if (cell.type == CardGrid::CellTypeComboBox)
        return QStringLiteral("matches no entry of the list");
    bool ok = false;
    QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return QStringLiteral("is not a number");
    return QStringLiteral("is outside ") + CardGrid::limitsText(cell);
}

// What a paste did not do, for its message.
struct PasteReport {
    QStringList refused; // one line per cell that kept its value
    int pastColumns = 0; // cells right of the last column
    int pastRows = 0;    // cells below the last row

    QString text() const
    {
        QStringList parts;
        if (!refused.isEmpty()) {
            constexpr int Shown = 10;
            QString s = QStringLiteral("These pasted values were not taken; their cells keep what "
                                       "they had:\n");
            s += refused.mid(0, Shown).join(QLatin1Char('\n'));
            if (refused.size() > Shown)
                s += QStringLiteral("\n... and %1 more.").arg(refused.size() - Shown);
            parts << s;
        }
        const auto leftOut = [&](int n, const char *where) {
            if (n > 0)
                parts << QStringLiteral("%1 pasted %2 past the %3 of the grid and %4 left out.")
                             .arg(n)
                             .arg(n == 1 ? QStringLiteral("cell lay") : QStringLiteral("cells lay"))
                             .arg(QLatin1String(where))
                             .arg(n == 1 ? QStringLiteral("was") : QStringLiteral("were"));
        };
        leftOut(pastColumns, "last column");
        leftOut(pastRows, "last row");
        return parts.join(QStringLiteral("\n\n"));
    }
};
} // namespace

// ---------------------------------------------------------------------------
// the selection

QList<QPoint> CardGrid::selectedCells() const
{
    endPendingReset();
    QList<QPoint> cells;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            for (int c = range.left(); c <= range.right(); ++c)
                cells << QPoint(c + 1, r + 1);
    std::sort(cells.begin(), cells.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    if (cells.isEmpty() && MaxRows() >= 1 && MaxCols() >= 1)
        cells << QPoint(qBound(1, m_activeCol, MaxCols()), qBound(1, m_activeRow, MaxRows()));
    return cells;
}

bool CardGrid::selectedBlock(QRect &block) const
{
    const QList<QPoint> cells = selectedCells();
    if (cells.isEmpty())
        return false;
    int c1 = cells.first().x(), c2 = c1;
    for (QPoint p : cells) {
        c1 = qMin(c1, p.x());
        c2 = qMax(c2, p.x());
    }
    block = QRect(QPoint(c1, cells.first().y()), QPoint(c2, cells.last().y()));
    return cells.size() == block.width() * block.height();
}

void CardGrid::selectBlockTo(int col, int row)
{
    endPendingReset();
    if (MaxRows() < 1 || MaxCols() < 1)
        return;
    m_extentCol = qBound(1, col, MaxCols());
    m_extentRow = qBound(1, row, MaxRows());
    const int c = qBound(1, m_activeCol, MaxCols()), r = qBound(1, m_activeRow, MaxRows());
    const QItemSelection block(m_model->index(qMin(r, m_extentRow) - 1, qMin(c, m_extentCol) - 1),
                               m_model->index(qMax(r, m_extentRow) - 1, qMax(c, m_extentCol) - 1));
    selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    if (!isRowHidden(m_extentRow - 1))
        scrollTo(m_model->index(m_extentRow - 1, m_extentCol - 1));
}

QPoint CardGrid::blockEdge(QPoint from, int dc, int dr) const
{
    // The cells the block may reach: those the user can edit.
    const auto open = [this](QPoint p) {
        const CardGridCell *c = cellAt(p.x(), p.y());
        return c && isDataCellType(c->type) && !c->locked;
    };
    const auto filled = [this](QPoint p) { return !cellAt(p.x(), p.y())->value.isEmpty(); };
    const QPoint step(dc, dr);
    QPoint at = from;
    if (!open(at + step))
        return at;
    if (open(at) && filled(at) && filled(at + step)) {
        // Within filled cells: to the last one before a blank.
        while (open(at + step) && filled(at + step))
            at += step;
    } else {
        // From a blank or an edge of the filled cells: to the next filled one.
        at += step;
        while (!filled(at) && open(at + step))
            at += step;
    }
    return at;
}

bool CardGrid::extendSelection(int keyCode, int shift)
{
    if (!(shift & ShiftMask) || (shift & AltMask) || MaxRows() < 1 || MaxCols() < 1)
        return false;
    const bool ctrl = shift & CtrlMask;
    const QPoint from(qBound(1, m_extentCol, MaxCols()), qBound(1, m_extentRow, MaxRows()));
    QPoint to = from;
    if (keyCode >= KeyCodeLeft && keyCode <= KeyCodeDown) {
        const int dc = keyCode == KeyCodeLeft ? -1 : keyCode == KeyCodeRight ? 1 : 0;
        const int dr = keyCode == KeyCodeUp ? -1 : keyCode == KeyCodeDown ? 1 : 0;
        to = ctrl ? blockEdge(from, dc, dr) : from + QPoint(dc, dr);
        if (!inRange(to.x(), to.y()))
            to = from;
    } else if (keyCode >= KeyCodePageUp && keyCode <= KeyCodeHome) {
        // The far corner moves as the view's own cursor would move from it.
        const CursorAction action = keyCode == KeyCodePageUp     ? MovePageUp
                                    : keyCode == KeyCodePageDown ? MovePageDown
                                    : keyCode == KeyCodeEnd      ? MoveEnd
                                                                 : MoveHome;
        const QModelIndex active = currentIndex();
        m_settingActive = true;
        selectionModel()->setCurrentIndex(m_model->index(from.y() - 1, from.x() - 1), QItemSelectionModel::NoUpdate);
        const QModelIndex moved = moveCursor(action, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        selectionModel()->setCurrentIndex(active, QItemSelectionModel::NoUpdate);
        m_settingActive = false;
        if (moved.isValid())
            to = QPoint(moved.column() + 1, moved.row() + 1);
    } else {
        return false;
    }
    commitEdit();
    selectBlockTo(to.x(), to.y());
    return true;
}

// ---------------------------------------------------------------------------
// the mouse

void CardGrid::pressSelects(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+click gathers cells: the view adds or takes away the cell.
    m_mouseSelecting = !(modifiers & Qt::ControlModifier);
    if (!m_mouseSelecting)
        return;
    // A click chooses one cell.  The selection is first the active cell alone,
    // so that the view's press selects the clicked cell at once, and a click
    // on the active cell still opens its editor.
    m_extentCol = m_activeCol;
    m_extentRow = m_activeRow;
    const QModelIndex active = currentIndex();
    if (active.isValid())
        selectionModel()->select(active, QItemSelectionModel::ClearAndSelect);
}

void CardGrid::shiftPressSelects(QMouseEvent *event, const QModelIndex &index)
{
    // The view would select from the cell clicked last and move the active
    // cell; the block runs from the active cell, which stays.
    commitEdit();
    setFocus(Qt::MouseFocusReason);
    m_mouseSelecting = true;
    m_shiftPressed = true;
    selectBlockTo(index.column() + 1, index.row() + 1);
    event->accept();
}

void CardGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mouseSelecting && (event->buttons() & Qt::LeftButton)) {
        dragSelects(event->position().toPoint());
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void CardGrid::dragSelects(QPoint pos)
{
    // Dragging moves the far corner; past the edge of the view it reaches one
    // cell further, which scrolls into view.
    const QRect area = viewport()->rect();
    const QPoint inside(qBound(area.left(), pos.x(), area.right()), qBound(area.top(), pos.y(), area.bottom()));
    const QModelIndex index = indexAt(inside);
    if (!index.isValid())
        return;
    int col = index.column() + 1, row = index.row() + 1;
    if (pos.x() > area.right())
        ++col;
    else if (pos.x() < area.left())
        --col;
    if (pos.y() > area.bottom())
        ++row;
    else if (pos.y() < area.top() && row - 1 >= 1 && !isRowHidden(row - 2))
        --row;
    if (col != m_extentCol || row != m_extentRow)
        selectBlockTo(col, row);
}

void CardGrid::releaseSelects()
{
    // The view's release may have made the cell under the mouse the selection
    // (a press on a selected cell waits for the release); a dragged block stays.
    if (m_mouseSelecting && (m_extentCol != m_activeCol || m_extentRow != m_activeRow))
        selectBlockTo(m_extentCol, m_extentRow);
    m_mouseSelecting = false;
    m_shiftPressed = false;
}

// ---------------------------------------------------------------------------
// clipboard and Delete

bool CardGrid::refuseScattered(const QString &command)
{
    QRect block;
    if (selectedBlock(block))
        return false;
    ui().msgBox(command + QStringLiteral(" works on one block of cells, and the cells selected are not "
                                         "one block. Select one block (click its first cell, then "
                                         "Shift+click its last) and try again."),
                MsgButtons::OK, MsgIcon::Exclamation, command, this);
    return true;
}

bool CardGrid::copySelection()
{
    commitEdit();
    QRect block;
    if (refuseScattered(QStringLiteral("Copy Data")) || !selectedBlock(block))
        return false;
    QStringList lines;
    for (int r = block.top(); r <= block.bottom(); ++r) {
        QStringList cells;
        for (int c = block.left(); c <= block.right(); ++c)
            cells << clipboardText(*cellAt(c, r));
        lines << cells.join(QLatin1Char('\t'));
    }
    setClipboard(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return true;
}

void CardGrid::cutSelection()
{
    commitEdit();
    if (!refuseScattered(QStringLiteral("Cut Data")) && copySelection())
        clearSelectedCells(true);
}

void CardGrid::clearSelectedCells(bool raiseChange)
{
    commitEdit();
    // The cells are taken first: a Change handler may change the selection.
    for (QPoint p : selectedCells()) {
        CardGridCell *cell = cellAt(p.x(), p.y());
        if (!cell || cell->locked || !isDataCellType(cell->type) || cell->value.isEmpty())
            continue;
        cell->value.clear();
        m_model->cellsChanged(p.y() - 1, p.x() - 1, p.y() - 1, p.x() - 1);
        if (raiseChange)
            emit Change(p.x(), p.y());
    }
}

QString CardGrid::pasteCell(int col, int row, const QString &value)
{
    const CardGridCell &cell = *cellAt(col, row);
    if (cell.locked || !isDataCellType(cell.type)) {
        // A label, a button or a locked cell: nothing to say when the value
        // is what the cell holds or shows already.
        if (value == cell.value || value == CardGridModel::displayText(cell))
            return QString();
        return QStringLiteral("cannot be changed here");
    }
    QString entry = value;
    if (cell.type == CellTypeComboBox && !value.trimmed().isEmpty()) {
        const int found = choiceEntry(cell.comboList, value);
        if (found < 0)
            return refusal(cell, value);
        entry = QString::number(found);
    }
    if (enterText(col, row, entry))
        return QString();
    // A Change handler of an earlier cell may have changed this one's kind.
    if (const CardGridCell *now = cellAt(col, row))
        return refusal(*now, value);
    return QStringLiteral("was not taken");
}

void CardGrid::pasteText()
{
    commitEdit();
    QString text = clipboard();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty() || MaxRows() < 1 || MaxCols() < 1)
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    QRect block;
    const QPoint start = selectedBlock(block)
                             ? block.topLeft()
                             : QPoint(qBound(1, m_activeCol, MaxCols()), qBound(1, m_activeRow, MaxRows()));
    if (m_pasteRows)
        m_pasteRows(start.y() + int(lines.size()) - 1);

    PasteReport report;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList values = lines.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < values.size(); ++j) {
            const int col = start.x() + j, row = start.y() + i;
            const QString &value = values.at(j);
            if (col > MaxCols()) {
                ++report.pastColumns;
                continue;
            }
            if (row > MaxRows()) {
                ++report.pastRows;
                continue;
            }
            const QString why = pasteCell(col, row, value);
            if (why.isEmpty())
                continue;
            // Cells are named by row and by the label of their column.
            QString label = CellText(col, 1).simplified();
            while (label.endsWith(QLatin1Char(':')) || label.endsWith(QLatin1Char(';')))
                label.chop(1);
            const QString named = row > 1 && !label.isEmpty() ? QStringLiteral(" (") + label + u')' : QString();
            report.refused << QStringLiteral("row %1, column %2%3: \"%4\" %5")
                                  .arg(QString::number(row), QString::number(col), named, value, why);
        }
    }
    const QString message = report.text();
    if (!message.isEmpty())
        ui().msgBox(message, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Paste Data"), this);
}
