#include "data/NumberFields.h"

#include <cstdint>

namespace plotwise {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// Reads the run of digits at p into mantissa (times ten for each digit, plus the digit). Gives
// the number of digits.
inline std::size_t DigitRun(const char*& p, const char* e, std::uint64_t& mantissa) {
    const char* const start = p;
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
