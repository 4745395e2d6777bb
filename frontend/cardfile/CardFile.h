#pragma once
// Card files in the desktop program: File > Open reads a card file into the
// card editor's five grids, File > Save validates the grids and writes them as
// a card file. The grids are the only copy of the project.

#include "codec/GeneralValue.h"

#include <QString>

class CardGrid;

// The state of one reading, shared by the reader routines and reset by
// Initialize at the start of every Open.
struct CardFileReadingState {
    QString CardFileName;   // full path chosen in the Open dialog
    QString CardLine;       // the line read last, without its line end
    int GridCol = 0;        // column of the grid cell written next
    int GridRow = 0;        // row of the grid cell written next
    int StormCount = 0;     // B2: 1 + cards read; B1: storms begun
    bool ReadError = false; // set by a reader that has failed
};
CardFileReadingState& ReadingState();

// File > Open: the Open dialog, the "Directory" setting, reading the file into
// the editor's grids and showing the editor maximised.
void OpenCardFile();
// Resets the reading state, empties the editor's grids and closes the card file.
void Initialize();
// Card A into grid A, then the storm cards (B2 here, B1 through HyetoInput).
void CardAB();
// The B1 hyetograph cards into grid B1. The outcome is told by ReadError.
void HyetoInput();
// The C, D and D1 cards into grids C and D, up to the end card.
void Card_C();
// One card D1 into the grid D row of the catchment being read.
void Card_D1();

// OLE variant kinds GetCellValue is asked for.
namespace CellKind {
constexpr int Integer = 2;
constexpr int Long = 3;
constexpr int Single = 4;
constexpr int Double = 5;
constexpr int Date = 7;
constexpr int Text = 8;
constexpr int Any = 12;
}

// One grid cell as a value of the requested kind; null when the read fails.
// The grid's current cell and block are left as they were.
GeneralValue GetCellValue(CardGrid& grid, int col, int row, int kind);

// Validates the editor's grids and writes them as the card file `fileName`.
// Returns 0 when written (possibly with warnings), -1 when refused, or the
// run-time error number of an operation that failed. A refused or failed save
// leaves an existing file exactly as it was.
int SaveFile(const QString& fileName);
