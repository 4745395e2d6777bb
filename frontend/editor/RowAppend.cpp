/*
 * Grows a card grid by one data row. AddRow inserts a row above the last row, then copies each
 * column's format from template row 2. It reads through the grid's Row and Col cursor and writes
 * to the new row. Every read and write moves that shared cursor, so AddRow puts Row back at the
 * end. AddRowsThrough repeats AddRow over several grids until a target row lies above the first
 * grid's last row.
 */
#include "editor/RowAppend.h"

#include <QApplication>
#include <QPalette>

#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"

namespace {
// Makes the first cell of `row` that takes a value from the user the active cell.
void activateFirstEditableCell(CardGrid &grid, int row)
{
    // Scans left to right; a row with no unlocked data cell leaves the active cell where it was.
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        const CardGridCell cell = grid.CellFormat(c, row);
        if (CardGrid::isDataCellType(cell.type) && !cell.locked) {
            grid.setCol(c);
            grid.setRow(row);
            grid.setAction(CardGrid::ActionActiveCell);
            return;
        }
    }
}
} // namespace

void AddRow(CardGrid &grid)
{
    trapErrors(QStringLiteral("AddRow"), [&] {
        const int remembered = grid.Row();
        // The user who pressed the button row's button goes on typing in
        // the new row.
        const bool userAtButtons = grid.hasFocus() && grid.ActiveRow() == grid.MaxRows();
        // Example: with MaxRows 5 the insert happens at row 5 and the grid grows to 6, so newRow
        // is 5, just above the last row.
        grid.setRow(grid.MaxRows());
        grid.setMaxRows(grid.MaxRows() + 1);
        grid.setAction(CardGrid::ActionInsertRow);
        const int newRow = grid.MaxRows() - 1;
        const int n = grid.MaxCols();
        for (int c = 1; c <= n; ++c) {
            grid.setCol(c);
            // The Type properties and Lock describe the current cell, so each column's values are
            // all read here, before the cursor moves to newRow.
            grid.setRow(2);
            const int type = grid.CellType();
            const int hAlign = grid.TypeHAlign();
            const int vAlign = grid.TypeVAlign();
            double minimum = 0, maximum = 0;
            int decimals = 0;
            QStringList entries;
            int maxDrop = 0, dropWidth = 0;
            int textChars = 0;
            if (type == CardGrid::CellTypeFloat) {
                minimum = grid.TypeFloatMin();
                maximum = grid.TypeFloatMax();
                decimals = grid.TypeFloatDecimals();
            } else if (type == CardGrid::CellTypeInteger) {
                minimum = grid.TypeIntegerMin();
                maximum = grid.TypeIntegerMax();
            } else if (type == CardGrid::CellTypeComboBox) {
                entries = grid.TypeComboBoxList();
                maxDrop = grid.TypeComboBoxMaxDrop();
                dropWidth = grid.TypeComboBoxWidth();
            } else if (type == CardGrid::CellTypeText) {
                textChars = grid.TypeMaxEditLen();
            }
            const bool locked = grid.Lock();

            grid.setRow(newRow);
            grid.setCellType(type);
            grid.setTypeHAlign(hAlign);
            grid.setTypeVAlign(vAlign);
            if (type == CardGrid::CellTypeFloat) {
                grid.setTypeFloatMin(minimum);
                grid.setTypeFloatMax(maximum);
                grid.setTypeFloatDecimals(decimals);
            } else if (type == CardGrid::CellTypeInteger) {
                grid.setTypeIntegerMin(minimum);
                grid.setTypeIntegerMax(maximum);
            } else if (type == CardGrid::CellTypeComboBox) {
                grid.setTypeComboBoxList(entries);
                grid.setTypeComboBoxMaxDrop(maxDrop);
                grid.setTypeComboBoxWidth(dropWidth);
            } else if (type == CardGrid::CellTypeText) {
                // A new row's texts keep to their card fields as row 2's do.
                grid.setTypeMaxEditLen(textChars);
                // Only a locked text cell gets the button-face colour; locked cells of other kinds
                // keep theirs.
                if (locked)
                    grid.setBackColor(QApplication::palette().color(QPalette::Button));
            }
            if (locked)
                grid.setLock(true);
        }
        if (userAtButtons)
            activateFirstEditableCell(grid, newRow);
        // Row goes back to the caller's value, but Col stays on the last column, n.
        grid.setRow(remembered);
        grid.setCol(n);
    });
}

void AddRowsThrough(std::initializer_list<CardGrid *> grids, int row)
{
    // grids must hold at least one grid; only the first grid's row count decides when to stop.
    CardGrid *first = *grids.begin();
    // Example: row 7 with MaxRows 7 adds one row to each grid, giving 8, and the loop ends.
    while (row >= first->MaxRows()) {
        const int before = first->MaxRows();
        for (CardGrid *grid : grids)
            AddRow(*grid);
        // Without this check a failing AddRow would keep the loop going forever.
        if (first->MaxRows() == before)
            return; // AddRow failed and has said so
    }
}
