// MEROF95, the engine's entry point: decodes the four file names, connects the
// card file and the report, runs the driver and finishes every file, turning
// any stop into the call's result. No exception crosses into the caller and
// nothing here ends the process or talks to the terminal.
#include "mero/merof95.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "driver.h"
#include "state.h"

extern char** environ;

namespace mero {
namespace {

// The one piece of engine state that outlives a call: the message of the last
// call's stop, handed out by MEROF95_MESSAGE.
std::string lastMessage;

// A name given as address and length, without its trailing blanks.
std::string nameOf(const char* p, int32_t n)
{
    std::string name = (p && n > 0) ? std::string(p, static_cast<size_t>(n)) : std::string();
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

bool exists(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    std::error_code ec;
    return std::filesystem::exists(name, ec);
}

// Why the existing file `name` cannot be a card file, a report or an output
// file: it is not a regular one. Empty for a regular file and for a name that
// does not exist. The file is only looked at, never opened: opening a named
// pipe waits until its other end is opened too, which would hold the call
// (and the program that made it) for good.
std::string notRegular(const std::string& name)
{
    struct stat info {};
    if (!exists(name) || stat(name.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
}

// The report name of the printer device.
bool isPrinter(const std::string& reportName) { return reportName == "PRN" || reportName == "prn"; }

// The print spooler's command, found on the search path without a shell.
// Only absolute folders are searched: an empty or relative entry would name
// the current folder, the card file's, and run whatever "lp" lies there.
std::string findSpooler()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = dir + "/lp";
        if (dir.rfind('/', 0) == 0 && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            return {};
        start = end + 1;
    }
}

// Hands a finished report to the print spooler and waits for it to take it.
void printReport(const std::string& spooler, const std::string& file)
{
    std::string arg0 = "lp", arg1 = "--", arg2 = file;
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    // The spooler's own messages go nowhere: the library never writes to the
    // terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, spooler.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw FileError("no printer is available: the print spooler cannot be started (" +
                        std::string(std::strerror(rc)) + ")");
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw FileError("the print spooler did not accept the report");
}

class Call {
public:
    int32_t run(const std::string& input, const std::string& reportName, std::string interfaceName,
                std::string peakName)
    {
        ctx_.interfaceName = std::move(interfaceName);
        ctx_.peakName = std::move(peakName);
        // A missing card file ends the call at once, before any file is made.
        if (!exists(input))
            return MEROF95_NO_INPUT;
        // So does, as a file error, a name that is not a regular file (a
        // folder, a named pipe, a socket, a device), whether or not the run
        // would come to it.
        if (std::string refusal = specialFileRefusal(input, reportName); !refusal.empty()) {
            lastMessage = refusal;
            return MEROF95_FILE_ERROR;
        }
        int32_t result = MEROF95_COMPLETED;
        try {
            openFiles(input, reportName);
            RUNDRV(ctx_);
        } catch (const InputError& e) {
            if (!e.reportLine().empty())
                writeStopLine(e.reportLine());
            lastMessage = e.what() + placeOfStop();
            result = MEROF95_INPUT_ERROR;
        } catch (const FileError& e) {
            writeStopLine(std::string(" *** THE EXECUTION IS STOPPED BY A FILE ERROR: ") + e.what());
            lastMessage = e.what();
            result = MEROF95_FILE_ERROR;
        } catch (const std::exception& e) {
            writeStopLine(std::string(" *** THE EXECUTION IS STOPPED BY AN INTERNAL ERROR: ") + e.what());
            lastMessage = std::string("internal error: ") + e.what();
            result = MEROF95_FILE_ERROR;
        }
        return finish(result);
    }

    ~Call()
    {
        if (!printFile_.empty())
            std::remove(printFile_.c_str());
    }

private:
    // The message of the first name that is not a regular file, or empty. The
    // printer device is no file.
    std::string specialFileRefusal(const std::string& input, const std::string& reportName) const
    {
        if (std::string why = notRegular(input); !why.empty())
            return "cannot open the card file \"" + input + "\": " + why;
        const std::pair<const char*, std::string> outputs[] = {
            {"report", isPrinter(reportName) ? std::string() : reportName},
            {"interface hydrograph file", ctx_.interfaceName},
            {"peak file", ctx_.peakName},
        };
        for (const auto& [unit, name] : outputs)
            if (std::string why = notRegular(name); !why.empty())
                return std::string(unit) + ": cannot open \"" + name + "\": " + why;
        return {};
    }

    void openFiles(const std::string& input, const std::string& reportName)
    {
        if (!ctx_.input.open(input))
            throw FileError("cannot open the card file \"" + input + "\": " + std::strerror(errno));
        std::string error;
        if (isPrinter(reportName)) {
            // The printer: the report goes to a temporary file that the
            // spooler takes after the run.
            spooler_ = findSpooler();
            if (spooler_.empty())
                throw FileError("no printer is available: the print spooler command lp was not found");
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mero-report-XXXXXX";
            int fd = mkstemp(pattern.data());
            if (fd < 0)
                throw FileError("no printer is available: cannot make the report's temporary file");
            close(fd);
            printFile_ = pattern;
            if (!ctx_.report.open(printFile_, OpenStatus::Either, error))
                throw FileError("no printer is available: " + error);
            printing_ = true;
        } else if (sameFile(reportName, input)) {
            throw FileError("report: \"" + reportName + "\" is the card file being read");
        } else if (!ctx_.report.open(reportName, OpenStatus::Either, error)) {
            throw FileError("report: " + error);
        }
    }

    // Where an input stop left the card file, for the message alone (the
    // report's stop line keeps its layout): the card file's line read last
    // and, inside a catchment, its identification as on card C.
    std::string placeOfStop() const
    {
        const int line = ctx_.input.lineNumber();
        if (line < 1)
            return {};
        std::string place = " (card file line " + std::to_string(line);
        const std::string& id = ctx_.catchment.BASINID;
        const size_t first = id.find_first_not_of(' ');
        if (ctx_.catchmentUnderWay && first != std::string::npos)
            place += ", catchment " + shownPlainly(id.substr(first, id.find_last_not_of(' ') - first + 1));
        return place + ")";
    }

    void writeStopLine(const std::string& line)
    {
        if (!ctx_.report.isOpen())
            return;
        try {
            write(ctx_.report, "(A)", {line});
        } catch (const FileError&) {
            // A report that cannot take the line keeps what it has; the
            // message still carries the stop.
        }
    }

    // Whatever happened, in this order: the report, the card file, the
    // interface file; the peak file is flushed and closed too, so it is
    // complete when the call returns. The scratch records go with the call.
    int32_t finish(int32_t result)
    {
        auto closing = [&](auto&& close) {
            try {
                close();
            } catch (const FileError& e) {
                if (result == MEROF95_COMPLETED) {
                    lastMessage = e.what();
                    result = MEROF95_FILE_ERROR;
                }
            }
        };
        closing([&] { ctx_.report.close(); });
        ctx_.input.close();
        closing([&] { ctx_.interfaceFile.close(); });
        closing([&] { ctx_.peakFile.close(); });
        if (printing_)
            closing([&] { printReport(spooler_, printFile_); });
        return result;
    }

    EngineContext ctx_;
    std::string spooler_;
    std::string printFile_;
    bool printing_ = false; // the report went to printFile_ and is due at the spooler
};

} // namespace
} // namespace mero

extern "C" int32_t MEROF95(const char* inputName, int32_t inputLen, const char* reportName, int32_t reportLen,
                           const char* interfaceName, int32_t interfaceLen, const char* peakName, int32_t peakLen)
{
    using namespace mero;
    try {
        lastMessage.clear();
        auto call = std::make_unique<Call>();
        std::string input = nameOf(inputName, inputLen);
        std::string report = nameOf(reportName, reportLen);
        return call->run(input, report, nameOf(interfaceName, interfaceLen), nameOf(peakName, peakLen));
    } catch (...) {
        lastMessage = "internal error: the run could not be completed";
        return MEROF95_FILE_ERROR;
    }
}

extern "C" const char* MEROF95_MESSAGE(void) { return mero::lastMessage.c_str(); }
