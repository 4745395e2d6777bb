// Hostile card files and file names, tried on purpose. Each case runs MEROF95
// in a private folder and checks its result, the stop message or the report,
// and that nothing appears beside the named files.
#include "mero/merof95.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ------------------------------------------------------------ card builders

// `text` right-justified in `w` columns (a longer text is kept whole, so a
// test can push a field into the next one on purpose).
std::string fit(const std::string& text, size_t w)
{
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// `text` left-justified in `w` columns.
std::string pad(const std::string& text, size_t w)
{
    return text.size() >= w ? text.substr(0, w) : text + std::string(w - text.size(), ' ');
}

const std::string kEol = "\r\n";

std::string cardA(const std::string& iset, const std::string& title = "HOSTILE INPUT")
{
    return " " + iset + "      " + title + kEol;
}

// A B1 card: storm number, identification (10 characters) and depths (F4.2).
std::string cardB1(int nstorm, const std::string& id, const std::vector<std::string>& depths)
{
    std::string line = fit(std::to_string(nstorm), 2) + pad(id, 10);
    for (const auto& d : depths)
        line += fit(d, 4);
    return line + kEol;
}

// A B2 card: storm number, identification, return period and one-hour depth.
std::string cardB2(int nstorm, const std::string& id, const std::string& irp, const std::string& p1)
{
    return fit(std::to_string(nstorm), 2) + pad(id, 10) + fit(irp, 3) + fit(p1, 5) + kEol;
}

const std::string kSeparator = kEol;
const std::string kEnd = "E" + kEol;

// Cards C, D (and D1) of one catchment; the defaults make an ordinary
// catchment of 1.2 square miles whose unit hydrograph builds.
struct Catchment {
    std::string iprint = "2", icia = "0", nfirst, nlast, tu = "5.", basinid = "HOST01", idnum = "1",
                comment = "HOSTILE CATCHMENT";
    std::string area = "1.2", blength = "1.8", lcent = "0.8", imperv = "45.", wslope = ".015", tc, retp = "0.35",
                reti = "0.1", fo = "4.5", decay = ".0018", fninf = "0.6", nullify, iused1, ldcia, dfrac, rfrac;

    std::string cards() const
    {
        std::string c = " " + pad(iprint, 1) + pad(icia, 1) + fit(nfirst, 2) + fit(nlast, 2) + fit(tu, 3) +
                        pad(basinid, 6) + fit(idnum, 3) + comment + kEol;
        std::string d;
        for (const auto* f : {&area, &blength, &lcent, &imperv, &wslope, &tc, &retp, &reti, &fo, &decay, &fninf,
                              &nullify})
            d += fit(*f, 5);
        d += pad(iused1, 1) + "   " + pad(ldcia, 1) + fit(dfrac, 5) + fit(rfrac, 5);
        return c + d + kEol;
    }
};

// One recorded storm of three steps.
std::string recordedProject(const std::vector<Catchment>& catchments)
{
    std::string card = cardA("1") + cardB1(1, "JUL-041997", {"0.20", "0.50", "0.30"}) + kSeparator;
    for (const auto& c : catchments)
        card += c.cards();
    return card + kEnd;
}

std::string designProject(const std::vector<Catchment>& catchments, const std::string& p1 = "1.50")
{
    std::string card = cardA("2") + cardB2(1, "   10-YEAR", "10", p1) + kSeparator;
    for (const auto& c : catchments)
        card += c.cards();
    return card + kEnd;
}

Catchment with(std::function<void(Catchment&)> change)
{
    Catchment c;
    change(c);
    return c;
}

// ------------------------------------------------------------ fixture

class Hostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "mero-hostile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        home_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        fs::current_path(home_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    static std::string read(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the engine on `card` written as h.tvk, with the given output names.
    int run(const std::string& card, const std::string& report = "h.tvo", const std::string& iface = "h.tvd",
            const std::string& peak = "hPeak.tvk")
    {
        write("h.tvk", card);
        return call("h.tvk", report, iface, peak);
    }

    static int call(const std::string& input, const std::string& report, const std::string& iface,
                    const std::string& peak)
    {
        return MEROF95(input.data(), static_cast<int32_t>(input.size()), report.data(),
                       static_cast<int32_t>(report.size()), iface.data(), static_cast<int32_t>(iface.size()),
                       peak.data(), static_cast<int32_t>(peak.size()));
    }

    static std::string message() { return MEROF95_MESSAGE(); }

    // The report's lines without their CR LF.
    static std::vector<std::string> lines(const std::string& name = "h.tvo")
    {
        std::vector<std::string> out;
        std::istringstream in(read(name));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            out.push_back(line);
        }
        return out;
    }

    static std::string lastLine(const std::string& name = "h.tvo")
    {
        auto all = lines(name);
        while (!all.empty() && all.back().find_first_not_of(' ') == std::string::npos)
            all.pop_back();
        return all.empty() ? std::string() : all.back();
    }

    static bool hasLine(const std::string& text, const std::string& name = "h.tvo")
    {
        auto all = lines(name);
        return std::any_of(all.begin(), all.end(), [&](const std::string& l) {
            return l.substr(0, l.find_last_not_of(' ') + 1) == text;
        });
    }

    // The folder holds exactly `expected` (plus the card file).
    void expectFiles(std::set<std::string> expected) const
    {
        expected.insert("h.tvk");
        std::set<std::string> found;
        for (const auto& e : fs::directory_iterator(dir_))
            found.insert(e.path().filename().string());
        EXPECT_EQ(found, expected);
    }

    // A stop: the given result, a message, and (result 2) the stop line, which
    // carries the message's text, last in the report; the message then ends
    // with where the card file was.
    void expectStop(int rc, int expected) const
    {
        EXPECT_EQ(rc, expected);
        EXPECT_FALSE(message().empty());
        if (expected == MEROF95_INPUT_ERROR) {
            const std::string m = message();
            const size_t place = m.rfind(" (card file line ");
            ASSERT_NE(place, std::string::npos) << m;
            EXPECT_EQ(m.back(), ')') << m;
            EXPECT_NE(upper(lastLine()).find(upper(trimmed(m.substr(0, place)))), std::string::npos)
                << lastLine() << "\n" << m;
        }
    }

    static std::string upper(std::string s)
    {
        for (char& ch : s)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    }

    static std::string trimmed(const std::string& s)
    {
        auto b = s.find_first_not_of(' ');
        return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
    }

    // No figure in the report comes from an undefined value.
    static void expectFiniteFigures(const std::string& name = "h.tvo")
    {
        const std::string report = read(name);
        for (const char* bad : {"nan", "NaN", "NAN", "inf", "Inf"})
            EXPECT_EQ(report.find(bad), std::string::npos) << bad;
    }

    fs::path dir_, home_;
};

// ------------------------------------------------------------ card-file cases

struct CardCase {
    const char* name;
    std::string card;
    int expected;                // the result of the call
    const char* stopLine;        // for result 2: the report's last line, when the layout fixes it
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

std::string withLongLines(const std::string& card, char fill)
{
    std::string out;
    std::istringstream in(card);
    for (std::string line; std::getline(in, line);) {
        line.pop_back(); // the CR
        line.resize(std::max<size_t>(line.size(), 80), ' ');
        out += line + std::string(10000 - std::min<size_t>(line.size(), 10000), fill) + kEol;
    }
    return out;
}

std::string bStorms(int count, bool design)
{
    std::string s;
    for (int n = 1; n <= count; ++n)
        s += design ? cardB2(n % 99 + 1, "STORM", "2", "1.00")
                    : cardB1(n % 2 + 1, "STORM", {"0.30", "0.40"}); // alternate numbers: each card a new storm
    return s;
}

std::string interfaceProject(int count)
{
    std::string card = cardA("2") + cardB2(1, "    2-YEAR", "2", "1.00") + kSeparator;
    for (int i = 1; i <= count; ++i)
        card += with([&](Catchment& c) {
                    c.iprint = "9";
                    c.idnum = std::to_string(i % 1000);
                }).cards();
    return card + kEnd;
}

const std::vector<CardCase>& cardCases()
{
    static const std::vector<CardCase> cases = {
        {"EmptyFileEndsNormally", "", MEROF95_COMPLETED, nullptr},
        {"BlanksOnlyReadAsIsetZero", std::string(80, ' ') + kEol + std::string(80, ' ') + kEol, MEROF95_INPUT_ERROR,
         " ISET HAS TO BE 1 OR 2, BUT ITS VALUE IS 0 NOW"},
        {"BlanksWithoutLineEnd", std::string(5000, ' '), MEROF95_INPUT_ERROR,
         " ISET HAS TO BE 1 OR 2, BUT ITS VALUE IS 0 NOW"},
        {"LongLineOfLettersIsNotANumber", std::string(10000, 'X') + kEol, MEROF95_FILE_ERROR, nullptr},
        {"LongLinesWithLettersPastColumn80", withLongLines(recordedProject({Catchment()}), 'Q'), MEROF95_COMPLETED,
         nullptr},
        {"NulBytesOnly", std::string(4096, '\0'), MEROF95_FILE_ERROR, nullptr},
        {"NulInNumberField", recordedProject({with([](Catchment& c) { c.area = std::string("1\0", 2) + ".2"; })}),
         MEROF95_FILE_ERROR, nullptr},
        {"NulInTitleIsText", cardA("1", std::string("NUL\0TITLE", 9)) + cardB1(1, "X", {"0.50"}) + kSeparator +
                                 Catchment().cards() + kEnd,
         MEROF95_COMPLETED, nullptr},
        {"BinaryJunk", std::string("\x01\xff\xfe\x7f\x80\r\n\x1b[2J\r\n", 13), MEROF95_FILE_ERROR, nullptr},
        {"FortyDigitsOfRain", cardA("1") + cardB1(1, "HUGE", std::vector<std::string>(10, "9999")) + kSeparator +
                                  Catchment().cards() + kEnd,
         MEROF95_COMPLETED, nullptr},
        {"ExponentTooLargeForAReal", recordedProject({with([](Catchment& c) { c.area = "9E99"; })}),
         MEROF95_FILE_ERROR, nullptr},
        {"ExponentWithoutDigits", recordedProject({with([](Catchment& c) { c.imperv = "45.E"; })}), MEROF95_FILE_ERROR,
         nullptr},
        {"TwoDecimalPoints", recordedProject({with([](Catchment& c) { c.blength = "1..8"; })}), MEROF95_FILE_ERROR,
         nullptr},
        {"SignAfterDigits", recordedProject({with([](Catchment& c) { c.lcent = "0.8-"; })}), MEROF95_FILE_ERROR,
         nullptr},
        {"HundredAndOneDesignStorms", cardA("2") + bStorms(101, true) + kSeparator + Catchment().cards() + kEnd,
         MEROF95_INPUT_ERROR, nullptr},
        {"HundredAndOneRecordedStorms", cardA("1") + bStorms(101, false) + kSeparator + Catchment().cards() + kEnd,
         MEROF95_INPUT_ERROR, nullptr},
        {"FourHundredInterfaceCatchments", interfaceProject(400), MEROF95_INPUT_ERROR, nullptr},
        {"UnitDurationZero", recordedProject({with([](Catchment& c) { c.tu = "0."; })}), MEROF95_INPUT_ERROR, nullptr},
        {"UnitDurationNegative", recordedProject({with([](Catchment& c) { c.tu = "-5."; })}), MEROF95_INPUT_ERROR,
         nullptr},
        {"UnitDurationZeroWithDesignStorms", designProject({with([](Catchment& c) { c.tu = ""; })}),
         MEROF95_INPUT_ERROR,
         " *** THE EXECUTION IS STOPPED BECAUSE ISET=2, BUT THE TIME INTERVAL IS NOT EITHER 5 OR 10 MINUTES"},
        {"AreaZero", recordedProject({with([](Catchment& c) { c.area = "0."; })}), MEROF95_INPUT_ERROR, nullptr},
        {"AreaNegative", recordedProject({with([](Catchment& c) { c.area = "-1.2"; })}), MEROF95_INPUT_ERROR, nullptr},
        {"SlopeZero", recordedProject({with([](Catchment& c) { c.wslope = ""; })}), MEROF95_INPUT_ERROR, nullptr},
        {"SlopeNegative", recordedProject({with([](Catchment& c) { c.wslope = "-.015"; })}), MEROF95_INPUT_ERROR,
         nullptr},
        // Found by fuzzing: a length of 9E9 miles made the rising limb span
        // millions of unit durations, and its check took a tenth of a second
        // per catchment (a 64 KiB card file of them ran for about a minute).
        {"RisingLimbOfAbsurdLength", recordedProject({with([](Catchment& c) {
             c.blength = "9E9";
             c.lcent = "99995";
         })}),
         MEROF95_INPUT_ERROR,
         " *** THE EXECUTION IS STOPPED BECAUSE THE UNIT HYDROGRAPH CANNOT BE BUILT: ITS RISING LIMB SPANS MORE "
         "THAN 100000 UNIT DURATIONS (CHECK LENGTH, CENTROID DISTANCE AND SLOPE)"},
        {"WhollyImperviousWithPartlyConnectedArea", recordedProject({with([](Catchment& c) {
             c.imperv = "100.";
             c.dfrac = "0.5";
         })}),
         MEROF95_INPUT_ERROR, nullptr},
    };
    return cases;
}

class HostileCard : public Hostile, public ::testing::WithParamInterface<CardCase> {};

TEST_P(HostileCard, EndsWithItsResult)
{
    const CardCase& c = GetParam();
    const int rc = run(c.card);
    if (c.expected == MEROF95_COMPLETED) {
        EXPECT_EQ(rc, MEROF95_COMPLETED) << message();
        EXPECT_EQ(message(), "");
    } else {
        expectStop(rc, c.expected);
    }
    if (c.stopLine) {
        EXPECT_EQ(lastLine(), c.stopLine);
    }
    expectFiniteFigures();
    // A file error may stop the run before any report exists only when the
    // report itself cannot be opened; a card file always gets its report.
    std::set<std::string> files = {"h.tvo"};
    if (fs::exists("h.tvd"))
        files.insert("h.tvd"); // an interface project opens its file at the first interface catchment
    expectFiles(files);
}

INSTANTIATE_TEST_SUITE_P(Cards, HostileCard, ::testing::ValuesIn(cardCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ runs that must complete correctly

// Blanks (and anything else) past column 80 are not read: lines of 10,000
// characters give the report of the same cards at their normal length.
TEST_F(Hostile, LongLinesReadAsTheirFirstEightyColumns)
{
    const std::string card = recordedProject({Catchment(), with([](Catchment& c) { c.basinid = "HOST02"; })});
    ASSERT_EQ(run(card), MEROF95_COMPLETED);
    auto plain = lines();
    ASSERT_EQ(run(withLongLines(card, ' ')), MEROF95_COMPLETED);
    auto padded = lines();
    // The page header carries the minute of the call: compare without it.
    auto mask = [](std::vector<std::string>& v) {
        for (auto& l : v)
            if (l.find("EXECUTED ON DATE") != std::string::npos)
                l = l.substr(0, l.find("EXECUTED ON DATE"));
    };
    mask(plain);
    mask(padded);
    EXPECT_GT(plain.size(), 50u);
    EXPECT_EQ(plain, padded);
}

// An exponent part is read: 4.5E1 in the imperviousness gives the run of 45.
TEST_F(Hostile, ExponentFormReadsAsItsValue)
{
    ASSERT_EQ(run(recordedProject({Catchment()})), MEROF95_COMPLETED);
    auto plain = lines();
    ASSERT_EQ(run(recordedProject({with([](Catchment& c) { c.imperv = "4.5E1"; })})), MEROF95_COMPLETED);
    auto exponent = lines();
    ASSERT_EQ(plain.size(), exponent.size());
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i].find("EXECUTED ON DATE") == std::string::npos) {
            EXPECT_EQ(plain[i], exponent[i]) << "line " << i + 1;
        }
}

// A wholly impervious catchment (a parking lot) is real: with the default
// directly connected fraction of 1 it runs. Rain 0.20, 0.50, 0.30 in. on an
// impervious storage of 0.1 in.: the first step fills the storage with 0.1 and
// leaves 0.1, of which 5 % is lost (0.095); the next steps lose 5 % of all
// their rain (0.475, 0.285). Excess 0.855 in. over 0.6 x 640 acres = 27.36 AF.
TEST_F(Hostile, WhollyImperviousCatchmentRuns)
{
    const std::string card = cardA("1") + cardB1(1, "JUL-041997", {"0.20", "0.50", "0.30"}) + kSeparator +
                             with([](Catchment& c) {
                                 c.area = "0.6";
                                 c.blength = "1.1";
                                 c.lcent = "0.5";
                                 c.imperv = "100.";
                                 c.wslope = "0.01";
                                 c.retp = "0.1";
                                 c.reti = "0.1";
                                 c.fo = "5.";
                                 c.decay = ".0012";
                                 c.fninf = "1.";
                             }).cards() +
                             kEnd;
    ASSERT_EQ(run(card), MEROF95_COMPLETED) << message();
    expectFiniteFigures();
    EXPECT_TRUE(hasLine("                   R= 0.40                     D=   1.00"));
    EXPECT_TRUE(hasLine("          TOTAL PRECIP. =  1.00     EXCESS PRECIP. = 0.855  INCHES"));
    EXPECT_TRUE(hasLine("          VOLUME OF EXCESS PRECIP =  27.36  ACRE-FEET"));
    expectFiles({"h.tvo"});
}

// A design storm without rain: rational-formula C of 0 rather than 0/0, and a
// peak of 0 at time 0 rather than an earlier storm's figure.
TEST_F(Hostile, DesignStormWithoutRain)
{
    ASSERT_EQ(run(designProject({with([](Catchment& c) { c.tc = "15."; })}, "0.")), MEROF95_COMPLETED)
        << message();
    expectFiniteFigures();
    EXPECT_TRUE(hasLine("          TOTAL PRECIP. =  0.00 (1-HOUR RAIN =  0.00)     EXCESS PRECIP. = 0.000  INCHES"));
    EXPECT_TRUE(hasLine("          PEAK Q =    0. CFS      TIME OF PEAK =   0. MIN."));
    EXPECT_TRUE(hasLine("          RATIONAL FORMULA C =       0.00"));
}

// The interface table holds 399 catchments: the 399th still runs.
TEST_F(Hostile, ThreeHundredNinetyNineInterfaceCatchments)
{
    ASSERT_EQ(run(interfaceProject(399)), MEROF95_COMPLETED) << message();
    auto iface = lines("h.tvd");
    ASSERT_FALSE(iface.empty());
    ASSERT_GE(iface[0].size(), 40u);
    EXPECT_EQ(iface[0].substr(10, 30), "       399    300.00         0");
    expectFiles({"h.tvo", "h.tvd"});
}

// A tiny unit duration asks for more than 250 unit-hydrograph ordinates: the
// run stops with a clear line rather than cut the unit hydrograph. A long storm
// on an interface catchment whose unit hydrograph has 248 ordinates fills all
// 250 flow ordinates. Neither may reach past a table.
TEST_F(Hostile, TablesFilledToTheirEnd)
{
    const std::string tiny = recordedProject({with([](Catchment& c) { c.tu = ".1"; })});
    int rc = run(tiny);
    expectStop(rc, MEROF95_INPUT_ERROR);
    EXPECT_EQ(lastLine(), " *** THE EXECUTION IS STOPPED BECAUSE THE UNIT HYDROGRAPH CANNOT BE BUILT: IT NEEDS MORE "
                          "THAN 250 ORDINATES (USE A LONGER UNIT DURATION TU)");
    expectFiniteFigures();

    std::vector<std::string> depths(17, "0.30");
    std::string longStorm = cardA("1");
    for (int k = 0; k < 5; ++k)
        longStorm += cardB1(1, "LONG", depths);
    longStorm += kSeparator +
                 with([](Catchment& c) {
                     c.iprint = "8";
                     c.tu = "1.5";
                     c.area = "9.";
                     c.blength = "6.";
                     c.lcent = "3.";
                 }).cards() +
                 kEnd;
    rc = run(longStorm);
    EXPECT_EQ(rc, MEROF95_COMPLETED) << message();
    expectFiniteFigures();
    expectFiles({"h.tvo", "h.tvd"});
}

// ------------------------------------------------------------ file names

std::string peakProject()
{
    return recordedProject({with([](Catchment& c) { c.iprint = "3"; })});
}

std::string interfaceOnlyProject()
{
    return recordedProject({with([](Catchment& c) { c.iprint = "7"; })});
}

TEST_F(Hostile, PeakFileNameThatIsAFolder)
{
    fs::create_directory("hPeak.tvk");
    expectStop(run(peakProject()), MEROF95_FILE_ERROR);
    EXPECT_TRUE(fs::is_directory("hPeak.tvk"));
    EXPECT_TRUE(fs::is_empty("hPeak.tvk"));
    expectFiles({"hPeak.tvk"}); // no run: no report either
}

TEST_F(Hostile, ReportNameThatIsAFolder)
{
    fs::create_directory("h.tvo");
    expectStop(run(interfaceOnlyProject()), MEROF95_FILE_ERROR);
    EXPECT_TRUE(fs::is_empty("h.tvo"));
    expectFiles({"h.tvo"}); // no run: no interface file either
}

TEST_F(Hostile, InterfaceNameThatIsAFolder)
{
    fs::create_directory("h.tvd");
    expectStop(run(interfaceOnlyProject()), MEROF95_FILE_ERROR);
    EXPECT_TRUE(fs::is_empty("h.tvd"));
    expectFiles({"h.tvd"}); // no run: no report either
}

TEST_F(Hostile, OutputFolderThatDoesNotExist)
{
    expectStop(run(recordedProject({Catchment()}), "missing/h.tvo"), MEROF95_FILE_ERROR);
    expectFiles({});

    expectStop(run(interfaceOnlyProject(), "h.tvo", "missing/h.tvd"), MEROF95_FILE_ERROR);
    expectFiles({"h.tvo"});

    fs::remove("h.tvo");
    expectStop(run(peakProject(), "h.tvo", "h.tvd", "missing/hPeak.tvk"), MEROF95_FILE_ERROR);
    expectFiles({"h.tvo"});
}

TEST_F(Hostile, ReportNameTooLongForTheSystem)
{
    expectStop(run(recordedProject({Catchment()}), std::string(5000, 'r')), MEROF95_FILE_ERROR);
    expectFiles({});
}

TEST_F(Hostile, InputNameThatIsAFolder)
{
    write("h.tvk", "");
    fs::create_directory("cards");
    expectStop(call("cards", "h.tvo", "h.tvd", "hPeak.tvk"), MEROF95_FILE_ERROR);
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_))
        found.insert(e.path().filename().string());
    EXPECT_EQ(found, (std::set<std::string>{"h.tvk", "cards"}));
}

// Negative lengths count as 0: no input name, so nothing exists to run.
TEST_F(Hostile, NegativeNameLengths)
{
    write("h.tvk", recordedProject({Catchment()}));
    EXPECT_EQ(MEROF95("h.tvk", -5, "h.tvo", -1, "h.tvd", -1, "hPeak.tvk", -1), MEROF95_NO_INPUT);
    EXPECT_EQ(MEROF95(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), MEROF95_NO_INPUT);
    expectFiles({});
}

} // namespace
