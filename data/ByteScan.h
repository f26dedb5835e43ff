#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finding every occurrence of one byte in a block, 64 bytes at a time where SSE2 is there: for
// loops that visit every line end of a large file.
namespace plotwise {

// Calls found(i) for each i in [0, n) with p[i] == c, in rising order.
template <class Found>
inline void ForEachByte(const char* p, std::size_t n, char c, Found&& found) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    // The 16 bits of the bytes equal to c in p[at, at + 16).
    const auto mask = [&](std::size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        return std::uint64_t{
            static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)))};
    };
    for (; i + 64 <= n; i += 64) {
        std::uint64_t bits = mask(i) | mask(i + 16) << 16 | mask(i + 32) << 32 | mask(i + 48) << 48;
        for (; bits != 0; bits &= bits - 1)
            found(i + static_cast<std::size_t>(std::countr_zero(bits)));
    }
#endif
    for (; i < n; ++i)
        if (p[i] == c) found(i);
}

}  // namespace plotwise
