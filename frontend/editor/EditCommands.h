// The edit commands of the main window's Edit menu (and of the grids' pop-up
// menu): Cut Data, Copy Data and Paste Data move cell contents between the
// card grid that has the input focus and the clipboard; Back takes the user
// to the first column of the row they are on.
#pragma once

class CardGrid;

// Each command creates one EditCommands, calls one method and releases it. A
// run-time error inside a method is raised again to the command under the
// same error number, with that number's standard description.
class EditCommands {
public:
    // Empties the clipboard, then copies the grid's selected block (or its
    // active cell). With no grid focused the clipboard stays empty.
    void Copy();
    // As Copy, then clears the copied cells.
    void Cut();
    // Pastes the clipboard's text into the focused grid at its active cell.
    void Paste();
};

// The card grid that is the screen's active control (the control with the
// input focus in the active window, or the grid whose cell editor has it),
// or nullptr when the focus is elsewhere.
CardGrid* ActiveGridControl();

// Back: the active cell moves to column 1 of the focused grid's active row
// (locked or not) and the grid takes the input focus. Nothing without a grid.
void BackToFirstColumn();
