#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The growing end of one data file that another program keeps writing: each poll hands over the
// complete lines that arrived since the last one, reading only those bytes.
namespace plotwise {

// What happened to the file since the last poll, besides new lines.
enum class TailEvent {
    None,
    Missing,    // the path holds no file (not yet, or deleted); the lines of the old one were read
    Truncated,  // it became shorter or its bytes before the read position changed: read again
                // from its first line
    Replaced,   // another file now has the path (renamed away and created anew): the rest of the
                // old one was read, then the new one from its first line
    ReadError,  // it could not be opened or read; the next poll tries again
};

struct TailPoll {
    TailEvent event = TailEvent::None;
    std::uint64_t lines = 0;     // lines handed over
    bool budgetReached = false;  // more complete lines wait: poll again
    QString error;               // for ReadError
};

// Lines one after the other, each without its line end; `first` is the index in the file of
// the first of them (0 = the file's first line). The views are valid during the call.
using TailSink = std::function<void(std::uint64_t first, std::span<const std::string_view> lines)>;

// A line is complete once a line end follows it (LF, CR LF or a lone CR, as data files are read
// elsewhere); an unfinished last line waits for the poll that sees its end, and so does a line
// whose CR is the file's last byte (an LF may follow it). A "line" of more than maxLineBytes
// without a line end is not text: it is handed over cut to that length and the rest of it is
// passed over.
class LiveTail {
public:
    explicit LiveTail(QString path, std::size_t maxLineBytes = 64u * 1024 * 1024);
    ~LiveTail();
    LiveTail(const LiveTail&) = delete;
    LiveTail& operator=(const LiveTail&) = delete;

    // Reads what arrived, at most about byteBudget bytes of it (-1: all; a single line longer
    // than the budget is still read whole).
    TailPoll poll(const TailSink& sink, qint64 byteBudget = -1);

    // From the first line again at the next poll (the file is opened anew).
    void restart();

    const QString& path() const { return path_; }
    qint64 offset() const { return offset_; }             // bytes read up to the next line
    std::uint64_t nextLine() const { return nextLine_; }  // index of the next line

private:
    struct Identity {
        unsigned long long device = 0, inode = 0;
        bool operator==(const Identity&) const = default;
    };
    bool openFile(QString& error);
    void closeFile();
    // The seam: the bytes just before offset_ as they were read; a file rewritten in place
    // shows other bytes there even when it has grown past the read position again.
    bool seamMatches();
    void keepSeam();
    // Hands over the complete lines in [offset_, size) within the budget; false on a read error.
    bool readLines(qint64 size, qint64 byteBudget, const TailSink& sink, TailPoll& result);
    void startOver();

    QString path_;
    std::size_t maxLineBytes_;
    std::unique_ptr<QFile> file_;
    Identity identity_;
    qint64 offset_ = 0;
    std::uint64_t nextLine_ = 0;
    bool passOverLine_ = false;  // the rest of a cut line is being passed over
    std::string seam_;
    std::vector<std::string_view> batch_;
    class Block;  // the bytes of the poll, reused
    std::unique_ptr<Block> block_;
};

}  // namespace plotwise
