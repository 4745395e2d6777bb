// Growing a card grid by one data row.
#pragma once

#include <initializer_list>

class CardGrid;

// Inserts an empty row just above the grid's last row (the button row of grids
// B1, C and D) and gives its cells the formats of the template row 2: cell
// kind, alignment, limits and decimals, text length, choice entries, lock
// (and the button-face colour of a locked text cell).  The grid's current Row
// is left as it was.  When the user is on the button row of the focused grid
// (the button was just pressed), the new row's first cell that takes a value
// becomes the active cell, so the next key goes there.  Errors show the
// "AddRow Error!" box.
void AddRow(CardGrid &grid);

// Adds rows as AddRow does, to every grid of `grids` alike (grids C and D stay
// row for row in step), until `row` lies above the first grid's last row (its
// button row): a paste reaching that far gets the data rows it needs.
void AddRowsThrough(std::initializer_list<CardGrid *> grids, int row);
