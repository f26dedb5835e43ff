#include "live/LiveTail.h"

#include "data/ByteScan.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

namespace plotwise {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kSeamBytes = 64;
constexpr std::size_t kNotSearched = static_cast<std::size_t>(-1);

}  // namespace

// Bytes read from the file; growing it does not clear what it will be read into.
class LiveTail::Block {
public:
    char* data() { return bytes_.data(); }
    const char* data() const { return bytes_.data(); }
    std::size_t size() const { return used_; }
    char operator[](std::size_t i) const { return bytes_[i]; }
    void clear() { used_ = 0; }
    void resize(std::size_t n) {
        if (n > bytes_.size()) bytes_.resize(std::max(n, 2 * bytes_.size()));
        used_ = n;
    }
    // The next byte c in [from, size()), or size().
    std::size_t find(std::size_t from, char c) const {
        const void* hit = std::memchr(bytes_.data() + from, c, used_ - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data())
                   : used_;
    }
    void dropFront(std::size_t n) {
        std::memmove(bytes_.data(), bytes_.data() + n, used_ - n);
        used_ -= n;
    }

private:
    std::vector<char> bytes_;
    std::size_t used_ = 0;
};

LiveTail::LiveTail(QString path, std::size_t maxLineBytes)
    : path_(std::move(path)),
      maxLineBytes_(std::max<std::size_t>(maxLineBytes, 1)),
      block_(std::make_unique<Block>()) {}

LiveTail::~LiveTail() = default;

void LiveTail::startOver() {
    offset_ = 0;
    nextLine_ = 0;
    passOverLine_ = false;
    seam_.clear();
}

void LiveTail::restart() {
    closeFile();
    startOver();
}

void LiveTail::closeFile() {
    file_.reset();
}

bool LiveTail::openFile(QString& error) {
    auto file = std::make_unique<QFile>(path_);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error = file->errorString();
        return false;
    }
    struct stat st {};
    if (::fstat(file->handle(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = QStringLiteral("not a regular file");
        return false;
    }
    identity_ = {static_cast<unsigned long long>(st.st_dev),
                 static_cast<unsigned long long>(st.st_ino)};
    file_ = std::move(file);
    return true;
}

bool LiveTail::seamMatches() {
    if (seam_.empty()) return true;
    const qint64 from = offset_ - static_cast<qint64>(seam_.size());
    std::string now(seam_.size(), '\0');
    return file_->seek(from) &&
           file_->read(now.data(), static_cast<qint64>(now.size())) ==
               static_cast<qint64>(now.size()) &&
           now == seam_;
}

void LiveTail::keepSeam() {
    const qint64 n = std::min<qint64>(offset_, static_cast<qint64>(kSeamBytes));
    seam_.assign(static_cast<std::size_t>(n), '\0');
    if (n > 0 && (!file_->seek(offset_ - n) || file_->read(seam_.data(), n) != n)) seam_.clear();
}

TailPoll LiveTail::poll(const TailSink& sink, qint64 byteBudget) {
    TailPoll result;
    struct stat st {};
    const QByteArray local = QFile::encodeName(path_);
    const bool exists = ::stat(local.constData(), &st) == 0 && S_ISREG(st.st_mode);
    const Identity atPath{static_cast<unsigned long long>(st.st_dev),
                          static_cast<unsigned long long>(st.st_ino)};

    if (file_ && (!exists || !(atPath == identity_))) {
        // Renamed away, deleted or replaced: what the old file still holds is read first.
        struct stat old {};
        if (::fstat(file_->handle(), &old) == 0 &&
            !readLines(static_cast<qint64>(old.st_size), byteBudget, sink, result))
            return result;
        if (result.budgetReached) return result;
        closeFile();
        startOver();
        result.event = exists ? TailEvent::Replaced : TailEvent::Missing;
    }
    if (!exists) {
        result.event = TailEvent::Missing;
        return result;
    }
    if (!file_) {
        QString error;
        if (!openFile(error)) {
            result.event = TailEvent::ReadError;
            result.error = error;
            return result;
        }
    }
    struct stat now {};
    if (::fstat(file_->handle(), &now) != 0) {
        result.event = TailEvent::ReadError;
        result.error = file_->errorString();
        return result;
    }
    const auto size = static_cast<qint64>(now.st_size);
    if (size < offset_ || !seamMatches()) {
        // Shorter than what was read, or rewritten in place: its first line again.
        startOver();
        result.event = TailEvent::Truncated;
    }
    const qint64 before = offset_;
    // The seam moves with the read position only: an idle poll reads nothing more.
    if (readLines(size, byteBudget, sink, result) && offset_ != before) keepSeam();
    return result;
}

bool LiveTail::readLines(qint64 size, qint64 byteBudget, const TailSink& sink, TailPoll& result) {
    if (size <= offset_) return true;
    if (!file_->seek(offset_)) {
        result.event = TailEvent::ReadError;
        result.error = file_->errorString();
        return false;
    }
    // The hot loop keeps its state in locals; offset_ and nextLine_ are written back at the end.
    const qint64 stopAt = byteBudget >= 0 ? offset_ + byteBudget : size;
    Block& buf = *block_;
    buf.clear();
    qint64 bufStart = offset_;  // the file position of buf[0]
    qint64 readPos = offset_;   // the file position of buf's end
    std::size_t lineAt = 0;     // the current line's start in buf
    std::size_t scanAt = 0;     // where its line end is searched next
    std::size_t stopIndex = 0;  // a line ending at or after it spends the budget
    std::size_t lf = kNotSearched, cr = kNotSearched;
    std::uint64_t lineIndex = nextLine_;
    bool passOver = passOverLine_;
    bool stop = false;

    // The lines found in a block go to the sink together, before the block changes.
    std::vector<std::string_view>& batch = batch_;
    batch.clear();
    std::uint64_t batchFirst = lineIndex;
    auto flush = [&] {
        if (batch.empty()) return;
        sink(batchFirst, batch);
        result.lines += batch.size();
        batch.clear();
    };
    auto hand = [&](std::string_view line) __attribute__((always_inline)) {
        if (batch.empty()) batchFirst = lineIndex;
        batch.push_back(line);
        ++lineIndex;
    };
    // Consumes buf[lineAt, next): a line of `length` bytes and its line end.
    auto take = [&](std::size_t length, std::size_t next) __attribute__((always_inline)) {
        if (passOver) {
            passOver = false;  // the end of a line handed over cut: nothing more of it
        } else {
            hand(std::string_view(buf.data() + lineAt, length));
        }
        lineAt = scanAt = next;
        if (next >= stopIndex) stop = true;
    };
    auto finish = [&] {
        flush();
        offset_ = bufStart + static_cast<qint64>(lineAt);
        nextLine_ = lineIndex;
        passOverLine_ = passOver;
    };

    while (!stop && readPos < size) {
        flush();
        if (lineAt > 0) {
            buf.dropFront(lineAt);
            bufStart += static_cast<qint64>(lineAt);
            scanAt -= lineAt;
            lineAt = 0;
        }
        stopIndex = static_cast<std::size_t>(std::max<qint64>(stopAt - bufStart, 0));
        const std::size_t old = buf.size();
        const auto want = static_cast<std::size_t>(
            std::min<qint64>(static_cast<qint64>(kBlockBytes), size - readPos));
        buf.resize(old + want);
        const qint64 got = file_->read(buf.data() + old, static_cast<qint64>(want));
        if (got <= 0) {
            buf.resize(old);
            finish();
            if (got < 0) {
                result.event = TailEvent::ReadError;
                result.error = file_->errorString();
                return false;
            }
            return true;  // shorter than it said: what is complete so far counts
        }
        buf.resize(old + static_cast<std::size_t>(got));
        readPos += got;
        lf = kNotSearched;
        cr = buf.find(scanAt, '\r');
        if (cr == buf.size()) {
            // No CR here (the usual case): every LF of the block in one pass.
            const std::size_t from = scanAt;
            ForEachByte(buf.data() + from, buf.size() - from, '\n', [&](std::size_t i) {
                if (!stop) take(from + i - lineAt, from + i + 1);
            });
            if (!stop) scanAt = buf.size();
        }
        while (!stop) {
            if (lf == kNotSearched || lf < scanAt) lf = buf.find(scanAt, '\n');
            if (cr == kNotSearched || cr < scanAt) cr = buf.find(scanAt, '\r');
            const std::size_t end = std::min(lf, cr);
            if (end == buf.size()) {  // no line end in what is here
                scanAt = end;
                break;
            }
            if (end == cr) {
                if (end + 1 == buf.size()) {  // an LF may follow: wait for the next byte
                    scanAt = end;
                    break;
                }
                take(end - lineAt, end + (buf[end + 1] == '\n' ? 2 : 1));
            } else {
                take(end - lineAt, end + 1);
            }
        }
        if (!stop && buf.size() - lineAt > maxLineBytes_) {
            // No line end in far too many bytes: not a line of text. Its start is handed over
            // (it fails to convert and is counted), the rest is passed over up to its end.
            if (!passOver) {
                hand(std::string_view(buf.data() + lineAt, maxLineBytes_));
                passOver = true;
            }
            lineAt = scanAt = buf.size();
        }
    }
    finish();
    if (stop && offset_ < size) result.budgetReached = true;
    return true;
}

}  // namespace plotwise
