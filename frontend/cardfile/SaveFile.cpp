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

bool allBlank(const std::vector<GeneralValue>& values) { return std::all_of(values.begin(), values.end(), isBlank); }

QString textOf(const GeneralValue& v) { return v.asText().value_or(QString()).trimmed(); }

// How messages name a storm or a catchment: its number, then its
// identification when it has one ("2 (MALL)").
QString withIdentification(const QString& number, const QString& id)
{
    return id.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(number, id);
}

// A storm by its storm number and identification ("3 (JULY 28)").
QString stormName(const GeneralValue& number, const GeneralValue& id)
{
    return withIdentification(textOf(number), textOf(id));
}

// "2 storms", "1 storm", "no storms".
QString countOf(int n, const char* thing)
{
    if (n == 0)
        return QStringLiteral("no %1s").arg(QLatin1String(thing));
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(thing), n == 1 ? QString() : QStringLiteral("s"));
}

// "A", "A and B", "A, B and C".
QString listOf(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.back();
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

    // Something the engine runs as it stands, though perhaps not as the user
    // means it: the file is written and stays usable.
    void note(const QString& message) { ui().msgBox(message, MsgButtons::OK, MsgIcon::Exclamation, SaveTitle); }

    // Builds one card and appends it; `place` names the card in messages as
    // the user finds it in the grids ("Card C of catchment 2 (MALL)").
    // A number field that can only be filled with asterisks is reported, and
    // the file is unusable: the engine cannot read the value back. So is a
    // text with characters a card cannot hold (outside the 8-bit card file, or
    // a control character such as a tab or a line break), but the file stays
    // usable: it gets "?" in their place (the grid keeps them), and the engine
    // reads a text field whatever it holds. A text longer than its field (a
    // title read from a card that held more) is named with what is left out.
    // Returns the card, without its line end.
    QString append(const QString& place, const std::vector<CardField>& fields)
    {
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
    out.append(QStringLiteral("Card A"), fieldsOf(CardALayout(), byColumn));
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
    QString stormShown; // the storm walked, as messages name it
    int cardOfStorm = 0;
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
            ++cardOfStorm;
            if (previousFactors)
                out.refuse(QStringLiteral("Optional parameters must always appear on the last B1.2 card. The file "
                                          "cannot be saved until this is corrected."));
        } else if (factors) {
            out.refuse(QStringLiteral("Optional parameters may not be on a B1.1 Card. Add a new card to use "
                                      "optional parameters. The file cannot be saved until this is corrected."));
        } else {
            stormShown = stormName(v[1], v[2]);
            cardOfStorm = 1;
            // The card-file reader refuses a storm whose first card has no
            // first depth, so such a file could not be opened again.
            if (isBlank(v[3]))
                out.refuse(QStringLiteral("The first B1 card of storm %1 has no first rainfall depth. Enter a "
                                          "depth (0 for no rain). The file cannot be saved until this is corrected.")
                               .arg(stormShown));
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
        const QString card =
            out.append(QStringLiteral("Card B1 no. %1 of storm %2").arg(cardOfStorm).arg(stormShown), fields);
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
        out.append(QStringLiteral("Card B2 of storm %1").arg(stormName(v[1], v[2])), fieldsOf(CardB2Layout(), v));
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

// A storm of the project as the engine forms it from the rows of grid B1
// (adjacent rows with one storm number) or grid B2 (each row), for the
// checks on whole storms.
struct Storm {
    GeneralValue number;
    QString name;        // as messages name it: the number and its first row's identification
    QStringList ids;     // the identifications its rows carry, each once, blank ones left out
    int lastDepth = 0;   // B1: the step of its last depth typed (blank depths before it count as 0)
    int factorsCard = 0; // B1: the card (row of the storm, from 1) that carries its factors, 0 for none
};

bool sameStormNumber(const GeneralValue& a, const GeneralValue& b)
{
    const std::optional<double> x = NumericValue(a);
    const std::optional<double> y = NumericValue(b);
    return x && y ? *x == *y : textOf(a) == textOf(b);
}

Storm startStorm(const std::vector<GeneralValue>& row)
{
    Storm s;
    s.number = row[1];
    s.name = stormName(row[1], row[2]);
    return s;
}

void addIdentification(Storm& storm, const GeneralValue& id)
{
    const QString text = textOf(id);
    if (!text.isEmpty() && !storm.ids.contains(text))
        storm.ids << text;
}

std::vector<Storm> b1Storms(CardGrid& b1)
{
    constexpr int FirstDepthColumn = 3;
    constexpr int DepthsPerCard = 17;
    const int factorColumn = CardB1FactorLayout()[0].column;
    std::vector<Storm> storms;
    int card = 0;
    const int lastRow = b1.DataRowCnt();
    for (int row = 2; row <= lastRow; ++row) {
        const std::vector<GeneralValue> v = readRow(b1, row, 1, factorColumn + 3);
        if (storms.empty() || !sameStormNumber(v[1], storms.back().number)) {
            storms.push_back(startStorm(v));
            card = 0;
        }
        Storm& storm = storms.back();
        ++card;
        addIdentification(storm, v[2]);
        for (int k = 0; k < DepthsPerCard; ++k)
            if (!isBlank(v[FirstDepthColumn + k]))
                storm.lastDepth = std::max(storm.lastDepth, (card - 1) * DepthsPerCard + k + 1);
        for (int k = 0; k < 4; ++k)
            if (!isBlank(v[factorColumn + k]))
                storm.factorsCard = card;
    }
    return storms;
}

std::vector<Storm> b2Storms(CardGrid& b2)
{
    std::vector<Storm> storms;
    const int lastRow = b2.DataRowCnt();
    for (int row = 2; row <= lastRow; ++row) {
        const std::vector<GeneralValue> v = readRow(b2, row, 1, 2);
        storms.push_back(startStorm(v));
        addIdentification(storms.back(), v[2]);
    }
    return storms;
}

// The storms as wholes, after their rows. A recorded storm the engine cannot
// take whole is refused: it would run without some of what the user typed.
// Storm numbers that join rows of different storms, or that two storms share,
// are named, and the file is still written: this may be meant.
void checkStorms(CardText& out, const std::vector<Storm>& storms)
{
    // The engine takes a storm's depths from at most five B1 cards: four of
    // 17 and the first four of the fifth, whose fields 14-17 are the factors.
    constexpr int MaxDepths = 72;
    constexpr int MaxCards = 5;
    for (const Storm& s : storms) {
        if (s.lastDepth > MaxDepths)
            out.refuse(QStringLiteral("Storm %1 has %2 rainfall depths. The engine takes at most %3 depths for a "
                                      "storm and would run it without the depths after its first %3. Split it into "
                                      "storms of at most %3 depths. The file cannot be saved until this is "
                                      "corrected.")
                           .arg(s.name)
                           .arg(s.lastDepth)
                           .arg(MaxDepths));
        if (s.factorsCard > MaxCards)
            out.refuse(QStringLiteral("Storm %1 has its correction factors on its row %2. The engine reads at most "
                                      "%3 B1 cards for a storm (%4 depths) and would run it without them: the "
                                      "storm must end by its row %3. The file cannot be saved until this is "
                                      "corrected.")
                           .arg(s.name)
                           .arg(s.factorsCard)
                           .arg(MaxCards)
                           .arg(MaxDepths));
    }
    const auto quoted = [](const QStringList& ids) {
        QStringList q;
        for (const QString& id : ids)
            q << (id.isEmpty() ? QStringLiteral("one without ID") : QStringLiteral("\"%1\"").arg(id));
        return listOf(q);
    };
    for (const Storm& s : storms)
        if (s.ids.size() > 1)
            out.note(QStringLiteral("Adjacent B1 rows with storm number %1 carry different storm IDs: %2. The "
                                    "engine runs them as one storm, %3, each row's depths after those of the row "
                                    "above. Give each storm a number of its own if they are different storms.")
                         .arg(textOf(s.number), quoted(s.ids), s.name));
    for (std::size_t i = 0; i < storms.size(); ++i) {
        bool named = false;
        for (std::size_t j = 0; j < i && !named; ++j)
            named = sameStormNumber(storms[j].number, storms[i].number);
        if (named)
            continue;
        QStringList ids;
        for (std::size_t j = i; j < storms.size(); ++j)
            if (sameStormNumber(storms[j].number, storms[i].number))
                ids << (storms[j].ids.isEmpty() ? QString() : storms[j].ids.front());
        if (ids.size() > 1)
            out.note(QStringLiteral("Storm number %1 is given to %2 storms that are not adjacent: %3. The engine "
                                    "runs them as different storms, and the report lists each of them as storm %1.")
                         .arg(textOf(storms[i].number))
                         .arg(ids.size())
                         .arg(quoted(ids)));
    }
}

// A catchment's first and last storm are places in the project's storm list;
// blank (or less than 1) means the first and the last. The engine runs the
// places asked for whether the project has them or not.
void checkStormRange(CardText& out, const QString& catchment, const GeneralValue& first, const GeneralValue& last,
                     int storms)
{
    const std::optional<double> f = NumericValue(first);
    const std::optional<double> l = NumericValue(last);
    const bool firstGiven = f && *f >= 1;
    const bool lastGiven = l && *l >= 1;
    if (!firstGiven && !lastGiven)
        return;
    const int from = firstGiven ? static_cast<int>(*f) : 1;
    const int to = lastGiven ? static_cast<int>(*l) : storms;
    if (from <= to && to <= storms)
        return;
    const auto places = [](int a, int b, const QString& last) {
        return a == b ? QStringLiteral("storm %1").arg(a) : QStringLiteral("storms %1 to %2").arg(a).arg(last);
    };
    const QString asked =
        places(from, lastGiven ? to : -1, lastGiven ? QString::number(to) : QStringLiteral("the last"));
    const int missing = std::max(from, storms + 1);
    const QString outcome =
        from > to ? QStringLiteral("The engine runs no storm for it.")
                  : QStringLiteral("The engine runs %1, which the project does not have, with no rain, as storm "
                                   "number 0.")
                        .arg(places(missing, to, QString::number(to)));
    out.note(QStringLiteral("Catchment %1 asks for %2, and the project has %3. %4")
                 .arg(catchment, asked, countOf(storms, "storm"), outcome));
}

// `storms` is the number of storms of the project.
void cardsCD(CardText& out, CardGrid& c, CardGrid& d, int storms)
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
    QStringList blankRows; // counted from 1, as catchments are
    for (int row = 2; row <= lastRow; ++row) {
        std::vector<GeneralValue> vc = readRow(c, row, 2, 9);
        const std::vector<GeneralValue> vd = readRow(d, row, 2, 25);
        // A row pair left blank between catchments is no catchment, like the
        // blank rows after the last.
        if (allBlank(vc) && allBlank(vd)) {
            blankRows << QString::number(row - 1);
            continue;
        }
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
        const QString catchment = CatchmentName(c, row);
        checkStormRange(out, catchment, vc[4], vc[5], storms);
        vc[2] = printOption(vc[2]);
        out.append(QStringLiteral("Card C of catchment ") + catchment, fieldsOf(CardCLayout(), vc));

        for (const Required& r : required)
            if (isBlank(vd[r.column]))
                out.warn(QString::fromLatin1(r.message));
        out.append(QStringLiteral("Card D of catchment ") + catchment, fieldsOf(CardDLayout(), vd));

        const std::optional<double> useD1 = NumericValue(vd[19]);
        if (useD1 && *useD1 == 1)
            out.append(QStringLiteral("Card D1 of catchment ") + catchment, fieldsOf(CardD1Layout(), vd));
    }
    if (blankRows.size() == 1)
        out.note(QStringLiteral("Row %1 of grids C and D is blank in both: it holds no catchment and is left out of "
                                "the file.")
                     .arg(blankRows.front()));
    else if (!blankRows.empty())
        out.note(QStringLiteral("Rows %1 of grids C and D are blank in both: they hold no catchment and are left out "
                                "of the file.")
                     .arg(listOf(blankRows)));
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
    return withIdentification(QString::number(row - 1), c.CellText(7, row).trimmed());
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
        std::vector<Storm> storms;
        if (option && *option == 0) {
            cardsB1(out, grids.grid(CardSet::B1));
            storms = b1Storms(grids.grid(CardSet::B1));
        } else {
            cardsB2(out, grids.grid(CardSet::B2));
            storms = b2Storms(grids.grid(CardSet::B2));
        }
        checkStorms(out, storms);
        out.text += CardEnd; // the separator line after the storms
        cardsCD(out, grids.grid(CardSet::C), grids.grid(CardSet::D), static_cast<int>(storms.size()));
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
