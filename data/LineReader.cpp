#include "data/LineReader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plotwise {
namespace {
constexpr std::size_t kBlock = 256 * 1024;
}

LineReader::LineReader(QFile& file, Limits limits) : file_(file), limits_(limits) {
    buf_.resize(kBlock);
}

bool LineReader::fill() {
    if (eof_) return false;
    windowKnown_ = false;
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

// The first CR or LF from buf_[from] to the end of the data, or nullptr. Sixteen bytes are
// compared at a time where the processor can, and the line ends of the last 64 bytes searched
// are kept: the next lines of a block start where the search left off.
const char* LineReader::findLineEnd(std::size_t from) {
    const char* base = buf_.data();
#if defined(__SSE2__)
    if (windowKnown_ && from >= windowAt_ && from < windowAt_ + 64) {
        const std::uint64_t ends = window_ & (~std::uint64_t{0} << (from - windowAt_));
        if (ends != 0) return base + windowAt_ + std::countr_zero(ends);
        from = windowAt_ + 64;
    }
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    auto endsIn16 = [&](std::size_t at) -> std::uint64_t {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
        return static_cast<std::uint16_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
    };
    for (; from + 64 <= end_; from += 64) {
        const std::uint64_t ends = endsIn16(from) | endsIn16(from + 16) << 16 |
                                   endsIn16(from + 32) << 32 | endsIn16(from + 48) << 48;
        if (ends != 0) {
            windowAt_ = from;
            window_ = ends;
            windowKnown_ = true;
            return base + from + std::countr_zero(ends);
        }
    }
#endif
    for (; from < end_; ++from) {
        if (base[from] == '\n' || base[from] == '\r') return base + from;
    }
    return nullptr;
}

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
        const char* stop = findLineEnd(begin_ + scanned);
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
                const char* s = findLineEnd(begin_);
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

std::size_t LineReader::skip(std::size_t n, qint64 stopBefore, std::size_t& empty) {
    std::size_t done = 0;
    while (done < n) {
        if (skipLeadingLf_) {
            if (begin_ == end_) break;  // where the next line starts is not known yet
            if (buf_[begin_] == '\n') consume(1);
            skipLeadingLf_ = false;
        }
        if (stopBefore >= 0 && consumed_ >= stopBefore) break;
        const char* lineBegin = buf_.data() + begin_;
        const char* stop = findLineEnd(begin_);
        if (!stop) break;  // the line runs past the data at hand: next() reads it
        const bool cr = *stop == '\r';
        const bool lfFollows = cr && stop + 1 < buf_.data() + end_ && stop[1] == '\n';
        if (stop == lineBegin) ++empty;
        consume(static_cast<std::size_t>(stop - lineBegin) + (lfFollows ? 2 : 1));
        skipLeadingLf_ = cr && !lfFollows;
        ++done;
    }
    return done;
}

}  // namespace plotwise
