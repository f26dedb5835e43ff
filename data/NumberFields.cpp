#include "data/NumberFields.h"

#include "base/NumberGrammar.h"

#include <cstdint>

namespace plotwise {

namespace {

using number_grammar::IsDigit;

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
        if (digits == 0) return false;
        if (p < e) {
            if (*p != separator) return false;
            ++p;
            ++column;
        }
        // The value as the full conversion makes it; many digits are left to it.
        if (!number_grammar::ExactValue(mantissa, static_cast<std::int64_t>(digits),
                                        -static_cast<std::int64_t>(fraction), negative,
                                        values[k])) {
            return false;
        }
    }
    return true;
}

}  // namespace plotwise
