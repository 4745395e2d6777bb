#pragma once
// The layout of each card of a card file, written down once: field by field
// from column 1, the field's name, the grid column that holds it in the card
// editor, the descriptor the reader decodes it with and the one the writer
// encodes it with. The reader reads a little more loosely than the writer
// writes (fewer implied decimals), so that files written by hand open as the
// engine reads them.

#include "codec/GeneralValue.h"

#include <span>

struct LayoutField {
    const char* name;   // the card field's name for messages ("AREA"); "" for filler
    int column;         // grid column of the field; 0 for none (a blank column or a skip)
    const char* read;   // descriptor of the reader ("F5.0")
    const char* write;  // descriptor of the writer ("F5.4")
};

using CardLayout = std::span<const LayoutField>;

// Card A: rainfall option, columns 3 to 8 (which the engine does not read)
// and the title in columns 9 to 80.
CardLayout CardALayout();
// A hyetograph card (B1.1 or B1.2): storm, identification and 17 depths in
// grid columns 1 to 19.
CardLayout CardB1Layout();
// On a storm's last B1 card the last four depth fields may hold the storm's
// correction factors instead, kept in grid columns 20 to 23.
CardLayout CardB1FactorLayout();
// A design-storm card (B2).
CardLayout CardB2Layout();
// The catchment cards C, D and D1.
CardLayout CardCLayout();
CardLayout CardDLayout();
CardLayout CardD1Layout();

// The reader's descriptor list of a layout, as ReadCardLine takes it.
GeneralValue ReadDescriptors(CardLayout layout);

// The card column, from 1, at which the field of grid column `column` begins;
// 0 when the layout has no such field.
int FieldStartColumn(CardLayout layout, int column);
