#include "app/OpenCardFile.h"

#include "app/Globals.h"
#include "app/MainWindow.h"
#include "cardfile/CardFile.h"
#include "editor/CardEditor.h"
#include "editor/EditorGrids.h"
#include "platform/CardGrid.h"
#include "platform/CommonDialog.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

#include <QAction>

namespace {

// Grid A's size when the project holds design storms (B2 cards).
constexpr int DesignStormGridAHeight = 1455;
constexpr int DesignStormGridAWidth = 6855;

// Shows or hides File > Create New and File > Open of the main window.
void setOpenMenusVisible(bool visible)
{
    if (!MainForm)
        return;
    for (const char* name : {"mnuFileCreate", "mnuFileOpen"})
        if (QAction* item = MainForm->menuItem(QString::fromLatin1(name)))
            item->setVisible(visible);
}

// The file read: grid A at the rainfall option, sized for design storms when
// the project has them, and the editor shown maximised.
void showOpenedProject(CardGrids& grids)
{
    ui().setMousePointer(MousePointer::Default);
    CardGrid& a = grids.grid(CardSet::A);
    a.setCol(1);
    a.setRow(2);
    a.setAction(CardGrid::ActionActiveCell);
    if (a.Text() == QLatin1String("1")) {
        a.setHeight(DesignStormGridAHeight);
        a.setWidth(DesignStormGridAWidth);
    }
    CardEditor* editor = CardEditor::form();
    editor->setWindowState(editor->windowState() | Qt::WindowMaximized);
    editor->show();
    CardAvailable.A = true;
    editor->ForceFormActivate();
}

} // namespace

void OpenCardFile()
{
    CardGrids& grids = editorGrids();
    try {
        Initialize(grids);
        EditorUnloadAllowed = false;
        setOpenMenusVisible(false);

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
        const QString path = dialog.FileName;
        ui().setMousePointer(MousePointer::Hourglass);

        if (path.isEmpty()) {
            // A dialog closed without a choice keeps the folder the next Open starts in.
            setOpenMenusVisible(true);
            CardAvailable.A = true;
        } else {
            SaveSetting(QStringLiteral("CommonDialog"), QStringLiteral("Directory"),
                        folderOf(dialog.FileName, dialog.FileTitle));
            switch (ReadCardFile(grids, path)) {
            case ReadOutcome::Opened:
                showOpenedProject(grids);
                break;
            case ReadOutcome::Unreadable:
                setOpenMenusVisible(true);
                break;
            case ReadOutcome::NotACardFile:
                setOpenMenusVisible(true);
                // The editor refuses to unload while EditorUnloadAllowed is
                // cleared: it stays loaded and hidden.
                CardEditor::form()->close();
                break;
            case ReadOutcome::FailedInStorms:
                CardEditor::form()->close();
                break;
            case ReadOutcome::FailedInCatchments:
                CardEditor::form()->hide();
                break;
            }
        }
    } catch (const std::exception&) {
        setOpenMenusVisible(true);
    }
    ui().setMousePointer(MousePointer::Default);
}
