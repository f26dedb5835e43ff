// Values of data fields and of settings: never crash; bytes and UTF-16 give the same value for
// ASCII text; every finite double written by FloatToStr reads back.
#include "base/NumberText.h"
#include "data/ValueRules.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace plotwise;

namespace {

bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The general form keeps 15 significant digits (17 next to the largest doubles): what it writes
// reads back finite and within that precision.
void RoundTrip(double v) {
    if (!std::isfinite(v)) return;
    const std::optional<double> back = TryStrToFloat(FloatToStr(v));
    if (!back || !std::isfinite(*back)) fuzz::Fail("FloatToStr does not read back");
    const double slack = std::max(std::abs(v) * 1e-14, std::numeric_limits<double>::denorm_min());
    if (std::abs(*back - v) > slack) fuzz::Fail("FloatToStr reads back another value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::View(data, size);
    if (size >= 8) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        RoundTrip(raw);
    }

    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    const QString wide = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));

    for (DecimalMark mark : {DecimalMark::Empty, DecimalMark::Point, DecimalMark::Comma}) {
        ParseContext bytes;
        bytes.decimalMark = mark;
        ParseContext utf16 = bytes;
        double a = 0, b = 0;
        const bool okA = ParseValue(bytes, text, a);
        const bool okB = ParseValue(utf16, QStringView(wide), b);
        if (ascii && (okA != okB || (okA && !Same(a, b)))) {
            fuzz::Fail("a value differs between bytes and UTF-16");
        }
        ParseValueIfNumber(bytes, text, a);
        IsMissingValue(text);
        const DateTimeCheck check = IsDateTimeValue(bytes, text);
        (void)check;
        double days = 0;
        ParseDateTimeValue(bytes.dateFormat, text, days);
        DateTimeToDays(bytes.dateFormat, text, days);
        NormalizeDecimal(bytes, text);
        NormalizeTimeText(text);
        StripQuotes(text);
    }

    if (const std::optional<double> v = TryStrToFloat(QStringView(wide))) RoundTrip(*v);
    TryStrToInt(QStringView(wide));
    return 0;
}
