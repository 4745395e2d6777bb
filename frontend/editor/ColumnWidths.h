// Column widths of the card grids, fitted to what a column holds and to its
// label.  Everything is measured with the grid's own font and style, so the
// widths hold on any screen.
#pragma once

#include <QHash>

class CardGrid;

// The width (pixels) column `col` of a grid needs: wide enough for its data
// cells (the kinds of the template row 2: a number at its limits with its
// decimals, a text of its field's characters, the longest choice-list entry
// with the list's arrow, a button's caption) and for its label in row 1, which
// may wrap as long as it stays within the label row's height.  `textChars`, when
// above zero, is the number of characters a text column is sized for; otherwise
// it is the longest text the cell takes.
int FittedColumnWidth(CardGrid &grid, int col, int textChars = 0);

// Gives every column of the grid its fitted width; `textChars` maps a text
// column to the characters its card field holds.
void FitColumns(CardGrid &grid, const QHash<int, int> &textChars = {});

// Gives column `col` the width the grid leaves free beside its other columns,
// and at least `minimum` pixels; for a grid whose rows fit its height, so that
// no vertical scroll bar takes from that width (grid A).
void FillColumn(CardGrid &grid, int col, int minimum);
