// Keyboard moves between the cells of a card grid.
#pragma once

class CardGrid;

// Called from a grid's KeyDown: refuses a move of Tab, Shift+Tab or an arrow
// key onto a locked cell by stepping the active cell back one cell against the
// key's direction, so that the grid's own move lands the user where they were.
// KeyCode and Shift are left unchanged.  Errors show "TabControl Error!".
void TabControl(CardGrid &grid, int &KeyCode, int &Shift);
