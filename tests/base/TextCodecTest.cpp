#include "base/TextCodec.h"

#include <gtest/gtest.h>

namespace plotwise {
namespace {

TEST(TextCodec, Utf8Validation) {
    struct Case {
        QByteArray bytes;
        bool valid;
        bool validAsPrefix;
    } cases[] = {
        {"plain ascii", true, true},
        {QByteArray("Nap\xC4\x9Bt\xC3\xAD"), true, true},  // "Napětí" in UTF-8
        {QByteArray("Nap\xECt\xED"), false, false},        // "Napětí" in Windows-1250
        {QByteArray("\xC4"), false, true},                 // cut after the lead byte
        {QByteArray("\xE2\x82"), false, true},             // cut inside a 3-byte character
        {QByteArray("\xC0\xAF"), false, false},            // overlong
        {QByteArray("\xED\xA0\x80"), false, false},        // surrogate
        {QByteArray("\xF4\x90\x80\x80"), false, false},    // beyond U+10FFFF
        {QByteArray("\xB0"), false, false},                // "°" in Windows-1250
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        auto size = static_cast<std::size_t>(c.bytes.size());
        EXPECT_EQ(IsValidUtf8(c.bytes.constData(), size), c.valid);
        EXPECT_EQ(IsValidUtf8(c.bytes.constData(), size, true), c.validAsPrefix);
    }
}

TEST(TextCodec, DecodesWindows1250AndUtf8) {
    const QString czech = QStringLiteral("Čas;Teplota;°C;Napětí;žluťoučký kůň úpěl ďábelské ódy");
    QByteArray cp = EncodeCp1250(czech);
    EXPECT_EQ(cp.size(), czech.size());                   // one byte a character
    EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xC8u);  // Č
    EXPECT_EQ(DecodeText(cp), czech);
    EXPECT_EQ(DecodeText(czech.toUtf8()), czech);
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + czech.toUtf8()), czech);  // a BOM is dropped
    // Every byte survives a round trip through the code page.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(EncodeCp1250(DecodeCp1250(all.constData(), 256)), all);
}

TEST(TextCodec, LineDecoderFallsBackPerLine) {
    TextDecoder utf8(TextEncoding::Utf8);
    QByteArray stray(
        "Teplota \xB0"
        "C");
    EXPECT_EQ(utf8.decode(stray.constData(), static_cast<std::size_t>(stray.size())),
              QStringLiteral("Teplota °C"));
    QByteArray good = QStringLiteral("Teplota °C").toUtf8();
    EXPECT_EQ(utf8.decode(good.constData(), static_cast<std::size_t>(good.size())),
              QStringLiteral("Teplota °C"));
}

}  // namespace
}  // namespace plotwise
