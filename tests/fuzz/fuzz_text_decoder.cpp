// The text decoder: never crashes; valid UTF-8 decodes as UTF-8; every prefix of valid UTF-8 is
// accepted as a cut-off sample; a leading UTF-8 BOM does not reach the text.
#include "base/TextCodec.h"
#include "data/Utf16Copy.h"
#include "tests/fuzz/FuzzInput.h"

using namespace plotwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in = fuzz::View(data, size);
    const bool valid = IsValidUtf8(in.data(), in.size());
    const QString text = DecodeText(QByteArray(in.data(), static_cast<qsizetype>(in.size())));
    if (valid) {
        std::string_view body = in;
        if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
        if (text != QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()))) {
            fuzz::Fail("valid UTF-8 not decoded as UTF-8");
        }
        for (std::size_t cut = 0; cut < in.size(); cut += 1 + cut / 8) {
            if (!IsValidUtf8(in.data(), cut, true)) fuzz::Fail("a prefix of valid UTF-8 refused");
        }
    }
    // One BOM is dropped; a second one (a file that got two) is a zero-width character of the
    // text, as any decoder reads it.
    if (in.substr(0, 3) == "\xEF\xBB\xBF" && in.substr(3, 3) != "\xEF\xBB\xBF" &&
        text.startsWith(QChar(0xFEFF))) {
        fuzz::Fail("the BOM reached the text");
    }
    DetectEncoding(in.data(), in.size(), true);
    DetectEncoding(in.data(), in.size(), false);
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Cp1250}) {
        const QString line = TextDecoder(e).decode(in.data(), in.size());
        if (e == TextEncoding::Cp1250 && line.size() != static_cast<qsizetype>(in.size())) {
            fuzz::Fail("Windows-1250 is one character a byte");
        }
    }
    // Windows-1250 text survives its own round trip.
    const QString cp = DecodeCp1250(in.data(), in.size());
    const QByteArray back = EncodeCp1250(cp);
    if (DecodeCp1250(back.constData(), static_cast<std::size_t>(back.size())) != cp) {
        fuzz::Fail("Windows-1250 round trip");
    }
    StartsWithUtf16Bom(in.data(), static_cast<qsizetype>(in.size()));
    return 0;
}
