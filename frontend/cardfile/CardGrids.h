// The five grids of a project as the card-file reader and writer see them.
// The card editor owns the grids and hands them in; cardfile/ never reaches
// for a window.
#pragma once

class CardGrid;

// The record sets of a project, one grid each: card A, the hyetograph (B1)
// and design-storm (B2) cards, the catchment cards C, and D with D1.
enum class CardSet { A, B1, B2, C, D };

// Which record sets the card editor offers: one flag per record set.
struct CardAvailability {
    bool A = false;
    bool B1 = false;
    bool B2 = false;
    bool C = false;
    bool D = false;
};

class CardGrids {
public:
    // The grid of a record set; a run-time error when it cannot be had.
    virtual CardGrid& grid(CardSet set) = 0;
    // Appends a data row before a grid's button row, formatted as row 2.
    virtual void appendRow(CardGrid& grid) = 0;
    // The record sets offered; a reader marks those it reads.
    virtual CardAvailability& available() = 0;

protected:
    ~CardGrids() = default;
};
