// Reading a card file into the grids: the reading state, emptying the grids
// beforehand, and the readers in the order of the file.

#include "cardfile/CardFile.h"
#include "cardfile/CardFileInput.h"
#include "cardfile/ReaderSupport.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Ui.h"

#include <QDir>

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

// The engine reads the line after a project's end card as the card A of the
// next project, and runs every project of the file in turn; the editor holds
// the first project alone. The line on which a later project begins, once
// the first project has been read up to its end card: the first line that
// is neither blank nor an end card (the engine skips an end card where a
// card A is due); 0 when there is none.
int laterProjectLine()
{
    while (!CardFile().atEnd()) {
        const QString line = CardFile().readLine();
        if (!IsBlankLine(line) && !IsEndCard(line))
            return CardFile().lineNumber();
    }
    return 0;
}

// Tells the user that the card file holds more than the project shown, and
// that a save writes the first project alone.
void reportLaterProjects(const QString& path, int line)
{
    if (line == 0)
        return;
    ui().setMousePointer(MousePointer::Default);
    ui().msgBox(QStringLiteral("The card file \"%1\" holds more than one project: after the end card of the "
                               "first, another project begins on line %2.\n\nThe editor shows the first project "
                               "only, and saving writes the first project alone, without the later ones. The "
                               "engine runs every project of a card file in turn.")
                    .arg(QDir::toNativeSeparators(path))
                    .arg(line),
                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("OpenCardFile"));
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
    const int laterProject = laterProjectLine();
    CardFile().close();
    ReportUnreadableFields(path);
    reportLaterProjects(path, laterProject);
    return ReadOutcome::Opened;
}
