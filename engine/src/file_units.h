// The engine's file units: the card file read line by line (unit 5), the text
// files written record by record with CR LF (the report, unit 6; the interface
// hydrograph file, 8; the peak file, 12) and the scratch records (9), which
// stay in memory. MEROF95 (entry.cpp) connects units 5 and 6 for the call and
// finishes every unit when it returns; the run driver connects 8, 9 and 12
// when a catchment asks for them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fortran_io.h"

namespace mero {

// Unit 5: the card file. Lines end with CR LF or LF alone.
class CardInput {
public:
    CardInput() = default;
    CardInput(const CardInput&) = delete;
    CardInput& operator=(const CardInput&) = delete;
    ~CardInput() { close(); }

    bool open(const std::string& name); // false when the file cannot be opened
    bool isOpen() const { return file_ != nullptr; }
    // Reads the next line into `line` (without its line end); false at the end
    // of the file. A read failure is a FileError.
    bool next(std::string& line);
    int lineNumber() const { return lineNumber_; }
    const std::string& name() const { return name_; }
    void close();

private:
    std::FILE* file_ = nullptr;
    std::string name_;
    int lineNumber_ = 0;
    std::vector<char> buffer_;
    size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
};

// True when both names exist and name the same file (another spelling of its
// path, a link). A file is connected to one unit at a time: opening the card
// file or the report again for writing would erase it while it is in use.
bool sameFile(const std::string& a, const std::string& b);

// How a file is opened: it must not exist, or either (created when missing,
// rewritten from its start when present).
enum class OpenStatus { MustNotExist, Either };

// Units 6, 8, 12: a text file of records ended by CR LF, written through a
// buffer. Records are appended to buffer() (formatRecords does this) and
// commit() passes a full buffer on to the file.
class TextOutput {
public:
    TextOutput() = default;
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    ~TextOutput() { closeQuietly(); }

    // Opens the named file; on failure returns false and sets `error`.
    bool open(const std::string& name, OpenStatus status, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    const std::string& name() const { return name_; }

    std::string& buffer() { return buffer_; }
    void commit()
    {
        if (buffer_.size() >= 1 << 16)
            flush();
    }
    void flush();   // FileError when the data cannot be written
    void rewind();  // the next record starts the file anew
    void close();   // flushes; FileError when that fails
    void closeQuietly(); // close without throwing (clean-up after a stop)

private:
    void finish(bool quiet);
    void endFileHere(); // after a flush: truncates the file after records written since a rewind
    std::FILE* file_ = nullptr;
    std::string name_;
    std::string buffer_;
    bool rewound_ = false;
    bool writtenSinceRewind_ = false;
};

// Writes one formatted write's records to a text unit.
void write(TextOutput& unit, std::string_view layout, std::initializer_list<Value> values);
void write(TextOutput& unit, std::string_view layout, const std::vector<Value>& values);

// Unit 9: the scratch records of the interface catchments' hydrographs,
// kept in memory for the call (no file is made, so none of the user's can be
// taken). A record is a count followed by that many reals.
class ScratchRecords {
public:
    void clear(); // no records, the next read starts at the first
    void writeRecord(int32_t count, const float* values);
    void rewind(); // the next read starts at the first record
    // Reads the next record: its count, and up to `room` values into `values`
    // (the rest of a longer record is skipped). False after the last record.
    bool readRecord(int32_t& count, float* values, int32_t room);

private:
    struct Record {
        int32_t count;
        std::vector<float> values;
    };
    std::vector<Record> records_;
    size_t next_ = 0;
};

} // namespace mero
