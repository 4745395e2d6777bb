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
//   matches it; a number is read as a typed one is.  Cells that do not take
//   their value keep what they had; rows the grid's owner does not add and
//   columns past the last are left out.  One message names every cell that
//   was refused, kept otherwise than pasted (cut to fit) or left out.
#include "platform/CardGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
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

// Paragraphs of a paste's message: a heading and one line per cell (or
// pasted line), at most ten lines each.
QString listed(const QString &heading, const QStringList &lines)
{
    constexpr int Shown = 10;
    QString s = heading + QLatin1Char('\n') + lines.mid(0, Shown).join(QLatin1Char('\n'));
    if (lines.size() > Shown)
        s += QStringLiteral("\n... and %1 more.").arg(lines.size() - Shown);
    return s;
}

QString quoted(const QStringList &values)
{
    QStringList q;
    for (const QString &v : values)
        q << u'"' + v + u'"';
    return q.join(QStringLiteral(", "));
}
} // namespace

// What a paste did not do as pasted, for its one message.  Cells are named
// when the message is written, so a row is named by what the paste left in
// it (the storm number pasted in its first column).
struct CardGrid::PasteReport {
    struct Cell {
        int col, row;
        QString value, what;
    };
    QList<Cell> cut;     // kept, but changed to fit (a number cut, a text cut)
    QList<Cell> refused; // kept what they had
    // Values past the last column, by row; past the last row, by pasted line.
    QList<QPair<int, QStringList>> pastColumns, pastRows;
    Cell pasting; // the cell being written and the value pasted there
};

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

QString CardGrid::rowName(int row) const
{
    if (row == 1)
        return QStringLiteral("the label row");
    if (m_rowName)
        if (const QString name = m_rowName(row); !name.isEmpty())
            return name;
    for (int c = 1; c <= MaxCols(); ++c)
        if (cellAt(c, row)->type == CellTypeButton)
            return QStringLiteral("the button row");
    return QStringLiteral("row %1").arg(row - 1);
}

QString CardGrid::cellName(int col, int row) const
{
    // Columns by number and by their label.
    QString label = CellText(col, 1).simplified();
    while (label.endsWith(QLatin1Char(':')) || label.endsWith(QLatin1Char(';')))
        label.chop(1);
    const QString named = row > 1 && !label.isEmpty() ? QStringLiteral(" (") + label + u')' : QString();
    return QStringLiteral("%1, column %2%3").arg(rowName(row), QString::number(col), named);
}

bool CardGrid::notePasteChange(int col, int row, const QString &what)
{
    if (!m_paste)
        return false;
    for (PasteReport::Cell &c : m_paste->cut)
        if (c.col == col && c.row == row) {
            c.what = what;
            return true;
        }
    const bool pasted = m_paste->pasting.col == col && m_paste->pasting.row == row;
    m_paste->cut.append({col, row, pasted ? m_paste->pasting.value : CellText(col, row), what});
    return true;
}

QString CardGrid::pasteCell(int col, int row, const QString &value)
{
    const CardGridCell &cell = *cellAt(col, row);
    // A label, a button or a locked cell: nothing to say when the value is
    // what the cell holds or shows already.
    if ((cell.locked || !isDataCellType(cell.type)) &&
        (value == cell.value || value == CardGridModel::displayText(cell)))
        return QString();
    const int limit = cell.type == CellTypeText ? cell.textLimit() : -1;
    if (m_paste)
        m_paste->pasting = {col, row, value, QString()};
    const Fault fault = enterUserValue(col, row, value, true);
    if (fault != Fault::None) {
        // A Change handler of an earlier cell may have changed this one's kind.
        const CardGridCell &now = *cellAt(col, row);
        if (fault == Fault::NoEntry)
            return faultPhrase(fault, now) + QStringLiteral(" (") + entriesText(now) + QLatin1Char(')');
        return faultPhrase(fault, now);
    }
    if (limit >= 0 && value.size() > limit && m_paste)
        notePasteChange(col, row,
                        QStringLiteral("is kept as \"%1\": the cell takes at most %2 characters")
                            .arg(value.left(limit))
                            .arg(limit));
    return QString();
}

void CardGrid::pasteText(QPoint start)
{
    commitEdit();
    QString text = clipboard();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty() || MaxRows() < 1 || MaxCols() < 1 || m_paste)
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    QRect block;
    if (start.isNull())
        start = selectedBlock(block) ? block.topLeft()
                                     : QPoint(qBound(1, m_activeCol, MaxCols()), qBound(1, m_activeRow, MaxRows()));
    if (m_pasteRows)
        m_pasteRows(start.y() + int(lines.size()) - 1);

    PasteReport report;
    m_paste = &report;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList values = lines.at(i).split(QLatin1Char('\t'));
        const int row = start.y() + i;
        if (row > MaxRows()) {
            report.pastRows.append({i + 1, values});
            continue;
        }
        const int inside = qMax(0, qMin(int(values.size()), MaxCols() - start.x() + 1));
        if (inside < values.size())
            report.pastColumns.append({row, values.mid(inside)});
        for (int j = 0; j < inside; ++j) {
            const int col = start.x() + j;
            const QString why = pasteCell(col, row, values.at(j));
            if (!why.isEmpty())
                report.refused.append({col, row, values.at(j), why});
        }
    }
    m_paste = nullptr;

    QStringList parts;
    const auto cells = [this](const QList<PasteReport::Cell> &list) {
        QStringList lines;
        for (const PasteReport::Cell &c : list)
            lines << QStringLiteral("%1: \"%2\" %3").arg(cellName(c.col, c.row), c.value, c.what);
        return lines;
    };
    if (!report.refused.isEmpty())
        parts << listed(QStringLiteral("These pasted values were not taken; their cells keep what they had:"),
                        cells(report.refused));
    if (!report.cut.isEmpty())
        parts << listed(QStringLiteral("These pasted values were not kept as pasted:"), cells(report.cut));
    if (!report.pastColumns.isEmpty()) {
        QStringList lines;
        for (const auto &[row, values] : std::as_const(report.pastColumns))
            lines << rowName(row) + QStringLiteral(": ") + quoted(values);
        parts << listed(QStringLiteral("These pasted values lay past the last column of the grid and were left out:"),
                        lines);
    }
    if (!report.pastRows.isEmpty()) {
        QStringList lines;
        for (const auto &[line, values] : std::as_const(report.pastRows))
            lines << QStringLiteral("line %1 of the pasted block: ").arg(line) + quoted(values);
        parts << listed(QStringLiteral("These pasted values lay past the last row of the grid and were left out:"),
                        lines);
    }
    if (!parts.isEmpty())
        ui().msgBox(parts.join(QStringLiteral("\n\n")), MsgButtons::OK, MsgIcon::Exclamation,
                    QStringLiteral("Paste Data"), this);
}
