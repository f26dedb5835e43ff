#pragma once

#include "base/TextViews.h"

#include <fast_float/fast_float.h>

#include <QStringView>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// The number grammar shared by settings, typed numbers and data files. The checking and
// conversion are inline templates over char and char16_t so that the reading loops of graph
// building (data/ValueRules.cpp) inline them; ParseNumber is the call for everyone else.
namespace plotwise {

// A number with the decimal comma: spaces (or tabs) around, an optional "+" or "-", digits, an
// optional "," with digits, an optional "E"/"e" with an optional sign and digits. Anything else
// fails: "1 000", "12%", "0x10", "inf", "nan", "1E", "-", "", "1.5" (no decimal point here).
// ",5" (0.5) and "5," (5) convert, as in the conversion of typed numbers: the grammar needs at
// least one digit in the mantissa, not one on each side of the comma. A value beyond the range
// of a double fails; one too small for it reads as 0.
// The reading path uses the forms with a result parameter: value is written only on success;
// the std::optional forms are defined inline at the end of this header.
bool ParseNumber(std::string_view text, double& value);
bool ParseNumber(QStringView text, double& value);
inline std::optional<double> ParseNumber(std::string_view text);
inline std::optional<double> ParseNumber(QStringView text);

namespace value_rules_detail {
template <class Convert>
inline std::optional<double> Optional(Convert&& convert) {
    double value;
    if (!convert(value)) return std::nullopt;
    return value;
}
}  // namespace value_rules_detail

// The grammar proper, internal to each file that includes this header: the reading loops get
// their own copy to inline, as if it were written in them.
namespace number_grammar {
namespace {

template <class CharT>
using View = std::basic_string_view<CharT>;

template <class CharT>
constexpr bool IsDigit(CharT c) {
    return c >= CharT('0') && c <= CharT('9');
}

template <class CharT>
constexpr bool IsBlank(CharT c) {
    return c == CharT(' ') || c == CharT('\t');
}

// A number text checked against the grammar, with what is needed to compute its value.
struct NumberScan {
    std::size_t begin = 0;  // the text for fast_float: without blanks and without a "+"
    std::size_t end = 0;
    char point = ',';  // the decimal separator the text uses
    bool negative = false;
    std::uint64_t mantissa = 0;  // the digits without the separator, exact when ...
    std::int64_t digits = 0;     // ... there are at most 19 of them (leading zeros count)
    std::int64_t exponent = 0;   // value = mantissa * 10^exponent
};

// Checks the number grammar in one pass and collects the digits. With firstDotIsComma the text
// is checked as NormalizeDecimal would leave it: only the first "." counts as the decimal
// separator, and since the grammar admits one separator, an accepted "." is always the first
// one of the text.
template <class CharT>
[[gnu::always_inline]] inline bool ScanNumber(View<CharT> text, bool firstDotIsComma,
                                              NumberScan& scan) {
    const CharT* const first = text.data();
    const CharT* p = first;
    const CharT* e = first + text.size();
    while (p < e && IsBlank(*p))
        ++p;
    while (e > p && IsBlank(e[-1]))
        --e;
    if (p < e && *p == CharT('+')) {
        ++p;
        // "+-5" must not reach the parser as "-5".
        if (p < e && *p == CharT('-')) return false;
    }
    scan.begin = static_cast<std::size_t>(p - first);
    scan.end = static_cast<std::size_t>(e - first);
    if (p < e && *p == CharT('-')) {
        scan.negative = true;
        ++p;
    }
    // All digits go into the mantissa; with more than 19 it may wrap, but then fast_float
    // reads the text instead.
    std::uint64_t mantissa = 0;
    const CharT* digitsStart = p;
    for (; p < e && IsDigit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - CharT('0'));
    std::int64_t digits = p - digitsStart, fractionDigits = 0;
    if (p < e && (*p == CharT(',') || (firstDotIsComma && *p == CharT('.')))) {
        scan.point = static_cast<char>(*p);
        const CharT* fractionStart = ++p;
        for (; p < e && IsDigit(*p); ++p)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - CharT('0'));
        fractionDigits = p - fractionStart;
        digits += fractionDigits;
    }
    if (digits == 0) return false;
    scan.mantissa = mantissa;
    scan.digits = digits;
    std::int64_t exponent = 0;
    if (p < e && (*p == CharT('e') || *p == CharT('E'))) {
        ++p;
        bool negativeExponent = false;
        if (p < e && (*p == CharT('+') || *p == CharT('-'))) negativeExponent = *p++ == CharT('-');
        const CharT* expStart = p;
        for (; p < e && IsDigit(*p); ++p) {
            if (exponent < 1'000'000) exponent = exponent * 10 + (*p - CharT('0'));
        }
        if (p == expStart) return false;
        if (negativeExponent) exponent = -exponent;
    }
    scan.exponent = exponent - fractionDigits;
    return p == e;
}

inline bool ConvertChecked(const char* first, const char* last, char point, double& value) {
    double parsed = 0;
    auto result = fast_float::from_chars_advanced(
        first, last, parsed, fast_float::parse_options{fast_float::chars_format::general, point});
    if (result.ec != std::errc() || result.ptr != last || std::isinf(parsed)) return false;
    value = parsed;
    return true;
}

// The slow way for what the quick one cannot do exactly: many digits, large powers of ten.
template <class CharT>
[[gnu::noinline]] bool ConvertWithFastFloat(View<CharT> text, std::size_t begin, std::size_t end,
                                            char point, double& value) {
    if constexpr (std::is_same_v<CharT, char>) {
        return ConvertChecked(text.data() + begin, text.data() + end, point, value);
    } else {
        // The grammar admitted only ASCII: narrow it for the parser.
        std::size_t n = end - begin;
        char small[64];
        std::string large;
        char* buffer = small;
        if (n > sizeof small) {
            large.resize(n);
            buffer = large.data();
        }
        for (std::size_t k = 0; k < n; ++k)
            buffer[k] = static_cast<char>(text[begin + k]);
        return ConvertChecked(buffer, buffer + n, point, value);
    }
}

// The value of mantissa × 10^exponent (of digits digits) the quick way. The usual field has a
// few digits and a small power of ten: both are exact doubles, so one multiplication or division
// rounds correctly. False for what the quick way cannot do exactly; value is then unchanged.
[[gnu::always_inline]] inline bool ExactValue(std::uint64_t mantissa, std::int64_t digits,
                                              std::int64_t exponent, bool negative, double& value) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits > 19 || mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22)
        return false;
    const double m = static_cast<double>(mantissa);
    value = exponent < 0 ? m / kPow10[-exponent] : m * kPow10[exponent];
    if (negative) value = -value;
    return true;
}

template <class CharT>
[[gnu::always_inline]] inline bool ParseNumberText(View<CharT> text, bool firstDotIsComma,
                                                   double& value) {
    NumberScan scan;
    if (!ScanNumber(text, firstDotIsComma, scan)) return false;
    if (ExactValue(scan.mantissa, scan.digits, scan.exponent, scan.negative, value)) [[likely]]
        return true;
    return ConvertWithFastFloat(text, scan.begin, scan.end, scan.point, value);
}

}  // namespace
}  // namespace number_grammar

inline std::optional<double> ParseNumber(std::string_view text) {
    return value_rules_detail::Optional([&](double& v) { return ParseNumber(text, v); });
}
inline std::optional<double> ParseNumber(QStringView text) {
    return value_rules_detail::Optional([&](double& v) { return ParseNumber(text, v); });
}

}  // namespace plotwise
