/*
 * Helpers shared by the card readers: testing lines, decoding the current line into fields, moving
 * through the file, filling grid cells and reporting failures. DecodeCard reads
 * ReadingState().CardLine, which ReadNextLine sets, so a reader reads a line before decoding it.
 * PutCell writes at the state's GridRow and GridCol and moves GridCol on, so a reader places that
 * cursor before a run of cells. Fields that cannot be read pile up in UnreadableFields until
 * ReportUnreadableFields shows them, unless the line is handed back or forgotten first.
 */
#include "cardfile/ReaderSupport.h"

#include "cardfile/CardFile.h"
#include "cardfile/CardFileInput.h"
#include "codec/CardLineCodec.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Ui.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace cardreader {

bool IsBlankLine(const QString& line)
{
    // Only spaces count: a tab makes a line non-blank, while an empty line is blank.
    for (QChar c : line)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// Only an upper-case E in the first column marks an end card; a leading blank or a lower-case e
// does not.
bool IsEndCard(const QString& line) { return line.startsWith(QLatin1Char('E')); }

namespace {

// A number field that the codec cannot read, as the engine reads it: blanks
// anywhere are ignored ("1 5" in an F4.2 field is 0.15, "1 2" in an I3 field
// is 12), a sign or a point without digits is 0, and a real field may carry
// an exponent. Null when the engine could not read it either.
GeneralValue readAsTheEngine(QString field, const GeneralValue& descriptor)
{
    // The width is taken before the blanks go, so the digits are right-justified back to it: "1 5
    // " in F4.2 becomes "  15", read as 0.15.
    const int width = static_cast<int>(field.size());
    QString kind = descriptor.asText().value_or(QString()).trimmed();
    const bool whole = kind.startsWith(QLatin1Char('I'), Qt::CaseInsensitive);
    field.remove(QLatin1Char(' '));
    // Without a digit, an optional sign and an optional point read as 0 ("-", "+." or "."), and
    // any other text gives null.
    if (!field.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        if (!field.contains(QRegularExpression(QStringLiteral("^[+-]?\\.?$"))))
            return GeneralValue::null();
        return whole ? GeneralValue(0) : GeneralValue(0.0f);
    }
    // A real field is read with the E descriptor of the same width, so that a value with an
    // exponent is taken as well.
    if (kind.startsWith(QLatin1Char('F'), Qt::CaseInsensitive))
        kind[0] = QLatin1Char('E');
    const GeneralValue value = ReadCardLine(field.rightJustified(width), GeneralValue::list({kind}));
    return value.isNull() ? value : value[0];
}

} // namespace

GeneralValue DecodeCard(CardLayout layout, const QString& card)
{
    CardFileReadingState& s = ReadingState();
    const GeneralValue descriptors = ReadDescriptors(layout);
    GeneralValue fields = ReadCardLine(s.CardLine, descriptors);
    // A null result for the whole line, rather than for one field, stops the reading with
    // InvalidPropertyValue.
    if (fields.isNull())
        raiseError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    // A file the engine runs opens with the values the engine runs with.
    const QString line = s.CardLine.leftJustified(CardLineWidth, QLatin1Char(' '));
    int column = 0;
    for (std::size_t k = 0; k < layout.size(); ++k) {
        const int i = static_cast<int>(k);
        const int width = DescriptorColumns(descriptors[i]).value_or(0);
        const QString text = line.mid(column, width);
        if (fields[i].isNull())
            fields[i] = readAsTheEngine(text, descriptors[i]);
        if (fields[i].isNull())
            s.UnreadableFields.append({CardFile().lineNumber(), card, QString::fromLatin1(layout[k].name), column + 1,
                                       column + width, text.trimmed()});
        column += width;
    }
    return ReplaceNullEmpty(fields, GeneralValue(), GeneralValue());
}

QString ReadNextLine()
{
    // Stored, so that DecodeCard and the readers' end-card tests see this line.
    ReadingState().CardLine = CardFile().readLine();
    return ReadingState().CardLine;
}

void ForgetUnreadableFields()
{
    // The line number must still be that of the line being dropped, which is why HandBackLine
    // calls this before unreadLine; the reader that reads the line again lists its fields once
    // more.
    const int line = CardFile().lineNumber();
    ReadingState().UnreadableFields.removeIf([line](const UnreadableField& f) { return f.line == line; });
}

void HandBackLine()
{
    ForgetUnreadableFields();
    CardFile().unreadLine();
}

void ReportUnreadableFields(const QString& path)
{
    const QList<UnreadableField>& fields = ReadingState().UnreadableFields;
    if (fields.isEmpty())
        return;
    // A long list is cut, so that the box stays on the screen.
    constexpr qsizetype MaxListed = 10;
    QStringList listed;
    // With 14 fields, 10 are listed and a last line says "and 4 more fields".
    for (const UnreadableField& f : fields.first(std::min(fields.size(), MaxListed)))
        listed << QStringLiteral("%1 on line %2, %3 (columns %4-%5): \"%6\"")
                      .arg(f.card)
                      .arg(f.line)
                      .arg(f.field)
                      .arg(f.firstColumn)
                      .arg(f.lastColumn)
                      .arg(f.text);
    if (fields.size() > MaxListed)
        listed << QStringLiteral("and %1 more fields").arg(fields.size() - MaxListed);
    ui().setMousePointer(MousePointer::Default);
    ui().msgBox(QStringLiteral("These fields of the card file \"%1\" hold something that is not a number, and are "
                               "opened as empty cells:\n\n%2\n\nSaving the file writes them blank, and the engine "
                               "reads a blank field as 0. Type the values you mean before you save.")
                    .arg(QDir::toNativeSeparators(path), listed.join(QLatin1Char('\n'))),
                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("OpenCardFile"));
}

void RefuseFile(const QString& message)
{
    // Thrown, so that the reader stops in the middle of a card; ReportReadError shows this message
    // because FileRefused is neither of the numbers it answers with its fixed text.
    throw RuntimeError(FileRefused, message);
}

void PutCell(CardGrid& grid, const GeneralValue& value)
{
    CardFileReadingState& s = ReadingState();
    grid.setCol(s.GridCol);
    grid.setRow(s.GridRow);
    // A value without text writes an empty cell; GridRow stays, and only the column moves on.
    grid.setText(value.asText().value_or(QString()));
    ++s.GridCol;
}

void PutCellEmptyOrZero(CardGrid& grid, const GeneralValue& value)
{
    PutCell(grid, value.isNumber() && value.number() == 0.0 ? GeneralValue() : value);
}

void ReportReadError(const QString& routine, const std::exception& error)
{
    int number = 0;
    QString description = QString::fromLocal8Bit(error.what());
    // Other exceptions keep number 0 and their what() text.
    if (const auto* e = dynamic_cast<const RuntimeError*>(&error)) {
        number = e->number;
        description = e->description;
    }
    if (number == InvalidPropertyValue || number == ErrorNumber::TypeMismatch)
        ui().msgBox(QStringLiteral("Unable to read the file. Plase check to see if it is valid."), MsgButtons::OK,
                    MsgIcon::Information, routine + QStringLiteral(" Error!"));
    else
        showErrorBox(routine, description);
    // Set whichever box was shown, so that a caller checking ReadError after a reader sees the
    // failure.
    ReadingState().ReadError = true;
}

void EmptyGrids(CardGrids& grids)
{
    for (CardSet set : {CardSet::A, CardSet::B1, CardSet::B2, CardSet::C, CardSet::D}) {
        CardGrid& grid = grids.grid(set);
        // Every row below the labels that can hold data; the last row of grids
        // B1, C and D carries their button and holds none.
        const bool buttonRow = set != CardSet::A && set != CardSet::B2;
        // Grid C with 3 rows clears row 2 alone; a grid with no data row is skipped.
        const int lastRow = grid.MaxRows() - (buttonRow ? 1 : 0);
        if (lastRow < 2)
            continue;
        const bool blockMode = grid.BlockMode();
        grid.setBlockMode(true);
        grid.setCol(1);
        grid.setRow(2);
        grid.setCol2(grid.MaxCols());
        grid.setRow2(lastRow);
        grid.setAction(CardGrid::ActionClear);
        grid.setBlockMode(blockMode);
    }
}

HeldGrids::HeldGrids(CardGrids& grids)
{
    // If a grid cannot be had, the loop stops and only the grids already held stay held.
    try {
        for (CardSet set : {CardSet::A, CardSet::B1, CardSet::B2, CardSet::C, CardSet::D})
            held_.push_back(std::make_unique<CardGridUpdate>(grids.grid(set)));
    } catch (const std::exception&) {
        // No grids to hold (the editor could not be loaded): the readers
        // report that themselves.
    }
}

// Destroying held_ ends every CardGridUpdate, once the readers are done.
HeldGrids::~HeldGrids() = default;

} // namespace cardreader
