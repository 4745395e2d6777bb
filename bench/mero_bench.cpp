// Benchmark of the engine: runs MEROF95 on generated stress card files, each
// scenario in a child process of its own (so that its peak memory is its own),
// on one core, and reports catchment-storms per second, report megabytes per
// second and peak memory.
//   mero_bench [--reps N] [--keep DIR] [--only NAME]
#include "card_generator.h"
#include "mero/merof95.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The name is matched against --only and used both as the work folder's name and as the stem of
// copies kept with --keep.
struct Scenario {
    const char* name;
    mero_bench::CardFileShape shape;
};

// Crosses from child to parent as raw bytes through a pipe, so it holds only plain numbers. An rc
// of -1 marks a child that failed or sent no complete result.
struct Result {
    int rc = -1;
    double seconds = 0;        // best wall time of one call
    long catchmentStorms = 0;  // storm summaries in the report
    long reportBytes = 0;
    long baselineKb = 0;       // peak resident memory before the first call
    long peakKb = 0;           // peak resident memory after the calls
};

// ru_maxrss is a high-water mark, so a later reading is never below an earlier one in the same
// process.
long maxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long countSummaries(const std::string& report)
{
    long n = 0;
    // Searching again from at + 1 counts each match once. For example, a report holding "PEAK Q ="
    // twice gives 2.
    for (size_t at = report.find("PEAK Q ="); at != std::string::npos; at = report.find("PEAK Q =", at + 1))
        ++n;
    return n;
}

int call(const std::string& in, const std::string& out, const std::string& iface, const std::string& peak)
{
    // Each name is passed as its bytes and count, so no terminator is needed.
    return MEROF95(in.data(), static_cast<int32_t>(in.size()), out.data(), static_cast<int32_t>(out.size()),
                   iface.data(), static_cast<int32_t>(iface.size()), peak.data(), static_cast<int32_t>(peak.size()));
}

// Runs in the child: `reps` calls on the card file in `dir`, the best time counts.
Result measure(const fs::path& dir, int reps)
{
    Result r;
    // The current folder changes only in the child, so the relative file names resolve inside the
    // scenario's folder.
    fs::current_path(dir);
    r.baselineKb = maxRssKb();
    // Starting far above any real time lets the first repetition's time win the min.
    r.seconds = 1e30;
    for (int i = 0; i < reps; ++i) {
        // The interface and peak files are removed before each call; the report is left to be
        // rewritten.
        fs::remove("bench.tvd");
        fs::remove("benchPeak.tvk");
        const auto start = std::chrono::steady_clock::now();
        r.rc = call("bench.tvk", "bench.tvo", "bench.tvd", "benchPeak.tvk");
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        r.seconds = std::min(r.seconds, elapsed.count());
    }
    // Read after every repetition has run; the report and its byte and summary counts come from
    // the last call.
    r.peakKb = maxRssKb();
    std::ifstream report("bench.tvo", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(report), std::istreambuf_iterator<char>()};
    r.reportBytes = static_cast<long>(text.size());
    r.catchmentStorms = countSummaries(text);
    return r;
}

// Forks a child that pins itself to one CPU, runs measure and writes the Result into the pipe. The
// parent reads it and then waits for the child.
Result runInChild(const fs::path& dir, int reps)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        // One core: the one the child starts on.
        cpu_set_t one;
        CPU_ZERO(&one);
        // sched_getcpu gives -1 on failure, and max turns that into CPU 0.
        CPU_SET(std::max(sched_getcpu(), 0), &one);
        sched_setaffinity(0, sizeof one, &one);
        const Result r = measure(dir, reps);
        const ssize_t written = write(pipeFds[1], &r, sizeof r);
        // _exit leaves the child without running the parent's atexit handlers or flushing its
        // stdio buffers. A short write gives status 1.
        _exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    // The parent closes its write end, so read returns 0 instead of blocking if the child dies
    // without writing.
    close(pipeFds[1]);
    Result r;
    const ssize_t got = read(pipeFds[0], &r, sizeof r);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A short read, an abnormal end or a nonzero status all mark the result as failed.
    if (got != static_cast<ssize_t>(sizeof r) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        r.rc = -1;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    int reps = 3;
    std::string keep, only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc)
            keep = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--reps N] [--keep DIR] [--only NAME]\n", argv[0]);
            return 64;
        }
    }

    using mero_bench::CardFileShape;
    const std::vector<Scenario> scenarios = {
        {"design-L0-100x100", CardFileShape{100, 100, true, '2', 1}},
        {"design-L0-1000x100", CardFileShape{1000, 100, true, '2', 2}},
        {"recorded72-L1-100x100", CardFileShape{100, 100, false, '1', 3}},
        {"interface-399x10", CardFileShape{399, 10, true, '9', 4}},
    };

    // mkdtemp replaces the XXXXXX in the string's own buffer, so pattern then holds the created
    // folder's path.
    std::string pattern = (fs::temp_directory_path() / "mero-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    const fs::path root = pattern;

    std::printf("%-24s %8s %10s %9s %14s %10s %9s %10s %10s\n", "scenario", "result", "card KB", "seconds",
                "catch-storms/s", "report MB", "MB/s", "base MB", "peak MB");
    int failures = 0;
    for (const auto& s : scenarios) {
        // An --only name that matches no scenario runs nothing: only the header is printed and the
        // status is 0.
        if (!only.empty() && only != s.name)
            continue;
        const fs::path dir = root / s.name;
        fs::create_directories(dir);
        const std::string cards = mero_bench::makeCardFile(s.shape);
        std::ofstream(dir / "bench.tvk", std::ios::binary) << cards;
        const Result r = runInChild(dir, reps);
        if (r.rc != MEROF95_COMPLETED)
            ++failures;
        // The rates divide by the best time. For example, 10000 summaries in 0.5 s print as 20000
        // catchment-storms per second.
        std::printf("%-24s %8d %10.0f %9.3f %14.0f %10.1f %9.1f %10.1f %10.1f\n", s.name, r.rc,
                    cards.size() / 1024.0, r.seconds, r.catchmentStorms / r.seconds, r.reportBytes / 1e6,
                    r.reportBytes / 1e6 / r.seconds, r.baselineKb / 1024.0, r.peakKb / 1024.0);
        std::fflush(stdout);
        if (!keep.empty()) {
            fs::create_directories(keep);
            // Copies are named after the scenario plus the file's extension (for example
            // design-L0-100x100.tvo); files the run did not produce are skipped.
            for (const char* f : {"bench.tvk", "bench.tvo", "bench.tvd"})
                if (fs::exists(dir / f))
                    fs::copy_file(dir / f, fs::path(keep) / (std::string(s.name) + fs::path(f).extension().string()),
                                  fs::copy_options::overwrite_existing);
        }
    }
    // The kept copies live outside root, so removing the whole temporary tree leaves them in
    // place.
    fs::remove_all(root);
    return failures ? 1 : 0;
}
