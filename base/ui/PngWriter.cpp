#include "base/ui/PngWriter.h"

#include <zlib.h>

#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace plotwise {
namespace {

// Below this many bytes of rows a second thread costs more than it saves.
constexpr std::size_t kSideBySideFrom = std::size_t{512} << 10;
constexpr std::size_t kWindow = std::size_t{32} << 10;  // deflate's window

void PutUint32(std::string& out, std::uint32_t v) {
    const std::uint32_t big = qToBigEndian(v);
    out.append(reinterpret_cast<const char*>(&big), 4);
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutUint32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = out.size();
    out.append(type, 4);
    out += data;
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + from);
    PutUint32(out,
              static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(out.size() - from))));
}

// Raw deflate of [data, data + n), continuing from the dictionary (the bytes just before);
// the last part ends the stream, the others end on a byte boundary for the next to follow.
bool DeflatePart(const std::uint8_t* data, std::size_t n, const std::uint8_t* dictionary,
                 std::size_t dictionarySize, bool last, int level, std::string& out) {
    z_stream s{};
    if (deflateInit2(&s, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    bool ok = dictionarySize == 0 ||
              deflateSetDictionary(&s, dictionary, static_cast<uInt>(dictionarySize)) == Z_OK;
    s.next_in = const_cast<Bytef*>(data);
    s.avail_in = static_cast<uInt>(n);
    out.resize(deflateBound(&s, static_cast<uLong>(n)) + 64);
    std::size_t used = 0;
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    while (ok) {
        if (used == out.size()) out.resize(out.size() * 2);
        s.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        s.avail_out = static_cast<uInt>(out.size() - used);
        const int r = deflate(&s, flush);
        used = out.size() - s.avail_out;
        if (r == Z_STREAM_END) break;
        if (r != Z_OK && r != Z_BUF_ERROR) ok = false;
        if (!last && s.avail_in == 0 && s.avail_out > 0) break;  // flushed
    }
    deflateEnd(&s);
    out.resize(used);
    return ok;
}

}  // namespace

QByteArray EncodePng(const QImage& image, int level) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<std::size_t>(rgb.width());
    const auto height = static_cast<std::size_t>(rgb.height());
    const std::size_t rowBytes = width * 3;

    // Each row: filter type 2 ("up"), then each byte less the byte above it.
    std::vector<std::uint8_t> rows(height * (rowBytes + 1));
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* out = rows.data() + y * (rowBytes + 1);
        const auto* line =
            reinterpret_cast<const std::uint8_t*>(rgb.constScanLine(static_cast<int>(y)));
        out[0] = 2;
        if (y == 0) {
            std::memcpy(out + 1, line, rowBytes);
            continue;
        }
        const auto* above =
            reinterpret_cast<const std::uint8_t*>(rgb.constScanLine(static_cast<int>(y - 1)));
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[1 + i] = static_cast<std::uint8_t>(line[i] - above[i]);
    }

    // Two halves side by side: the second starts from the first one's last 32 KiB, and the
    // first ends on a byte boundary (a sync flush), so together they are one deflate stream.
    level = std::clamp(level, 0, 9);
    const std::size_t total = rows.size();
    const std::size_t split = total >= kSideBySideFrom ? total / 2 : total;
    std::string first, second;
    bool firstOk = true, secondOk = true;
    std::thread helper;
    if (split < total) {
        const std::size_t dictionary = std::min(split, kWindow);
        try {
            helper = std::thread([&] {
                secondOk =
                    DeflatePart(rows.data() + split, total - split,
                                rows.data() + split - dictionary, dictionary, true, level, second);
            });
        } catch (const std::system_error&) {
            secondOk =
                DeflatePart(rows.data() + split, total - split, rows.data() + split - dictionary,
                            dictionary, true, level, second);
        }
    }
    firstOk = DeflatePart(rows.data(), split, nullptr, 0, split == total, level, first);
    if (helper.joinable()) helper.join();
    if (!firstOk || !secondOk) return {};

    uLong adler = adler32(0, Z_NULL, 0);
    adler = adler32(adler, rows.data(), static_cast<uInt>(split));
    if (split < total) {
        const uLong rest =
            adler32(adler32(0, Z_NULL, 0), rows.data() + split, static_cast<uInt>(total - split));
        adler = adler32_combine(adler, rest, static_cast<z_off_t>(total - split));
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutUint32(header, static_cast<std::uint32_t>(width));
    PutUint32(header, static_cast<std::uint32_t>(height));
    header +=
        std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filters, no interlace
    PutChunk(png, "IHDR", header);
    std::string stream("\x78\x5e", 2);  // zlib header: deflate, 32 KiB window
    stream += first;
    stream += second;
    PutUint32(stream, static_cast<std::uint32_t>(adler));
    PutChunk(png, "IDAT", stream);
    PutChunk(png, "IEND", {});
    return QByteArray(png.data(), static_cast<qsizetype>(png.size()));
}

}  // namespace plotwise
