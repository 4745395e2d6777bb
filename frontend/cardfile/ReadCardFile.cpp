// Reading a card file into the grids: the reading state, emptying the grids
// beforehand, and the readers in the order of the file.

#include "cardfile/CardFile.h"
#include "cardfile/CardFileInput.h"
#include "cardfile/ReaderSupport.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Ui.h"

using namespace cardreader;

namespace {

// A failed reading leaves nothing of the file in the grids, so that nothing
// of it can be saved or shown later as if it were a project.
void discardReading(CardGrids& grids)
{
    trapErrors(QStringLiteral("Initialize"), [&] { EmptyGrids(grids); });
}

// Opens the chosen file for the readers. A file that cannot be read (a
// folder, a file without read permission, one that has gone since the
// dialog) is named in a message with the system's reason, so that the user
// knows why nothing opens.
bool openChosenFile(const QString& path)
{
    try {
        CardFile().open(path);
        return true;
    } catch (const RuntimeError& e) {
        ui().setMousePointer(MousePointer::Default);
        showErrorBox(QStringLiteral("OpenCardFile"), e.description);
        return false;
    }
}

} // namespace

CardFileReadingState& ReadingState()
{
    static CardFileReadingState state;
    return state;
}

void Initialize(CardGrids& grids)
{
    CardFileReadingState& s = ReadingState();
    trapErrors(QStringLiteral("Initialize"), [&] {
        s.CardFileName.clear();
        s.CardLine.clear();
        s.GridCol = 0;
        s.GridRow = 0;
        s.StormCount = 0;
        s.UnreadableFields.clear();
        // Grids B1, C and D go back to their label row, one data row and the
        // button row; then every data cell of the five grids is emptied.
        for (CardSet set : {CardSet::B1, CardSet::C, CardSet::D}) {
            CardGrid& grid = grids.grid(set);
            if (grid.MaxRows() > 3) {
                grid.setRow(3);
                grid.setRow2(grid.MaxRows() - 1);
                const bool blockMode = grid.BlockMode();
                grid.setBlockMode(true);
                grid.setAction(CardGrid::ActionDeleteRow);
                grid.setBlockMode(blockMode);
            }
            grid.setMaxRows(3);
        }
        EmptyGrids(grids);
    });
    CardFile().close();
}

ReadOutcome ReadCardFile(CardGrids& grids, const QString& path)
{
    CardFileReadingState& s = ReadingState();
    s.CardFileName = path;
    s.UnreadableFields.clear();
    if (!openChosenFile(path)) {
        // Nothing was read: the grids are as Initialize left them, empty.
        s.ReadError = true;
        return ReadOutcome::Unreadable;
    }
    s.ReadError = false;
    ReadOutcome storms = ReadOutcome::Opened;
    {
        // The grids' views learn of the file once it has been read.
        const HeldGrids held(grids);
        storms = CardAB(grids);
        if (storms == ReadOutcome::Opened)
            Card_C(grids);
    }
    if (storms != ReadOutcome::Opened) {
        discardReading(grids);
        return storms;
    }
    if (s.ReadError) {
        discardReading(grids);
        return ReadOutcome::FailedInCatchments;
    }
    CardFile().close();
    ReportUnreadableFields(path);
    return ReadOutcome::Opened;
}
