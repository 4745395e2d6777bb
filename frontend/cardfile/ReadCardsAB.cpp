// Card A and the design-storm (B2) cards.

#include "cardfile/CardFile.h"
#include "cardfile/CardFileInput.h"
#include "cardfile/ReaderSupport.h"
#include "codec/CardLayouts.h"
#include "platform/CardGrid.h"
#include "platform/Ui.h"

using namespace cardreader;

namespace {

// Grid B2 holds 100 design storms, rows 2 to 101.
constexpr int MaxDesignStorms = 100;

// Return period in years to its position in the choice list "002", "005",
// "010", "050", "100"; anything else shows as the first entry.
int returnPeriodPosition(const GeneralValue& irp)
{
    if (!irp.isNumber())
        return 0;
    switch (irp.whole()) {
    case 5: return 1;
    case 10: return 2;
    case 50: return 3;
    case 100: return 4;
    default: return 0;
    }
}

// The title of card A. The engine reads it from columns 9 to 80 and does not
// read columns 3 to 8. A card with text there was written with its title
// from column 3 (as the editor once wrote every title): its title is all the
// card holds from column 3 on, trailing blanks aside, so that none of what was
// typed is lost and the next save writes it where the engine reads it.
GeneralValue cardTitle(const GeneralValue& card)
{
    const QString lead = card[2].text();
    const QString title = card[3].text();
    if (IsBlankLine(lead))
        return card[3];
    QString typed = lead + title;
    while (typed.endsWith(QLatin1Char(' ')))
        typed.chop(1);
    return GeneralValue(typed.leftJustified(title.size()));
}

void readDesignStorms(CardGrids& grids)
{
    CardFileReadingState& s = ReadingState();
    CardGrid& b2 = grids.grid(CardSet::B2);
    s.StormCount = 1;
    s.GridRow = 2;
    grids.available().B2 = true;
    while (!CardFile().atEnd()) {
        // An empty line is the separator after the storms; it is consumed.
        if (IsBlankLine(ReadNextLine()))
            break;
        // An end card right after the last storm ends the storms too. It goes
        // back to the file for the catchment reader, which stops at it, so
        // the project has no catchments and later projects are not read.
        if (IsEndCard(s.CardLine)) {
            HandBackLine();
            break;
        }
        if (s.StormCount > MaxDesignStorms)
            RefuseFile(QStringLiteral("This file has more than %1 design storms (B2 cards). The editor holds at "
                                      "most %1 design storms, so the file cannot be opened.")
                           .arg(MaxDesignStorms));
        s.GridCol = 1;
        const GeneralValue card = DecodeCard(CardB2Layout(), QStringLiteral("B2 card"));
        // The engine ends its storm list at a storm number below 1; grid B2
        // holds storm numbers 1 to 99, so such a card cannot be shown.
        if (card[0].isNumber() && card[0].whole() < 1)
            RefuseFile(QStringLiteral("Line %1 of this file is a design storm (B2) card with the storm number "
                                      "%2. Storm numbers must lie between 1 and 99, so the file cannot be "
                                      "opened.")
                           .arg(CardFile().lineNumber())
                           .arg(card[0].whole()));
        PutCell(b2, card[0]);
        PutCell(b2, card[1]);
        PutCell(b2, GeneralValue(returnPeriodPosition(card[2])));
        PutCell(b2, card[3]);
        for (int i = 5; i <= 8; ++i)
            PutCellEmptyOrZero(b2, card[i]);
        ++s.StormCount;
        ++s.GridRow;
    }
}

} // namespace

ReadOutcome CardAB(CardGrids& grids)
{
    CardFileReadingState& s = ReadingState();
    bool failed = false;
    bool notACardFile = false;
    RunReader(QStringLiteral("CardAB"), [&] {
        s.GridCol = 1;
        s.GridRow = 2;
        ReadNextLine();
        GeneralValue card;
        bool bad = IsBlankLine(s.CardLine);
        if (!bad) {
            card = DecodeCard(CardALayout(), QStringLiteral("card A"));
            bad = !card[1].isNumber() || (card[1].whole() != 1 && card[1].whole() != 2);
        }
        if (bad) {
            ui().setMousePointer(MousePointer::Default);
            ui().msgBox(QStringLiteral("Error on File, Check file for correct format"), MsgButtons::OK,
                        MsgIcon::Exclamation, QStringLiteral("Error"));
            notACardFile = true;
            failed = true;
            return;
        }
        const int option = card[1].whole();
        CardGrid& a = grids.grid(CardSet::A);
        PutCell(a, GeneralValue(option - 1));
        // The title keeps all 72 characters of the card; the cell's limit
        // of 60 applies to typing only.
        PutCell(a, cardTitle(card));
        if (card[0].text().toUpper() == QLatin1String("E")) {
            failed = true;
            return;
        }
        if (option == 1) {
            HyetoInput(grids);
            if (s.ReadError) {
                failed = true;
                return;
            }
        } else {
            readDesignStorms(grids);
        }
        grids.available().C = true;
        grids.available().D = true;
    });
    if (failed || s.ReadError) {
        s.ReadError = true;
        CardFile().close();
        return notACardFile ? ReadOutcome::NotACardFile : ReadOutcome::FailedInStorms;
    }
    return ReadOutcome::Opened;
}
