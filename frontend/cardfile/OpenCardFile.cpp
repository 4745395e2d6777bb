// File > Open: choosing a card file and reading it into the card editor.

#include "app/Globals.h"
#include "app/MDIfrmMero2000.h"
#include "cardfile/CardFileInput.h"
#include "cardfile/ReaderSupport.h"
#include "cardfile/basFileRoutines.h"
#include "editor/frmInput.h"
#include "platform/CardGrid.h"
#include "platform/CommonDialog.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

using namespace cardreader;

namespace {

// Grid A's size when the project holds design storms (B2 cards).
constexpr int DesignStormGridAHeight = 1455;
constexpr int DesignStormGridAWidth = 6855;

// A failed reading leaves nothing of the file in the grids, so that nothing
// of it can be saved or shown later as if it were a project.
void discardReading()
{
    trapErrors(QStringLiteral("Initialize"), [] { EmptyGrids(); });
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

void Initialize()
{
    CardFileReadingState& s = ReadingState();
    trapErrors(QStringLiteral("Initialize"), [&] {
        s.CardFileName.clear();
        s.CardLine.clear();
        s.GridCol = 0;
        s.GridRow = 0;
        s.StormCount = 0;
        // Grids B1, C and D go back to their label row, one data row and the
        // button row; then every data cell of the five grids is emptied.
        for (const char* name : {"fpCardB1", "fpCardC", "fpCardD"}) {
            CardGrid& grid = EditorGrid(name);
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
        EmptyGrids();
    });
    CardFile().close();
}

void OpenCardFile()
{
    CardFileReadingState& s = ReadingState();
    try {
        Initialize();
        EditorUnloadAllowed = false;
        SetOpenMenusVisible(false);

        CommonDialog& dialog = *MainForm->cdlMero();
        dialog.FileName.clear();
        dialog.FileMustExist = true;
        dialog.PathMustExist = true;
        dialog.HideReadOnly = true;
        dialog.OverwritePrompt = false;
        dialog.CancelError = false;
        dialog.Filter = QStringLiteral("Mero2000 Files (*.tvk)|*.tvk|All Files (*.*)|*.*");
        dialog.DialogTitle = QStringLiteral("Open Files");
        dialog.InitDir = GetSetting(QStringLiteral("CommonDialog"), QStringLiteral("Directory"), defaultFolder());
        dialog.ShowOpen();
        s.CardFileName = dialog.FileName;
        // Stored before the test below, so that a dialog closed without a
        // choice stores the empty text.
        SaveSetting(QStringLiteral("CommonDialog"), QStringLiteral("Directory"),
                    folderOf(dialog.FileName, dialog.FileTitle));
        ui().setMousePointer(MousePointer::Hourglass);

        if (s.CardFileName.isEmpty()) {
            SetOpenMenusVisible(true);
            CardAvailable.A = true;
        } else if (!openChosenFile(s.CardFileName)) {
            // Nothing was read: the grids are as Initialize left them, empty.
            s.ReadError = true;
            SetOpenMenusVisible(true);
        } else {
            s.ReadError = false;
            bool cardsABRead = false;
            {
                // The grids' views learn of the file once it has been read.
                const HeldEditorGrids held;
                CardAB();
                cardsABRead = !s.ReadError;
                if (cardsABRead)
                    Card_C();
            }
            if (!cardsABRead) {
                discardReading();
                // The editor refuses to unload while EditorUnloadAllowed is
                // cleared: it stays loaded and hidden.
                frmInput::form()->close();
            } else if (s.ReadError) {
                discardReading();
                frmInput::form()->hide();
            } else {
                CardFile().close();
                ui().setMousePointer(MousePointer::Default);
                CardGrid& a = EditorGrid("fpCardA");
                a.setCol(1);
                a.setRow(2);
                a.setAction(CardGrid::ActionActiveCell);
                if (a.Text() == QLatin1String("1")) {
                    a.setHeight(DesignStormGridAHeight);
                    a.setWidth(DesignStormGridAWidth);
                }
                frmInput* editor = frmInput::form();
                editor->setWindowState(editor->windowState() | Qt::WindowMaximized);
                editor->show();
                CardAvailable.A = true;
                editor->ForceFormActivate();
            }
        }
    } catch (const std::exception&) {
        SetOpenMenusVisible(true);
    }
    ui().setMousePointer(MousePointer::Default);
}
