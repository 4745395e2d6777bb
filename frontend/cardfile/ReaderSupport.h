#pragma once
// What the card-file readers share: decoding a line, writing grid cells,
// the error report and emptying the grids.

#include "cardfile/CardGrids.h"
#include "codec/GeneralValue.h"

#include <QString>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

class CardGridUpdate;

namespace cardreader {

// Run-time error numbers of the readers.
constexpr int InvalidPropertyValue = 380;  // a line that cannot be read as a whole
constexpr int FileRefused = 31001;         // a file the editor cannot hold

// True for a line that holds nothing but blanks.
bool IsBlankLine(const QString& line);
// True for the end card of a project: "E" in column 1 (a lower-case "e" is not).
bool IsEndCard(const QString& line);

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

// Empties every data cell of the five grids, so that nothing of an earlier
// file stays behind.
void EmptyGrids(CardGrids& grids);

// Holds back the views of the grids while a file is read into them: they are
// refreshed once, when the reading is over, not cell by cell and row by row.
class HeldGrids {
public:
    explicit HeldGrids(CardGrids& grids);
    ~HeldGrids();
    HeldGrids(const HeldGrids&) = delete;
    HeldGrids& operator=(const HeldGrids&) = delete;

private:
    std::vector<std::unique_ptr<CardGridUpdate>> held_;
};

} // namespace cardreader
