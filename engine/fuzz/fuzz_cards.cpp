// Fuzz target over whole card files. Every input is written as the card file
// in a private folder, which is the current folder of the call, and run
// through MEROF95 with fixed names for the report, the interface hydrograph
// file and the peak file. Besides the sanitizers' own checks, each call must:
//   - return 0, 2 or 3 (the card file exists, so 1 is wrong), with a stop
//     message exactly when the run was stopped;
//   - leave no file but the card file and the three named outputs, and no
//     file at all beside the private folder;
//   - return within a second (MERO_FUZZ_CALL_LIMIT_MS changes the limit).
#include "mero/merof95.h"

#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kInput = "card.tvk";
const std::string kReport = "card.tvo";
const std::string kInterface = "card.tvd";
const std::string kPeak = "cardPeak.tvk";
const std::string kWorkFolder = "run";

fs::path root;  // the private folder: holds the work folder and nothing else
fs::path work;  // the current folder of every call
fs::path home;  // the fuzzer's own current folder (corpus and artifact paths are relative to it)
long callLimitMs = 1000;

[[noreturn]] void fail(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::fputs("mero_fuzz_cards: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    std::abort();
}

void removeQuietly(const fs::path& p)
{
    std::error_code ec;
    fs::remove_all(p, ec);
}

void removeRoot()
{
    std::error_code ec;
    fs::current_path("/", ec);
    fs::remove_all(root, ec);
}

bool isNamedFile(const std::string& name)
{
    return name == kInput || name == kReport || name == kInterface || name == kPeak;
}

void checkFolders()
{
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename() != kWorkFolder)
            fail("file created beside the work folder: %s", entry.path().c_str());
    for (const auto& entry : fs::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        if (!isNamedFile(name))
            fail("unexpected file created: %s", name.c_str());
    }
}

// Crash and timeout inputs are written while the work folder is current: give
// the fuzzer an absolute artifact prefix (its own folder) unless one was given.
void addArtifactPrefix(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::string((*argv)[i]).rfind("-artifact_prefix=", 0) == 0)
            return;
    static std::string flag = "-artifact_prefix=" + home.string() + "/";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(flag.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    home = fs::current_path();
    addArtifactPrefix(argc, argv);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mero-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        fail("cannot create a private folder under %s", pattern.c_str());
    root = pattern;
    work = root / kWorkFolder;
    fs::create_directory(work);
    std::atexit(removeRoot);
    if (const char* limit = std::getenv("MERO_FUZZ_CALL_LIMIT_MS"))
        callLimitMs = std::atol(limit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const std::string& name : {kReport, kInterface, kPeak})
        removeQuietly(work / name);
    {
        std::ofstream card(work / kInput, std::ios::binary | std::ios::trunc);
        card.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!card)
            fail("cannot write the card file");
    }

    fs::current_path(work);
    const auto start = std::chrono::steady_clock::now();
    const int32_t rc = MEROF95(kInput.data(), static_cast<int32_t>(kInput.size()), kReport.data(),
                               static_cast<int32_t>(kReport.size()), kInterface.data(),
                               static_cast<int32_t>(kInterface.size()), kPeak.data(),
                               static_cast<int32_t>(kPeak.size()));
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::error_code ec;
    const bool stayedInWork = fs::current_path(ec) == work;
    fs::current_path(home);
    if (!stayedInWork)
        fail("the call changed the current folder");

    if (rc != MEROF95_COMPLETED && rc != MEROF95_INPUT_ERROR && rc != MEROF95_FILE_ERROR)
        fail("result %d for an existing card file", static_cast<int>(rc));
    const char* message = MEROF95_MESSAGE();
    if (!message)
        fail("no message text");
    if (rc == MEROF95_COMPLETED && *message)
        fail("a completed run left the stop message \"%s\"", message);
    if (rc != MEROF95_COMPLETED && !*message)
        fail("result %d without a stop message", static_cast<int>(rc));
    if (rc != MEROF95_FILE_ERROR && !fs::is_regular_file(work / kReport))
        fail("result %d without a report", static_cast<int>(rc));
    checkFolders();
    if (elapsedMs > callLimitMs)
        fail("the call took %ld ms", static_cast<long>(elapsedMs));
    return 0;
}
