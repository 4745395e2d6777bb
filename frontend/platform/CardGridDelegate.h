#pragma once
// Cell editors and painting of a card grid: a line editor for texts and numbers,
// a drop-down list for choice lists, a push button for button cells.
#include <QStyledItemDelegate>

class CardGrid;

class CardGridDelegate : public QStyledItemDelegate {
public:
    explicit CardGridDelegate(CardGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

    // The text an editor holds (for a choice list: the position chosen, or "").
    static QString editorText(QWidget *editor);

private:
    CardGrid *m_grid;
};
