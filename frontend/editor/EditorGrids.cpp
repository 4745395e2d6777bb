/*
 * Adapts the card editor's five grids to the CardGrids interface through one instance, built on
 * the first call to editorGrids, so the card-file reader and writer fetch the grids, add rows
 * through AddRow and read the shared CardAvailable set.
 */
#include "editor/EditorGrids.h"

#include "cardfile/CardFile.h"
#include "editor/CardEditor.h"
#include "editor/RowAppend.h"
#include "editor/SharedFlags.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"

namespace {

class EditorGrids final : public CardGrids {
public:
    CardGrid& grid(CardSet set) override
    {
        CardEditor* editor = CardEditor::form();
        CardGrid* grid = nullptr;
        switch (set) {
        case CardSet::A: grid = editor->fpCardA(); break;
        case CardSet::B1: grid = editor->fpCardB1(); break;
        case CardSet::B2: grid = editor->fpCardB2(); break;
        case CardSet::C: grid = editor->fpCardC(); break;
        case CardSet::D: grid = editor->fpCardD(); break;
        }
        // A set whose grid the editor lacks raises ObjectNotSet instead of returning a reference
        // to null.
        if (!grid)
            raiseError(ErrorNumber::ObjectNotSet);
        return *grid;
    }
    void appendRow(CardGrid& grid) override { AddRow(grid); }
    CardAvailability& available() override { return CardAvailable; }
};

} // namespace

CardGrids& editorGrids()
{
    static EditorGrids grids;
    return grids;
}

int SaveFile(const QString& fileName)
{
    return SaveFile(editorGrids(), fileName);
}
