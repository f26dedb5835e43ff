#include "data/NumberFields.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace plotwise {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

inline bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// Reads the run of digits at p into mantissa (times ten for each digit, plus the digit), eight
// bytes at a time while eight are left before e. Gives the number of digits.
inline std::size_t DigitRun(const char*& p, const char* e, std::uint64_t& mantissa) {
    const char* const start = p;
    while (false && e - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        // Each byte a digit value when it was a digit. A byte that was not one has a high
        // nibble or a value above 9; a carry out of it may spoil the bytes after it, which do
        // not count.
        const std::uint64_t x = w ^ 0x3030303030303030u;
        const std::uint64_t other = (x | (x + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
        const unsigned n = other == 0 ? 8 : static_cast<unsigned>(std::countr_zero(other)) / 8;
        if (n == 0) break;
        // The n digits as the last of eight, after leading zeros; then pairs, fours, eight.
        std::uint64_t v = n == 8 ? x : x << (8 * (8 - n));
        v = v * 10 + (v >> 8);
        v = ((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
             ((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >>
            32;
        mantissa = mantissa * kScale[n] + v;
        p += n;
        if (n < 8) return static_cast<std::size_t>(p - start);
    }
    for (; p < e && IsDigit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    return static_cast<std::size_t>(p - start);
}

}  // namespace

bool ReadNumberFields(std::string_view line, char separator, std::span<const int> columns,
                      double* values) {
    const char* p = line.data();
    const char* const e = p + line.size();
    int column = 1;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        // Past the fields nobody wants; a quote there could change where the next field starts.
        while (column < columns[k]) {
            while (p < e && *p != separator) {
                if (*p == '"') return false;
                ++p;
            }
            if (p == e) return false;
            ++p;
            ++column;
        }
        const bool negative = p < e && *p == '-';
        if (negative) ++p;
        std::uint64_t mantissa = 0;
        std::size_t digits = DigitRun(p, e, mantissa);
        std::size_t fraction = 0;
        if (p < e && *p != separator && (*p == '.' || *p == ',')) {
            ++p;
            fraction = DigitRun(p, e, mantissa);
            digits += fraction;
        }
        if (digits == 0 || digits > 19 || mantissa > (std::uint64_t{1} << 53) || fraction > 22) {
            return false;
        }
        if (p < e) {
            if (*p != separator) return false;
            ++p;
            ++column;
        }
        // The division rounds as the full conversion does: both operands are exact doubles.
        const double m = static_cast<double>(mantissa);
        const double value = fraction == 0 ? m : m / kPow10[fraction];
        values[k] = negative ? -value : value;
    }
    return true;
}

}  // namespace plotwise
