#include "platform/CardGridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include "platform/CardGrid.h"
#include "platform/CardGridModel.h"
#include "platform/Twips.h"
#include "platform/Ui.h"

namespace {
// The open list of a choice cell that holds no choice yet has no entry
// marked, though the list takes its first entry as the one the keys start
// from: the first Down marks the first entry instead of passing over it.
class BlankListStart : public QObject {
public:
    explicit BlankListStart(QComboBox *combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Down ||
            static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier || m_combo->currentIndex() >= 0)
            return QObject::eventFilter(object, event);
        QAbstractItemView *view = m_combo->view();
        if (view->selectionModel()->hasSelection() || m_combo->count() == 0)
            return QObject::eventFilter(object, event);
        view->setCurrentIndex(m_combo->model()->index(0, m_combo->modelColumn(), m_combo->rootModelIndex()));
        return true;
    }

private:
    QComboBox *m_combo;
};

// The Paste item of a line editor's own menu: named "edit-paste" by newer
// Qt, known by the line editor's own words for it before that.
QAction *pasteAction(const QMenu *menu)
{
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
            return action;
    return nullptr;
}
} // namespace

CardGridDelegate::CardGridDelegate(CardGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget *CardGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    const CardGridCell &cell =
        static_cast<const CardGridModel *>(index.model())->cell(index.row(), index.column());
    QWidget *editor = nullptr;
    if (cell.type == CardGrid::CellTypeComboBox && !m_grid->m_typingChoice) {
        auto *combo = new QComboBox(parent);
        combo->addItems(cell.comboList);
        combo->setMaxVisibleItems(qMax(1, cell.comboMaxDrop));
        if (cell.comboWidth > 0)
            combo->view()->setMinimumWidth(twipsToPixels(cell.comboWidth));
        // A choice is taken as soon as it is made, as a spreadsheet's list does.
        QObject::connect(combo, &QComboBox::activated, combo, [this, combo]() {
            auto *self = const_cast<CardGridDelegate *>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        combo->view()->installEventFilter(new BlankListStart(combo));
        editor = combo;
    } else {
        // Texts and numbers, and the characters typed on a choice cell: the
        // editor takes what is typed, and leaving the cell reads it by the
        // cell's rules (a number or an entry the cell takes, or a message).
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        // The editor's own menu pastes as Ctrl+V does: a block goes into
        // the grid, never into the one cell.
        line->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(line, &QLineEdit::customContextMenuRequested, line, [this, line](const QPoint &at) {
            QMenu *menu = line->createStandardContextMenu();
            QAction *paste = pasteAction(menu);
            if (paste) {
                QObject::disconnect(paste, &QAction::triggered, line, nullptr);
                paste->setEnabled(!ui().clipboardText().isEmpty());
            }
            const QAction *chosen = menu->exec(line->mapToGlobal(at));
            const bool pasting = paste && chosen == paste;
            delete menu;
            if (pasting)
                m_grid->pasteInEditor(line);
        });
        editor = line;
    }
    m_grid->editorOpened(editor);
    return editor;
}

void CardGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const CardGridCell &cell =
        static_cast<const CardGridModel *>(index.model())->cell(index.row(), index.column());
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        bool ok = false;
        const int pos = cell.value.toInt(&ok);
        combo->setCurrentIndex(ok ? pos : -1);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // The editor opens with the whole text; the cell's limit holds for
        // what is typed beyond it.
        if (cell.type == CardGrid::CellTypeText)
            line->setMaxLength(qMax(1, cell.textLimit()));
        line->setText(cell.type == CardGrid::CellTypeComboBox ? CardGridModel::displayText(cell) : cell.value);
    }
}

QString CardGridDelegate::editorText(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentIndex() < 0 ? QString() : QString::number(combo->currentIndex());
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    return QString();
}

void CardGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                    const QModelIndex &index) const
{
    // A choice cell's list gives a position; typed on it are characters
    // to match with its entries.
    m_grid->enterTyped(index.column() + 1, index.row() + 1, editorText(editor), qobject_cast<QLineEdit *>(editor));
}

void CardGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

bool CardGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto *editor = qobject_cast<QWidget *>(object))
            if (m_grid->editorKey(editor, static_cast<QKeyEvent *>(event)))
                return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CardGridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    m_grid->editorClosed(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CardGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const CardGridCell &cell =
        static_cast<const CardGridModel *>(index.model())->cell(index.row(), index.column());
    if (cell.type == CardGrid::CellTypeButton) {
        painter->fillRect(option.rect, cell.backColor);
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(2, 2, -2, -2);
        button.text = cell.buttonText;
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (m_grid->m_pressedButtonRow == index.row() + 1
            && m_grid->m_pressedButtonCol == index.column() + 1)
            button.state = QStyle::State_Enabled | QStyle::State_Sunken;
        button.palette = option.palette;
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, w);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (cell.type == CardGrid::CellTypeComboBox && !opt.text.isEmpty())
        opt.textElideMode = Qt::ElideRight;
    // The selection colour marks a block; the active cell alone keeps its
    // own colours and gets the focus frame, as in a spreadsheet.
    const QModelIndex current = m_grid->currentIndex();
    if (index == current) {
        opt.state &= ~QStyle::State_Selected;
    }
    QStyledItemDelegate::paint(painter, opt, index);
    if (index == current) {
        painter->save();
        QPen pen(option.palette.color(QPalette::Highlight));
        pen.setWidth(2);
        painter->setPen(pen);
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}
