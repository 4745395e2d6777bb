#pragma once
// Storage of a card grid's cells and their presentation to the views.
#include <QAbstractTableModel>
#include <QVector>

#include "platform/CardGrid.h"

class CardGridModel : public QAbstractTableModel {
public:
    explicit CardGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Zero-based access.
    CardGridCell &cell(int row, int col) { return m_rows[row][col]; }
    const CardGridCell &cell(int row, int col) const { return m_rows[row][col]; }
    void resize(int rows, int cols);
    // Inserts an empty row at row; the last row drops off, so the count stays.
    void insertRowKeepCount(int row);
    // Removes rows first..last; empty rows come in at the bottom.
    void removeRowsKeepCount(int first, int last);
    void cellsChanged(int row1, int col1, int row2, int col2);
    void allChanged();

    // The text a cell shows: a choice list its entry, a button its caption, a
    // number cell its number with at most the cell's decimals.
    static QString displayText(const CardGridCell &cell);

private:
    QVector<QVector<CardGridCell>> m_rows;
    int m_cols = 0;
};
