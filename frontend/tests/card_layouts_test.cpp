// The card layouts: the reader and the writer must put every field in the
// same card columns, and every card must fit its 80 columns.

#include "codec/CardLayouts.h"
#include "codec/CardLineCodec.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct NamedLayout {
    const char* card;
    CardLayout layout;
};

const NamedLayout AllLayouts[] = {
    {"A", CardALayout()},   {"B1", CardB1Layout()}, {"B1 factors", CardB1FactorLayout()},
    {"B2", CardB2Layout()}, {"C", CardCLayout()},   {"D", CardDLayout()},
    {"D1", CardD1Layout()},
};

TEST(CardLayouts, ReaderAndWriterShareEveryFieldsColumns)
{
    for (const NamedLayout& l : AllLayouts) {
        int columns = 0;
        for (const LayoutField& f : l.layout) {
            const std::optional<int> read = DescriptorColumns(GeneralValue(f.read));
            const std::optional<int> written = DescriptorColumns(GeneralValue(f.write));
            ASSERT_TRUE(read && written) << l.card << " " << f.name;
            EXPECT_EQ(*read, *written) << l.card << " " << f.name;
            columns += *read;
        }
        EXPECT_LE(columns, CardLineWidth) << l.card;
    }
}

TEST(CardLayouts, EachGridColumnHoldsOneFieldOfACard)
{
    for (const NamedLayout& l : AllLayouts) {
        std::set<int> seen;
        for (const LayoutField& f : l.layout) {
            if (f.column != 0) {
                EXPECT_TRUE(seen.insert(f.column).second) << l.card << " column " << f.column;
            }
        }
    }
}

TEST(CardLayouts, FactorsReplaceTheLastFourDepthsOfAB1Card)
{
    ASSERT_EQ(CardB1FactorLayout().size(), 4u);
    const CardLayout b1 = CardB1Layout();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(CardB1FactorLayout()[i].write, b1[b1.size() - 4 + i].write);
}

// The card columns where fields begin, as the engine's layouts give them.
TEST(CardLayouts, FieldStartColumnCountsTheColumnsBefore)
{
    EXPECT_EQ(FieldStartColumn(CardALayout(), 2), 9);    // the title
    EXPECT_EQ(FieldStartColumn(CardB1Layout(), 3), 13);  // the first depth
    EXPECT_EQ(FieldStartColumn(CardB1Layout(), 19), 77); // the 17th depth
    EXPECT_EQ(FieldStartColumn(CardDLayout(), 13), 65);  // the level of drainage practice, after 3X
    EXPECT_EQ(FieldStartColumn(CardB1Layout(), 20), 0);  // the factors are no field of this layout
}

TEST(CardLayouts, ReaderListHasOneDescriptorPerField)
{
    const GeneralValue list = ReadDescriptors(CardDLayout());
    ASSERT_EQ(list.upperBound() - list.lowerBound() + 1, static_cast<int>(CardDLayout().size()));
    EXPECT_EQ(list[13].text(), QStringLiteral("3X"));
    // Card B2's first factor stands after storm, identification, return
    // period, depth and a gap of 44 columns: in columns 65 to 68.
    const QString line = QStringLiteral(" 1   2-YEAR  2 1.00") + QString(45, QLatin1Char(' ')) + QStringLiteral(" .10");
    const GeneralValue card = ReadCardLine(line, ReadDescriptors(CardB2Layout()));
    ASSERT_FALSE(card.isNull());
    EXPECT_FLOAT_EQ(static_cast<float>(card[3].number()), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(card[5].number()), 0.1f);
}

} // namespace
