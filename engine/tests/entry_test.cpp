// The entry point MEROF95: its results, the files it creates, replaces and
// deletes, the stop lines that end a report, the peak file across calls and
// the printer device.
#include "mero/merof95.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <set>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "test_support.h"

using namespace mero_test;

namespace {

const std::string kCatchment = " 2      5.OK-TU5   RUNS NORMALLY\r\n"
                               "  1.2  1.8  0.8  45.0.015      0.35  0.1  4.5.0018  0.6\r\n";

std::string designProject(const std::string& title, const std::string& catchments = kCatchment)
{
    return " 2      " + title + "\r\n 1 10-YEAR   10  1.7\r\n\r\n" + catchments + "E\r\n";
}

std::string lastLine(const std::string& file)
{
    auto lines = readLines(file);
    return lines.empty() ? std::string() : lines.back();
}

std::vector<std::string> pageHeaderTitles(const std::string& file)
{
    std::vector<std::string> titles;
    auto lines = readLines(file);
    for (size_t i = 0; i + 6 < lines.size(); ++i)
        if (lines[i].rfind("1    K.O.R.I.N. MERO RUNOFF ANALYSIS", 0) == 0)
            titles.push_back(comparable(lines[i + 6]));
    return titles;
}

class Entry : public InTempFolder {};

} // namespace

TEST_F(Entry, MissingInputCreatesNothing)
{
    EXPECT_EQ(runEngine("none.tvk", "none.tvo", "none.tvd", "nonePeak.tvk"), MEROF95_NO_INPUT);
    EXPECT_STREQ(MEROF95_MESSAGE(), "");
    EXPECT_TRUE(fs::is_empty(dir_));
    // A negative length counts as 0: the empty name names no file.
    EXPECT_EQ(MEROF95("x.tvk", -5, "x.tvo", 5, "x.tvd", 5, "xP.tvk", 6), MEROF95_NO_INPUT);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(Entry, CompletedRunReplacesAnExistingReport)
{
    writeFile("run.tvk", designProject("REPLACES THE OLD REPORT"));
    writeFile("run.tvo", std::string(100000, 'x'));
    EXPECT_EQ(runNamed("run"), MEROF95_COMPLETED);
    EXPECT_STREQ(MEROF95_MESSAGE(), "");
    std::string report = readFile("run.tvo");
    EXPECT_EQ(report.rfind("1    K.O.R.I.N. MERO RUNOFF ANALYSIS", 0), 0u);
    EXPECT_EQ(report.find('x'), std::string::npos);
    EXPECT_FALSE(fs::exists("run.tvd"));
    EXPECT_FALSE(fs::exists("runPeak.tvk"));
    // Every line ends with CR LF.
    size_t crlf = 0, lf = 0;
    for (size_t i = 0; i < report.size(); ++i)
        if (report[i] == '\n')
            ++lf, crlf += i > 0 && report[i - 1] == '\r';
    EXPECT_GT(lf, 40u);
    EXPECT_EQ(crlf, lf);
}

TEST_F(Entry, StopLinesEndTheReport)
{
    // The report's stop line is the layout's own; the message carries its text
    // and where the card file was: the line read last and, inside a catchment,
    // the catchment's identification.
    struct Case {
        const char* name;
        std::string cards;
        std::string last;
        std::string place;
    } cases[] = {
        {"iset", " 3      BAD ISET\r\n", " ISET HAS TO BE 1 OR 2, BUT ITS VALUE IS 3 NOW", " (card file line 1)"},
        {"tu", designProject("TU 7.5", " 2     7.5TU7P5\r\n"),
         " *** THE EXECUTION IS STOPPED BECAUSE ISET=2, BUT THE TIME INTERVAL IS NOT EITHER 5 OR 10 MINUTES",
         " (card file line 4, catchment TU7P5)"},
        {"irp", " 2      RETURN PERIOD 25\r\n 1 25-YEAR   25  1.7\r\n\r\n" + kCatchment + "E\r\n",
         " The return period is not any one of (2,5,10,50,100)", " (card file line 2)"},
        {"icia", designProject("ICIA 1 WITHOUT TC", " 21     5.ICIA1\r\n" + kCatchment.substr(kCatchment.find('\n') + 1)),
         "            OR AN OPTION TO SPECIFY 1-HOUR RAIN IS NOT USED - CHECK THE MANUAL",
         " (card file line 5, catchment ICIA1)"},
        {"area", designProject("AREA 0", " 2      5.AREA0\r\n    0  1.8  0.8  45.0.015\r\n"),
         " *** THE EXECUTION IS STOPPED BECAUSE THE AREA IS 0 OR LESS", " (card file line 5, catchment AREA0)"},
        {"slope", designProject("SLOPE 0", " 2      5.SLOPE0\r\n  1.2  1.8  0.8  45.    0\r\n"),
         " *** THE EXECUTION IS STOPPED BECAUSE THE SLOPE IS 0 OR LESS", " (card file line 5, catchment SLOPE0)"},
        {"tu0", " 1      TU 0\r\n 1STORM        50\r\n\r\n 2      0.TU0\r\n",
         " *** THE EXECUTION IS STOPPED BECAUSE THE UNIT DURATION TU IS 0 OR LESS",
         " (card file line 4, catchment TU0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        writeFile(name + ".tvk", c.cards);
        EXPECT_EQ(runNamed(name), MEROF95_INPUT_ERROR);
        EXPECT_EQ(comparable(lastLine(name + ".tvo")), comparable(c.last));
        std::string message = MEROF95_MESSAGE();
        if (std::string(c.name) != "icia")
            EXPECT_EQ(message, c.last.substr(c.last.find_first_not_of(' ')) + c.place);
        else
            EXPECT_TRUE(message.size() > c.place.size() &&
                        message.compare(message.size() - c.place.size(), c.place.size(), c.place) == 0)
                << message;
        EXPECT_FALSE(fs::exists("SCRATCH"));
    }
    // The time-interval stop comes after the first catchment and before the
    // second catchment's page header.
    EXPECT_EQ(pageHeaderTitles("tu.tvo").size(), 0u);
}

TEST_F(Entry, StopMessageNamesTheCardFilesLineAndCatchment)
{
    const std::string interfaceCatchment = " 7      5.IFACE1 12\r\n"
                                           "  1.2  1.8  0.8  45.0.015      0.35  0.1  4.5.0018  0.6     1\r\n"
                                           "  0.3  0.6\r\n";
    struct Case {
        const char* name;
        std::string cards;
        std::string place;
    } cases[] = {
        // After an interface catchment, its card D1 and its scratch record, the
        // count is still that of the card file's lines.
        {"afteriface", designProject("AFTER AN INTERFACE CATCHMENT", interfaceCatchment + " 2     7.5  LATE   NOTE\r\n"),
         " (card file line 7, catchment LATE)"},
        // A blank identification: the line alone.
        {"blankid", designProject("BLANK ID", " 2     7.5      \r\n"), " (card file line 4)"},
        // A control character of the identification is shown by its code.
        {"control", designProject("CONTROL", " 2     7.5C\x1b" "1   \r\n"), " (card file line 4, catchment C\\x1B1)"},
        // A later project: lines count on from the start of the file, and its
        // card A is no catchment, though the first project's last one ran.
        {"second", designProject("FIRST") + " 5      SECOND\r\n", " (card file line 7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        writeFile(name + ".tvk", c.cards);
        EXPECT_EQ(runNamed(name), MEROF95_INPUT_ERROR);
        std::string message = MEROF95_MESSAGE();
        EXPECT_TRUE(message.size() > c.place.size() &&
                    message.compare(message.size() - c.place.size(), c.place.size(), c.place) == 0)
            << message;
        EXPECT_EQ(lastLine(name + ".tvo").find("card file"), std::string::npos);
    }
}

TEST_F(Entry, UnreadableNumberIsAFileErrorNamingTheLine)
{
    writeFile("bad.tvk", designProject("LETTER IN AREA", " 2      5.BAD\r\n  1.Z  1.8  0.8  45.0.015\r\n"));
    EXPECT_EQ(runNamed("bad"), MEROF95_FILE_ERROR);
    std::string message = MEROF95_MESSAGE();
    EXPECT_NE(message.find("line 5"), std::string::npos) << message;
    EXPECT_NE(message.find("bad.tvk"), std::string::npos) << message;
    EXPECT_EQ(lastLine("bad.tvo"), " *** THE EXECUTION IS STOPPED BY A FILE ERROR: " + message);
    // An end of file where a card D is due.
    writeFile("eof.tvk", " 2      NO CARD D\r\n 1 10-YEAR   10  1.7\r\n\r\n 2      5.NOD\r\n");
    EXPECT_EQ(runNamed("eof"), MEROF95_FILE_ERROR);
    EXPECT_NE(std::string(MEROF95_MESSAGE()).find("card D"), std::string::npos) << MEROF95_MESSAGE();
}

TEST_F(Entry, FilesThatCannotBeOpened)
{
    // A report in a folder that does not exist: no run.
    writeFile("run.tvk", designProject("NO REPORT"));
    EXPECT_EQ(runEngine("run.tvk", "no/such/folder/run.tvo", "run.tvd", "runPeak.tvk"), MEROF95_FILE_ERROR);
    EXPECT_NE(std::string(MEROF95_MESSAGE()).find("no/such/folder/run.tvo"), std::string::npos);
    // A report that cannot be written whole: files are limited to 1 KB, as a
    // full disk would stop them (the limit's signal ignored, the write fails).
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{1024, limit.rlim_max};
    void (*signalBefore)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int32_t rc = runNamed("run");
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_EQ(rc, MEROF95_FILE_ERROR);
    EXPECT_EQ(std::string(MEROF95_MESSAGE()).rfind("cannot write \"run.tvo\": ", 0), 0u) << MEROF95_MESSAGE();
}

namespace {

// Runs the engine as runEngine does, and says how long the call took. A call
// that waits on a named pipe is woken after two seconds (the waiting open
// fails) rather than holding the test.
int32_t runWatched(const std::string& input, const std::string& report, const std::string& interfaceFile,
                   const std::string& peak, std::chrono::milliseconds& took)
{
    struct sigaction wake {
    }, before{};
    wake.sa_handler = [](int) {};
    sigemptyset(&wake.sa_mask); // and no SA_RESTART: the waiting call returns
    sigaction(SIGALRM, &wake, &before);
    alarm(2);
    const auto start = std::chrono::steady_clock::now();
    const int32_t rc = runEngine(input, report, interfaceFile, peak);
    took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    alarm(0);
    sigaction(SIGALRM, &before, nullptr);
    return rc;
}

// Makes a named pipe, a socket or a folder by the name `path`.
enum class Special { Pipe, Socket, Folder };

::testing::AssertionResult makeSpecial(Special kind, const std::string& path)
{
    if (kind == Special::Folder)
        return fs::create_directory(path) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    if (kind == Special::Pipe)
        return mkfifo(path.c_str(), 0600) == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return bound ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no socket " << path;
}

std::set<std::string> filesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST_F(Entry, SpecialFilesAreRefusedBeforeAnythingIsWritten)
{
    // A card file, or an output name of a file that exists, that is not a
    // regular file: a file error at once, naming the file, and no file is
    // made. The card file asks for every output, so that a run would reach
    // each of them.
    const std::string cardD = kCatchment.substr(kCatchment.find('\n') + 1);
    const std::string cards =
        designProject("EVERY OUTPUT", " 3      5.PEAK1\r\n" + cardD + " 7      5.IFACE1  1\r\n" + cardD);
    const struct {
        const char* name;
        Special kind;
        const char* reason;
    } kinds[] = {{"named pipe", Special::Pipe, "it is not a regular file"},
                 {"socket", Special::Socket, "it is not a regular file"},
                 {"folder", Special::Folder, "it is a folder"}};
    const struct {
        const char* unit; // the message's start: the unit the name is given for
        int role;         // the argument that names the special file
    } units[] = {{"cannot open the card file", 0},
                 {"report: cannot open", 1},
                 {"interface hydrograph file: cannot open", 2},
                 {"peak file: cannot open", 3}};
    for (const auto& k : kinds) {
        for (const auto& u : units) {
            SCOPED_TRACE(std::string(k.name) + " as " + u.unit);
            fs::remove_all("run");
            fs::create_directory("run");
            writeFile("run/run.tvk", cards);
            std::string names[] = {"run/run.tvk", "run/run.tvo", "run/run.tvd", "run/runPeak.tvk"};
            const std::string special = "run/special";
            names[u.role] = special;
            ASSERT_TRUE(makeSpecial(k.kind, special));
            const std::set<std::string> before = filesIn("run");

            std::chrono::milliseconds took{};
            EXPECT_EQ(runWatched(names[0], names[1], names[2], names[3], took), MEROF95_FILE_ERROR);
            EXPECT_LT(took.count(), 1000);
            EXPECT_EQ(std::string(MEROF95_MESSAGE()), std::string(u.unit) + " \"" + special + "\": " + k.reason);
            EXPECT_EQ(filesIn("run"), before);
            EXPECT_EQ(readFile("run/run.tvk"), cards);
        }
    }
}

TEST_F(Entry, OutputsThatWouldOverwriteAnotherFileAreFileErrors)
{
    // A file is connected to one unit at a time: a report or interface file
    // named as the card file (in any spelling of its path), or an interface
    // file named as the report or the open peak file, is a file error and the
    // file stays whole.
    const std::string cards = designProject("KEEP ME", " 7      5.IFACE1  1\r\n" +
                                                          kCatchment.substr(kCatchment.find('\n') + 1));
    writeFile("run.tvk", cards);
    EXPECT_EQ(runEngine("run.tvk", "./run.tvk", "run.tvd", "runPeak.tvk"), MEROF95_FILE_ERROR);
    EXPECT_EQ(std::string(MEROF95_MESSAGE()), "report: \"./run.tvk\" is the card file being read");
    EXPECT_EQ(readFile("run.tvk"), cards);

    EXPECT_EQ(runEngine("run.tvk", "run.tvo", "run.tvk", "runPeak.tvk"), MEROF95_FILE_ERROR);
    EXPECT_EQ(readFile("run.tvk"), cards);
    EXPECT_EQ(lastLine("run.tvo"), " *** THE EXECUTION IS STOPPED BY A FILE ERROR: interface hydrograph file: "
                                   "\"run.tvk\" is the card file being read, the report or the peak file");

    EXPECT_EQ(runEngine("run.tvk", "run.tvo", "run.tvo", "runPeak.tvk"), MEROF95_FILE_ERROR);
    EXPECT_EQ(readLines("run.tvo").front().rfind("1    K.O.R.I.N. MERO RUNOFF ANALYSIS", 0), 0u);
    EXPECT_NE(lastLine("run.tvo").find("\"run.tvo\" is the card file being read, the report or the peak file"),
              std::string::npos);
    // An interface file named as the peak file a first catchment has opened.
    writeFile("both.tvk", designProject("PEAK THEN INTERFACE",
                                        " 3      5.PEAK1\r\n" + kCatchment.substr(kCatchment.find('\n') + 1) +
                                            " 7      5.IFACE1  1\r\n" + kCatchment.substr(kCatchment.find('\n') + 1)));
    EXPECT_EQ(runEngine("both.tvk", "both.tvo", "bothPeak.tvk", "bothPeak.tvk"), MEROF95_FILE_ERROR);
    EXPECT_EQ(readLines("bothPeak.tvk").front().substr(0, 21), "TTPEAK THEN INTERFACE");

    // A name with a NUL in it names no file: the system would take it only up to the NUL.
    writeFile("peak.tvk", designProject("PEAK", " 3      5.PEAK1\r\n" + kCatchment.substr(kCatchment.find('\n') + 1)));
    EXPECT_EQ(runEngine("peak.tvk", "peak.tvo", "peak.tvd", std::string("peak.tvp\0x", 10)), MEROF95_FILE_ERROR);
    EXPECT_EQ(std::string(MEROF95_MESSAGE()), "peak file: its name holds a NUL character");
    EXPECT_FALSE(fs::exists("peak.tvp"));
    EXPECT_EQ(runEngine("run.tvk", "run.tvo", std::string("run.tvk\0x", 9), "runPeak.tvk"), MEROF95_FILE_ERROR);
    EXPECT_EQ(std::string(MEROF95_MESSAGE()), "interface hydrograph file: its name holds a NUL character");
    EXPECT_EQ(readFile("run.tvk"), cards);
    fs::remove("run.tvo");
    EXPECT_EQ(runEngine("run.tvk", std::string("run.tvo\0x", 9), "run.tvd", "runPeak.tvk"), MEROF95_FILE_ERROR);
    EXPECT_EQ(std::string(MEROF95_MESSAGE()), "report: its name holds a NUL character");
    EXPECT_FALSE(fs::exists("run.tvo"));
}

TEST_F(Entry, UsersScratchFileIsNeverTouched)
{
    // The engine keeps its scratch records in memory: a user's file named
    // SCRATCH, beside the card file or in the current folder, survives every
    // run, and the outputs are those of the same run without it.
    const std::string cardD = kCatchment.substr(kCatchment.find('\n') + 1);
    const std::string iface = " 7      5.IFACE1  1\r\n" + cardD;
    const std::string mine = "a user's own notes\r\n";
    struct Case {
        const char* name;
        std::string cards; // empty: no card file
        int32_t result;
    } cases[] = {
        {"completes", designProject("COMPLETES", iface + kCatchment), MEROF95_COMPLETED},
        {"input stop", designProject("INPUT STOP", iface + " 2     7.5LATE\r\n" + cardD), MEROF95_INPUT_ERROR},
        {"file error", designProject("FILE ERROR", iface + " 2      5.BAD\r\n  1.Z  1.8\r\n"), MEROF95_FILE_ERROR},
        {"no card file", "", MEROF95_NO_INPUT},
    };
    // The same run from "clean", which holds no such file, names the same
    // files: its outputs are the ones to compare with.
    writeFile("SCRATCH", mine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("with");
        fs::remove_all("clean");
        fs::create_directory("with");
        fs::create_directories("clean/with");
        writeFile("with/SCRATCH", mine);
        for (const fs::path& folder : {dir_, dir_ / "clean"}) {
            fs::current_path(folder);
            if (!c.cards.empty())
                writeFile("with/run.tvk", c.cards);
            EXPECT_EQ(runNamed("with/run"), c.result) << MEROF95_MESSAGE();
        }
        fs::current_path(dir_);
        EXPECT_EQ(readFile("SCRATCH"), mine);
        EXPECT_EQ(readFile("with/SCRATCH"), mine);
        size_t outputs = 0;
        for (const auto& entry : fs::directory_iterator("clean/with")) {
            const std::string name = entry.path().filename().string();
            auto ours = readLines("with/" + name), expected = readLines(entry.path().string());
            std::transform(ours.begin(), ours.end(), ours.begin(), comparable);
            std::transform(expected.begin(), expected.end(), expected.begin(), comparable);
            EXPECT_TRUE(sameLines(name, ours, expected));
            ++outputs;
        }
        EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator("with"), fs::directory_iterator())),
                  outputs + 1);
    }
    // A card file of that name is an ordinary card file, and stays whole.
    const std::string cards = designProject("CARD FILE NAMED SCRATCH", iface);
    writeFile("SCRATCH", cards);
    EXPECT_EQ(runEngine("SCRATCH", "s.tvo", "s.tvd", "sPeak.tvk"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    EXPECT_EQ(readFile("SCRATCH"), cards);
    EXPECT_TRUE(fs::exists("s.tvd"));
}

TEST_F(Entry, PeakFileIsCompleteAfterTheCallAndExistsForTheNext)
{
    writeFile("peak.tvk", designProject("PEAK FILE", " 3      5.PEAK1\r\n" + kCatchment.substr(kCatchment.find('\n') + 1)));
    ASSERT_EQ(runNamed("peak"), MEROF95_COMPLETED);
    auto lines = readLines("peakPeak.tvk");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front().substr(0, 11), "TTPEAK FILE");
    EXPECT_EQ(lines.back(), "  ");
    // A second call meets the peak file existing: a file error, like a new process.
    EXPECT_EQ(runNamed("peak"), MEROF95_FILE_ERROR);
    EXPECT_NE(std::string(MEROF95_MESSAGE()).find("already exists"), std::string::npos) << MEROF95_MESSAGE();
    EXPECT_EQ(readLines("peakPeak.tvk"), lines);
}

TEST_F(Entry, PrnWithOtherCaseIsAnOrdinaryFileName)
{
    writeFile("run.tvk", designProject("PRN SPELLINGS"));
    EXPECT_EQ(runEngine("run.tvk", "Prn", "run.tvd", "runPeak.tvk"), MEROF95_COMPLETED);
    EXPECT_TRUE(fs::exists("Prn"));
}

TEST_F(Entry, PrinterDeviceGoesToTheSpooler)
{
    writeFile("run.tvk", designProject("TO THE PRINTER"));
    fs::create_directory("bin");
    // A stand-in spooler that keeps what it was given.
    writeFile("bin/lp", "#!/bin/sh\n[ \"$1\" = \"--\" ] || exit 1\n/bin/cp \"$2\" \"" + (dir_ / "printed").string() + "\"\n");
    fs::permissions("bin/lp", fs::perms::owner_all);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir_ / "bin").c_str(), 1);
    int32_t rc = runEngine("run.tvk", "PRN   ", "run.tvd", "runPeak.tvk");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(rc, MEROF95_COMPLETED) << MEROF95_MESSAGE();
    EXPECT_FALSE(fs::exists("PRN"));
    EXPECT_EQ(readFile("printed").rfind("1    K.O.R.I.N. MERO RUNOFF ANALYSIS", 0), 0u);

    // Without a spooler there is no printer: no run. An "lp" in the current
    // folder, the card file's, is never taken for the spooler, even where the
    // search path names that folder by an empty or relative entry.
    fs::remove("printed");
    fs::copy_file("bin/lp", "lp");
    setenv("PATH", (":bin:.:" + (dir_ / "nothing-here").string()).c_str(), 1);
    rc = runEngine("run.tvk", "prn", "run.tvd", "runPeak.tvk");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(rc, MEROF95_FILE_ERROR);
    EXPECT_NE(std::string(MEROF95_MESSAGE()).find("no printer is available"), std::string::npos);
    EXPECT_FALSE(fs::exists("prn"));
    EXPECT_FALSE(fs::exists("printed"));
}

TEST_F(Entry, LineFeedCardFileGivesTheSameReport)
{
    std::string cards = designProject("LINE ENDS");
    writeFile("crlf.tvk", cards);
    std::string lf;
    for (char ch : cards)
        if (ch != '\r')
            lf += ch;
    writeFile("lf.tvk", lf);
    ASSERT_EQ(runNamed("crlf"), MEROF95_COMPLETED);
    ASSERT_EQ(runNamed("lf"), MEROF95_COMPLETED);
    auto a = readLines("crlf.tvo"), b = readLines("lf.tvo");
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(comparable(a[i]), comparable(b[i]));
}

TEST_F(Entry, ProjectsOfOneCardFile)
{
    // Two projects without interface catchments: both run, each with its title.
    writeFile("two.tvk", designProject("FIRST PROJECT") + designProject("SECOND PROJECT"));
    ASSERT_EQ(runNamed("two"), MEROF95_COMPLETED);
    EXPECT_EQ(pageHeaderTitles("two.tvo"), (std::vector<std::string>{"     FIRST PROJECT", "     SECOND PROJECT"}));

    // A first project with an interface catchment ends the call after its
    // interface file: the second project is not read.
    writeFile("iface.tvk", designProject("INTERFACE PROJECT",
                                         " 7      5.IFACE1  1\r\n" + kCatchment.substr(kCatchment.find('\n') + 1)) +
                               designProject("NOT RUN"));
    ASSERT_EQ(runNamed("iface"), MEROF95_COMPLETED);
    EXPECT_EQ(pageHeaderTitles("iface.tvo"), std::vector<std::string>{"     INTERFACE PROJECT"});
    EXPECT_TRUE(fs::exists("iface.tvd"));
    EXPECT_FALSE(fs::exists("SCRATCH"));
}

TEST_F(Entry, ExampleCardFileRunsCleanly)
{
    fs::copy_file(fs::path(MERO_EXAMPLES_DIR) / "design_storms.tvk", "design_storms.tvk");
    ASSERT_EQ(runNamed("design_storms"), MEROF95_COMPLETED) << MEROF95_MESSAGE();
    auto titles = pageHeaderTitles("design_storms.tvo");
    EXPECT_EQ(titles.size(), 3u);
    for (const std::string& line : readLines("design_storms.tvo"))
        EXPECT_EQ(line.find("*****"), std::string::npos) << line;
}

TEST(Library, ExportsOnlyTheEntryPoints)
{
    void* lib = dlopen(MERO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_NE(dlsym(lib, "MEROF95"), nullptr);
    EXPECT_NE(dlsym(lib, "MEROF95_MESSAGE"), nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN4mero6RUNDRVERNS_13EngineContextE"), nullptr); // mero::RUNDRV(EngineContext&)
    EXPECT_EQ(dlsym(lib, "_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_"), nullptr);
    dlclose(lib);
}
