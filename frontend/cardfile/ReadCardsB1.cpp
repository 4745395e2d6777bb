// The hyetograph (B1) cards: storms given as rainfall depths per unit time
// step, a first card (B1.1) and any number of continuation cards (B1.2).

#include "cardfile/CardFile.h"
#include "cardfile/CardFileInput.h"
#include "cardfile/ReaderSupport.h"
#include "codec/CardLayouts.h"
#include "platform/CardGrid.h"
#include "platform/Ui.h"

#include <optional>

using namespace cardreader;

namespace {

// Storm numbers of grid B1 run from 1 to 99.
constexpr int MaxHyetographStorms = 99;
// Grid columns of a B1 row: storm number, identification, depths 1-13 and
// 14-17, and the four correction factors of a storm's last card.
constexpr int FirstDepthColumn = 3;
const int FactorColumn = CardB1FactorLayout()[0].column;

void hyetographMessage()
{
    ui().msgBox(QStringLiteral("Error reading hyetograph input card. Please check for validity."), MsgButtons::OK,
                MsgIcon::Information, QStringLiteral("HyetoInput Error!"));
    ReadingState().ReadError = true;
}

// A B1 card as read, with whether its depth fields (1 to 17) are all blank.
struct B1Card {
    GeneralValue fields;
    bool noDepths = false;
};

B1Card readB1Card()
{
    const QString line = ReadNextLine();
    B1Card card{DecodeCard(CardB1Layout(), QStringLiteral("B1 card"))};
    card.noDepths = IsBlankLine(line.mid(FieldStartColumn(CardB1Layout(), FirstDepthColumn) - 1));
    return card;
}

// On a storm's last card the last four depth fields hold the storm's
// correction factors: an unreadable one there is named as the factor.
void nameFactorFields(int line)
{
    const CardLayout card = CardB1Layout();
    const CardLayout factors = CardB1FactorLayout();
    const std::size_t firstFactor = card.size() - factors.size();
    for (UnreadableField& f : ReadingState().UnreadableFields)
        for (std::size_t k = 0; k < factors.size(); ++k)
            if (f.line == line && f.field == QLatin1String(card[firstFactor + k].name))
                f.field = QString::fromLatin1(factors[k].name);
}

bool sameStorm(const GeneralValue& a, const GeneralValue& b)
{
    return a.isNumber() && b.isNumber() && a.number() == b.number();
}

// Whether `card`, the last card of a storm and at least its third, is the
// card the save writes to close a storm whose last row holds depths in
// fields 14-17: no depth, the identification of the card before it, and
// that card holds something in fields 14-17 (which the engine then reads as
// depths, and the editor shows as such). The factors are blank, and the
// engine takes them as no correction.
bool closesStorm(const B1Card& card, const B1Card& previous)
{
    if (!card.noDepths || card.fields[1].text() != previous.fields[1].text())
        return false;
    for (int i = 15; i <= 18; ++i)
        if (!previous.fields[i].isEmpty())
            return true;
    return false;
}

} // namespace

void HyetoInput(CardGrids& grids)
{
    CardFileReadingState& s = ReadingState();
    RunReader(QStringLiteral("HyetoInput"), [&] {
        CardGrid& b1 = grids.grid(CardSet::B1);
        grids.available().B1 = true;
        s.StormCount = 0;
        s.GridRow = 2;
        bool continuation = false;
        if (CardFile().atEnd()) {
            hyetographMessage();
            return;
        }
        B1Card card = readB1Card();
        B1Card previous;     // the storm's card before this one
        int cardOfStorm = 0; // this card's place in its storm, from 1
        int line = CardFile().lineNumber();
        for (;;) {
            const GeneralValue& fields = card.fields;
            // A card without storm number ends the storms: the separator
            // line, an end card, or a card C whose print option leaves the
            // storm-number columns blank. It is the last line read, and it
            // goes back to the file for the catchment reader, which skips a
            // blank line, stops at an end card and reads a card C.
            if (fields[0].isEmpty()) {
                HandBackLine();
                return;
            }
            // The card after this one is read ahead to tell whether it
            // continues the storm. At the end of the file there is none.
            std::optional<B1Card> next;
            if (!CardFile().atEnd())
                next = readB1Card();
            const bool continued = next && sameStorm(next->fields[0], fields[0]);
            s.GridCol = 1;
            bool shown = true;
            if (!continuation) {
                if (fields[0].number() < 1)
                    RefuseFile(QStringLiteral("Line %1 of this file begins a storm (B1 card) with the storm "
                                              "number %2. Storm numbers must lie between 1 and 99, so the file "
                                              "cannot be opened.")
                                   .arg(line)
                                   .arg(fields[0].whole()));
                if (s.StormCount == MaxHyetographStorms)
                    RefuseFile(QStringLiteral("This file has more than %1 storms on B1 cards. The editor holds "
                                              "at most %1 storms, so the file cannot be opened.")
                                   .arg(MaxHyetographStorms));
                if (fields[FirstDepthColumn - 1].isEmpty()) {
                    hyetographMessage();
                    return;
                }
                ++s.StormCount;
                cardOfStorm = 1;
                // Every field of the card, blank ones as empty cells: the
                // engine reads a blank depth as 0 and goes on with the next.
                for (int i = 0; i <= 18; ++i)
                    PutCell(b1, fields[i]);
                continuation = continued;
            } else if (++cardOfStorm >= 3 && !continued && closesStorm(card, previous)) {
                // The card that the save adds after a last row holding
                // depths 14-17 (and no factors): the row before it stays the
                // storm's last row, with its depths.
                continuation = false;
                shown = false;
            } else {
                for (int i = 0; i <= 14; ++i)
                    PutCell(b1, fields[i]);
                if (!continued) {
                    // The storm's last card: fields 14-17 are its factors.
                    continuation = false;
                    s.GridCol = FactorColumn;
                    nameFactorFields(line);
                }
                for (int i = 15; i <= 18; ++i)
                    PutCell(b1, fields[i]);
            }
            if (shown) {
                grids.appendRow(b1);
                ++s.GridRow;
            }
            if (!next)
                return;
            previous = std::move(card);
            card = std::move(*next);
            ++line;
        }
    });
}
