#include "platform/CardGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/CardGridDelegate.h"
#include "platform/CardGridModel.h"
#include "platform/Twips.h"
#include "platform/Ui.h"

namespace {
int toPixels(int twips) { return twipsToPixels(twips); }
int toTwips(int pixels) { return int(pixelsToTwips(pixels)); }

// The number a number cell keeps: written with the point, in as few digits as
// give the same number back, never with an exponent and never rounded.
QString keptNumber(double v)
{
    const QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

bool parseNumber(const QString &text, double &v)
{
    bool ok = false;
    v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v);
}
} // namespace

// The top rows kept in view while the grid scrolls (the label row): a second view
// on the same cells, laid over the space the grid leaves above its own rows.
class CardGridFrozenView : public QTableView {
public:
    explicit CardGridFrozenView(CardGrid *grid) : QTableView(grid), m_grid(grid)
    {
        setModel(grid->model());
        setSelectionModel(grid->selectionModel());
        setItemDelegate(grid->itemDelegate());
        // The labels are never edited here: the delegate's editors belong to
        // the grid alone, so their commits and closings are not this view's.
        disconnect(grid->itemDelegate(), nullptr, this, nullptr);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // New rows come in as high as the grid's own.
        verticalHeader()->setMinimumSectionSize(grid->verticalHeader()->minimumSectionSize());
        verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(NoEditTriggers);
        setWordWrap(true);
        setSelectionMode(grid->selectionMode());
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_grid->handleMousePress(event, indexAt(event->position().toPoint()));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_grid->handleMouseRelease(event, indexAt(event->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

private:
    CardGrid *m_grid;
};

CardGrid::CardGrid(QWidget *parent) : QTableView(parent)
{
    m_model = new CardGridModel(this);
    setModel(m_model);
    m_delegate = new CardGridDelegate(this);
    setItemDelegate(m_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setDefaultSectionSize(110);
    verticalHeader()->setMinimumSectionSize(4);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(true);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    setGridStyle(Qt::SolidLine);
    setCornerButtonEnabled(false);
    setAutoScroll(true);

    m_frozen = new CardGridFrozenView(this);
    m_frozen->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { m_frozen->setColumnWidth(logical, size); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_frozen->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(qApp, &QApplication::focusChanged, this, &CardGrid::onFocusChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this]() { rowsChanged(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this]() { rowsChanged(); });
    // A reset comes only from rows changed while the views were held back.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this]() {
        QVector<int> heights(MaxRows());
        for (int r = 0; r < heights.size(); ++r)
            heights[r] = rowPixels(r);
        m_model->carryRowHeights(std::move(heights), verticalHeader()->defaultSectionSize());
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this]() { viewsReset(); });
}

CardGrid::~CardGrid() = default;

// ---------------------------------------------------------------------------
// size

int CardGrid::MaxRows() const { return m_model->rowCount(); }

void CardGrid::setMaxRows(int rows)
{
    commitEdit();
    m_model->resize(rows, MaxCols());
    updateFrozenView();
}

int CardGrid::MaxCols() const { return m_model->columnCount(); }

void CardGrid::setMaxCols(int cols)
{
    commitEdit();
    m_model->resize(MaxRows(), cols);
    for (int c = 0; c < MaxCols(); ++c)
        m_frozen->setColumnWidth(c, columnWidth(c));
    updateFrozenView();
}

int CardGrid::DataRowCnt() const
{
    for (int r = MaxRows() - 1; r >= 0; --r)
        for (int c = 0; c < MaxCols(); ++c)
            if (!std::as_const(*m_model).cell(r, c).value.isEmpty())
                return r + 1;
    return 0;
}

int CardGrid::DataColCnt() const
{
    for (int c = MaxCols() - 1; c >= 0; --c)
        for (int r = 0; r < MaxRows(); ++r)
            if (!std::as_const(*m_model).cell(r, c).value.isEmpty())
                return c + 1;
    return 0;
}

int CardGrid::RowsFrozen() const { return m_rowsFrozen; }

void CardGrid::setRowsFrozen(int rows)
{
    m_rowsFrozen = qMax(0, rows);
    updateFrozenView();
}

void CardGrid::rowsChanged()
{
    if (m_frozen)
        updateFrozenView();
}

void CardGrid::beginUpdate()
{
    commitEdit();
    m_model->holdBack();
}

void CardGrid::endUpdate()
{
    m_model->release();
}

void CardGrid::endPendingReset() const
{
    m_model->endPendingReset();
}

void CardGrid::viewsReset()
{
    const QVector<int> &heights = m_model->carriedRowHeights();
    for (int r = 0; r < qMin(int(heights.size()), MaxRows()); ++r)
        if (rowPixels(r) != heights[r]) {
            QTableView::setRowHeight(r, heights[r]);
            m_frozen->setRowHeight(r, heights[r]);
        }
    for (int c = 0; c < MaxCols(); ++c)
        m_frozen->setColumnWidth(c, columnWidth(c));
    updateFrozenView();
    if (MaxRows() >= 1 && MaxCols() >= 1) {
        m_extentCol = m_activeCol;
        m_extentRow = m_activeRow;
        m_settingActive = true;
        selectionModel()->setCurrentIndex(
            m_model->index(qBound(1, m_activeRow, MaxRows()) - 1, qBound(1, m_activeCol, MaxCols()) - 1),
            QItemSelectionModel::ClearAndSelect);
        m_settingActive = false;
    }
}

int CardGrid::rowPixels(int row0) const
{
    return isRowHidden(row0) ? m_frozen->rowHeight(row0) : rowHeight(row0);
}

void CardGrid::updateFrozenView()
{
    // The views take the frozen rows when they know the rows again.
    if (m_model->resetPending())
        return;
    // Freezing matters only when some rows can scroll below the frozen ones.
    const int frozen = (m_rowsFrozen > 0 && m_rowsFrozen < MaxRows()) ? m_rowsFrozen : 0;
    int height = 0;
    // Without updates the frozen rows' view hides a row without working out
    // where it lies, which after many new rows would take each row's time
    // times the rows; it is drawn anew when updates come back.
    m_frozen->setUpdatesEnabled(false);
    for (int r = 0; r < MaxRows(); ++r) {
        setRowHidden(r, r < frozen);
        m_frozen->setRowHidden(r, r >= frozen);
        if (r < frozen)
            height += m_frozen->rowHeight(r);
    }
    m_frozen->setUpdatesEnabled(true);
    m_frozen->setVisible(frozen > 0);
    m_frozenHeight = frozen > 0 ? height : 0;
    // The frozen rows lie over the space of the (otherwise unused) column
    // header, so the view reckons its scrolling with them taken away.
    horizontalHeader()->setVisible(frozen > 0);
    horizontalHeader()->setMinimumHeight(m_frozenHeight);
    horizontalHeader()->setMaximumHeight(qMax(m_frozenHeight, 1));
    updateGeometries();
}

void CardGrid::updateGeometries()
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    QTableView::updateGeometries();
    if (m_frozen && m_frozenHeight > 0) {
        m_frozen->setGeometry(horizontalHeader()->geometry());
        m_frozen->raise();
        m_frozen->horizontalScrollBar()->setRange(horizontalScrollBar()->minimum(),
                                                  horizontalScrollBar()->maximum());
        m_frozen->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
    m_layingOut = false;
}

void CardGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateGeometries();
}

void CardGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0)
        m_frozen->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

// ---------------------------------------------------------------------------
// current cell, block, active cell

void CardGrid::setCol(int col) { commitEdit(); m_col = col; }
void CardGrid::setRow(int row) { commitEdit(); m_row = row; }
void CardGrid::setCol2(int col) { commitEdit(); m_col2 = col; }
void CardGrid::setRow2(int row) { commitEdit(); m_row2 = row; }
void CardGrid::setBlockMode(bool on) { commitEdit(); m_blockMode = on; }

bool CardGrid::inRange(int col, int row) const
{
    return col >= 1 && row >= 1 && col <= MaxCols() && row <= MaxRows();
}

CardGridCell *CardGrid::cellAt(int col, int row)
{
    return inRange(col, row) ? &m_model->cell(row - 1, col - 1) : nullptr;
}

const CardGridCell *CardGrid::cellAt(int col, int row) const
{
    return inRange(col, row) ? &std::as_const(*m_model).cell(row - 1, col - 1) : nullptr;
}

template <typename F> void CardGrid::forTarget(F f)
{
    commitEdit();
    int c1 = m_col, r1 = m_row, c2 = m_col, r2 = m_row;
    if (m_blockMode) {
        c1 = qMin(m_col, m_col2);
        c2 = qMax(m_col, m_col2);
        r1 = qMin(m_row, m_row2);
        r2 = qMax(m_row, m_row2);
    }
    c1 = qMax(c1, 1);
    r1 = qMax(r1, 1);
    c2 = qMin(c2, MaxCols());
    r2 = qMin(r2, MaxRows());
    if (c1 > c2 || r1 > r2)
        return;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            f(m_model->cell(r - 1, c - 1));
    m_model->cellsChanged(r1 - 1, c1 - 1, r2 - 1, c2 - 1);
}

const CardGridCell &CardGrid::currentCell() const
{
    // A current cell outside the grid reads as a default cell.
    static const CardGridCell outside;
    if (const CardGridCell *c = cellAt(m_col, m_row))
        return *c;
    return outside;
}

int CardGrid::ActiveCol() const { return m_activeCol; }
int CardGrid::ActiveRow() const { return m_activeRow; }

void CardGrid::setActive(int col, int row)
{
    commitEdit();
    endPendingReset();
    m_activeCol = m_extentCol = col;
    m_activeRow = m_extentRow = row;
    if (MaxRows() < 1 || MaxCols() < 1)
        return;
    const QModelIndex idx =
        m_model->index(qBound(1, row, MaxRows()) - 1, qBound(1, col, MaxCols()) - 1);
    m_settingActive = true;
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    m_settingActive = false;
    if (inRange(col, row) && !isRowHidden(row - 1))
        scrollTo(idx);
    viewport()->update();
    m_frozen->viewport()->update();
}

void CardGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_clickEdit.isValid() && current != m_clickEdit)
        cancelClickEdit();
    if (!m_settingActive && current.isValid()) {
        m_activeCol = m_extentCol = current.column() + 1;
        m_activeRow = m_extentRow = current.row() + 1;
    }
    if (m_frozen)
        m_frozen->viewport()->update();
}

void CardGrid::setAction(int action)
{
    switch (action) {
    case ActionActiveCell:
        setActive(m_col, m_row);
        break;
    case ActionDeleteRow: {
        commitEdit();
        const int r1 = m_blockMode ? qMin(m_row, m_row2) : m_row;
        const int r2 = m_blockMode ? qMax(m_row, m_row2) : m_row;
        if (r1 >= 1 && r1 <= MaxRows() && r2 >= r1)
            m_model->removeRowsKeepCount(r1 - 1, r2 - 1);
        break;
    }
    case ActionInsertRow:
        commitEdit();
        if (m_row >= 1 && m_row <= MaxRows()) {
            m_model->insertRowKeepCount(m_row - 1);
            // The view's current cell moved down with the row it was on; the
            // active cell stays where it was, so the view shows it there again
            // (and the next key goes to it).
            if (!m_model->resetPending() && inRange(m_activeCol, m_activeRow)) {
                m_settingActive = true;
                selectionModel()->setCurrentIndex(m_model->index(m_activeRow - 1, m_activeCol - 1),
                                                  QItemSelectionModel::ClearAndSelect);
                m_settingActive = false;
            }
        }
        break;
    case ActionClear:
        // Clears the data cells, locked ones too (a lock only keeps the user
        // from typing); labels and buttons are no data and stay.
        forTarget([](CardGridCell &c) {
            if (isDataCellType(c.type))
                c.value.clear();
        });
        break;
    case ActionClipboardCopy:
        copySelection();
        break;
    case ActionClipboardCut:
        cutSelection();
        break;
    case ActionClipboardPaste:
        pasteText();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// values

bool CardGrid::normalise(const CardGridCell &cell, const QString &text, QString &stored)
{
    switch (cell.type) {
    case CellTypeFloat: {
        if (text.trimmed().isEmpty()) {
            stored.clear();
            return true;
        }
        double v = 0;
        if (!parseNumber(text, v))
            return false;
        // The cell's decimals say how the number is shown, not what is kept:
        // a unit duration of .25 read from a card stays .25.
        stored = keptNumber(v);
        return true;
    }
    case CellTypeInteger: {
        if (text.trimmed().isEmpty()) {
            stored.clear();
            return true;
        }
        double v = 0;
        if (!parseNumber(text, v) || std::fabs(v) > 2147483647.0)
            return false;
        stored = QString::number(std::lround(v));
        return true;
    }
    case CellTypeComboBox: {
        if (text.isEmpty()) {
            stored.clear();
            return true;
        }
        bool ok = false;
        const int pos = text.trimmed().toInt(&ok);
        if (ok && pos >= 0 && pos < cell.comboList.size()) {
            stored = QString::number(pos);
            return true;
        }
        const int found = cell.comboList.indexOf(text);
        if (found >= 0) {
            stored = QString::number(found);
            return true;
        }
        return false;
    }
    case CellTypeButton:
        return false;
    default:
        stored = text;
        return true;
    }
}

namespace {
// Whether a key types a character into a cell (not a command key, nor a
// shortcut with Ctrl or Alt).
bool typesCharacter(const QKeyEvent *key)
{
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           !key->text().trimmed().isEmpty() && key->text().at(0).isPrint();
}

// A number as the user writes it: digits with at most one point, and a
// leading sign; a whole number without the point.  The point is the decimal
// separator whatever the locale, as the grid shows numbers.
const QString &decimalNumber()
{
    static const QString number = QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)");
    return number;
}

const QRegularExpression &numberPattern(bool whole)
{
    static const QRegularExpression decimal(QLatin1Char('^') + decimalNumber() + QLatin1Char('$'));
    static const QRegularExpression integer(QStringLiteral("^[-+]?\\d+$"));
    return whole ? integer : decimal;
}

// The number a choice entry starts with ("010" in "010", 7 in "7 - Print ...").
bool leadingNumber(const QString &text, double &number)
{
    static const QRegularExpression start(QStringLiteral("^\\s*(") + decimalNumber() + QLatin1Char(')'));
    const QRegularExpressionMatch m = start.match(text);
    if (!m.hasMatch())
        return false;
    number = QLocale::c().toDouble(m.captured(1));
    return true;
}
} // namespace

CardGrid::Fault CardGrid::readEntry(const CardGridCell &cell, const QString &text, QString &stored)
{
    if (cell.locked || !isDataCellType(cell.type))
        return Fault::Locked;
    if (cell.type == CellTypeText) {
        // A card holds one line: a tab or a line break (a value pasted
        // through the editor's own menu) is a blank.  A longer text is cut
        // as the cell's editor cuts it: the cell shows all that it keeps.
        stored = text.left(cell.textLimit());
        for (QChar &ch : stored)
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
                ch = QLatin1Char(' ');
        return Fault::None;
    }
    if (cell.type == CellTypeComboBox)
        return normalise(cell, text, stored) ? Fault::None : Fault::NoEntry;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        stored.clear();
        return Fault::None;
    }
    const bool whole = cell.type == CellTypeInteger;
    if (!numberPattern(whole).match(t).hasMatch()) {
        // Nothing is dropped to make another number of what is left.
        static const QRegularExpression exponent(QLatin1Char('^') + decimalNumber() + QStringLiteral("[eE][-+]?\\d+$"));
        if (t.contains(QLatin1Char(',')))
            return Fault::Comma;
        if (whole && numberPattern(false).match(t).hasMatch())
            return Fault::NotWhole;
        if (exponent.match(t).hasMatch())
            return Fault::Exponent;
        return Fault::NotNumber;
    }
    const double v = QLocale::c().toDouble(t);
    const double low = whole ? double(cell.intMin) : cell.floatMin;
    const double high = whole ? double(cell.intMax) : cell.floatMax;
    if (!(v >= low && v <= high))
        return Fault::Outside;
    stored = keptNumber(v);
    return Fault::None;
}

bool CardGrid::matchChoice(const CardGridCell &cell, const QString &text, QString &position)
{
    const QStringList &entries = cell.comboList;
    const QString wanted = text.trimmed();
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).trimmed() == wanted) {
            position = QString::number(i);
            return true;
        }
    // Then a number written whole ("10" for "010", "7" for a print option
    // that starts with 7); a number is never taken as a position in the
    // list, and nothing is dropped from the text to make one ("1,5").
    if (!numberPattern(false).match(wanted).hasMatch())
        return false;
    const double number = QLocale::c().toDouble(wanted);
    for (int i = 0; i < entries.size(); ++i) {
        double entry = 0;
        if (leadingNumber(entries.at(i), entry) && entry == number) {
            position = QString::number(i);
            return true;
        }
    }
    return false;
}

CardGrid::Fault CardGrid::enterUserValue(int col, int row, const QString &text, bool choice)
{
    const CardGridCell *cell = cellAt(col, row);
    if (!cell)
        return Fault::Locked;
    QString entry = text;
    if (choice && cell->type == CellTypeComboBox && !cell->locked && !text.trimmed().isEmpty() &&
        !matchChoice(*cell, text, entry))
        return Fault::NoEntry;
    QString stored;
    const Fault fault = readEntry(*cell, entry, stored);
    if (fault != Fault::None)
        return fault;
    if (stored != cell->value) {
        cellAt(col, row)->value = stored;
        m_model->cellsChanged(row - 1, col - 1, row - 1, col - 1);
        emit Change(col, row);
    }
    return Fault::None;
}

QString CardGrid::Text() const
{
    return currentCell().value;
}

bool CardGrid::setText(const QString &text)
{
    commitEdit();
    bool all = true;
    forTarget([&](CardGridCell &c) {
        QString stored;
        if (normalise(c, text, stored))
            c.value = stored;
        else
            all = false;
    });
    return all;
}

bool CardGrid::setValue(double number)
{
    return setText(QString::number(number, 'g', 17));
}

bool CardGrid::enterText(int col, int row, const QString &text)
{
    return enterUserValue(col, row, text, false) == Fault::None;
}

namespace {
// A limit as the user reads it: with at most `decimals` decimals and no
// trailing zeros.
QString limitText(double limit, int decimals)
{
    QString s = QString::number(limit, 'f', qMax(0, decimals));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}
} // namespace

QString CardGrid::limitsText(const CardGridCell &cell)
{
    if (cell.type == CellTypeInteger)
        return limitText(cell.intMin, 0) + QStringLiteral(" to ") + limitText(cell.intMax, 0);
    return limitText(cell.floatMin, cell.floatDecimals) + QStringLiteral(" to ") +
           limitText(cell.floatMax, cell.floatDecimals);
}

QString CardGrid::faultPhrase(Fault fault, const CardGridCell &cell)
{
    switch (fault) {
    case Fault::None:
        return QString();
    case Fault::Locked:
        return QStringLiteral("cannot be changed here");
    case Fault::Comma:
        return QStringLiteral("has a comma (the decimal separator is the point)");
    case Fault::NotWhole:
        return QStringLiteral("is not a whole number");
    case Fault::Exponent:
        return QStringLiteral("is written with an exponent");
    case Fault::NotNumber:
        return QStringLiteral("is not a number");
    case Fault::Outside:
        return QStringLiteral("is outside ") + limitsText(cell);
    case Fault::NoEntry:
        return QStringLiteral("matches no entry of the list");
    }
    return QString();
}

namespace {
// Whether a choice cell's entries are long ones (the print options), which
// messages list one a line or name by how one is chosen.
bool longEntries(const CardGridCell &cell)
{
    return std::any_of(cell.comboList.begin(), cell.comboList.end(), [](const QString &e) { return e.size() > 12; });
}
} // namespace

QString CardGrid::entriesText(const CardGridCell &cell)
{
    if (longEntries(cell))
        return QStringLiteral("an entry's text or its leading number");
    return cell.comboList.join(QStringLiteral(", "));
}

QString CardGrid::takesText(const CardGridCell &cell)
{
    if (cell.type == CellTypeInteger)
        return QStringLiteral("whole numbers from ") + limitsText(cell);
    if (cell.type == CellTypeFloat)
        return QStringLiteral("numbers from ") + limitsText(cell) +
               QStringLiteral(", written with digits and a point for decimals");
    if (cell.type == CellTypeComboBox) {
        if (!longEntries(cell))
            return QStringLiteral("one of the entries ") + entriesText(cell);
        return QStringLiteral("one of these entries, or its leading number:\n") + cell.comboList.join(u'\n');
    }
    return QString();
}

QString CardGrid::refusalReason(Fault fault, const CardGridCell &cell, const QString &text)
{
    if (fault == Fault::Outside && cell.type == CellTypeFloat)
        return QStringLiteral("%1 lies outside the values this cell takes, %2.").arg(text.trimmed(), limitsText(cell));
    if (fault == Fault::Outside && cell.type == CellTypeInteger)
        return QStringLiteral("%1 lies outside the whole numbers this cell takes, %2.")
            .arg(text.trimmed(), limitsText(cell));
    // A list of long entries, one a line, stands apart from what follows.
    const QString takes = takesText(cell);
    return QStringLiteral("\"%1\" %2. This cell takes %3%4")
        .arg(text.trimmed(), faultPhrase(fault, cell), takes,
             takes.contains(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral("."));
}

void CardGrid::enterTyped(int col, int row, const QString &text, bool choice)
{
    const CardGridCell *cell = cellAt(col, row);
    if (!cell)
        return;
    const Fault fault = enterUserValue(col, row, text, choice);
    if (fault == Fault::None)
        return;
    // Only an editable cell has an editor, so its entry was refused for what
    // was typed: the user learns why instead of losing the typing unseen.
    cell = cellAt(col, row);
    const QString kept = cell->value.isEmpty() ? QStringLiteral("The cell stays empty.")
                                               : QStringLiteral("The cell keeps %1.").arg(DisplayText(col, row));
    const QString reason = refusalReason(fault, *cell, text);
    ui().msgBox(reason + (reason.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral(" ")) + kept,
                MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Value Change"), this);
}

void CardGrid::commitEdit()
{
    if (!m_editor || m_committing)
        return;
    m_committing = true;
    QWidget *editor = m_editor;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_editor = nullptr;
    m_committing = false;
}

void CardGrid::discardEdit()
{
    if (QWidget *e = std::exchange(m_editor, nullptr))
        closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

void CardGrid::editorOpened(QWidget *editor) { m_editor = editor; }

void CardGrid::editorClosed(QWidget *editor)
{
    if (m_editor == editor)
        m_editor = nullptr;
    m_closedEditor = editor;
}

void CardGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A Change handler that reads the grid while the view commits a typed
    // value has already committed and closed the editor; the view's own
    // closing that follows finds nothing left to close.
    if (editor && editor == m_closedEditor)
        return;
    QTableView::closeEditor(editor, hint);
}

bool CardGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == DoubleClicked)
        cancelClickEdit();
    if (trigger == DoubleClicked && m_doubleClicking) {
        // The editor opens when the button comes up, after the handlers of
        // that click: one that reads the grid would close it at once.
        m_doubleClicked = index;
        return true;
    }
    if (trigger == SelectedClicked && m_doubleClicked.isValid())
        return false;
    if (trigger == SelectedClicked) {
        // A click on the active cell opens its editor when no second click
        // (a double click) follows within the double-click time.  The grid
        // waits itself: the view's own wait would turn away every key typed
        // meanwhile, and they would be lost.
        if (!index.isValid() || m_editor || !(m_model->flags(index) & Qt::ItemIsEditable))
            return false;
        m_clickEdit = index;
        m_clickEditTimer.start(QApplication::doubleClickInterval(), this);
        return true;
    }
    if (m_editor && !m_committing && index != currentIndex())
        commitEdit();
    // A character typed on a choice cell starts a text to match with its
    // entries (digits spell an entry's number), not the list's search by
    // first letter; F4, Alt+Down, Enter and the mouse open the list.
    const auto *key = trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress
                          ? static_cast<const QKeyEvent *>(event)
                          : nullptr;
    m_typingChoice = key && index.isValid() && typesCharacter(key) &&
                     m_model->cell(index.row(), index.column()).type == CellTypeComboBox;
    const bool opened = QTableView::edit(index, trigger, event);
    m_typingChoice = false;
    // A double click opens a choice cell with its list down.
    if (opened && trigger == DoubleClicked)
        if (auto *combo = qobject_cast<QComboBox *>(m_editor))
            combo->showPopup();
    return opened;
}

void CardGrid::cancelClickEdit()
{
    m_clickEditTimer.stop();
    m_clickEdit = QPersistentModelIndex();
}

void CardGrid::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_clickEditTimer.timerId()) {
        QTableView::timerEvent(event);
        return;
    }
    const QModelIndex index = m_clickEdit;
    cancelClickEdit();
    // The editor opens as the view's own wait would open it: a choice
    // list closed, to be opened by a click on it or from the keyboard.  A
    // user who went elsewhere meanwhile keeps the keyboard there.
    if (index.isValid() && index == currentIndex() && !m_editor && hasFocus())
        QTableView::edit(index, EditKeyPressed, nullptr);
}

void CardGrid::keyboardSearch(const QString &search) { Q_UNUSED(search); }

// ---------------------------------------------------------------------------
// cell settings

int CardGrid::CellType() const { return currentCell().type; }
void CardGrid::setCellType(int type)
{
    forTarget([type](CardGridCell &c) { c.type = type; });
}
int CardGrid::TypeHAlign() const { return currentCell().hAlign; }
void CardGrid::setTypeHAlign(int align)
{
    forTarget([align](CardGridCell &c) { c.hAlign = align; });
}
int CardGrid::TypeVAlign() const { return currentCell().vAlign; }
void CardGrid::setTypeVAlign(int align)
{
    forTarget([align](CardGridCell &c) { c.vAlign = align; });
}
int CardGrid::TypeMaxEditLen() const { return currentCell().maxEditLen; }
void CardGrid::setTypeMaxEditLen(int length)
{
    forTarget([length](CardGridCell &c) { c.maxEditLen = length; });
}
double CardGrid::TypeFloatMin() const { return currentCell().floatMin; }
void CardGrid::setTypeFloatMin(double v)
{
    forTarget([v](CardGridCell &c) { c.floatMin = v; });
}
double CardGrid::TypeFloatMax() const { return currentCell().floatMax; }
void CardGrid::setTypeFloatMax(double v)
{
    forTarget([v](CardGridCell &c) { c.floatMax = v; });
}
int CardGrid::TypeFloatDecimals() const { return currentCell().floatDecimals; }
void CardGrid::setTypeFloatDecimals(int decimals)
{
    forTarget([decimals](CardGridCell &c) { c.floatDecimals = decimals; });
}
float CardGrid::TypeIntegerMin() const { return currentCell().intMin; }
void CardGrid::setTypeIntegerMin(float v)
{
    forTarget([v](CardGridCell &c) { c.intMin = v; });
}
float CardGrid::TypeIntegerMax() const { return currentCell().intMax; }
void CardGrid::setTypeIntegerMax(float v)
{
    forTarget([v](CardGridCell &c) { c.intMax = v; });
}
QStringList CardGrid::TypeComboBoxList() const { return currentCell().comboList; }
void CardGrid::setTypeComboBoxList(const QStringList &entries)
{
    forTarget([&entries](CardGridCell &c) { c.comboList = entries; });
}
int CardGrid::TypeComboBoxMaxDrop() const { return currentCell().comboMaxDrop; }
void CardGrid::setTypeComboBoxMaxDrop(int entries)
{
    forTarget([entries](CardGridCell &c) { c.comboMaxDrop = entries; });
}
int CardGrid::TypeComboBoxWidth() const { return currentCell().comboWidth; }
void CardGrid::setTypeComboBoxWidth(int twips)
{
    forTarget([twips](CardGridCell &c) { c.comboWidth = twips; });
}
QString CardGrid::TypeButtonText() const { return currentCell().buttonText; }
void CardGrid::setTypeButtonText(const QString &caption)
{
    forTarget([&caption](CardGridCell &c) { c.buttonText = caption; });
}
bool CardGrid::Lock() const { return currentCell().locked; }
void CardGrid::setLock(bool locked)
{
    forTarget([locked](CardGridCell &c) { c.locked = locked; });
}
QColor CardGrid::BackColor() const { return currentCell().backColor; }
void CardGrid::setBackColor(const QColor &color)
{
    forTarget([&color](CardGridCell &c) { c.backColor = color; });
}
QColor CardGrid::ForeColor() const { return currentCell().foreColor; }
void CardGrid::setForeColor(const QColor &color)
{
    forTarget([&color](CardGridCell &c) { c.foreColor = color; });
}

// ---------------------------------------------------------------------------
// typed reads

bool CardGrid::GetInteger(int col, int row, long &value) const
{
    const CardGridCell *c = cellAt(col, row);
    double v = 0;
    if (!c || !parseNumber(c->value, v) || v != std::floor(v) || std::fabs(v) > 2147483647.0)
        return false;
    value = long(v);
    return true;
}

bool CardGrid::GetFloat(int col, int row, double &value) const
{
    const CardGridCell *c = cellAt(col, row);
    double v = 0;
    if (!c || !parseNumber(c->value, v))
        return false;
    value = v;
    return true;
}

bool CardGrid::GetText(int col, int row, QString &value) const
{
    const CardGridCell *c = cellAt(col, row);
    if (!c)
        return false;
    value = c->value;
    return true;
}

QString CardGrid::CellText(int col, int row) const
{
    QString s;
    GetText(col, row, s);
    return s;
}

CardGridCell CardGrid::CellFormat(int col, int row) const
{
    const CardGridCell *c = cellAt(col, row);
    return c ? *c : CardGridCell();
}

QString CardGrid::DisplayText(int col, int row) const
{
    const CardGridCell *c = cellAt(col, row);
    return c ? CardGridModel::displayText(*c) : QString();
}

// ---------------------------------------------------------------------------
// sizes

int CardGrid::ColWidth(int col) const
{
    endPendingReset();
    return toTwips(columnWidth(col - 1));
}

void CardGrid::setColWidth(int col, int twips)
{
    endPendingReset();
    setColumnWidth(col - 1, toPixels(twips));
    m_frozen->setColumnWidth(col - 1, toPixels(twips));
}

int CardGrid::RowHeight(int row) const
{
    endPendingReset();
    return toTwips(rowPixels(row - 1));
}

void CardGrid::setRowHeight(int row, int twips)
{
    endPendingReset();
    QTableView::setRowHeight(row - 1, toPixels(twips));
    m_frozen->setRowHeight(row - 1, toPixels(twips));
    updateFrozenView();
}

int CardGrid::Width() const { return toTwips(width()); }
void CardGrid::setWidth(int twips) { resize(toPixels(twips), height()); }
int CardGrid::Height() const { return toTwips(height()); }
void CardGrid::setHeight(int twips) { resize(width(), toPixels(twips)); }
int CardGrid::Top() const { return toTwips(y()); }
void CardGrid::setTop(int twips) { move(x(), toPixels(twips)); }
int CardGrid::Left() const { return toTwips(x()); }
void CardGrid::setLeft(int twips) { move(toPixels(twips), y()); }

// ---------------------------------------------------------------------------
// keys

namespace {
// The key code of a key that types an ASCII character other than a letter or
// a digit: the code of the key that types it on the standard keyboard (a
// shifted digit is its digit's key; the shift state tells the two apart).
// The character's own code would be a navigation key's: "%" has the Left
// arrow's 37, the apostrophe the Right arrow's 39, "." Delete's 46.
struct KeyOfCharacter {
    int key;  // the character's key in Qt's terms
    int code; // the key code it carries
};
constexpr KeyOfCharacter PunctuationKeys[] = {
    {')', '0'}, {'!', '1'}, {'@', '2'},  {'#', '3'}, {'$', '4'}, {'%', '5'}, {'^', '6'},  {'&', '7'},
    {'*', '8'}, {'(', '9'}, {';', 186},  {':', 186}, {'=', 187}, {'+', 187}, {',', 188},  {'<', 188},
    {'-', 189}, {'_', 189}, {'.', 190},  {'>', 190}, {'/', 191}, {'?', 191}, {'`', 192},  {'~', 192},
    {'[', 219}, {'{', 219}, {'\\', 220}, {'|', 220}, {']', 221}, {'}', 221}, {'\'', 222}, {'"', 222},
};
// The operator keys of the numeric keypad.
constexpr KeyOfCharacter KeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},   {Qt::Key_Comma, 108},
    {Qt::Key_Minus, 109},    {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
};

// The code `key` carries by `table`, or 0.
int codeOf(std::span<const KeyOfCharacter> table, int key)
{
    for (const KeyOfCharacter &k : table)
        if (k.key == key)
            return k.code;
    return 0;
}

// A key with no code of its own.
constexpr int KeyCodeOther = 255;
// The F4 key, which opens a drop-down list.
constexpr int KeyCodeF4 = 115;
} // namespace

int CardGrid::vbKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Backspace: return KeyCodeBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyCodeTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCodeReturn;
    case Qt::Key_Escape: return KeyCodeEscape;
    case Qt::Key_Space: return KeyCodeSpace;
    case Qt::Key_Left: return KeyCodeLeft;
    case Qt::Key_Up: return KeyCodeUp;
    case Qt::Key_Right: return KeyCodeRight;
    case Qt::Key_Down: return KeyCodeDown;
    case Qt::Key_Delete: return KeyCodeDelete;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key; // '0'..'9'
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 'A'..'Z'
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // Only the keys named above carry the codes the handlers act on (the
    // arrows, Delete, Tab, Enter, ...); a character key never does, so it
    // opens the cell's editor with its character like any other.
    if (event->modifiers() & Qt::KeypadModifier)
        if (const int code = codeOf(KeypadKeys, key))
            return code;
    if (const int code = codeOf(PunctuationKeys, key))
        return code;
    // Characters beyond ASCII keep their character code, which is above
    // every key code the handlers test.
    if (key > 0x7F && key <= 0xFFFF)
        return key;
    return KeyCodeOther;
}

int CardGrid::vbShift(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= AltMask;
    return shift;
}

void CardGrid::moveActive(int keyCode, int shift)
{
    int dc = 0, dr = 0;
    bool wrap = false;
    if (keyCode == KeyCodeTab) {
        dc = (shift & ShiftMask) ? -1 : 1;
        wrap = true;
    } else if (keyCode == KeyCodeLeft) {
        dc = -1;
    } else if (keyCode == KeyCodeRight) {
        dc = 1;
    } else if (keyCode == KeyCodeUp) {
        dr = -1;
    } else if (keyCode == KeyCodeDown) {
        dr = 1;
    }
    int c = m_activeCol + dc;
    int r = m_activeRow + dr;
    if (wrap && c > MaxCols()) {
        c = 1;
        ++r;
    } else if (wrap && c < 1) {
        c = MaxCols();
        --r;
    }
    if (inRange(c, r))
        setActive(c, r);
    else if (!inRange(m_activeCol, m_activeRow))
        setActive(qBound(1, m_activeCol, MaxCols()), qBound(1, m_activeRow, MaxRows()));
}

bool CardGrid::ownKey(int keyCode, int shift, QKeyEvent *event)
{
    Q_UNUSED(event);
    const bool plain = (shift & (CtrlMask | AltMask)) == 0;
    if (keyCode == KeyCodeTab && plain) {
        moveActive(keyCode, shift);
        return true;
    }
    if (keyCode >= KeyCodeLeft && keyCode <= KeyCodeDown && shift == 0) {
        moveActive(keyCode, shift);
        return true;
    }
    if (extendSelection(keyCode, shift))
        return true;
    if (keyCode == KeyCodeReturn && shift == 0) {
        const QModelIndex idx = currentIndex();
        if (idx.isValid() && (m_model->flags(idx) & Qt::ItemIsEditable))
            edit(idx, EditKeyPressed, nullptr);
        return true;
    }
    if (keyCode == KeyCodeSpace && shift == 0) {
        const CardGridCell *c = cellAt(m_activeCol, m_activeRow);
        if (c && c->type == CellTypeButton && !c->locked) {
            emit ButtonClicked(m_activeCol, m_activeRow, 0);
            return true;
        }
    }
    if (keyCode == KeyCodeDelete && shift == 0)
        clearSelectedCells(false);
    if (keyCode == KeyCodeDelete || keyCode == KeyCodeBack)
        return true;
    return false;
}

bool CardGrid::openActiveList()
{
    const QModelIndex idx = currentIndex();
    if (!idx.isValid() || m_model->cell(idx.row(), idx.column()).type != CellTypeComboBox ||
        !(m_model->flags(idx) & Qt::ItemIsEditable))
        return false;
    if (!edit(idx, EditKeyPressed, nullptr))
        return false;
    if (auto *combo = qobject_cast<QComboBox *>(m_editor))
        combo->showPopup();
    return true;
}

bool CardGrid::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QTableView::event(event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    m_tabKeyPending = tab;
    const bool taken = QTableView::event(event);
    m_tabKeyPending = false;
    return taken;
}

bool CardGrid::focusNextPrevChild(bool next)
{
    // Only a Tab typed in the grid moves between its cells; when the focus
    // moves on for another reason (the grid being hidden) it leaves the grid.
    if (m_tabKeyPending)
        return QTableView::focusNextPrevChild(next);
    return QWidget::focusNextPrevChild(next);
}

void CardGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Paste)) {
        event->ignore();
        return;
    }
    int keyCode = vbKeyCode(event);
    int shift = vbShift(event->modifiers());
    if (event->key() == Qt::Key_Backtab)
        shift |= ShiftMask;
    // A key typed right after a click on the active cell opens the cell's
    // editor itself (a modifier alone is no typing yet).
    if (m_clickEdit.isValid() && event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control &&
        event->key() != Qt::Key_Alt && event->key() != Qt::Key_Meta && event->key() != Qt::Key_AltGr)
        cancelClickEdit();
    emit KeyDown(keyCode, shift);
    if (keyCode == 0 || ownKey(keyCode, shift, event)) {
        event->accept();
        return;
    }
    // F4 and Alt+Down open the active choice cell's list, as they open a
    // drop-down list anywhere on the desktop.
    if (((keyCode == KeyCodeF4 && shift == 0) || (keyCode == KeyCodeDown && shift == AltMask)) && openActiveList()) {
        event->accept();
        return;
    }
    if (keyCode >= KeyCodeLeft && keyCode <= KeyCodeDown) {
        event->accept(); // Ctrl/Alt with an arrow: no move of our own
        return;
    }
    QTableView::keyPressEvent(event);
}

void CardGrid::keyReleaseEvent(QKeyEvent *event)
{
    int keyCode = vbKeyCode(event);
    int shift = vbShift(event->modifiers());
    if (event->key() == Qt::Key_Backtab)
        shift |= ShiftMask;
    emit KeyUp(keyCode, shift);
    event->accept();
}

void CardGrid::pasteInEditor(QWidget *editor)
{
    // A block (cells split by tabs and line breaks, as a spreadsheet copies
    // them) is pasted into the grid from this cell, as a paste with the
    // editor closed; what was typed gives way to it.  A single value goes
    // into a line editor at the cursor, from the clipboard the grid's own
    // paste reads; a list has no text to paste into.
    const QString text = ui().clipboardText();
    static const QRegularExpression breaks(QStringLiteral("[\t\r\n]"));
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && !text.contains(breaks)) {
        // A text cell's editor takes no more than the cell's limit: what it
        // cuts is named, as a paste with the editor closed names it. The
        // message comes once the key is done with, not from inside the
        // editor's own handling of it.
        const qsizetype room = line->maxLength() - (line->text().size() - line->selectedText().size());
        const QString kept = text.left(qMax<qsizetype>(0, room));
        line->insert(kept);
        if (kept.size() < text.size()) {
            const QString what = kept.isEmpty() ? QStringLiteral("\"%1\" was not pasted").arg(text)
                                                : QStringLiteral("\"%1\" was pasted as \"%2\"").arg(text, kept);
            const QString message =
                QStringLiteral("%1: the cell takes at most %2 characters.").arg(what).arg(line->maxLength());
            QTimer::singleShot(0, this, [this, message] {
                ui().msgBox(message, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Paste Data"), this);
            });
        }
        return;
    }
    const QPoint cell(m_activeCol, m_activeRow);
    discardEdit();
    setFocus(Qt::OtherFocusReason);
    pasteText(cell);
}

bool CardGrid::editorKey(QWidget *editor, QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteInEditor(editor);
        return true;
    }
    if (qobject_cast<QComboBox *>(editor) && typesCharacter(event)) {
        // A character typed on a choice cell whose list is shown closed in
        // the cell starts a text to match with its entries, as on the cell
        // alone, not the list's search by first letter, which would choose
        // an entry at once ("1" of "10" choosing 100).
        const QModelIndex index = m_model->index(m_activeRow - 1, m_activeCol - 1);
        discardEdit();
        setFocus(Qt::OtherFocusReason);
        edit(index, AnyKeyPressed, event);
        return true;
    }
    const int key = event->key();
    const bool leaving = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
        || key == Qt::Key_Enter || key == Qt::Key_Escape
        || ((key == Qt::Key_Up || key == Qt::Key_Down)
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (!leaving)
        return false;
    if (key == Qt::Key_Escape) {
        discardEdit();
        return true;
    }
    commitEdit();
    setFocus(Qt::OtherFocusReason);
    int keyCode = vbKeyCode(event);
    int shift = vbShift(event->modifiers());
    if (key == Qt::Key_Backtab)
        shift |= ShiftMask;
    emit KeyDown(keyCode, shift);
    if (keyCode != 0 && keyCode != KeyCodeReturn)
        ownKey(keyCode, shift, event);
    return true;
}

// ---------------------------------------------------------------------------
// mouse

void CardGrid::handleMousePress(QMouseEvent *event, const QModelIndex &index)
{
    commitEdit();
    if (event->button() == Qt::RightButton && index.isValid()) {
        // As in a spreadsheet, the menu of a right-click acts on the cell
        // clicked: outside the selection it becomes the selection (and the
        // active cell) first; inside, the selection stays.  The grid takes
        // the keyboard, so the menu's commands find it.
        setFocus(Qt::MouseFocusReason);
        if (!selectionModel()->isSelected(index)) {
            cancelClickEdit();
            setActive(index.column() + 1, index.row() + 1);
            m_rightClickSelected = true;
        }
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const CardGridCell &cell = m_model->cell(index.row(), index.column());
    if (cell.type == CellTypeButton && !cell.locked) {
        m_pressedButtonCol = index.column() + 1;
        m_pressedButtonRow = index.row() + 1;
    }
    setActive(index.column() + 1, index.row() + 1);
    event->accept();
}

void CardGrid::handleMouseRelease(QMouseEvent *event, const QModelIndex &index)
{
    int button = 0;
    if (event->button() == Qt::LeftButton)
        button = ButtonLeft;
    else if (event->button() == Qt::RightButton)
        button = ButtonRight;
    else if (event->button() == Qt::MiddleButton)
        button = ButtonMiddle;
    // A right-click that chose its cell is a click on it for the grid's
    // owner too (grids C and D keep in step), before the menu comes up.
    if (std::exchange(m_rightClickSelected, false) && button == ButtonRight)
        emit Click(m_activeCol, m_activeRow);
    const QPoint p = mapFromGlobal(event->globalPosition().toPoint());
    emit MouseUp(button, vbShift(event->modifiers()), float(toTwips(p.x())),
                 float(toTwips(p.y())));
    if (button == ButtonLeft && index.isValid()) {
        const int col = index.column() + 1, row = index.row() + 1;
        const bool button_cell = m_pressedButtonCol == col && m_pressedButtonRow == row;
        m_pressedButtonCol = m_pressedButtonRow = 0;
        viewport()->update();
        m_frozen->viewport()->update();
        if (button_cell)
            emit ButtonClicked(col, row, 0);
        emit Click(col, row);
    } else {
        m_pressedButtonCol = m_pressedButtonRow = 0;
    }
    event->accept();
}

void CardGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        const CardGridCell &cell = m_model->cell(index.row(), index.column());
        if (cell.type != CellTypeButton && !(event->modifiers() & Qt::ShiftModifier)) {
            commitEdit();
            pressSelects(event->modifiers());
            // The view's own press opens the editor on a second click and
            // gathers cells with Ctrl.
            QTableView::mousePressEvent(event);
            m_activeCol = index.column() + 1;
            m_activeRow = index.row() + 1;
            return;
        }
        if (event->modifiers() & Qt::ShiftModifier) {
            shiftPressSelects(event, index);
            return;
        }
    }
    handleMousePress(event, index);
}

void CardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !m_shiftPressed)
        QTableView::mouseReleaseEvent(event);
    // A click that chose cells is a click on the active cell, where a drag
    // or Shift+click leaves it.
    const QModelIndex clicked = m_mouseSelecting && event->button() == Qt::LeftButton
                                    ? m_model->index(m_activeRow - 1, m_activeCol - 1)
                                    : index;
    releaseSelects();
    handleMouseRelease(event, clicked);
    const QPersistentModelIndex doubleClicked = std::exchange(m_doubleClicked, {});
    if (doubleClicked.isValid() && doubleClicked == index)
        edit(index, DoubleClicked, nullptr);
}

void CardGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && m_model->cell(index.row(), index.column()).type == CellTypeButton) {
        event->accept();
        return;
    }
    m_doubleClicking = true;
    QTableView::mouseDoubleClickEvent(event);
    m_doubleClicking = false;
}

bool CardGrid::holds(const QWidget *widget) const
{
    // Walks up through windows too: the drop-down list of a cell's choice
    // list is a window of its own whose parent is the cell's editor.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void CardGrid::onFocusChanged(QWidget *old, QWidget *now)
{
    // The focus moving between a cell's editor and its open list stays in
    // the grid: the user is choosing in the cell.
    if (holds(now) && !holds(old))
        emit GotFocus();
}
