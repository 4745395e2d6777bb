// Whole card files through MEROF95: the reference runs of an independent
// implementation (every report, interface and peak file identical, the page
// header's date and time masked, blanks at the end of a line ignored), and
// our own card files, checked line by line where the figures were worked out
// separately.
#include "test_support.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace mero_test;

namespace {

// Lines of a text file written with CR LF; `allCrLf` tells whether every line
// had its CR LF.
std::vector<std::string> textLines(const std::string& text, bool& allCrLf)
{
    std::vector<std::string> out;
    allCrLf = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            allCrLf = false;
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else if (end < text.size())
            allCrLf = false;
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

std::vector<std::string> comparableLines(const fs::path& p, bool& allCrLf)
{
    std::vector<std::string> out;
    for (std::string& line : textLines(readFile(p.string()), allCrLf))
        out.push_back(comparable(line));
    return out;
}

// Runs a card file in a folder of its own under the names NAME.tvo, NAME.tvd
// and NAMEPeak.tvk.
class CardFileRun : public InTempFolder {
protected:
    int run(const fs::path& cardFile, const std::string& name)
    {
        fs::copy_file(cardFile, dir_ / (name + ".tvk"), fs::copy_options::overwrite_existing);
        return runNamed(name);
    }

    int runText(const std::string& cards, const std::string& name)
    {
        writeFile(name + ".tvk", cards);
        return runNamed(name);
    }

    std::vector<std::string> output(const std::string& file)
    {
        bool crlf = false;
        auto out = comparableLines(dir_ / file, crlf);
        EXPECT_TRUE(crlf) << file << ": a line without CR LF";
        return out;
    }
};

// The lines from `from` on must follow one another somewhere in `lines`.
bool containsRun(const std::vector<std::string>& lines, const std::vector<std::string>& run)
{
    for (size_t i = 0; i + run.size() <= lines.size(); ++i) {
        size_t k = 0;
        while (k < run.size() && lines[i + k] == comparable(run[k]))
            ++k;
        if (k == run.size())
            return true;
    }
    return false;
}

class ReferenceCardFile : public CardFileRun, public ::testing::WithParamInterface<ReferenceCase> {};

} // namespace

TEST_P(ReferenceCardFile, EveryFileMatches)
{
    const ReferenceCase& k = GetParam();
    const std::string name = k.name;
    const fs::path reference = referenceFolder(k);
    // A user's own file named SCRATCH beside the card file: the run leaves it
    // alone and its outputs are still the reference's.
    const std::string mine = "a user's own notes\r\n";
    writeFile((dir_ / "SCRATCH").string(), mine);
    EXPECT_EQ(run(reference / (name + ".tvk"), name), k.result) << MEROF95_MESSAGE();
    EXPECT_STREQ(MEROF95_MESSAGE(), k.message);
    const struct {
        const char* suffix;
        bool written;
    } files[] = {{".tvo", true}, {".tvd", k.interfaceFile}, {"Peak.tvk", k.peakFile}};
    for (const auto& f : files) {
        const std::string file = name + f.suffix;
        ASSERT_EQ(fs::exists(reference / file), f.written) << "the reference folder's " << file;
        EXPECT_EQ(fs::exists(dir_ / file), f.written) << file;
        if (!f.written || !fs::exists(dir_ / file))
            continue;
        bool referenceCrlf = false;
        EXPECT_TRUE(sameLines(file, output(file), comparableLines(reference / file, referenceCrlf)));
    }
    EXPECT_EQ(readFile((dir_ / "SCRATCH").string()), mine);
}

INSTANTIATE_TEST_SUITE_P(Reference, ReferenceCardFile, ::testing::ValuesIn(REFERENCE_RUNS), referenceRowName);

TEST_F(CardFileRun, FirstProjectWithInterfaceCatchmentsEndsTheCall)
{
    // Figures worked out separately from the formulas (single precision):
    // IF-A runs both storms and hands on storm 2's hydrograph (peak 437 cfs at
    // 35 minutes); IF-B runs none and hands on zeros; IF-C storm 1 (859 cfs).
    const fs::path cards = fs::path(MERO_TEST_DATA_DIR) / "computation" / "two_projects_interface.tvk";
    ASSERT_EQ(run(cards, "twoproj"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    const auto tvd = output("twoproj.tvd");
    ASSERT_EQ(tvd.size(), 3u + 28u);
    EXPECT_EQ(tvd[0], "        28         3    300.00         0");
    EXPECT_EQ(tvd[1], "   11   12   13");
    EXPECT_EQ(tvd[2], "              768.00    224.00    384.00");
    EXPECT_EQ(tvd[3], "      0.00      0.00      0.00      0.00");
    EXPECT_EQ(tvd[4], "    300.00      0.00      0.00      1.36");
    EXPECT_EQ(tvd[10], "   2100.00    437.50      0.00    830.18");
    for (size_t i = 3; i < tvd.size(); ++i)
        EXPECT_EQ(tvd[i].substr(20, 10), "      0.00") << i;

    const auto tvo = output("twoproj.tvo");
    EXPECT_TRUE(containsRun(tvo, {"          20.25          1281.07               1537.29             64.00"}));
    EXPECT_TRUE(containsRun(tvo, {"          TOTAL PRECIP. =  0.90     EXCESS PRECIP. = 0.336  INCHES",
                                  "          VOLUME OF EXCESS PRECIP =  21.48  ACRE-FEET",
                                  "          PEAK Q =  437. CFS      TIME OF PEAK =  35. MIN."}));
    EXPECT_TRUE(containsRun(tvo, {"          PEAK Q =  859. CFS      TIME OF PEAK =  40. MIN."}));
    for (const std::string& line : tvo)
        EXPECT_EQ(line.find("SECOND PROJECT"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "SCRATCH"));
    EXPECT_FALSE(fs::exists(dir_ / "twoprojPeak.tvk"));
}

TEST_F(CardFileRun, FourHundredthInterfaceCatchmentStops)
{
    std::string cards = " 1      FOUR HUNDRED INTERFACE CATCHMENTS\r\n"
                        " 1STORM     0.10 0.20.30\r\n"
                        "\r\n";
    for (int b = 1; b <= 400; ++b) {
        char c[96];
        std::snprintf(c, sizeof c, " 9      5.IF%04d%3dINTERFACE CATCHMENT\r\n", b, b % 1000);
        cards += c;
        cards += " 0.35  0.9  0.4  27. 0.03      0.35  0.1   3..0007  0.5\r\n";
    }
    cards += "E\r\n";
    EXPECT_EQ(runText(cards, "many"), MEROF95_INPUT_ERROR);
    const auto tvo = output("many.tvo");
    ASSERT_FALSE(tvo.empty());
    EXPECT_NE(tvo.back().find("399"), std::string::npos) << tvo.back();
    EXPECT_FALSE(fs::exists(dir_ / "SCRATCH"));
}

namespace {

size_t countContaining(const std::vector<std::string>& lines, const std::string& what)
{
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; }));
}

} // namespace

TEST_F(CardFileRun, EveryOptionLevelAndFile)
{
    // Design storms with every print option, every DCIA level, card D1
    // overrides and two peak-file catchments; then recorded storms with
    // interface catchments, the file ending where a card C is due (so the
    // peak file keeps the first project's records). The peaks of PK-1 and
    // PK-8 were worked out separately from the formulas.
    const fs::path cards = fs::path(MERO_TEST_DATA_DIR) / "computation" / "every_option.tvk";
    ASSERT_EQ(run(cards, "every"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    const std::string title = "ALL PRINT OPTIONS, DCIA LEVELS AND CARD D1 (DESIGN STORMS)";
    const std::vector<std::string> peak = {
        "TT" + title, "IDPK-1  PEAK FILE, TRADITIONAL DRAINAGE", "J1                    33",
        "QR     2  -YAR      360.", "QR     2 1-YAR      827.", "QR     210-YAR     1874.", "ED",
        "TT" + title, "IDPK-8  SECOND PEAK FILE CATCHMENT, STORM 2", "J1                    33",
        "QR     2 1-YAR      979.", "ED", ""};
    EXPECT_EQ(output("everyPeak.tvk"), peak);

    const auto tvd = output("every.tvd");
    ASSERT_GE(tvd.size(), 4u);
    EXPECT_EQ(tvd[1], "  101  102  103");

    const auto tvo = output("every.tvo");
    struct Count {
        const char* text;
        size_t n;
    } counts[] = {
        {"EXECUTED ON DATE", 11},                     // a page per catchment
        {"STORM NO. =", 26},                          // 21 design-storm runs, 5 recorded
        {"LEVEL OF MINIMIZED DCIA SPECIFIED IS 1", 2},
        {"LEVEL OF MINIMIZED DCIA SPECIFIED IS 2", 2},
        {"LEVEL OF MINIMIZED DCIA SPECIFIED IS 3", 2},
        {"THIS BASIN USES TRADITIONAL DRAINAGE PRACTICES", 5},
        {"REPLACING THE ONE COMPUTED BY MEROF (TP=", 1}, // ICIA 1 only, not ICIA 2
        {"RATIONAL FORMULA C =", 6},                   // design storms with a TC
        {"* LESS ANY WATER QUALITY CAPTURE VOLUME", 7}, // listing code 2
        {"TIME INCR |", 7},                             // listing code 1
        {"**** EXCESS PRECIPITATION PLUS WQCV =", 5},   // level 3
    };
    for (const Count& k : counts)
        EXPECT_EQ(countContaining(tvo, k.text), k.n) << k.text;
    EXPECT_TRUE(containsRun(tvo, {"          TOTAL PRECIP. =  1.16 (1-HOUR RAIN =  1.00)     EXCESS PRECIP. = 0.417  "
                                  "INCHES"}));
    EXPECT_TRUE(containsRun(tvo, {"          TOTAL PRECIP. =  3.01 (1-HOUR RAIN =  2.60)     EXCESS PRECIP. = 2.009  "
                                  "INCHES"}));
}

TEST_F(CardFileRun, StormBlocksMatchASeparateSinglePrecisionCalculation)
{
    // The paths the reference runs leave out: ICIA 1, 2 and 3 (the note, the
    // floor of one unit duration, the area warnings), paired ten-minute design
    // storm steps, NULLIFY, capture volumes filled, partly filled and not
    // touched, uniform infiltration, card D1 widths and K, the K adjustment,
    // TU 3 and 7.5, a singular rising limb and a negative deficit. The
    // expected lines, from each unit-hydrograph title to the catchment's end,
    // come from a separate calculation of the formulas rounded to single
    // precision after every operation.
    const fs::path data = fs::path(MERO_TEST_DATA_DIR) / "computation";
    ASSERT_EQ(run(data / "storm_paths.tvk", "paths"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    bool crlf = false;
    const auto expected = comparableLines(data / "storm_paths.expected", crlf);
    std::vector<std::string> actual;
    bool driverBlocks = false;
    for (const std::string& line : output("paths.tvo")) {
        if (line.rfind("1    K.O.R.I.N. MERO RUNOFF ANALYSIS", 0) == 0)
            driverBlocks = true;
        else if (line == std::string(30, ' ') + "CALCULATED UNIT HYDROGRAPH")
            driverBlocks = false;
        if (!driverBlocks)
            actual.push_back(line);
    }
    const size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1 << " of the storm blocks";
    EXPECT_EQ(actual.size(), expected.size());

    // The peak-file catchment whose unit hydrograph has no deficit runs no
    // storm: its group has no "QR" record.
    const std::vector<std::string> peak = {
        "TTRECORDED STORMS: LEVEL 3, SHAPES, INCOMPLETE UNIT HYDROGRAPHS", "IDDEFNEGWIDE WIDTHS",
        "J1                    33", "ED", ""};
    EXPECT_EQ(output("pathsPeak.tvk"), peak);
}

TEST_F(CardFileRun, LaterProjectStartsThePeakFileAnew)
{
    // The end card of each project writes the blank record and rewinds the
    // peak file: the second project's records replace the first's, and the
    // file ends after them.
    const std::string project = " 1      PROJECT %d\r\n"
                                " 1STORM %d    0.10 0.20.30\r\n"
                                "\r\n"
                                " 3      5.PK-%d    1CATCHMENT\r\n"
                                " 0.35  0.9  0.4  27. 0.03      0.35  0.1   3..0007  0.5\r\n"
                                "E\r\n";
    std::string cards;
    for (int p : {1, 2}) {
        char text[512];
        std::snprintf(text, sizeof text, project.c_str(), p, p, p);
        cards += text;
    }
    ASSERT_EQ(runText(cards, "twice"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    const auto peak = output("twicePeak.tvk");
    ASSERT_EQ(peak.size(), 6u);
    EXPECT_EQ(peak[0], "TTPROJECT 2");
    EXPECT_EQ(peak[1], "IDPK-2  CATCHMENT");
    EXPECT_EQ(peak[3].substr(0, 16), "QR     1STRM2   "); // "STO", "RM ", "2   " by two, two and four
    EXPECT_EQ(peak[4], "ED");
    EXPECT_EQ(peak[5], "");
}

TEST_F(CardFileRun, ExamplesRunCleanly)
{
    struct Example {
        const char* name;
        bool interfaceFile, peakFile;
    } examples[] = {{"recorded_storms", true, false}, {"design_storm_peaks", false, true}};
    for (const Example& e : examples) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(run(fs::path(MERO_EXAMPLES_DIR) / (std::string(e.name) + ".tvk"), e.name), MEROF95_COMPLETED)
            << MEROF95_MESSAGE();
        const auto tvo = output(std::string(e.name) + ".tvo");
        EXPECT_GT(countContaining(tvo, "PEAK Q ="), 0u);
        for (const char* wrong : {"nan", "NaN", "inf ", "EXECUTION IS STOPPED", "CAN NOT SOLVE", "DEFICIT IS NEG"})
            EXPECT_EQ(countContaining(tvo, wrong), 0u) << wrong;
        EXPECT_EQ(fs::exists(dir_ / (std::string(e.name) + ".tvd")), e.interfaceFile);
        EXPECT_EQ(fs::exists(dir_ / (std::string(e.name) + "Peak.tvk")), e.peakFile);
    }
}

TEST_F(CardFileRun, TimeOfConcentrationNotesEndTheRunWithResult2)
{
    // ICIA 1 asks for the time of concentration: none given, or one no larger
    // than TU x 1.2 x IMPERV/100 = 5 x 1.2 x 0.27 = 1.62 minutes.
    struct Case {
        const char* tc;
        const char* lastLine;
    } cases[] = {
        {"     ", "            OR AN OPTION TO SPECIFY 1-HOUR RAIN IS NOT USED - CHECK THE MANUAL"},
        {" 1.62", " *** NOTE : THE EXECUTION IS STOPPED BECAUSE ICIA=1 BUT TC IS TOO SMALL TO BE USED TO MODIFY THE "
                  "TIME TO PEAK"},
    };
    for (const Case& k : cases) {
        const std::string cards = std::string(" 1      ICIA WITHOUT A USABLE TC\r\n"
                                              " 1STORM     0.10 0.20.30\r\n"
                                              "\r\n"
                                              " 11     5.TC-0    1ICIA 1\r\n"
                                              " 0.35  0.9  0.4  27. 0.03") +
                                  k.tc + " 0.35  0.1   3..0007  0.5\r\nE\r\n";
        EXPECT_EQ(runText(cards, "icia"), MEROF95_INPUT_ERROR) << k.tc;
        const auto tvo = output("icia.tvo");
        ASSERT_FALSE(tvo.empty());
        EXPECT_EQ(tvo.back(), comparable(k.lastLine)) << k.tc;
        EXPECT_EQ(countContaining(tvo, "CALCULATED UNIT HYDROGRAPH"), 0u);
    }
}
