/*
 * Checks bytes for well-formed UTF-8 and converts text to and from Windows-1250 through a
 * 128-entry table for the high bytes. DetectEncoding picks UTF-8 on a BOM or on valid bytes,
 * otherwise the code page. DecodeText strips the BOM and decodes a whole file with that choice.
 * TextDecoder rechecks each line, so in UTF-8 mode an invalid line still falls back to the code
 * page.
 */
#include "base/TextCodec.h"

#include <QHash>

namespace plotwise {
namespace {

// Windows-1250, bytes 0x80 ... 0xFF. The five unassigned bytes map to the C1 control of the
// same number, as Windows does, so that they survive a round trip.
constexpr char16_t kCp1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  //
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  //
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  //
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  //
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  //
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  //
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  //
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  //
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  //
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  //
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  //
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  //
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Needs at least three bytes, so a shorter buffer never counts as having a BOM.
bool HasUtf8Bom(const char* data, std::size_t size) {
    return size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
           static_cast<unsigned char>(data[1]) == 0xBB &&
           static_cast<unsigned char>(data[2]) == 0xBF;
}

}  // namespace

bool IsValidUtf8(const char* data, std::size_t size, bool allowCutTail) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n;
        char32_t min;
        char32_t cp;
        // The lead byte gives the number of continuation bytes n and the smallest code point that
        // needs that length. A byte 0x80–0xBF or 0xF8 and up as lead fails outright.
        if ((c & 0xE0) == 0xC0) {
            n = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // Continuation bytes present before the end are still checked, so a wrong byte fails even
        // in a cut sequence; only a sequence genuinely cut at the buffer end returns allowCutTail.
        std::size_t avail = size - i - 1;
        std::size_t check = n <= avail ? n : avail;
        for (std::size_t k = 1; k <= check; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (check < n) return allowCutTail;
        // Rejects overlong forms: C0 80 builds 0, below min 0x80. It also rejects surrogates and
        // anything past 0x10FFFF. C3 A9 builds 0xE9 and passes.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

QString DecodeCp1250(const char* data, std::size_t size) {
    QString out;
    // Each byte becomes exactly one UTF-16 unit, so the output has the input's length and is
    // filled in place.
    out.resize(static_cast<qsizetype>(size));
    QChar* dst = out.data();
    for (std::size_t i = 0; i < size; ++i) {
        auto c = static_cast<unsigned char>(data[i]);
        dst[i] = c < 0x80 ? QChar(c) : QChar(kCp1250High[c - 0x80]);
    }
    return out;
}

QByteArray EncodeCp1250(const QString& text) {
    // Built once, on the first call, by inverting the high-byte table.
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> h;
        for (int i = 0; i < 128; ++i)
            h.insert(kCp1250High[i], static_cast<char>(0x80 + i));
        return h;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (u < 0x80) {
            out.append(static_cast<char>(u));
        } else {
            out.append(reverse.value(u, '?'));
        }
    }
    return out;
}

TextEncoding DetectEncoding(const char* data, std::size_t size, bool sampleIsPrefix) {
    if (HasUtf8Bom(data, size)) return TextEncoding::Utf8;
    // sampleIsPrefix lets a multi-byte sequence cut at the sample's end count as UTF-8.
    return IsValidUtf8(data, size, sampleIsPrefix) ? TextEncoding::Utf8 : TextEncoding::Cp1250;
}

QString DecodeText(const QByteArray& bytes) {
    const char* data = bytes.constData();
    std::size_t size = static_cast<std::size_t>(bytes.size());
    if (HasUtf8Bom(data, size)) {
        data += 3;
        size -= 3;
    }
    // The BOM is gone before detection, and the data is the whole file, so no cut tail is allowed.
    return TextDecoder(DetectEncoding(data, size, false)).decode(data, size);
}

QString TextDecoder::decode(const char* data, std::size_t size) const {
    // Cp1250 mode never tries UTF-8; UTF-8 mode validates every call.
    if (encoding_ == TextEncoding::Utf8 && IsValidUtf8(data, size)) {
        return QString::fromUtf8(data, static_cast<qsizetype>(size));
    }
    return DecodeCp1250(data, size);
}

}  // namespace plotwise
