// The report blocks the run driver writes, line by line: a few worked by hand
// from their layouts, and those of the reference runs.
#include "report_blocks.h"

#include "test_support.h"

using namespace mero;
using namespace mero_test;

namespace {

// Splits the report buffer at each CR LF into the text between, so a blank line written to the
// report becomes an empty string and the final CR LF adds no extra empty entry; an empty buffer
// gives no lines.
std::vector<std::string> bufferLines(EngineContext& ctx)
{
    std::vector<std::string> lines;
    const std::string& text = ctx.report.buffer();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

} // namespace

TEST(ReportBlocks, PageHeaderWithOptionAsReadAndUnfilledMinute)
{
    auto ctx = std::make_unique<EngineContext>();
    ctx->header = RunHeader{};
    // Minute 9 is expected as " 9" and hour 0 as " 0", so the time fields are padded with blanks,
    // not zeros.
    ctx->header.month = 12, ctx->header.day = 31, ctx->header.year = 2026, ctx->header.hour = 0, ctx->header.minute = 9;
    // The title is 72 characters (13 plus 59 blanks) and is expected after five blanks with its
    // trailing blanks kept, because these lines are compared exactly and not through comparable().
    ctx->header.TITLE = "PROJECT TITLE" + std::string(59, ' ');
    // IPRINT is 0 but the header is expected to show 9, so it prints the option as read from the
    // card.
    ctx->catchment.IPRINT_READ = 9;
    ctx->catchment.IPRINT = 0;
    writePageHeader(*ctx);
    EXPECT_EQ(bufferLines(*ctx),
              (std::vector<std::string>{
                  "1    K.O.R.I.N. MERO RUNOFF ANALYSIS    EXECUTED ON DATE 12/31/2026 AT TIME  0: 9",
                  "",
                  "     MEROF/PC RELEASE 2A (32-BIT VER) SEPTEMBER 10, 1998",
                  "",
                  "     PRINT OPTION NUMBER SELECTED FOR THIS BASIN IS  9",
                  "",
                  "     PROJECT TITLE" + std::string(59, ' '),
                  "",
                  "",
              }));
}

TEST(ReportBlocks, CatchmentValuesOfALargeAreaFillColumnOne)
{
    auto ctx = std::make_unique<EngineContext>();
    CatchmentRecord& c = ctx->catchment;
    // AREA 1234.5 prints as 1234.50, which fills its seven-column field, so the line starts in
    // column one with no leading blank; WSLOPE 0.00015 shows as 0.0002 at four places.
    c.AREA = 1234.5f, c.BLENGTH = 12.345f, c.LCENT = 0.8f, c.IMPERV = 100.0f, c.WSLOPE = 0.00015f, c.TU = 7.5f;
    c.CT = 0.0905f, c.CP = 12345.6789f;
    writeCatchmentValues(*ctx);
    auto lines = bufferLines(*ctx);
    // Seven lines: values, blank, two heading lines, one line not checked here, Ct and Cp, blank.
    ASSERT_EQ(lines.size(), 7u);
    // F7.2, F12.2 (12.345 is stored just above 12.345), F17.2, F17.2, 5X, F6.4, F10.2.
    EXPECT_EQ(lines[0], "1234.50       12.35             0.80           100.00     0.0002      7.50");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "                       COEFFICIENT                   COEFFICIENT");
    EXPECT_EQ(lines[3], "                 (REFLECTING TIME TO PEAK)   (RELATED TO PEAK RATE OF RUNOFF)");
    // Ct F31.3 (0.0905 is stored just below the half), Cp F30.3.
    EXPECT_EQ(lines[5], "                          0.090                     12345.679");
    EXPECT_EQ(lines[6], "");
}

TEST(ReportBlocks, DciaLineAndFractionBlock)
{
    auto ctx = std::make_unique<EngineContext>();
    CatchmentRecord& c = ctx->catchment;
    c.LDCIA = 2;
    // The label appears inside the parentheses of both columns.
    c.FRACLABEL = " ENTERED";
    c.RFRAC = 1.0f;   // read as 1.5, capped
    c.DFRAC = 0.46f;
    // Both writers append to the same buffer, so the expected lines follow the order of the calls.
    writeDciaLine(*ctx);
    writeFractionBlock(*ctx);
    // Level 4 makes the same writer print the traditional-practices sentence instead of the level
    // number.
    c.LDCIA = 4;
    writeDciaLine(*ctx);
    EXPECT_EQ(bufferLines(*ctx), (std::vector<std::string>{
                                     "     THE LEVEL OF MINIMIZED DCIA SPECIFIED IS 2",
                                     "",
                                     "              FRACTION OF PERVIOUS        FRACTION OF IMPERVIOUS",
                                     "                 AREA RECEIVING           AREA DIRECTLY CONNECTED",
                                     "              IMPERVIOUS DRAINAGE         TO DRAINAGE SYSTEM",
                                     "                 ( ENTERED )                   ( ENTERED )",
                                     "                   R= 1.00                     D=   0.46",
                                     "",
                                     "     THIS BASIN USES TRADITIONAL DRAINAGE PRACTICES",
                                 }));
}

namespace {

// The driver's blocks of a report: for every page header, the 29 lines of
// page header, catchment heading, values with Ct and Cp, DCIA line and
// fraction block.
std::vector<std::vector<std::string>> driverBlocks(const std::string& file)
{
    std::vector<std::vector<std::string>> blocks;
    auto lines = readLines(file);
    for (size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 tests whether the line starts with the page header's opening text.
        if (lines[i].rfind("1    K.O.R.I.N. MERO RUNOFF ANALYSIS", 0) != 0)
            continue;
        std::vector<std::string> block;
        // A header in the last 29 lines of the file gives a shorter block, because the copy stops
        // at the file's end.
        for (size_t k = i; k < i + 29 && k < lines.size(); ++k)
            block.push_back(comparable(lines[k]));
        blocks.push_back(block);
    }
    return blocks;
}

// Each reference case runs in its own temporary folder, so the files a run writes do not mix.
class ReferenceRun : public InTempFolder, public ::testing::WithParamInterface<ReferenceCase> {};

} // namespace

TEST_P(ReferenceRun, DriverBlocksMatch)
{
    const ReferenceCase& run = GetParam();
    const std::string name = run.name;
    // The card file is copied into the temporary folder because runNamed opens and writes names
    // relative to the current folder.
    fs::copy_file(referenceFolder(run) / (name + ".tvk"), name + ".tvk");
    EXPECT_EQ(runNamed(name), run.result) << MEROF95_MESSAGE();
    auto ours = driverBlocks(name + ".tvo");
    auto theirs = driverBlocks((referenceFolder(run) / (name + ".tvo")).string());
    // Equal counts mean one block per page header, which the message counts as catchments.
    ASSERT_EQ(ours.size(), theirs.size()) << "catchments in " << name << ".tvo";
    // At least one block is required, so the loop below always compares something.
    ASSERT_GT(ours.size(), 0u);
    for (size_t b = 0; b < ours.size(); ++b)
        EXPECT_TRUE(sameLines(name + ".tvo, catchment " + std::to_string(b + 1), ours[b], theirs[b]));
}

// Each row is named after its run through referenceRowName.
INSTANTIATE_TEST_SUITE_P(Reference, ReferenceRun, ::testing::ValuesIn(REFERENCE_RUNS), referenceRowName);
