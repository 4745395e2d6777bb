#include "editor/ColumnWidths.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <cmath>

#include "platform/CardGrid.h"
#include "platform/Twips.h"

namespace {

// Room a cell's text loses across its width: the item view's text margin on
// both sides and the grid line at the cell's right edge.
int cellPadding(const CardGrid &grid)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return 2 * margin + 1;
}

// Widest line and total height of a text wrapped at word boundaries into lines
// of `width` pixels, laid out as the grid lays out the text of a cell.
QSizeF wrappedSize(const QFont &font, const QString &text, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, height};
}

// The narrowest column in which the label of row 1 reads whole: every word on
// its line and every line within the label row's height, with a little room
// left above and below.
int labelWidth(const CardGrid &grid, const QString &label)
{
    if (label.isEmpty())
        return 0;
    const int pad = cellPadding(grid);
    // The row's height less the grid line and two pixels above and below the text.
    const qreal rowHeight = twipsToPixels(grid.RowHeight(1)) - 1 - 4;
    const auto fits = [&](int width) {
        const QSizeF size = wrappedSize(grid.font(), label, width - pad);
        return size.height() <= rowHeight && size.width() <= width - pad;
    };
    int wide = int(std::ceil(wrappedSize(grid.font(), label, 1e6).width())) + pad;
    if (!fits(wide))
        return wide; // not even one line fits the row: give it its length at least
    int narrow = pad; // never fits
    while (wide - narrow > 1) {
        const int mid = (narrow + wide) / 2;
        (fits(mid) ? wide : narrow) = mid;
    }
    return wide;
}

// The width of the data a column holds, from the cell kinds of its template
// row 2 and a button in its last row.
int contentWidth(CardGrid &grid, int col, int textChars)
{
    const QFontMetrics fm(grid.font());
    const int pad = cellPadding(grid);
    int width = 0;
    const CardGridCell cell = grid.CellFormat(col, 2);
    const auto widestNumber = [&](double minimum, double maximum, int decimals) {
        return qMax(fm.horizontalAdvance(QString::number(minimum, 'f', decimals)),
                    fm.horizontalAdvance(QString::number(maximum, 'f', decimals))) +
               pad;
    };
    if (cell.locked) {
        // A grey label column holds no field.
    } else if (cell.type == CardGrid::CellTypeFloat) {
        width = widestNumber(cell.floatMin, cell.floatMax, cell.floatDecimals);
    } else if (cell.type == CardGrid::CellTypeInteger) {
        width = widestNumber(cell.intMin, cell.intMax, 0);
    } else if (cell.type == CardGrid::CellTypeText) {
        const int chars = textChars > 0 ? textChars : cell.maxEditLen;
        width = chars * fm.horizontalAdvance(QLatin1Char('0')) + pad;
    } else if (cell.type == CardGrid::CellTypeComboBox) {
        // The list's own box, as it opens in the cell: its longest entry and
        // the arrow beside it.
        QComboBox probe;
        probe.setFont(grid.font());
        probe.addItems(cell.comboList);
        width = probe.sizeHint().width() + 1;
        for (const QString &entry : cell.comboList)
            width = qMax(width, fm.horizontalAdvance(entry) + pad);
    }
    const CardGridCell last = grid.CellFormat(col, grid.MaxRows());
    if (last.type == CardGrid::CellTypeButton) {
        QStyleOptionButton option;
        option.initFrom(&grid);
        option.text = last.buttonText;
        const QSize text = fm.size(Qt::TextShowMnemonic, last.buttonText);
        const QSize button = grid.style()->sizeFromContents(QStyle::CT_PushButton, &option, text, &grid);
        width = qMax(width, button.width() + 4 + 1); // the button sits 2 pixels inside its cell
    }
    return width;
}

} // namespace

int FittedColumnWidth(CardGrid &grid, int col, int textChars)
{
    return qMax(contentWidth(grid, col, textChars), labelWidth(grid, grid.CellText(col, 1)));
}

void FitColumns(CardGrid &grid, const QHash<int, int> &textChars)
{
    for (int c = 1; c <= grid.MaxCols(); ++c)
        grid.setColWidth(c, int(pixelsToTwips(FittedColumnWidth(grid, c, textChars.value(c)))));
}

void FillColumn(CardGrid &grid, int col, int minimum)
{
    int free = grid.maximumViewportSize().width();
    for (int c = 1; c <= grid.MaxCols(); ++c)
        if (c != col)
            free -= twipsToPixels(grid.ColWidth(c));
    grid.setColWidth(col, int(pixelsToTwips(qMax(minimum, free))));
}
