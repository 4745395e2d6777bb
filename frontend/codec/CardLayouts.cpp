/*
 * Keeps each card's layout as a constant table of fields, in card order from column 1, and hands
 * each out as a span over that table. The tables have static storage, so the spans stay valid for
 * the whole run. ReadDescriptors turns a layout into the descriptor list ReadCardLine takes, with
 * element i for field i. FieldStartColumn walks the same reader descriptors, adding their widths,
 * to find where a grid column's field begins. In every table the read and write descriptors of a
 * field have the same width, so a column found from the reader holds for written lines too.
 */
#include "codec/CardLayouts.h"

#include "codec/CardLineCodec.h"

#include <vector>

namespace {

// The engine reads the title from columns 9 to 80 and never reads columns 3
// to 8. The writer leaves them blank; the reader reads them, since a file
// written with its title from column 3 holds the title's start there.
constexpr LayoutField CardA[] = {
    {"", 0, "A1", "A1"},
    {"ISET", 1, "I1", "I1"},
    {"", 0, "A6", "6X"},
    {"TITLE", 2, "A72", "A72"},
};

// Widths 2 + 10 + 17 × 4 fill the card exactly: the depths take columns 13 to 80, and the last
// four begin at column 65.
constexpr LayoutField CardB1[] = {
    {"NSTORM", 1, "I2", "I2"},      {"STORMID", 2, "A10", "A10"},   {"RAIN 1", 3, "F4.2", "F4.3"},
    {"RAIN 2", 4, "F4.2", "F4.3"},  {"RAIN 3", 5, "F4.2", "F4.3"},  {"RAIN 4", 6, "F4.2", "F4.3"},
    {"RAIN 5", 7, "F4.2", "F4.3"},  {"RAIN 6", 8, "F4.2", "F4.3"},  {"RAIN 7", 9, "F4.2", "F4.3"},
    {"RAIN 8", 10, "F4.2", "F4.3"}, {"RAIN 9", 11, "F4.2", "F4.3"}, {"RAIN 10", 12, "F4.2", "F4.3"},
    {"RAIN 11", 13, "F4.2", "F4.3"}, {"RAIN 12", 14, "F4.2", "F4.3"}, {"RAIN 13", 15, "F4.2", "F4.3"},
    {"RAIN 14", 16, "F4.2", "F4.3"}, {"RAIN 15", 17, "F4.2", "F4.3"}, {"RAIN 16", 18, "F4.2", "F4.3"},
    {"RAIN 17", 19, "F4.2", "F4.3"},
};

// Four fields of four columns each, as wide as the last four depth fields of CardB1.
constexpr LayoutField CardB1Factors[] = {
    {"CINF", 20, "F4.2", "F4.3"},
    {"CDECAY", 21, "F4.2", "F4.3"},
    {"CFNINF", 22, "F4.2", "F4.3"},
    {"CRET", 23, "F4.2", "F4.3"},
};

// Widths 2 + 10 + 3 + 5 + 44 + 4 × 4 come to 80, so CINF begins at column 65.
constexpr LayoutField CardB2[] = {
    {"NSTORM", 1, "I2", "I2"},   {"STORMID", 2, "A10", "A10"}, {"IRP", 3, "I3", "I3"},
    {"P1", 4, "F5.2", "F5.4"},   {"", 0, "44X", "44X"},        {"CINF", 5, "F4.2", "F4.3"},
    {"CDECAY", 6, "F4.2", "F4.3"}, {"CFNINF", 7, "F4.2", "F4.3"}, {"CRET", 8, "F4.2", "F4.3"},
};

constexpr LayoutField CardC[] = {
    {"", 0, "A1", "A1"},          {"IPRINT", 2, "I1", "I1"},   {"ICIA", 3, "I1", "I1"},
    {"NFIRST", 4, "I2", "I2"},    {"NLAST", 5, "I2", "I2"},    {"TU", 6, "F3.1", "F3.2"},
    {"BASINID", 7, "A6", "A6"},   {"IDNUM", 8, "I3", "I3"},    {"COMMENT", 9, "A60", "A60"},
};

// Grid D holds the card's fields in the editor's order: the level of
// drainage practice and its fractions (columns 13-15) before the card D1
// flag and the values it brings (columns 18-25).
constexpr LayoutField CardD[] = {
    {"AREA", 2, "F5.0", "F5.4"},    {"BLENGTH", 3, "F5.0", "F5.4"}, {"LCENT", 4, "F5.0", "F5.4"},
    {"IMPERV", 5, "F5.0", "F5.4"},  {"WSLOPE", 6, "F5.0", "F5.4"},  {"TC", 7, "F5.0", "F5.4"},
    {"RETP", 8, "F5.0", "F5.4"},    {"RETI", 9, "F5.0", "F5.4"},    {"FO", 10, "F5.0", "F5.4"},
    {"DECAY", 11, "F5.0", "F5.4"},  {"FNINF", 12, "F5.0", "F5.4"},  {"NULLIFY", 18, "F5.0", "F5.4"},
    {"IUSED1", 19, "I1", "I1"},     {"", 0, "3X", "3X"},            {"LDCIA", 13, "I1", "I1"},
    {"DFRAC", 14, "F5.0", "F5.4"},  {"RFRAC", 15, "F5.0", "F5.4"},
};

constexpr LayoutField CardD1[] = {
    {"CT", 20, "F5.0", "F5.4"},  {"CP", 21, "F5.0", "F5.4"},   {"W50", 22, "F5.0", "F5.4"},
    {"W75", 23, "F5.0", "F5.4"}, {"K50", 24, "F5.0", "F5.4"},  {"K75", 25, "F5.0", "F5.4"},
    {"WQCV", 16, "F5.0", "F5.4"}, {"DRAIN", 17, "F5.0", "F5.4"},
};

} // namespace

CardLayout CardALayout() { return CardA; }
CardLayout CardB1Layout() { return CardB1; }
CardLayout CardB1FactorLayout() { return CardB1Factors; }
CardLayout CardB2Layout() { return CardB2; }
CardLayout CardCLayout() { return CardC; }
CardLayout CardDLayout() { return CardD; }
CardLayout CardD1Layout() { return CardD1; }

// The list is indexed from 0 and fillers are included, so element i of ReadCardLine's result is
// the field layout[i].
GeneralValue ReadDescriptors(CardLayout layout)
{
    std::vector<GeneralValue> descriptors;
    descriptors.reserve(layout.size());
    for (const LayoutField& field : layout)
        descriptors.emplace_back(field.read);
    return GeneralValue::list(std::move(descriptors));
}

// Sums the reader widths of the fields before the match, counting 0 for a descriptor that
// DescriptorColumns refuses. Example: grid column 5 of CardB2Layout comes after 2 + 10 + 3 + 5 +
// 44 columns, so the result is 65.
int FieldStartColumn(CardLayout layout, int column)
{
    int start = 1;
    for (const LayoutField& field : layout) {
        if (field.column == column)
            return start;
        start += DescriptorColumns(GeneralValue(field.read)).value_or(0);
    }
    return 0;
}
