#pragma once
// What the card-file readers share: decoding a line, writing grid cells,
// the error report, the editor's grids and the main window's menus.

#include "cardfile/GeneralValue.h"

#include <QString>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

class CardGrid;
class CardGridUpdate;

namespace cardreader {

// Run-time error numbers of the readers.
constexpr int InvalidPropertyValue = 380;  // a line that cannot be read as a whole
constexpr int FileRefused = 31001;         // a file the editor cannot hold

// The card layouts as the readers decode them.
GeneralValue CardAList();
GeneralValue CardB1List();
GeneralValue CardB2List();
GeneralValue CardCList();
GeneralValue CardDList();
GeneralValue CardD1List();

// True for a line that holds nothing but blanks.
bool IsBlankLine(const QString& line);

// Decodes `line`; a line that cannot be read as a whole raises error 380. A
// field that cannot be read comes back empty, like a blank one.
GeneralValue DecodeCard(const QString& line, const GeneralValue& descriptors);

// Reads the next line of the card file into CardLine.
QString ReadNextLine();

// Refuses the file being read: raises an error whose description is `message`.
[[noreturn]] void RefuseFile(const QString& message);

// Writes `value` into the cell (GridCol, GridRow) of `grid` and advances
// GridCol by one. Empty gives an empty cell.
void PutCell(CardGrid& grid, const GeneralValue& value);
// The same under the blank rule "empty or zero": the number 0 gives an empty cell.
void PutCellEmptyOrZero(CardGrid& grid, const GeneralValue& value);

// The error report of a reader: an unreadable line or a type mismatch gives
// the readers' information message, any other error its own description
// with the exclamation icon, titled `routine` + " Error!". Sets ReadError.
void ReportReadError(const QString& routine, const std::exception& error);

template <class Body>
void RunReader(const QString& routine, Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& e) {
        ReportReadError(routine, e);
    }
}

// The card editor, loaded but not shown, and one of its grids by name.
CardGrid& EditorGrid(const char* name);
// Appends a data row before a grid's button row.
void AppendRow(CardGrid& grid);
// Empties every data cell of the five grids, so that nothing of an earlier
// file stays behind.
void EmptyGrids();

// Holds back the views of the loaded editor's grids while a file is read into
// them: they are refreshed once, when the reading is over, not cell by cell
// and row by row.
class HeldEditorGrids {
public:
    HeldEditorGrids();
    ~HeldEditorGrids();
    HeldEditorGrids(const HeldEditorGrids&) = delete;
    HeldEditorGrids& operator=(const HeldEditorGrids&) = delete;

private:
    std::vector<std::unique_ptr<CardGridUpdate>> held_;
};
// Shows or hides File > Create New and File > Open of the main window.
void SetOpenMenusVisible(bool visible);

} // namespace cardreader
