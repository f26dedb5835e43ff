#include "data/LineReader.h"

#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plotwise {
namespace {
constexpr std::size_t kBlock = 256 * 1024;

#if defined(__SSE2__)
// The bytes among 64 from p that match, as bits: match turns 16 bytes into 0xFF where they match.
template <class Match>
std::uint64_t BitsOf64(const char* p, Match match) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(match(v)))} << (16 * k);
    }
    return bits;
}
auto Is(char c) {
    return [m = _mm_set1_epi8(c)](__m128i v) { return _mm_cmpeq_epi8(v, m); };
}
#endif

// Line ends in a block as LineReader ends lines: every CR, and every LF not just after a CR.
// before: the byte before the block.
qint64 LineEndsIn(const char* p, std::size_t n, char before) {
    qint64 ends = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    if (before != '\r' && std::memchr(p, '\r', n) == nullptr) {
        // No CR (most files): the LFs are the line ends.
        for (; i + 64 <= n; i += 64)
            ends += std::popcount(BitsOf64(p + i, Is('\n')));
        for (; i < n; ++i)
            ends += p[i] == '\n' ? 1 : 0;
        return ends;
    }
    std::uint64_t crBefore = before == '\r' ? 1 : 0;
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t lfs = BitsOf64(p + i, Is('\n'));
        const std::uint64_t crs = BitsOf64(p + i, Is('\r'));
        // CR and LF never share a position: the ends are the bits of one mask.
        ends += std::popcount((lfs & ~(crs << 1 | crBefore)) | crs);
        crBefore = crs >> 63;
    }
    if (i > 0) before = p[i - 1];
#endif
    for (; i < n; ++i) {
        if (p[i] == '\r' || (p[i] == '\n' && before != '\r')) ++ends;
        before = p[i];
    }
    return ends;
}
}  // namespace

qint64 CountLineEnds(QFile& file, qint64 from, qint64 to, const std::atomic<bool>& stop) {
    char before = 0;
    if (from > 0 && (!file.seek(from - 1) || !file.getChar(&before))) return -1;
    if (from == 0 && !file.seek(0)) return -1;
    std::vector<char> block(std::size_t{1} << 20);
    qint64 ends = 0;
    for (qint64 at = from; at < to;) {
        if (stop) return -1;
        const qint64 n =
            file.read(block.data(), std::min<qint64>(static_cast<qint64>(block.size()), to - at));
        if (n <= 0) return -1;
        ends += LineEndsIn(block.data(), static_cast<std::size_t>(n), before);
        before = block[static_cast<std::size_t>(n - 1)];
        at += n;
    }
    return ends;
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
    // At most a few megabytes a read, so a long line is read in steps that can be reported.
    constexpr std::size_t kMaxRead = 4 << 20;
    std::size_t want = std::min(buf_.size() - end_, kMaxRead);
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

bool LineReader::keepReadingLongLine() {
    constexpr qint64 kLongLineCheckBytes = 8 << 20;
    if (!longLineCheck_) return true;
    const qint64 at = consumed_ + static_cast<qint64>(end_ - begin_);
    if (at - lineStart_ < kLongLineCheckBytes || at < nextCheckAt_) return true;
    nextCheckAt_ = at + kLongLineCheckBytes;
    if (longLineCheck_()) return true;
    stopped_ = true;
    eof_ = true;
    return false;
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
    for (; from + 64 <= end_; from += 64) {
        const std::uint64_t ends = BitsOf64(base + from, [lf = Is('\n'), cr = Is('\r')](__m128i v) {
            return _mm_or_si128(lf(v), cr(v));
        });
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

inline void LineReader::consume(std::size_t n) {
    begin_ += n;
    consumed_ += static_cast<qint64>(n);
}

inline void LineReader::dropLeadingLf() {
    if (skipLeadingLf_ && begin_ < end_) {
        if (buf_[begin_] == '\n') consume(1);
        skipLeadingLf_ = false;
    }
}

inline void LineReader::consumeThrough(const char* stop) {
    const bool cr = *stop == '\r';
    const bool lfFollows = cr && stop + 1 < buf_.data() + end_ && stop[1] == '\n';
    consume(static_cast<std::size_t>(stop - (buf_.data() + begin_)) + (lfFollows ? 2 : 1));
    // A CR at the very end of the block: an LF may start the next one.
    skipLeadingLf_ = cr && !lfFollows;
}

bool LineReader::next(std::string_view& line) {
    lineWasCut_ = false;
    if (stopped_) return false;
    std::size_t scanned = 0;  // bytes after begin_ known to hold no line end
    while (true) {
        dropLeadingLf();
        lineStart_ = consumed_;
        const char* base = buf_.data() + begin_;
        const char* stop = findLineEnd(begin_ + scanned);
        if (stop) {
            std::size_t len = static_cast<std::size_t>(stop - base);
            if (len > limits_.maxLineBytes) {
                len = limits_.maxLineBytes;
                lineWasCut_ = true;
            }
            line = std::string_view(base, len);
            consumeThrough(stop);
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
                if (!keepReadingLongLine()) return false;
                if (!fill()) break;
                if (const char* s = findLineEnd(begin_)) {
                    consumeThrough(s);
                    break;
                }
                consume(end_ - begin_);
            }
            line = line_;
            return true;
        }
        if (!keepReadingLongLine()) return false;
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
        dropLeadingLf();
        if (skipLeadingLf_) break;  // where the next line starts is not known yet
        if (stopBefore >= 0 && consumed_ >= stopBefore) break;
        const char* stop = findLineEnd(begin_);
        if (!stop) break;  // the line runs past the data at hand: next() reads it
        if (stop == buf_.data() + begin_) ++empty;
        consumeThrough(stop);
        ++done;
    }
    return done;
}

LinePosition FindLineStart(QFile& file, qint64 from, std::uint64_t lines,
                           const std::function<bool()>& keepGoing) {
    LinePosition out;
    out.position = from;
    char before = 0;
    if (from > 0 && (!file.seek(from - 1) || !file.getChar(&before))) {
        out.failed = true;
        return out;
    }
    if (from == 0 && !file.seek(0)) {
        out.failed = true;
        return out;
    }
    std::vector<char> block(std::size_t{1} << 20);
    qint64 at = from;
    while (out.lines < lines) {
        if (keepGoing && !keepGoing()) {
            out.stopped = true;
            return out;
        }
        const qint64 n = file.read(block.data(), static_cast<qint64>(block.size()));
        if (n < 0) {
            out.failed = true;
            return out;
        }
        if (n == 0) {
            // The end of the file: a last line without a line end is a line too.
            if (at > out.position) ++out.lines;
            out.position = at;
            return out;
        }
        const auto size = static_cast<std::size_t>(n);
        const auto ends = static_cast<std::uint64_t>(LineEndsIn(block.data(), size, before));
        if (out.lines + ends < lines) {
            out.lines += ends;
            before = block[size - 1];
            at += n;
            // Just after the block's last line end: bytes after it at the end of the file are a
            // last line without a line end.
            out.position = at;
            for (std::size_t i = size; i > 0 && block[i - 1] != '\r' && block[i - 1] != '\n'; --i)
                --out.position;
            continue;
        }
        // The line end sought is in this block.
        for (std::size_t i = 0; i < size; ++i) {
            const char c = block[i];
            if (c == '\r' || (c == '\n' && before != '\r')) {
                if (++out.lines == lines) {
                    out.position = at + static_cast<qint64>(i) + 1;
                    // A CR LF ends after its LF, which may begin the next block.
                    char next = 0;
                    if (c == '\r' && (i + 1 < size ? block[i + 1] == '\n'
                                                   : file.getChar(&next) && next == '\n')) {
                        ++out.position;
                    }
                    return out;
                }
            }
            before = c;
        }
    }
    return out;
}

QString NotARegularFileReason(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return {};
    return info.isDir() ? QStringLiteral("is a folder")
                        : QStringLiteral("is not a regular file (a pipe, a device or a socket)");
}

}  // namespace plotwise
