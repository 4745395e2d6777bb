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

    // Holding back the views' notifications while code fills the grid (a card
    // file being read).  Nests; while held, changes of cells are gathered into
    // one dataChanged at the end, and the first change of rows or columns
    // begins a model reset that ends with the hold (or at endPendingReset).
    void holdBack() { ++m_held; }
    void release();
    bool resetPending() const { return m_resetPending; }
    // Ends a reset begun while held, so that the views know the rows again.
    void endPendingReset();
    // The row heights (pixels) the views had when a held reset began: they
    // follow the rows inserted and removed until the reset ends, new rows
    // taking `newRowHeight`, so that the views can be given them back.
    void carryRowHeights(QVector<int> heights, int newRowHeight);
    const QVector<int> &carriedRowHeights() const { return m_carriedHeights; }

    // The text a cell shows: a choice list its entry, a button its caption, a
    // number cell its number with at most the cell's decimals.
    static QString displayText(const CardGridCell &cell);

private:
    // True while held back: begins the reset on the first change of rows or
    // columns, and the caller changes the storage without signals of its own.
    bool quietStructureChange();

    QVector<QVector<CardGridCell>> m_rows;
    int m_cols = 0;
    int m_held = 0;
    bool m_resetPending = false;
    bool m_cellsDirty = false;
    QVector<int> m_carriedHeights;
    int m_newRowHeight = 0;
};
