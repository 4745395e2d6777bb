// Helpers of the engine tests: a private working folder per test, files
// written and read whole, and the comparison rules of reports (page header's
// date and time masked, trailing blanks ignored).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mero/merof95.h"

namespace mero_test {

namespace fs = std::filesystem;

// Runs each test in a fresh temporary folder and goes back afterwards.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        home_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "mero-engine-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        fs::current_path(home_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path home_;
};

inline void writeFile(const std::string& name, const std::string& text)
{
    std::ofstream out(name, std::ios::binary);
    out << text;
}

inline std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a text, without their CR LF (or LF) line ends.
inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The lines of a CR LF text file, without their line ends.
inline std::vector<std::string> readLines(const std::string& name) { return splitLines(readFile(name)); }

// How often a piece of text occurs in a report.
inline size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A report line as reports are compared: trailing blanks dropped, the page
// header's date and time masked.
inline std::string comparable(std::string line)
{
    size_t at = line.find("EXECUTED ON DATE");
    if (at != std::string::npos)
        line.erase(at + 16);
    size_t last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
    return line;
}

inline int32_t runEngine(const std::string& input, const std::string& report, const std::string& interfaceFile,
                         const std::string& peak)
{
    return MEROF95(input.data(), static_cast<int32_t>(input.size()), report.data(),
                   static_cast<int32_t>(report.size()), interfaceFile.data(),
                   static_cast<int32_t>(interfaceFile.size()), peak.data(), static_cast<int32_t>(peak.size()));
}

// Runs NAME.tvk with the names NAME.tvo, NAME.tvd and NAMEPeak.tvk.
inline int32_t runNamed(const std::string& name)
{
    return runEngine(name + ".tvk", name + ".tvo", name + ".tvd", name + "Peak.tvk");
}

// The first line where a file we wrote differs from the expected one, named
// with the file and the line's number; the lines are compared as they stand.
inline ::testing::AssertionResult sameLines(const std::string& file, const std::vector<std::string>& ours,
                                            const std::vector<std::string>& expected)
{
    for (size_t i = 0; i < ours.size() || i < expected.size(); ++i) {
        if (i < ours.size() && i < expected.size() && ours[i] == expected[i])
            continue;
        auto shown = [&](const std::vector<std::string>& lines) {
            return i < lines.size() ? "\"" + lines[i] + "\"" : std::string("(no such line)");
        };
        return ::testing::AssertionFailure() << file << " line " << i + 1 << " differs (" << ours.size()
                                             << " lines, expected " << expected.size() << ")\n  ours:     "
                                             << shown(ours) << "\n  expected: " << shown(expected);
    }
    return ::testing::AssertionSuccess();
}

// The reference runs of an independent implementation in tests/data/reference:
// what each call returns, its message, and which files besides the report it
// writes.
struct ReferenceCase {
    const char* name;
    int32_t result;
    const char* message;
    bool interfaceFile;
    bool peakFile;
};

inline constexpr ReferenceCase REFERENCE_RUNS[] = {
    {"b1_card_counts_listing1", MEROF95_COMPLETED, "", false, false},
    {"b2_all_return_periods_tu5", MEROF95_COMPLETED, "", false, false},
    {"card_field_rules", MEROF95_COMPLETED, "", true, false},
    {"dcia_level3_wqcv", MEROF95_COMPLETED, "", false, false},
    {"iface_nb08_last_tu10", MEROF95_COMPLETED, "", true, false},
    {"peak_file_b1_storms", MEROF95_COMPLETED, "", false, true},
    {"stop_iset2_tu7p5", MEROF95_INPUT_ERROR,
     "*** THE EXECUTION IS STOPPED BECAUSE ISET=2, BUT THE TIME INTERVAL IS NOT EITHER 5 OR 10 MINUTES"
     " (card file line 6, catchment TU7P5)",
     false, false},
    {"uh_segchk_fallback", MEROF95_COMPLETED, "", false, false},
};

inline fs::path referenceFolder(const ReferenceCase& run) { return fs::path(MERO_REFERENCE_DIR) / run.name; }

// Test rows named after the run, so a failure says which one.
inline std::string referenceRowName(const ::testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; }
inline void PrintTo(const ReferenceCase& run, std::ostream* out) { *out << run.name; }

} // namespace mero_test
