#include "data/LineReader.h"

#include <cstring>

namespace plotwise {
namespace {
constexpr std::size_t kBlock = 256 * 1024;
}

LineReader::LineReader(QFile& file, Limits limits) : file_(file), limits_(limits) {
    buf_.resize(kBlock);
}

bool LineReader::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);
    std::size_t want = buf_.size() - end_;
    if (limits_.byteBudget >= 0) {
        qint64 left = limits_.byteBudget - consumed_ - static_cast<qint64>(end_);
        if (left <= 0) {
            eof_ = true;
            budgetReached_ = !file_.atEnd();
            return false;
        }
        want = std::min<std::size_t>(want, static_cast<std::size_t>(left));
    }
    qint64 n = file_.read(buf_.data() + end_, static_cast<qint64>(want));
    if (n < 0) {
        failed_ = true;
        eof_ = true;
        return false;
    }
    if (n == 0) {
        eof_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(n);
    return true;
}

std::string_view LineReader::peek() {
    if (end_ - begin_ < 4096 && !eof_) fill();
    return std::string_view(buf_.data() + begin_, end_ - begin_);
}

namespace {
// The first CR or LF in [from, to), or nullptr.
const char* FindLineEnd(const char* from, const char* to) {
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', to - from));
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', (lf ? lf : to) - from));
    return cr ? cr : lf;
}
}  // namespace

void LineReader::consume(std::size_t n) {
    begin_ += n;
    consumed_ += static_cast<qint64>(n);
}

bool LineReader::next(std::string_view& line) {
    lineWasCut_ = false;
    std::size_t scanned = 0;  // bytes after begin_ known to hold no line end
    while (true) {
        if (skipLeadingLf_ && begin_ < end_) {
            if (buf_[begin_] == '\n') consume(1);
            skipLeadingLf_ = false;
        }
        lineStart_ = consumed_;
        const char* base = buf_.data() + begin_;
        const char* stop = FindLineEnd(base + scanned, buf_.data() + end_);
        if (stop) {
            std::size_t len = static_cast<std::size_t>(stop - base);
            bool cr = *stop == '\r';
            bool lfFollows = cr && stop + 1 < buf_.data() + end_ && stop[1] == '\n';
            if (len > limits_.maxLineBytes) {
                len = limits_.maxLineBytes;
                lineWasCut_ = true;
            }
            line = std::string_view(base, len);
            consume(static_cast<std::size_t>(stop - base) + (lfFollows ? 2 : 1));
            // A CR at the very end of the block: an LF may start the next one.
            skipLeadingLf_ = cr && !lfFollows;
            return true;
        }
        scanned = end_ - begin_;
        if (scanned > limits_.maxLineBytes) {
            // A line longer than the limit: keep its start, skip the rest of it.
            std::size_t keep = limits_.maxLineBytes;
            while (keep > 0 && limits_.maxLineBytes - keep < 3 &&
                   (static_cast<unsigned char>(buf_[begin_ + keep]) & 0xC0) == 0x80) {
                --keep;  // do not cut a UTF-8 character in two
            }
            line_.assign(buf_.data() + begin_, keep);
            lineWasCut_ = true;
            consume(end_ - begin_);
            while (true) {
                if (!fill()) break;
                const char* b = buf_.data() + begin_;
                const char* s = FindLineEnd(b, buf_.data() + end_);
                if (s) {
                    bool cr = *s == '\r';
                    bool lfFollows = cr && s + 1 < buf_.data() + end_ && s[1] == '\n';
                    consume(static_cast<std::size_t>(s - b) + (lfFollows ? 2 : 1));
                    skipLeadingLf_ = cr && !lfFollows;
                    break;
                }
                consume(end_ - begin_);
            }
            line = line_;
            return true;
        }
        if (!fill()) {
            if (end_ > begin_) {
                line = std::string_view(buf_.data() + begin_, end_ - begin_);
                consume(end_ - begin_);
                return true;
            }
            return false;
        }
    }
}

}  // namespace plotwise
