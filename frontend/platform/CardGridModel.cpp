/*
 * Keeps a card grid's cells as rows of equal-width cell vectors and presents them to Qt views
 * through display, edit, colour, alignment and edit-flag roles. Size changes either signal the
 * views row and column by row and column, or, while notifications are held by holdBack, begin one
 * model reset that release or endPendingReset ends. Cell changes made while held only set a dirty
 * flag, and the outermost release turns that into a single dataChanged over the whole grid. Row
 * heights passed to carryRowHeights follow the inserts and removals made during a held reset.
 */
#include "platform/CardGridModel.h"

#include <QBrush>
#include <QRegularExpression>

namespace {

// A kept number as a number cell shows it: at most `decimals` decimals,
// rounded on its decimal digits with halves away from zero (as a card field
// is written), trailing zeros dropped. A value that is no plain number is
// shown as it stands.
QString shownNumber(const QString &kept, int decimals)
{
    // Matches an optional minus sign, whole digits, and an optional point with fraction digits, so
    // "1." and "-0.5" match but "1e3" and ".5" do not.
    static const QRegularExpression plain(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(kept);
    decimals = qMax(0, decimals);
    // With no more decimals than allowed the text is returned untouched, trailing zeros included:
    // "2.50" with 2 decimals stays "2.50".
    if (!m.hasMatch() || m.capturedLength(3) <= decimals)
        return kept;
    // Whole and kept fraction digits form one string so that a carry can run across the point:
    // "9.96" with 1 decimal gives "99", and the dropped '6' rounds it to "100".
    QString digits = m.captured(2) + m.captured(3).left(decimals);
    if (m.captured(3).at(decimals) >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        // Every digit was 9, so the carry adds a leading digit; "100" then splits into whole "10"
        // and fraction "0", which is dropped, giving "10".
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    const QString whole = digits.left(digits.size() - decimals);
    QString fraction = digits.right(decimals);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Drops the minus sign when the result is zero, so "-0.004" with 2 decimals shows "0" rather
    // than "-0".
    const bool zero = whole.count(QLatin1Char('0')) == whole.size() && fraction.isEmpty();
    return (zero ? QString() : m.captured(1)) + whole + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

} // namespace

CardGridModel::CardGridModel(QObject *parent) : QAbstractTableModel(parent) {}

int CardGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CardGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QString CardGridModel::displayText(const CardGridCell &cell)
{
    switch (cell.type) {
    case CardGrid::CellTypeComboBox: {
        bool ok = false;
        // A choice-list value holds the entry's position; a non-number or out-of-range position
        // shows as empty.
        const int pos = cell.value.toInt(&ok);
        if (ok && pos >= 0 && pos < cell.comboList.size())
            return cell.comboList.at(pos);
        return QString();
    }
    case CardGrid::CellTypeButton:
        return cell.buttonText;
    case CardGrid::CellTypeFloat:
        return shownNumber(cell.value, cell.floatDecimals);
    default:
        return cell.value;
    }
}

QVariant CardGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const CardGridCell &c = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(c);
    case Qt::EditRole:
        return c.value;
    case Qt::BackgroundRole:
        return QBrush(c.backColor);
    case Qt::ForegroundRole:
        return QBrush(c.foreColor);
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = Qt::AlignLeft;
        if (c.hAlign == CardGrid::HAlignRight)
            a = Qt::AlignRight;
        else if (c.hAlign == CardGrid::HAlignCenter)
            a = Qt::AlignHCenter;
        if (c.vAlign == CardGrid::VAlignTop)
            a |= Qt::AlignTop;
        else if (c.vAlign == CardGrid::VAlignBottom)
            a |= Qt::AlignBottom;
        else
            a |= Qt::AlignVCenter;
        return QVariant::fromValue(a);
    }
    default:
        return {};
    }
}

Qt::ItemFlags CardGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const CardGridCell &c = cell(index.row(), index.column());
    // Only data cell types that are not locked can open an editor.
    if (CardGrid::isDataCellType(c.type) && !c.locked)
        f |= Qt::ItemIsEditable;
    return f;
}

void CardGridModel::resize(int rows, int cols)
{
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    // While held, the storage changes without row or column signals, inside the reset that
    // quietStructureChange begins.
    if ((rows != int(m_rows.size()) || cols != m_cols) && quietStructureChange()) {
        // Existing rows take the new width first; rows added after that are sized to it.
        if (cols != m_cols)
            for (auto &r : m_rows)
                r.resize(cols);
        m_cols = cols;
        const int have = int(m_rows.size());
        m_rows.resize(rows);
        for (int i = have; i < rows; ++i)
            m_rows[i].resize(m_cols);
        // New rows take the height set by carryRowHeights, and removed rows drop their heights.
        m_carriedHeights.resize(rows, m_newRowHeight);
        return;
    }
    if (cols > m_cols) {
        beginInsertColumns(QModelIndex(), m_cols, cols - 1);
        for (auto &r : m_rows)
            r.resize(cols);
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
        for (auto &r : m_rows)
            r.resize(cols);
        m_cols = cols;
        endRemoveColumns();
    }
    const int have = int(m_rows.size());
    if (rows > have) {
        beginInsertRows(QModelIndex(), have, rows - 1);
        m_rows.resize(rows);
        for (int i = have; i < rows; ++i)
            m_rows[i].resize(m_cols);
        endInsertRows();
    } else if (rows < have) {
        beginRemoveRows(QModelIndex(), rows, have - 1);
        m_rows.resize(rows);
        endRemoveRows();
    }
}

void CardGridModel::insertRowKeepCount(int row)
{
    const int n = int(m_rows.size());
    if (row < 0 || row >= n)
        return;
    if (quietStructureChange()) {
        // The last row drops off after the insert, so the row count and carried heights keep their
        // lengths.
        m_rows.insert(row, QVector<CardGridCell>(m_cols));
        m_rows.removeLast();
        m_carriedHeights.insert(row, m_newRowHeight);
        m_carriedHeights.removeLast();
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, QVector<CardGridCell>(m_cols));
    endInsertRows();
    // After the insert the old last row sits at index n, which is the row removed.
    beginRemoveRows(QModelIndex(), n, n);
    m_rows.removeLast();
    endRemoveRows();
}

void CardGridModel::removeRowsKeepCount(int first, int last)
{
    const int n = int(m_rows.size());
    if (first < 0 || last < first || first >= n)
        return;
    // The range is clamped to the grid: with 5 rows, first 3 and last 9 remove rows 3 and 4, and
    // two empty rows are appended.
    last = qMin(last, n - 1);
    if (quietStructureChange()) {
        m_rows.remove(first, last - first + 1);
        m_carriedHeights.remove(first, last - first + 1);
        while (int(m_rows.size()) < n)
            m_rows.append(QVector<CardGridCell>(m_cols));
        m_carriedHeights.resize(n, m_newRowHeight);
        return;
    }
    beginRemoveRows(QModelIndex(), first, last);
    m_rows.remove(first, last - first + 1);
    endRemoveRows();
    const int have = int(m_rows.size());
    beginInsertRows(QModelIndex(), have, n - 1);
    for (int i = have; i < n; ++i)
        m_rows.append(QVector<CardGridCell>(m_cols));
    endInsertRows();
}

void CardGridModel::cellsChanged(int row1, int col1, int row2, int col2)
{
    // The range is dropped while held; release later signals the whole grid instead.
    if (m_held > 0) {
        m_cellsDirty = true;
        return;
    }
    emit dataChanged(index(row1, col1), index(row2, col2));
}

void CardGridModel::allChanged()
{
    if (m_held > 0) {
        m_cellsDirty = true;
        return;
    }
    // An empty grid has no valid corner index, so nothing is emitted.
    if (!m_rows.isEmpty() && m_cols > 0)
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, m_cols - 1));
}

bool CardGridModel::quietStructureChange()
{
    if (m_held == 0)
        return false;
    // Only the first structure change begins the reset; later ones fall within it.
    if (!m_resetPending) {
        beginResetModel();
        m_resetPending = true;
    }
    return true;
}

void CardGridModel::carryRowHeights(QVector<int> heights, int newRowHeight)
{
    m_carriedHeights = std::move(heights);
    m_newRowHeight = newRowHeight;
    m_carriedHeights.resize(m_rows.size(), newRowHeight);
}

void CardGridModel::endPendingReset()
{
    if (!m_resetPending)
        return;
    // The reset tells the views every cell anew.
    m_resetPending = false;
    // The reset already refreshes every cell, so the gathered dataChanged is not needed.
    m_cellsDirty = false;
    endResetModel();
    // The heights are cleared only after endResetModel, so handlers of the reset signal can still
    // read them.
    m_carriedHeights.clear();
}

void CardGridModel::release()
{
    // Does nothing when not held; a nested release only counts down, and only the outermost one
    // acts.
    if (m_held == 0 || --m_held > 0)
        return;
    // The reset ends first and clears the dirty flag, so a release after a reset emits no extra
    // dataChanged.
    endPendingReset();
    if (m_cellsDirty) {
        m_cellsDirty = false;
        allChanged();
    }
}
