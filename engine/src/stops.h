// The ways a run stops before the end of the card file. Each stop is an
// exception that unwinds to MEROF95, which finishes the files and turns it into
// the call's result; nothing ends the host process.
#pragma once

#include <stdexcept>
#include <string>

namespace mero {

// Base of every stop: carries the message that MEROF95_MESSAGE hands back.
class EngineStop : public std::runtime_error {
public:
    EngineStop(int result, const std::string& message) : std::runtime_error(message), result_(result) {}
    int result() const { return result_; }

private:
    int result_;
};

// An input error found by the engine (result 2). When the routine that found it
// has already written the report line its layout prescribes, reportLine is
// empty; otherwise MEROF95 writes reportLine as the report's last line.
class InputError : public EngineStop {
public:
    explicit InputError(const std::string& message, std::string reportLine = {})
        : EngineStop(2, message), reportLine_(std::move(reportLine)) {}
    const std::string& reportLine() const { return reportLine_; }

private:
    std::string reportLine_;
};

// A failure of the file layer (result 3): a file that cannot be opened or
// written, an unreadable number, an end of file where a card is due. MEROF95
// writes the message as one line to the report when the report is open.
class FileError : public EngineStop {
public:
    explicit FileError(const std::string& message) : EngineStop(3, message) {}
};

// Stops the run with a report line that no layout fixes: MEROF95 writes the
// line as the report's last, and the message is the line without its
// surrounding blanks.
[[noreturn]] void stopWithLine(const std::string& line);

// Stops the run because an index would leave one of the engine's fixed tables.
[[noreturn]] void tableStop(const char* table, long index, long places);

} // namespace mero
