#include "editor/EditCommands.h"

#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Ui.h"

#include <QApplication>

namespace {

// Runs an edit command's body; its run-time error reaches the menu command
// with the standard description of its number.
template <class Body>
void raisedAgain(Body&& body)
{
    try {
        body();
    } catch (const RuntimeError& e) {
        throw RuntimeError(e.number);
    }
}

// Copy and Cut start from an empty clipboard, so with no grid focused it stays empty.
void clearClipboardThen(int gridAction)
{
    raisedAgain([gridAction] {
        ui().clearClipboard();
        if (CardGrid* grid = ActiveGridControl())
            grid->setAction(gridAction);
    });
}

} // namespace

CardGrid* ActiveGridControl()
{
    // A grid's cell editor and its frozen label rows are widgets inside it.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<CardGrid*>(w))
            return grid;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void EditCommands::Copy()
{
    clearClipboardThen(CardGrid::ActionClipboardCopy);
}

void EditCommands::Cut()
{
    clearClipboardThen(CardGrid::ActionClipboardCut);
}

void EditCommands::Paste()
{
    raisedAgain([] {
        if (CardGrid* grid = ActiveGridControl())
            grid->setAction(CardGrid::ActionClipboardPaste);
    });
}

void BackToFirstColumn()
{
    CardGrid* grid = ActiveGridControl();
    if (!grid)
        return;
    grid->setRow(grid->ActiveRow());
    grid->setCol(1);
    grid->setFocus();
    grid->setAction(CardGrid::ActionActiveCell);
}
