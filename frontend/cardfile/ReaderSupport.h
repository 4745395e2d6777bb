#pragma once
// What the card-file readers share: decoding a line, writing grid cells,
// the error report and emptying the grids.

#include "cardfile/CardGrids.h"
#include "codec/CardLayouts.h"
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

// Decodes CardLine, the line read last, as the card `card` by its layout; a
// line that cannot be read as a whole raises error 380. A number field that
// cannot be read comes back empty, like a blank one, and is noted in
// UnreadableFields under the layout's field name.
GeneralValue DecodeCard(CardLayout layout, const QString& card);

// Reads the next line of the card file into CardLine.
QString ReadNextLine();
// The line read last is not the card it was decoded as (an end card, a card
// for the next reader): what was unreadable in it is forgotten.
void ForgetUnreadableFields();
// Hands the line read last back to the file, for the next reader to decode
// as a card of its own, forgetting what was unreadable in it.
void HandBackLine();

// Names the fields of UnreadableFields, if any, in one message: the reading
// of `path` has succeeded, and a save would write them blank.
void ReportUnreadableFields(const QString& path);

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
