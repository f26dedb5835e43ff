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
                 std::size_t dictionarySize, bool last, int level, int strategy, std::string& out) {
    z_stream s{};
    if (deflateInit2(&s, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) return false;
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

// Filters rows [from, to) into out: per row the filter type 2 ("up"), then each of R, G and B
// less the same byte of the row above (0 above the first row). Gives the number of pixels that
// differ from the one above.
std::size_t FilterRows(const QImage& image, int from, int to, std::uint8_t* out) {
    const auto width = static_cast<std::size_t>(image.width());
    std::size_t changed = 0;
    for (int y = from; y < to; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* above =
            y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : nullptr;
        *out++ = 2;
        for (std::size_t x = 0; x < width; ++x) {
            const QRgb p = line[x];
            const QRgb q = above ? above[x] : 0;
            out[0] = static_cast<std::uint8_t>(qRed(p) - qRed(q));
            out[1] = static_cast<std::uint8_t>(qGreen(p) - qGreen(q));
            out[2] = static_cast<std::uint8_t>(qBlue(p) - qBlue(q));
            out += 3;
            changed += p != q;
        }
    }
    return changed;
}

// One half of the picture: its rows filtered into rows (from the half's first row on), then
// compressed, going on from the dictionary when it is not the first half.
struct Half {
    int from = 0, to = 0;
    std::string deflated;
    uLong adler = 0;
    bool ok = false;
};

void EncodeHalf(const QImage& image, Half& half, std::uint8_t* rows, std::size_t rowBytes,
                bool last, int level) {
    const std::size_t changed = FilterRows(image, half.from, half.to, rows);
    const std::size_t n = static_cast<std::size_t>(half.to - half.from) * rowBytes;
    // Where more than a tenth of the pixels differ from the one above (dense curves, noise),
    // matching strings finds little that runs of one byte do not: run-length matching is then
    // both faster and smaller. A chart of a few lines keeps the string matching, which makes
    // it a third smaller.
    const std::size_t pixels =
        static_cast<std::size_t>(half.to - half.from) * static_cast<std::size_t>(image.width());
    const int strategy = level > 0 && changed * 10 > pixels ? Z_RLE : Z_DEFAULT_STRATEGY;
    std::vector<std::uint8_t> dictionary;
    if (half.from > 0) {
        // The end of the half before, filtered here too: deflate's window reaches that far.
        const int rowsBefore = static_cast<int>(std::min<std::size_t>(
            static_cast<std::size_t>(half.from), (kWindow + rowBytes - 1) / rowBytes));
        dictionary.resize(static_cast<std::size_t>(rowsBefore) * rowBytes);
        FilterRows(image, half.from - rowsBefore, half.from, dictionary.data());
        if (dictionary.size() > kWindow)
            dictionary.erase(dictionary.begin(), dictionary.end() - kWindow);
    }
    half.ok = DeflatePart(rows, n, dictionary.data(), dictionary.size(), last, level, strategy,
                          half.deflated);
    half.adler = adler32(adler32(0, Z_NULL, 0), rows, static_cast<uInt>(n));
}

}  // namespace

QByteArray EncodePng(const QImage& image, int level) {
    if (image.isNull()) return {};
    // Both formats hold what the picture shows over black in their colour bits.
    const QImage source = image.format() == QImage::Format_RGB32 ||
                                  image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto width = static_cast<std::size_t>(source.width());
    const int height = source.height();
    const std::size_t rowBytes = width * 3 + 1;
    const std::size_t total = rowBytes * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rows(total);

    // Two halves side by side: the second starts from the first one's last 32 KiB, and the
    // first ends on a byte boundary (a sync flush), so together they are one deflate stream.
    level = std::clamp(level, 0, 9);
    Half first, second;
    first.to = total >= kSideBySideFrom ? height / 2 : height;
    second.from = first.to;
    second.to = height;
    std::uint8_t* secondRows = rows.data() + static_cast<std::size_t>(second.from) * rowBytes;
    std::thread helper;
    if (second.from < second.to) {
        auto encodeSecond = [&] { EncodeHalf(source, second, secondRows, rowBytes, true, level); };
        try {
            helper = std::thread(encodeSecond);
        } catch (const std::system_error&) {
            encodeSecond();
        }
    } else {
        second.ok = true;
    }
    EncodeHalf(source, first, rows.data(), rowBytes, second.from == second.to, level);
    if (helper.joinable()) helper.join();
    if (!first.ok || !second.ok) return {};
    const uLong adler =
        second.from < second.to
            ? adler32_combine(first.adler, second.adler,
                              static_cast<z_off_t>(
                                  static_cast<std::size_t>(second.to - second.from) * rowBytes))
            : first.adler;

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutUint32(header, static_cast<std::uint32_t>(width));
    PutUint32(header, static_cast<std::uint32_t>(height));
    header +=
        std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filters, no interlace
    PutChunk(png, "IHDR", header);
    std::string stream("\x78\x5e", 2);  // zlib header: deflate, 32 KiB window
    stream += first.deflated;
    stream += second.deflated;
    PutUint32(stream, static_cast<std::uint32_t>(adler));
    PutChunk(png, "IDAT", stream);
    PutChunk(png, "IEND", {});
    return QByteArray(png.data(), static_cast<qsizetype>(png.size()));
}

}  // namespace plotwise
