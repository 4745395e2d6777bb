// The catchment cards: per catchment a card C, a card D and, when card D asks
// for it, a card D1, up to the end card.

#include "cardfile/CardFile.h"
#include "cardfile/CardFileInput.h"
#include "cardfile/ReaderSupport.h"
#include "codec/CardLayouts.h"
#include "platform/CardGrid.h"
#include "platform/Ui.h"

using namespace cardreader;

namespace {

// The print/output option of card C to its position in the choice list, which
// offers 0, 1, 2, 3, 7, 8 and 9. Options 4 and 5 print the same report as 0
// and 1, option 6 one table less than 1; they are shown as 0, 1 and 1, so that
// a save never turns a catchment into an interface catchment.
GeneralValue printOptionPosition(const GeneralValue& option)
{
    if (!option.isNumber())
        return GeneralValue();
    static constexpr int position[] = {0, 1, 2, 3, 0, 1, 1, 4, 5, 6};
    const int value = option.whole();
    return value >= 0 && value <= 9 ? GeneralValue(position[value]) : GeneralValue();
}

// Tells the user that a card C value the editor does not offer is shown, and
// will be saved, as another one.
void shownAsMessage(const GeneralValue& basinId, int catchment, const QString& what)
{
    const QString id = basinId.text().trimmed();
    ui().msgBox(QStringLiteral("Catchment %1 (catchment %2 of the file) %3")
                    .arg(id.isEmpty() ? QStringLiteral("without identification") : QLatin1Char('"') + id + QLatin1Char('"'))
                    .arg(catchment)
                    .arg(what),
                MsgButtons::OK, MsgIcon::Information, QStringLiteral("Card_C"));
}

void writeCardC(CardGrid& c, const GeneralValue& card)
{
    CardFileReadingState& s = ReadingState();
    s.GridCol = 2;
    PutCell(c, printOptionPosition(card[1]));
    // Every rational-formula option but 0 takes the time to peak from the
    // time of concentration; only 1 adds its note and area warning.
    const bool otherRationalOption = card[2].isNumber() && card[2].whole() > 1;
    PutCell(c, otherRationalOption ? GeneralValue(1) : card[2]);
    PutCellEmptyOrZero(c, card[3]);
    PutCellEmptyOrZero(c, card[4]);
    PutCellEmptyOrZero(c, card[5]);
    PutCell(c, card[6]);
    PutCellEmptyOrZero(c, card[7]);
    const QString comment = card[8].text().trimmed();
    PutCell(c, comment.isEmpty() ? GeneralValue() : GeneralValue(comment));
    if (card[1].isNumber() && card[1].whole() == 6)
        shownAsMessage(card[6], s.GridRow - 1,
                       QStringLiteral("has print/output option 6, which the editor does not offer. It is shown as "
                                      "option 1, which prints the same report with one more table; saving the file "
                                      "writes option 1."));
    if (otherRationalOption)
        shownAsMessage(card[6], s.GridRow - 1,
                       QStringLiteral("has rational-formula option %1, which the editor does not offer. It is shown "
                                      "as option 1, which computes the same hydrograph and adds the note and the "
                                      "area warning of option 1 to the report; saving the file writes option 1.")
                           .arg(card[2].whole()));
}

// The engine reads a card D1 after a card D whose flag is any digit but 0,
// so the editor does too and shows the flag as 1.
bool usesCardD1(const GeneralValue& cardD)
{
    return cardD[12].isNumber() && cardD[12].whole() != 0;
}

void writeCardD(CardGrid& d, const GeneralValue& card)
{
    CardFileReadingState& s = ReadingState();
    s.GridCol = 2;
    PutCell(d, card[0]);
    for (int i = 1; i <= 10; ++i)
        PutCellEmptyOrZero(d, card[i]);
    // Levels 4 to 9 mean traditional drainage practice, as a blank or 0 does.
    const bool level = card[14].isNumber() && card[14].whole() >= 1 && card[14].whole() <= 3;
    PutCell(d, level ? card[14] : GeneralValue());
    PutCellEmptyOrZero(d, card[15]);
    PutCellEmptyOrZero(d, card[16]);
    s.GridCol += 2;
    PutCellEmptyOrZero(d, card[11]);
    PutCellEmptyOrZero(d, usesCardD1(card) ? GeneralValue(1) : card[12]);
}

} // namespace

void Card_C(CardGrids& grids)
{
    CardFileReadingState& s = ReadingState();
    RunReader(QStringLiteral("Card_C"), [&] {
        CardGrid& c = grids.grid(CardSet::C);
        CardGrid& d = grids.grid(CardSet::D);
        s.GridRow = 2;
        grids.available().C = true;
        while (!CardFile().atEnd()) {
            // Blank lines before a card C are skipped.
            if (IsBlankLine(ReadNextLine()))
                continue;
            const GeneralValue cardC = DecodeCard(CardCLayout(), QStringLiteral("card C"));
            // The end card's other columns are not read.
            if (IsEndCard(s.CardLine)) {
                ForgetUnreadableFields();
                return;
            }
            writeCardC(c, cardC);
            grids.appendRow(c);
            // A blank line where a card D is due stands for a missing card D:
            // the catchment keeps an empty grid D row, so that grids C and D
            // stay row for row.
            if (!IsBlankLine(ReadNextLine())) {
                const GeneralValue cardD = DecodeCard(CardDLayout(), QStringLiteral("card D"));
                writeCardD(d, cardD);
                if (usesCardD1(cardD)) {
                    Card_D1(grids);
                    if (s.ReadError)
                        return;
                }
            }
            ++s.GridRow;
            grids.appendRow(d);
        }
    });
}

void Card_D1(CardGrids& grids)
{
    CardFileReadingState& s = ReadingState();
    RunReader(QStringLiteral("Card_D1"), [&] {
        CardGrid& d = grids.grid(CardSet::D);
        grids.available().D = true;
        const CardLayout layout = CardD1Layout();
        ReadNextLine();
        const GeneralValue card = DecodeCard(layout, QStringLiteral("card D1"));
        for (std::size_t i = 0; i < layout.size(); ++i) {
            s.GridCol = layout[i].column;
            PutCellEmptyOrZero(d, card[static_cast<int>(i)]);
        }
    });
}
