// File > Save: validating the card editor's grids and writing them as a card
// file: card A, the storm cards, the separator line, the catchments and the
// end card.

#include "cardfile/CardFile.h"
#include "cardfile/CardFileInput.h"
#include "cardfile/ReaderSupport.h"
#include "codec/CardLayouts.h"
#include "codec/CardLineCodec.h"
#include "codec/NumberFormat.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Ui.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString SaveTitle = QStringLiteral("SaveFile");
const QString CardEnd = QStringLiteral("\r\n");

// Ends a save that has been refused: nothing is written.
struct SaveRefused {};

// One field of a card: its descriptor, its value, the grid column it comes
// from (0 for none) and the card field's name for messages.
struct CardField {
    const char* descriptor;
    GeneralValue value;
    int column = 0;
    const char* name = "";
};

bool isBlank(const GeneralValue& v)
{
    return v.isEmpty() || v.isNull() || (v.isText() && v.text().isEmpty());
}

bool isNumeric(const GeneralValue& v)
{
    return NumericValue(v).has_value();
}

class CardText {
public:
    bool incomplete = false;  // a warning has been given
    QString text;

    [[noreturn]] void refuse(const QString& message)
    {
        ui().msgBox(message, MsgButtons::OK, MsgIcon::Exclamation, SaveTitle);
        throw SaveRefused{};
    }

    void warn(const QString& message, MsgIcon icon = MsgIcon::Exclamation, const QString& title = SaveTitle)
    {
        ui().msgBox(message, MsgButtons::OK, icon, title);
        incomplete = true;
    }

    // Builds one card of grid row `row` and appends it; `catchment` names the
    // catchment of a catchment card in messages (empty for the other cards).
    // A number field that can only be filled with asterisks is reported, and
    // the file is unusable: the engine cannot read the value back. So is a
    // text with characters a card cannot hold (outside the 8-bit card file, or
    // a control character such as a tab or a line break), but the file stays
    // usable: it gets "?" in their place (the grid keeps them), and the engine
    // reads a text field whatever it holds. A text longer than its field (a
    // title read from a card that held more) is named with what is left out.
    // Returns the card, without its line end.
    QString append(const char* card, int row, const std::vector<CardField>& fields, const QString& catchment = {})
    {
        const QString place = QStringLiteral("Card %1 of row %2").arg(QLatin1String(card)).arg(row) +
                              (catchment.isEmpty() ? QString() : QStringLiteral(" (catchment %1)").arg(catchment));
        std::vector<GeneralValue> pairs;
        for (const CardField& f : fields) {
            pairs.emplace_back(f.descriptor);
            pairs.push_back(f.value);
            const QChar kind = QLatin1Char(f.descriptor[0]);
            if (kind == QLatin1Char('A')) {
                const QString text = f.value.asText().value_or(QString());
                if (CardCharacters(text) != text)
                    ui().msgBox(QStringLiteral("%1: the text \"%2\" of the field %3 (grid column %4) holds "
                                               "characters a card file cannot hold; they are written as \"?\".")
                                    .arg(place, text, QLatin1String(f.name))
                                    .arg(f.column),
                                MsgButtons::OK, MsgIcon::Exclamation, SaveTitle);
                const int width = DescriptorColumns(GeneralValue(f.descriptor)).value_or(0);
                qsizetype used = text.size();
                while (used > width && text[used - 1] == QLatin1Char(' '))
                    --used;
                if (used > width)
                    ui().msgBox(QStringLiteral("%1: the text \"%2\" of the field %3 (grid column %4) is longer "
                                               "than its %5 card columns; only its first %5 characters are "
                                               "written.")
                                    .arg(place, text, QLatin1String(f.name))
                                    .arg(f.column)
                                    .arg(width),
                                MsgButtons::OK, MsgIcon::Exclamation, SaveTitle);
                continue;
            }
            if (kind == QLatin1Char('X'))
                continue;
            const std::optional<QString> written = WriteCardField(GeneralValue(f.descriptor), f.value);
            if (written && !written->isEmpty() && written->count(QLatin1Char('*')) == written->size())
                warn(QStringLiteral("%1: the value \"%2\" of the field %3 (grid column %4) does not fit its %5 "
                                    "card columns and is written as asterisks.")
                         .arg(place, f.value.asText().value_or(QString()), QLatin1String(f.name))
                         .arg(f.column)
                         .arg(written->size()));
        }
        const QString line = WriteCardLine(GeneralValue::list(std::move(pairs)));
        if (line.isEmpty())
            raiseError(ErrorNumber::InvalidProcedureCall);
        text += line + CardEnd;
        return line;
    }
};

// The values of grid row `row`, columns `first` to `last`, indexed by column.
std::vector<GeneralValue> readRow(CardGrid& grid, int row, int first, int last)
{
    std::vector<GeneralValue> values(static_cast<std::size_t>(last + 1));
    for (int col = first; col <= last; ++col)
        values[static_cast<std::size_t>(col)] = GetCellValue(grid, col, row, CellKind::Any);
    return values;
}

// The fields of a card laid out by `layout`, each with the value of its grid
// column in `byColumn` (a field without a column is blank).
std::vector<CardField> fieldsOf(CardLayout layout, const std::vector<GeneralValue>& byColumn)
{
    std::vector<CardField> fields;
    for (const LayoutField& f : layout)
        fields.push_back({f.write, f.column ? byColumn[static_cast<std::size_t>(f.column)] : GeneralValue(), f.column,
                          f.name});
    return fields;
}

void cardA(CardText& out, CardGrid& a)
{
    const GeneralValue option = GetCellValue(a, 1, 2, CellKind::Any);
    const GeneralValue title = GetCellValue(a, 2, 2, CellKind::Text);
    if (isBlank(option))
        out.refuse(QStringLiteral("You must select a method of rainfall input."));
    if (isBlank(title) || (title.isText() && title.text().trimmed().isEmpty()))
        out.warn(QStringLiteral("You must give a description to the file."));
    const std::optional<double> position = NumericValue(option);
    const std::vector<GeneralValue> byColumn = {GeneralValue(), position ? GeneralValue(*position + 1) : option,
                                                title.isNull() ? GeneralValue() : title};
    out.append("A", 2, fieldsOf(CardALayout(), byColumn));
}

// The engine takes fields 14 to 17 of a storm's last B1 card as the storm's
// correction factors. A storm whose last row is a continuation row holding
// depths there (and no factors) gets one more card after that row: the
// storm's number and identification as the row's card `card` has them, and
// nothing else. The engine then reads the row's fields 14 to 17 as depths,
// and the closing card's blank factors as 0, which it takes as no correction
// (1.0); the card-file reader shows no row for that card.
QString closingCard(const QString& card)
{
    const int firstDepth = FieldStartColumn(CardB1Layout(), 3);
    return card.left(firstDepth - 1).leftJustified(CardLineWidth) + CardEnd;
}

void cardsB1(CardText& out, CardGrid& b1)
{
    b1.commitEdit();
    if (isBlank(GetCellValue(b1, 1, 2, CellKind::Any)))
        out.refuse(QStringLiteral("All B1 cards must have a storm ID number. The file cannot be saved until this "
                                  "is corrected."));
    bool previousFactors = false;
    QString previousStorm;
    QString closing; // the closing card due if the storm ends with the row before
    const int lastRow = b1.DataRowCnt();
    for (int row = 2; row <= lastRow; ++row) {
        const std::vector<GeneralValue> v = readRow(b1, row, 1, 23);
        bool factors = false;
        bool lateDepths = false;
        for (int col = 20; col <= 23; ++col)
            factors = factors || !isBlank(v[col]);
        for (int col = 16; col <= 19; ++col)
            lateDepths = lateDepths || !isBlank(v[col]);
        if (lateDepths && factors)
            out.refuse(QStringLiteral("Data cannot be in both fields 16-19 and 20-22 on a B1 Card. The file cannot "
                                      "be saved until this is corrected."));
        if (isBlank(v[1]))
            out.refuse(QStringLiteral("All B1 cards must have a storm number. The file cannot be saved until this "
                                      "is corrected."));
        if (isBlank(v[2]))
            out.warn(QStringLiteral("You must give all B1 cards a storm ID."), MsgIcon::Exclamation,
                     QStringLiteral("Save File"));
        const QString storm = v[1].asText().value_or(QString());
        const bool continues = row > 2 && storm == previousStorm;
        if (continues) {
            if (previousFactors)
                out.refuse(QStringLiteral("Optional parameters must always appear on the last B1.2 card. The file "
                                          "cannot be saved until this is corrected."));
        } else if (factors) {
            out.refuse(QStringLiteral("Optional parameters may not be on a B1.1 Card. Add a new card to use "
                                      "optional parameters. The file cannot be saved until this is corrected."));
        } else {
            // The card-file reader refuses a storm whose first card has no
            // first depth, so such a file could not be opened again.
            if (isBlank(v[3]))
                out.refuse(QStringLiteral("The first B1 card of storm %1 has no first rainfall depth. Enter a "
                                          "depth (0 for no rain). The file cannot be saved until this is corrected.")
                               .arg(storm));
            previousFactors = false;
        }
        std::vector<CardField> fields = fieldsOf(CardB1Layout(), v);
        if (factors) {
            // The storm's factors take the place of the last four depths.
            const std::vector<CardField> factorFields = fieldsOf(CardB1FactorLayout(), v);
            std::copy(factorFields.begin(), factorFields.end(), fields.end() - factorFields.size());
        }
        if (!continues)
            out.text += closing;
        const QString card = out.append("B1", row, fields);
        closing = continues && lateDepths ? closingCard(card) : QString();
        if (factors)
            previousFactors = true;
        previousStorm = storm;
    }
    out.text += closing;
}

// Return-period position of the choice list to years.
GeneralValue returnPeriod(CardText& out, const GeneralValue& position)
{
    if (isBlank(position))
        return GeneralValue(2);
    static constexpr int years[] = {2, 5, 10, 50, 100};
    const std::optional<double> p = NumericValue(position);
    if (p && *p >= 0 && *p <= 4 && *p == std::floor(*p))
        return GeneralValue(years[static_cast<int>(*p)]);
    out.warn(QStringLiteral("An error was encountered reading the return period."), MsgIcon::None, QString());
    return GeneralValue(5);
}

void cardsB2(CardText& out, CardGrid& b2)
{
    b2.commitEdit();
    QString previousStorm;
    const int lastRow = b2.DataRowCnt();
    for (int row = 2; row <= lastRow; ++row) {
        std::vector<GeneralValue> v = readRow(b2, row, 1, 8);
        if (isBlank(v[1]))
            out.refuse(QStringLiteral("All B2 cards must have a storm number. The file cannot be saved until this "
                                      "is corrected."));
        if (isBlank(v[2]))
            out.warn(QStringLiteral("All B2 cards must have a storm ID"));
        const QString storm = v[1].asText().value_or(QString());
        if (row > 2 && storm == previousStorm)
            out.refuse(QStringLiteral("Duplicate storm IDs where encountered on card B2. The file cannot be saved "
                                      "until this is corrected."));
        if (isBlank(v[3]) || !isNumeric(v[3]))
            out.warn(QStringLiteral("All B2 must have a return period"));
        v[3] = returnPeriod(out, v[3]);
        out.append("B2", row, fieldsOf(CardB2Layout(), v));
        previousStorm = storm;
    }
}

// Print/output option position of the choice list to the card's option.
GeneralValue printOption(const GeneralValue& position)
{
    static constexpr int option[] = {0, 1, 2, 3, 7, 8, 9};
    const std::optional<double> p = NumericValue(position);
    if (p && *p >= 0 && *p <= 6 && *p == std::floor(*p))
        return GeneralValue(option[static_cast<int>(*p)]);
    return GeneralValue(0);
}

void cardsCD(CardText& out, CardGrid& c, CardGrid& d)
{
    c.commitEdit();
    d.commitEdit();
    struct Required {
        int column;
        const char* message;
    };
    static const Required required[] = {
        {2, "You must provide a catchment area for every D card."},
        {3, "You must provide a catchment length for every D card."},
        {4, "You must provide a centroid distance for every D card."},
        {5, "You must provide a catchment imperviousness for every D card."},
        {6, "You must provide a weighted slope for every D card."},
        {8, "You must provide an average maximum depression storage (Pervious) for every D card."},
        {9, "You must provide an average maximum depression storage (Impervious) for every D card."},
        {10, "You must provide an inital infiltration rate for every D card."},
        {11, "You must provide a Horton's Decay Coefficient for every D card."},
        {12, "You must provide a final infiltration rate for every D card."},
    };
    const int lastRow = c.DataRowCnt();
    if (lastRow != d.DataRowCnt())
        out.refuse(QStringLiteral("There is a mismatch in the number of C and D cards. The file cannot be saved "
                                  "until this is corrected."));
    for (int row = 2; row <= lastRow; ++row) {
        std::vector<GeneralValue> vc = readRow(c, row, 2, 9);
        if (isBlank(vc[2]) || !isNumeric(vc[2]))
            out.warn(QStringLiteral("You must select a print output option on every C card."));
        if (isBlank(vc[3]) || !isNumeric(vc[3]))
            out.warn(QStringLiteral("Error reading the value in the Rational Formula field. Please recheck."));
        if (isBlank(vc[6]))
            out.warn(QStringLiteral("You must select a Time Unit for every C card."));
        const std::optional<double> position = NumericValue(vc[2]);
        if (position && (*position == 4 || *position == 5 || *position == 6)) {
            const std::optional<double> id = NumericValue(vc[8]);
            if (!id || *id <= 0 || *id > 999)
                out.warn(QStringLiteral("You must provide a Catchment ID > 0 and < 999 for a catchement with "
                                        "print options 7, 8, or 9."));
        }
        vc[2] = printOption(vc[2]);
        const QString catchment = CatchmentName(c, row);
        out.append("C", row, fieldsOf(CardCLayout(), vc), catchment);

        const std::vector<GeneralValue> vd = readRow(d, row, 2, 25);
        for (const Required& r : required)
            if (isBlank(vd[r.column]))
                out.warn(QString::fromLatin1(r.message));
        out.append("D", row, fieldsOf(CardDLayout(), vd), catchment);

        const std::optional<double> useD1 = NumericValue(vd[19]);
        if (useD1 && *useD1 == 1)
            out.append("D1", row, fieldsOf(CardD1Layout(), vd), catchment);
    }
}

// Writes the card file in one piece: the old file stays as it was until the
// new one is complete. The text is 8-bit: the cards hold nothing else.
void writeWhole(const QString& fileName, const QString& text)
{
    const QFileInfo target(fileName);
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        raiseError(ErrorNumber::PathFileAccess);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        raiseError(ErrorNumber::PathFileAccess);
    const QByteArray bytes = text.toLatin1();
    if (file.write(bytes) != bytes.size() || !file.commit())
        raiseError(ErrorNumber::PathFileAccess);
}

} // namespace

QString CatchmentName(const CardGrid& c, int row)
{
    const QString id = c.CellText(7, row).trimmed();
    if (!id.isEmpty())
        return id;
    const QString number = c.CellText(8, row).trimmed();
    if (!number.isEmpty())
        return number;
    return QStringLiteral("no. %1").arg(row - 1);
}

GeneralValue GetCellValue(CardGrid& grid, int col, int row, int kind)
{
    // The value the user is typing counts.
    grid.commitEdit();
    const int oldRow = grid.Row();
    const int oldCol = grid.Col();
    const int oldRow2 = grid.Row2();
    const int oldCol2 = grid.Col2();
    GeneralValue result = GeneralValue::null();
    try {
        switch (kind) {
        case CellKind::Integer:
        case CellKind::Long: {
            long value = 0;
            if (grid.GetInteger(col, row, value))
                result = GeneralValue(static_cast<std::int32_t>(value));
            break;
        }
        case CellKind::Single:
        case CellKind::Double: {
            double value = 0;
            if (grid.GetFloat(col, row, value))
                result = GeneralValue(value);
            break;
        }
        case CellKind::Text: {
            QString value;
            if (grid.GetText(col, row, value))
                result = GeneralValue(value);
            break;
        }
        default: {
            // Any value (and a date, which no card holds): the cell's text.
            grid.setCol(col);
            grid.setRow(row);
            const QString text = grid.Text();
            result = text.isEmpty() ? GeneralValue() : GeneralValue(text);
            break;
        }
        }
    } catch (const std::exception&) {
        result = GeneralValue::null();
    }
    grid.setRow(oldRow);
    grid.setCol(oldCol);
    grid.setRow2(oldRow2);
    grid.setCol2(oldCol2);
    return result;
}

int SaveFile(CardGrids& grids, const QString& fileName)
{
    CardText out;
    int result = 0;
    try {
        // What the user is typing is saved: every grid written is committed
        // before its first read.
        CardGrid& a = grids.grid(CardSet::A);
        a.commitEdit();
        cardA(out, a);
        const std::optional<double> option = NumericValue(GetCellValue(a, 1, 2, CellKind::Any));
        if (option && *option == 0)
            cardsB1(out, grids.grid(CardSet::B1));
        else
            cardsB2(out, grids.grid(CardSet::B2));
        out.text += CardEnd;  // the separator line after the storms
        cardsCD(out, grids.grid(CardSet::C), grids.grid(CardSet::D));
        writeWhole(fileName, out.text + QStringLiteral("E") + CardEnd);
    } catch (const SaveRefused&) {
        result = -1;
    } catch (const RuntimeError& e) {
        result = e.number;
    } catch (const std::exception&) {
        result = ErrorNumber::InvalidProcedureCall;
    }
    if (result == 0 && out.incomplete)
        ui().msgBox(QStringLiteral("The file was saved, but cannot be used in the MERO model because some of the "
                                   "data is invalid, missing, or corrupt."),
                    MsgButtons::OK, MsgIcon::Exclamation, SaveTitle);
    CardFile().close();
    return result;
}
