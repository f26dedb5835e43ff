#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace plotwise {

// Reads a file line by line in large blocks. A line ends at LF, CR LF or a lone CR; a final
// line break does not make an extra empty line. Lines come as byte views that stay valid until
// the next call.
//
// Bounds keep a file without line breaks (a binary file, one huge line) from exhausting memory:
// a line longer than maxLineBytes is cut there (the rest of it is skipped), and with a
// byte budget reading ends once that many bytes have been consumed.
class alignas(64) LineReader {  // on cache lines of its own: it changes with every line
public:
    struct Limits {
        std::size_t maxLineBytes = 64 * 1024 * 1024;
        qint64 byteBudget = -1;  // -1: the whole file
    };

    explicit LineReader(QFile& file, Limits limits);
    LineReader(QFile& file) : LineReader(file, Limits{}) {}

    // The next line, or false at the end of the file, at the end of the budget or on a read
    // error (see failed()).
    bool next(std::string_view& line);

    // Called now and then while one long line is read or skipped (a file without line breaks
    // can hold a whole gigabyte in one line): for progress and the stop key. False stops the
    // reading: next() gives false and stopped() is true.
    void setLongLineCheck(std::function<bool()> check) { longLineCheck_ = std::move(check); }

    bool failed() const { return failed_; }
    bool stopped() const { return stopped_; }
    bool budgetReached() const { return budgetReached_; }
    bool lineWasCut() const { return lineWasCut_; }
    qint64 bytesConsumed() const { return consumed_; }
    // Where the line last returned starts, counted like bytesConsumed().
    qint64 lineStart() const { return lineStart_; }
    // Passes over up to n lines as next() would read them, without handing them out, and stops
    // before a line that would start at or after stopBefore (counted like bytesConsumed(); -1:
    // no such bound) or that runs past the data at hand. Returns the lines passed over and adds
    // the empty ones among them to empty. For lines that are counted but not read.
    std::size_t skip(std::size_t n, qint64 stopBefore, std::size_t& empty);
    // The first bytes of the file, for deciding its encoding before the first line is read.
    std::string_view peek();

private:
    bool fill();
    // Calls longLineCheck_ once per kLongLineCheckBytes of one line; false when it says stop.
    bool keepReadingLongLine();
    void consume(std::size_t n);
    // After a line that ended in a CR at the end of the data: drops the LF that may follow.
    void dropLeadingLf();
    // Consumes the current line up to and with its line end at stop (CR, LF or CR LF).
    void consumeThrough(const char* stop);
    const char* findLineEnd(std::size_t from);

    QFile& file_;
    Limits limits_;
    std::vector<char> buf_;
    std::size_t begin_ = 0;  // unread data is buf_[begin_, end_)
    std::size_t end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    bool stopped_ = false;
    std::function<bool()> longLineCheck_;
    qint64 nextCheckAt_ = 0;  // consumed_ + buffered bytes at which longLineCheck_ is called again
    bool budgetReached_ = false;
    bool lineWasCut_ = false;
    bool skipLeadingLf_ = false;  // the previous line ended in CR: a following LF belongs to it
    qint64 consumed_ = 0;
    qint64 lineStart_ = 0;
    bool windowKnown_ = false;  // window_ holds for the data in the buffer
    std::size_t windowAt_ = 0;  // line ends in buf_[windowAt_, windowAt_ + 64) as bits
    std::uint64_t window_ = 0;
    std::string line_;
};

// Where a file's line begins that follows `lines` line ends counted from position `from` (a
// line start), counted as LineReader ends lines, 1 MiB at a time at the speed of the line-end
// scan; keepGoing is asked before each block and false stops. At the end of the file the
// position is the file's size and `lines` the lines there were (a last line without a line
// end counts).
struct LinePosition {
    qint64 position = 0;
    std::uint64_t lines = 0;
    bool failed = false;
    bool stopped = false;
};
LinePosition FindLineStart(QFile& file, qint64 from, std::uint64_t lines,
                           const std::function<bool()>& keepGoing = {});

// The line ends in [from, to) of a file, counted as LineReader ends lines (the byte before from
// counts for a CR LF). Moves the file position. -1 on a read error or when stop is set.
qint64 CountLineEnds(QFile& file, qint64 from, qint64 to, const std::atomic<bool>& stop);

// Why a path cannot be read as a data file, told before anything opens it: "is a folder", or
// "is not a regular file" (a pipe would block the open for ever, a device never ends). Empty
// for a regular file and for a path that does not exist (its open then says why).
QString NotARegularFileReason(const QString& path);

}  // namespace plotwise
