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

// Hides File > Create New and File > Open of the main window while the Open
// runs.
void hideOpenMenus()
{
    if (!MainForm)
        return;
    for (const char* name : {"mnuFileCreate", "mnuFileOpen"})
        if (QAction* item = MainForm->menuItem(QString::fromLatin1(name)))
            item->setVisible(false);
}

// The menus of the start page, after an Open that shows no project.
void showStartMenus()
{
    if (MainForm)
        MainForm->ShowStartMenus();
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
        hideOpenMenus();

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
            showStartMenus();
            CardAvailable.A = true;
        } else {
            SaveSetting(QStringLiteral("CommonDialog"), QStringLiteral("Directory"),
                        folderOf(dialog.FileName, dialog.FileTitle));
            const ReadOutcome outcome = ReadCardFile(grids, path);
            switch (outcome) {
            case ReadOutcome::Opened:
                showOpenedProject(grids);
                break;
            case ReadOutcome::Unreadable:
                break;
            case ReadOutcome::NotACardFile:
            case ReadOutcome::FailedInStorms:
                // The editor refuses to unload while EditorUnloadAllowed is
                // cleared: it stays loaded and hidden.
                CardEditor::form()->close();
                break;
            case ReadOutcome::FailedInCatchments:
                CardEditor::form()->hide();
                break;
            }
            // Whichever way the reading failed, the start page is what the
            // user has in front of them, with its menus.
            if (outcome != ReadOutcome::Opened)
                showStartMenus();
        }
    } catch (const std::exception&) {
        showStartMenus();
    }
    ui().setMousePointer(MousePointer::Default);
}
