#include "calc/FilterExport.h"

#include "base/TextCodec.h"
#include "data/ByteScan.h"
#include "data/Utf16Copy.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace plotwise {

namespace {

// Writes the blocks of the save on a thread of its own while the next block is made, and asks
// the disk to start on them as they go, so the sync of the save at the end waits for the last
// stretch only. Only this thread touches the file until finish().
class BlockWriter {
public:
    explicit BlockWriter(QSaveFile& target) : target_(target), thread_([this] { run(); }) {}
    ~BlockWriter() { finish(); }
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Takes block[0, size) and gives back a block to fill, at least as large; false when a
    // write failed (error()).
    bool hand(std::vector<char>& block, std::size_t size) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return !pending_; });
        if (failed_) return false;
        std::swap(block, block_);
        if (block.size() < block_.size()) block.resize(block_.size());
        size_ = size;
        pending_ = true;
        wake_.notify_one();
        return true;
    }
    // Waits for the last block; false when a write failed.
    bool finish() {
        {
            std::unique_lock lock(mutex_);
            idle_.wait(lock, [&] { return !pending_; });
            stop_ = true;
            wake_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
        return !failed_;
    }
    const QString& error() const { return error_; }

private:
    void run() {
        constexpr qint64 kWriteBackBytes = 8 << 20;
        qint64 written = 0, started = 0;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return pending_ || stop_; });
            if (!pending_) return;
            lock.unlock();
            const bool ok = target_.write(block_.data(), static_cast<qint64>(size_)) ==
                            static_cast<qint64>(size_);
            written += static_cast<qint64>(size_);
            if (ok && written - started >= kWriteBackBytes && target_.flush()) {
                ::sync_file_range(target_.handle(), started, written - started,
                                  SYNC_FILE_RANGE_WRITE);
                started = written;
            }
            lock.lock();
            if (!ok) {
                failed_ = true;
                error_ = target_.errorString();
            }
            pending_ = false;
            idle_.notify_one();
        }
    }

    QSaveFile& target_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<char> block_;
    std::size_t size_ = 0;
    bool pending_ = false, stop_ = false, failed_ = false;
    QString error_;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace

std::size_t ExportValueText(double value, char* out) {
    const double scaled = value * 1000.0;
    const double fraction = scaled - std::floor(scaled);
    std::size_t n = 0;
    char digits[kValueTextRoom];
    const char* first = digits;
    if (std::abs(scaled) < 9e15 && std::abs(fraction - 0.5) > 1e-6) {
        // Thousandths as a whole number: far from a tie, rounding it is what "%.3f" does.
        const long long thousandths = std::llround(scaled);
        unsigned long long u = thousandths < 0 ? 0ULL - static_cast<unsigned long long>(thousandths)
                                               : static_cast<unsigned long long>(thousandths);
        char* p = digits + 32;
        for (int k = 0; k < 3; ++k, u /= 10)
            *--p = static_cast<char>('0' + u % 10);
        *--p = '.';
        do {
            *--p = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u > 0);
        // "-0.000" as printf writes it for a small negative value.
        if (thousandths < 0 || std::signbit(value)) *--p = '-';
        first = p;
        n = static_cast<std::size_t>(digits + 32 - p);
    } else if (std::isfinite(value)) {
        const std::to_chars_result r =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
        n = static_cast<std::size_t>(r.ptr - digits);
    } else {
        std::memcpy(digits, "nan", 3);
        n = 3;
    }
    const std::size_t pad = n < 7 ? 7 - n : 0;
    for (std::size_t i = 0; i < pad; ++i)
        out[i] = ' ';
    std::memcpy(out + pad, first, n);
    return pad + n;
}

QByteArray ExportValueText(double value) {
    char text[kValueTextRoom];
    return QByteArray(text, static_cast<qsizetype>(ExportValueText(value, text)));
}

QString FilteredFileName(const QString& dataFile) {
    return dataFile + u'F';
}

FilterExportOutcome ExportFilteredCurve(const FilterExportRequest& r) {
    FilterExportOutcome out;
    QFile file;
    qint64 size = 0;
    out.error = OpenDataFile(r.source, file, size);
    if (!out.error.isEmpty()) return out;
    const QByteArray head = file.peek(64 * 1024);
    const bool utf8 = DetectEncoding(head.constData(), static_cast<std::size_t>(head.size()),
                                     true) == TextEncoding::Utf8;
    const SplitSettings split =
        MakeSplitSettings(r.source, r.manualSeparatorActive, r.manualSeparatorText, utf8);
    // The file's own separator; a tab where it has none (lines cut at blanks).
    const std::string_view own = SeparatorText<char>(r.separator, split);
    const QByteArray separator = own.empty() || r.separator == SeparatorKind::TwoSpaces
                                     ? QByteArray("\t")
                                     : QByteArray(own.data(), static_cast<qsizetype>(own.size()));
    const QByteArray title = separator + (utf8 ? r.title.toUtf8() : EncodeCp1250(r.title));

    QSaveFile target(r.target);
    if (!target.open(QIODevice::WriteOnly)) {
        out.error = target.errorString();
        return out;
    }
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    std::vector<char> data(kBlock * 2);  // read, not yet handled: [0, held)
    std::size_t held = 0;
    // Handled, not yet written: [0, used) of `written`.
    std::vector<char> written(kBlock * 2);
    std::size_t used = 0;
    const std::size_t extra =
        static_cast<std::size_t>(title.size() + separator.size()) + kValueTextRoom + 2;
    std::uint32_t line = 0;
    std::size_t point = 0;
    const auto put = [&](const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            written[used + i] = bytes[i];
        used += size;
    };
    const auto handle = [&](const char* content, std::size_t size, const char* lineEnd,
                            std::size_t endSize) {
        ++line;
        if (written.size() - used < size + extra) written.resize(used + size + extra);
        std::memcpy(written.data() + used, content, size);
        used += size;
        if (size > 0) {
            if (line < r.firstDataLine) {
                put(title.constData(), static_cast<std::size_t>(title.size()));
            } else {
                put(separator.constData(), static_cast<std::size_t>(separator.size()));
                while (point < r.sourceLines.size() && r.sourceLines[point] < line)
                    ++point;
                if (point < r.sourceLines.size() && point < r.points.size() &&
                    r.sourceLines[point] == line) {
                    used += ExportValueText(r.points[point].value, written.data() + used);
                    ++out.values;
                }
            }
        }
        put(lineEnd, endSize);
    };
    BlockWriter writer(target);
    bool end = false;
    while (!end) {
        if (data.size() - held < kBlock) data.resize(held + kBlock);
        const qint64 n = file.read(data.data() + held, static_cast<qint64>(kBlock));
        if (n < 0) {
            out.error = file.errorString();
            writer.finish();
            target.cancelWriting();
            return out;
        }
        end = n == 0;
        held += static_cast<std::size_t>(n);
        const char* const base = data.data();
        std::size_t start = 0;
        // Most blocks hold no CR at all: their lines end at an LF.
        const bool crs = std::memchr(base, '\r', held) != nullptr;
        if (!crs) {
            ForEachByte(base, held, '\n', [&](std::size_t lf) {
                handle(base + start, lf - start, base + lf, 1);
                start = lf + 1;
            });
        }
        while (start < held) {
            // The next LF, and a lone CR before it (a line end of its own).
            const auto* lf =
                static_cast<const char*>(std::memchr(base + start, '\n', held - start));
            const std::size_t stop = lf ? static_cast<std::size_t>(lf - base) : held;
            const auto* cr =
                crs ? static_cast<const char*>(std::memchr(base + start, '\r', stop - start))
                    : nullptr;
            std::size_t contentEnd, after;
            if (cr && static_cast<std::size_t>(cr - base) + 1 < stop) {
                contentEnd = static_cast<std::size_t>(cr - base);  // a lone CR
                after = contentEnd + 1;
            } else if (lf) {
                contentEnd = cr ? stop - 1 : stop;  // CR LF or LF
                after = stop + 1;
            } else if (cr) {
                // A CR at the end of the data at hand: an LF may follow in the next block.
                if (!end) break;
                contentEnd = static_cast<std::size_t>(cr - base);
                after = contentEnd + 1;
            } else {
                if (!end) break;
                contentEnd = after = held;  // the last line without a line end
            }
            handle(base + start, contentEnd - start, base + contentEnd, after - contentEnd);
            start = after;
        }
        std::memmove(data.data(), data.data() + start, held - start);
        held -= start;
        if (!writer.hand(written, used)) {
            out.error = writer.error();
            writer.finish();
            target.cancelWriting();
            return out;
        }
        used = 0;
        if (r.progress && !r.progress(static_cast<int>(std::min<std::uint32_t>(line, INT32_MAX)))) {
            out.stopped = true;
            writer.finish();
            target.cancelWriting();
            return out;
        }
    }
    if (!writer.finish()) {
        out.error = writer.error();
        target.cancelWriting();
        return out;
    }
    if (!target.commit()) {
        out.error = target.errorString();
        return out;
    }
    out.written = true;
    return out;
}

}  // namespace plotwise
