/*
 * Keeps Tab, Shift+Tab and arrow moves in a card grid off locked cells: TabControl finds the cell
 * the key would reach, tests its lock and, when it is locked, steps the active cell back so the
 * grid's own move returns to the current cell.
 */
#include "editor/CellNavigation.h"

#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"

void TabControl(CardGrid &grid, int &KeyCode, int &Shift)
{
    trapErrors(QStringLiteral("TabControl"), [&] {
        int dr = 0, dc = 0;
        // Any other key, or any other Shift state, returns at once and leaves the grid untouched.
        if (Shift == 0 && KeyCode == CardGrid::KeyCodeTab)
            dc = 1;
        else if (Shift == 0 && KeyCode == CardGrid::KeyCodeLeft)
            dc = -1;
        else if (Shift == 0 && KeyCode == CardGrid::KeyCodeUp)
            dr = -1;
        else if (Shift == 0 && KeyCode == CardGrid::KeyCodeRight)
            dc = 1;
        else if (Shift == 0 && KeyCode == CardGrid::KeyCodeDown)
            dr = 1;
        else if (Shift == CardGrid::ShiftMask && KeyCode == CardGrid::KeyCodeTab)
            dc = -1;
        else
            return;

        const int ar = grid.ActiveRow();
        const int ac = grid.ActiveCol();
        int r = ar + dr;
        int c = ac + dc;
        // Tab, Shift+Tab and the side arrows are tested against the cell a
        // wrapping move would reach; Up and Down never wrap.
        grid.commitEdit();
        const int lastCol = grid.DataColCnt();
        // With 4 data columns, Tab at (4, 3) gives c = 5, so the cell tested is (1, 4); Shift+Tab
        // at (1, 3) tests (4, 2).
        if (dc == -1 && c == 0) {
            c = lastCol;
            r = r - 1;
        } else if (dc == 1 && c == lastCol + 1) {
            c = 1;
            r = r + 1;
        }
        grid.setRow(r);
        grid.setCol(c);
        // If locked, Tab at (2, 2) puts the active cell at (1, 2), so the grid's own move lands
        // back on (2, 2).
        if (grid.Lock()) {
            grid.setRow(ar - dr);
            grid.setCol(ac - dc);
            grid.setAction(CardGrid::ActionActiveCell);
        }
    });
}
