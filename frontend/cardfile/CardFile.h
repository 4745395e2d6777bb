#pragma once
// Card files in the desktop program: reading a card file into a project's five
// grids, and validating the grids and writing them as a card file. The grids
// are the only copy of the project; the caller hands them in as CardGrids and
// acts on the outcome (File > Open and File > Save live with the windows).

#include "cardfile/CardGrids.h"
#include "codec/GeneralValue.h"

#include <QList>
#include <QString>

// A number field of a card that holds what no number can be ("0.4X"); its
// cell is left empty.
struct UnreadableField {
    int line = 0;        // the file's line, counting from 1
    QString card;        // "card D"
    QString field;       // the field's name in the card's layout ("AREA")
    int firstColumn = 0; // the field's card columns
    int lastColumn = 0;
    QString text; // what the field holds, trimmed
};

// The state of one reading, shared by the reader routines and reset by
// Initialize at the start of every Open.
struct CardFileReadingState {
    QString CardFileName;   // full path chosen in the Open dialog
    QString CardLine;       // the line read last, without its line end
    int GridCol = 0;        // column of the grid cell written next
    int GridRow = 0;        // row of the grid cell written next
    int StormCount = 0;     // B2: 1 + cards read; B1: storms begun
    bool ReadError = false; // set by a reader that has failed
    // The fields opened as empty cells although the file holds something
    // there, in the order of the file; named to the user once the file is open.
    QList<UnreadableField> UnreadableFields;
};
CardFileReadingState& ReadingState();

// How a reading ended. Every message has been shown through Ui already; a
// reading that did not open the file leaves the grids empty.
enum class ReadOutcome {
    Opened,              // every card is in the grids; the file is closed
    Unreadable,          // the file could not be read at all
    NotACardFile,        // its first line is no card A
    FailedInStorms,      // card A or a storm card was unreadable or refused
    FailedInCatchments,  // a catchment card was unreadable or refused
};

// Resets the reading state, empties the grids and closes the card file.
void Initialize(CardGrids& grids);
// Reads the card file `path` into grids that Initialize has emptied. When the
// file opens with number fields that could not be read, one message names
// them all.
ReadOutcome ReadCardFile(CardGrids& grids, const QString& path);
// Card A into grid A, then the storm cards (B2 here, B1 through HyetoInput).
// Opened when they were all read.
ReadOutcome CardAB(CardGrids& grids);
// The B1 hyetograph cards into grid B1. The outcome is told by ReadError.
void HyetoInput(CardGrids& grids);
// The C, D and D1 cards into grids C and D, up to the end card.
void Card_C(CardGrids& grids);
// One card D1 into the grid D row of the catchment being read.
void Card_D1(CardGrids& grids);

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

// How messages name the catchment of grid C row `row`: its place among the
// grid's rows below the labels, counted from 1 as the user counts them, and
// its identification when it has one ("2 (MALL)" for row 3, "2" without one).
QString CatchmentName(const CardGrid& c, int row);

// Validates the grids and writes them as the card file `fileName`.
// Returns 0 when written (possibly with warnings), -1 when refused, or the
// run-time error number of an operation that failed. A refused or failed save
// leaves an existing file exactly as it was.
int SaveFile(CardGrids& grids, const QString& fileName);
