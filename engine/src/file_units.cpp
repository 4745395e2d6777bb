/*
 * Implements the engine's file units. CardInput reads the card file line by line through a 64 KiB
 * buffer and counts lines. TextOutput buffers formatted records and writes them out, with flush,
 * rewind and truncation at the end of what was written. ScratchRecords keeps records in memory to
 * be read back in order. Read and write failures become FileError carrying the file's name and the
 * system's reason.
 */
#include "file_units.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "stops.h"

namespace mero {

namespace {

std::string reason() { return std::strerror(errno); }

} // namespace

// ---------------------------------------------------------------- card file

bool CardInput::open(const std::string& name)
{
    close();
    name_ = name;
    file_ = std::fopen(name.c_str(), "rb");
    lineNumber_ = 0;
    pos_ = end_ = 0;
    eof_ = false;
    buffer_.resize(1 << 16);
    return file_ != nullptr;
}

bool CardInput::next(std::string& line)
{
    line.clear();
    if (!file_)
        return false;
    bool any = false;
    for (;;) {
        if (pos_ == end_) {
            if (eof_)
                break;
            // A short read means end of file or an error, and ferror tells them apart. eof_ then
            // stops further reads once the buffer drains.
            end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
            pos_ = 0;
            if (end_ < buffer_.size()) {
                if (std::ferror(file_))
                    throw FileError("cannot read the card file \"" + name_ + "\" after line " +
                                    std::to_string(lineNumber_));
                eof_ = true;
            }
            if (end_ == 0)
                break;
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        // Lines are cut at '\n' only, and a trailing '\r' is removed, so CRLF and LF files read
        // alike. A line that crosses the buffer's end is built up over several reads.
        const void* nl = std::memchr(start, '\n', end_ - pos_);
        if (nl) {
            size_t n = static_cast<size_t>(static_cast<const char*>(nl) - start);
            line.append(start, n);
            pos_ += n + 1;
            ++lineNumber_;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.append(start, end_ - pos_);
        pos_ = end_;
    }
    // any stays false only when nothing at all was read, so a file ending in a line end gives
    // false without counting a line. Text after the last line end counts as one more line.
    if (!any)
        return false;
    // A last line without a line end.
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

void CardInput::close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

// ---------------------------------------------------------------- text files

bool sameFile(const std::string& a, const std::string& b)
{
    // A name with a NUL names no file (the system would read it only up to the NUL).
    auto names = [](const std::string& n) { return !n.empty() && n.find('\0') == std::string::npos; };
    std::error_code ec;
    // A name that does not exist sets ec, so the answer is false rather than an exception.
    return names(a) && names(b) && std::filesystem::equivalent(a, b, ec) && !ec;
}

bool TextOutput::open(const std::string& name, OpenStatus status, std::string& error)
{
    closeQuietly();
    if (name.find('\0') != std::string::npos) {
        // The system would take the name only up to the NUL: another file.
        error = "its name holds a NUL character";
        return false;
    }
    // "wbx" fails with EEXIST on an existing file. "wb" truncates an existing file.
    const char* mode = status == OpenStatus::MustNotExist ? "wbx" : "wb";
    file_ = std::fopen(name.c_str(), mode);
    if (!file_) {
        if (status == OpenStatus::MustNotExist && errno == EEXIST)
            error = "the file \"" + name + "\" already exists";
        else
            error = "cannot open \"" + name + "\": " + reason();
        return false;
    }
    name_ = name;
    buffer_.clear();
    rewound_ = writtenSinceRewind_ = false;
    return true;
}

void TextOutput::flush()
{
    if (!file_)
        return;
    if (!buffer_.empty()) {
        size_t n = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.clear();
        // writtenSinceRewind_ records that bytes reached the file after a rewind, which
        // endFileHere needs to decide whether to truncate.
        if (rewound_)
            writtenSinceRewind_ = true;
        if (n == 0 || std::ferror(file_))
            throw FileError("cannot write \"" + name_ + "\": " + reason());
    }
    if (std::fflush(file_) != 0)
        throw FileError("cannot write \"" + name_ + "\": " + reason());
}

void TextOutput::endFileHere()
{
    // Records written since a rewind end the file, as a sequential file's
    // last record does; without such records the file keeps its length.
    if (!rewound_ || !writtenSinceRewind_)
        return;
    long at = std::ftell(file_);
    // Truncates at the current position, so a 100-byte file rewound and rewritten with 40 bytes
    // ends at 40.
    if (at < 0 || ftruncate(fileno(file_), at) != 0)
        throw FileError("cannot shorten \"" + name_ + "\": " + reason());
}

void TextOutput::rewind()
{
    if (!file_)
        return;
    // The flush comes first so buffered bytes land before the position is read for truncation and
    // before the seek.
    flush();
    endFileHere();
    if (std::fseek(file_, 0, SEEK_SET) != 0)
        throw FileError("cannot rewind \"" + name_ + "\": " + reason());
    rewound_ = true;
    writtenSinceRewind_ = false;
}

void TextOutput::finish(bool quiet)
{
    if (!file_)
        return;
    std::string failure;
    // Flush and truncation failures are caught so the file is still closed. The first failure wins
    // over a failure to close.
    try {
        flush();
        endFileHere();
    } catch (const FileError& e) {
        failure = e.what();
    }
    if (std::fclose(file_) != 0 && failure.empty())
        failure = "cannot close \"" + name_ + "\": " + reason();
    file_ = nullptr;
    buffer_.clear();
    // open closes quietly, so a failure on the previous file does not block opening the next one.
    if (!failure.empty() && !quiet)
        throw FileError(failure);
}

void TextOutput::close() { finish(false); }

void TextOutput::closeQuietly() { finish(true); }

void write(TextOutput& unit, std::string_view layout, std::initializer_list<Value> values)
{
    formatRecords(unit.buffer(), layout, values);
    unit.commit();
}

void write(TextOutput& unit, std::string_view layout, const std::vector<Value>& values)
{
    formatRecords(unit.buffer(), layout, values);
    unit.commit();
}

// ---------------------------------------------------------------- scratch records

void ScratchRecords::clear()
{
    records_.clear();
    next_ = 0;
}

void ScratchRecords::writeRecord(int32_t count, const float* values)
{
    // A count of zero or less stores no values but keeps the count, which readRecord returns
    // unchanged.
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    records_.push_back({count, std::vector<float>(values, values + n)});
}

// Only reading restarts at the first record; writeRecord always appends.
void ScratchRecords::rewind() { next_ = 0; }

bool ScratchRecords::readRecord(int32_t& count, float* values, int32_t room)
{
    if (next_ >= records_.size())
        return false;
    const Record& record = records_[next_++];
    count = record.count;
    // Copies no more than room values, but count still reports the full record. A record of 10
    // read with room 4 copies 4 and returns count 10.
    const size_t kept = std::min(record.values.size(), static_cast<size_t>(room > 0 ? room : 0));
    std::copy_n(record.values.begin(), kept, values);
    return true;
}

} // namespace mero
