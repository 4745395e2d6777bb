// The run driver end to end: which storms each catchment runs, the print and
// output options, the choice of imperviousness for Ct and Cp, the card D1
// overrides, and the ends of a project.
#include "test_support.h"

#include <algorithm>

using namespace mero_test;

namespace {

const std::string kCardD = "  1.2  1.8  0.8  50.0.015      0.35  0.1  4.5.0018  0.6";

// Card C: option, NFIRST, NLAST, TU and the basin id.
std::string cardC(const std::string& iprint, const std::string& nfirst, const std::string& nlast, const std::string& tu,
                  const std::string& basin)
{
    auto right = [](const std::string& s, size_t w) { return std::string(w - s.size(), ' ') + s; };
    return " " + iprint + " " + right(nfirst, 2) + right(nlast, 2) + right(tu, 3) + basin + "\r\n";
}

std::string fiveDesignStorms()
{
    std::string cards = " 2      FIVE DESIGN STORMS\r\n";
    for (int n = 1; n <= 5; ++n)
        cards += std::string(" ") + char('0' + n) + " 10-YEAR   10  1.7\r\n";
    return cards + "\r\n";
}

size_t count(const std::vector<std::string>& lines, const std::string& prefix)
{
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The storm numbers in the report's storm headings, catchment by catchment.
std::vector<std::vector<int>> stormsRun(const std::string& report)
{
    std::vector<std::vector<int>> runs;
    for (const std::string& line : readLines(report)) {
        if (line.rfind("1    K.O.R.I.N.", 0) == 0)
            runs.emplace_back();
        else if (line.rfind(" **** STORM NO. =", 0) == 0 && !runs.empty())
            runs.back().push_back(std::stoi(line.substr(17, 4)));
    }
    return runs;
}

// The Ct and Cp line of each catchment (the sixth line of its values block).
std::vector<std::string> coefficientLines(const std::string& report)
{
    std::vector<std::string> found;
    auto lines = readLines(report);
    for (size_t i = 0; i + 5 < lines.size(); ++i)
        if (lines[i].rfind("                 (REFLECTING TIME TO PEAK)", 0) == 0)
            found.push_back(comparable(lines[i + 2]));
    return found;
}

class Driver : public InTempFolder {};

} // namespace

TEST_F(Driver, StormRangeOfEachCatchment)
{
    writeFile("range.tvk", fiveDesignStorms() + cardC("2", "1", "2", "5.", "FIRST") + kCardD + "\r\n" +
                               cardC("2", "", "", "5.", "ALL") + kCardD + "\r\n" + //
                               cardC("2", "4", "", "5.", "LAST2") + kCardD + "\r\n" +
                               cardC("2", "3", "2", "5.", "NONE") + kCardD + "\r\nE\r\n");
    ASSERT_EQ(runNamed("range"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    EXPECT_EQ(stormsRun("range.tvo"),
              (std::vector<std::vector<int>>{{1, 2}, {1, 2, 3, 4, 5}, {4, 5}, {}}));
}

TEST_F(Driver, PrintOptionsAndListingCodes)
{
    // Option 9: an interface catchment listed with code 0; its page header
    // prints 9. Option 3: a peak-file catchment; the second one does not open
    // the peak file again. Option 1: the loss table of listing code 1.
    writeFile("opts.tvk", fiveDesignStorms() + cardC("9", "", "", "5.", "IFACE9") + kCardD + "\r\n" +
                              cardC("3", "", "2", "5.", "PEAK1 ") + kCardD + "\r\n" +
                              cardC("3", "", "1", "5.", "PEAK2 ") + kCardD + "\r\n" +
                              cardC("1", "", "1", "5.", "LOSSES") + kCardD + "\r\nE\r\n");
    ASSERT_EQ(runNamed("opts"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    auto report = readLines("opts.tvo");
    EXPECT_EQ(count(report, "     PRINT OPTION NUMBER SELECTED FOR THIS BASIN IS  9"), 1u);
    EXPECT_EQ(count(report, "     PRINT OPTION NUMBER SELECTED FOR THIS BASIN IS  3"), 2u);
    EXPECT_EQ(count(report, " TIME INCR | MAX  DEP"), 1u);
    EXPECT_EQ(stormsRun("opts.tvo"), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5}, {1, 2}, {1}, {1}}));
    // Listing code 0: one catchment line (new page) before the first of five storms.
    EXPECT_EQ(count(report, "1          BASIN ID:  IFACE9"), 1u);

    auto peak = readLines("optsPeak.tvk");
    std::vector<std::string> kinds;
    for (const std::string& line : peak)
        kinds.push_back(line.substr(0, 2));
    EXPECT_EQ(kinds, (std::vector<std::string>{"TT", "ID", "J1", "QR", "QR", "ED", "TT", "ID", "J1", "QR", "ED", "  "}))
        << readFile("optsPeak.tvk");
    EXPECT_TRUE(fs::exists("opts.tvd"));
    EXPECT_FALSE(fs::exists("SCRATCH"));
}

TEST_F(Driver, ImperviousnessForCtAndCpAndCardD1Overrides)
{
    // Level 2: without a time of concentration (TC 0.0001) Ct and Cp come
    // from IAEFF = (50 + 37.15) x 0.5 = 43.575: Ct 0.0914, Cp 0.577; with TC
    // 0.0002 from IMPERV 50: Ct 0.0882, Cp 0.640. Card D1: CT 0.0001 keeps
    // the computed Ct while CP 0.6 replaces Cp; CT 0.2 replaces Ct while CP
    // 0.0001 keeps the Cp computed from the computed Ct.
    const std::string d = "  1.2  1.8  0.8  50.0.015";
    const std::string rest = " 0.35  0.1  4.5.0018  0.6";
    writeFile("ctcp.tvk", fiveDesignStorms() + cardC("2", "", "1", "5.", "TC0001") + d + ".0001" + rest + "         2\r\n" +
                              cardC("2", "", "1", "5.", "TC0002") + d + ".0002" + rest + "         2\r\n" +
                              cardC("2", "", "1", "5.", "D1CP  ") + d + "     " + rest + "     1\r\n.0001  0.6\r\n" +
                              cardC("2", "", "1", "5.", "D1CT  ") + d + "     " + rest + "     1\r\n  0.2.0001\r\nE\r\n");
    ASSERT_EQ(runNamed("ctcp"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    EXPECT_EQ(coefficientLines("ctcp.tvo"), (std::vector<std::string>{
                                                "                          0.091                         0.577",
                                                "                          0.088                         0.640",
                                                "                          0.088                         0.600",
                                                "                          0.200                         0.640",
                                            }));
}

TEST_F(Driver, RecordedStormsAcceptAnyUnitDuration)
{
    writeFile("tu.tvk", " 1      TU 7.5 WITH RECORDED STORMS\r\n 1STORM       20  50  30\r\n\r\n" +
                            cardC("2", "", "", "7.5", "TU7P5 ") + kCardD + "\r\nE\r\n");
    EXPECT_EQ(runNamed("tu"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    EXPECT_EQ(stormsRun("tu.tvo"), (std::vector<std::vector<int>>{{1}}));
}

TEST_F(Driver, EndsOfAProject)
{
    // An end of file where a card C is due ends the project like an end card,
    // but the peak file gets no closing blank record.
    writeFile("eofc.tvk", fiveDesignStorms() + cardC("3", "", "1", "5.", "PEAK  ") + kCardD + "\r\n");
    ASSERT_EQ(runNamed("eofc"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    auto peak = readLines("eofcPeak.tvk");
    ASSERT_FALSE(peak.empty());
    EXPECT_EQ(peak.back(), "ED");

    // An end of file inside the design-storm list: a project without catchments.
    writeFile("eofb2.tvk", " 2      NO CATCHMENTS\r\n 1 10-YEAR   10  1.7\r\n");
    EXPECT_EQ(runNamed("eofb2"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    EXPECT_EQ(readFile("eofb2.tvo"), "");

    // An end card where card A is due is skipped; a file of end cards runs nothing.
    writeFile("ends.tvk", "E\r\nE\r\n");
    EXPECT_EQ(runNamed("ends"), MEROF95_COMPLETED);
    EXPECT_EQ(readFile("ends.tvo"), "");
}

TEST_F(Driver, LaterProjectStartsThePeakFileAnew)
{
    // The end card rewinds the peak file: the second project's records
    // replace the first's, and the file ends after the last record written.
    writeFile("two.tvk", fiveDesignStorms() + cardC("3", "", "", "5.", "LONG  ") + kCardD + "\r\nE\r\n" +
                             " 2      SECOND PROJECT\r\n 1 10-YEAR   10  1.7\r\n\r\n" +
                             cardC("3", "", "", "5.", "SHORT ") + kCardD + "\r\nE\r\n");
    ASSERT_EQ(runNamed("two"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    auto peak = readLines("twoPeak.tvk");
    ASSERT_EQ(peak.size(), 6u) << readFile("twoPeak.tvk");
    EXPECT_EQ(peak[0].substr(0, 16), "TTSECOND PROJECT");
    EXPECT_EQ(peak[1].substr(0, 8), "IDSHORT ");
    EXPECT_EQ(peak[3].substr(0, 2), "QR");
    EXPECT_EQ(peak[4], "ED");
    EXPECT_EQ(peak[5], "  ");
}

TEST_F(Driver, EveryPrintOptionSelectsItsListingAndFiles)
{
    // The option as read goes to the page header; 7-9 make an interface
    // catchment and count as 0-2, 3 a peak-file catchment; then 0 -> 2, 1 -> 1,
    // 2 -> 0, 3 -> 0, 4 -> 2, 5 -> 1, 6 -> 6. Each listing code has its own
    // storm blocks: code 1 the loss table and the storm hydrograph table,
    // code 6 the hydrograph table only, code 2 the hyetograph table, code 0
    // neither; codes 1 and 2 start a new page before each of the five storms,
    // codes 0 and 6 only before the first.
    struct Case {
        int option, listing;
        bool interface, peak;
    } cases[] = {
        {0, 2, false, false}, {1, 1, false, false}, {2, 0, false, false}, {3, 0, false, true},
        {4, 2, false, false}, {5, 1, false, false}, {6, 6, false, false}, {7, 2, true, false},
        {8, 1, true, false},  {9, 0, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "option " << k.option);
        std::string option = std::to_string(k.option);
        std::string name = "option" + option;
        writeFile(name + ".tvk", fiveDesignStorms() + cardC(option, "", "", "5.", "OPT" + option + "  ") + kCardD +
                                     "\r\nE\r\n");
        ASSERT_EQ(runNamed(name), MEROF95_COMPLETED) << MEROF95_MESSAGE();
        auto report = readLines(name + ".tvo");
        EXPECT_EQ(count(report, "     PRINT OPTION NUMBER SELECTED FOR THIS BASIN IS  " + option), 1u);
        EXPECT_EQ(count(report, "1          BASIN ID:  OPT"), k.listing == 1 || k.listing == 2 ? 5u : 1u);
        EXPECT_EQ(count(report, " TIME INCR | MAX  DEP"), k.listing == 1 ? 5u : 0u);
        EXPECT_EQ(count(report, "      TIME       STORM    |"), k.listing == 1 || k.listing == 6 ? 5u : 0u);
        EXPECT_EQ(count(report, "             INCREMENT"), k.listing == 2 ? 5u : 0u);
        EXPECT_EQ(stormsRun(name + ".tvo"), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5}}));
        EXPECT_EQ(fs::exists(name + ".tvd"), k.interface);
        EXPECT_EQ(fs::exists(name + "Peak.tvk"), k.peak);
    }
}

TEST_F(Driver, LaterProjectClearsTheStormTableButNotItsIdentifications)
{
    // The second project has one design storm; its catchment runs places 1 to
    // 3. Places 2 and 3 were cleared with the table (storm number 0, no rain,
    // no one-hour depth) but keep the identifications the first project's
    // recorded storms left there.
    writeFile("clear.tvk", " 1      RECORDED FIRST\r\n 1FIRST       20  50  30\r\n 2SECOND      10\r\n 3THIRD       40\r\n\r\n" +
                               cardC("2", "", "3", "5.", "RAIN  ") + kCardD + "\r\nE\r\n" +
                               " 2      DESIGN SECOND\r\n 7 10-YEAR   10  1.7\r\n\r\n" +
                               cardC("2", "", "3", "5.", "LATER ") + kCardD + "\r\nE\r\n");
    ASSERT_EQ(runNamed("clear"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    std::vector<std::string> headings, totals;
    for (const std::string& line : readLines("clear.tvo")) {
        if (line.rfind(" **** STORM NO. =", 0) == 0)
            headings.push_back(comparable(line));
        else if (line.rfind("          TOTAL PRECIP. =", 0) == 0)
            totals.push_back(line.substr(0, 53));
    }
    EXPECT_EQ(headings, (std::vector<std::string>{
                            " **** STORM NO. =   1  ****      DATE OR RETURN PERIOD = FIRST",
                            " **** STORM NO. =   2  ****      DATE OR RETURN PERIOD = SECOND",
                            " **** STORM NO. =   3  ****      DATE OR RETURN PERIOD = THIRD",
                            " **** STORM NO. =   7  ****      DATE OR RETURN PERIOD =  10-YEAR",
                            " **** STORM NO. =   0  ****      DATE OR RETURN PERIOD = SECOND",
                            " **** STORM NO. =   0  ****      DATE OR RETURN PERIOD = THIRD",
                        }));
    ASSERT_EQ(totals.size(), 6u);
    EXPECT_EQ(totals[3], "          TOTAL PRECIP. =  1.97 (1-HOUR RAIN =  1.70)");
    EXPECT_EQ(totals[4], "          TOTAL PRECIP. =  0.00 (1-HOUR RAIN =  0.00)");
    EXPECT_EQ(totals[5], "          TOTAL PRECIP. =  0.00 (1-HOUR RAIN =  0.00)");
}
