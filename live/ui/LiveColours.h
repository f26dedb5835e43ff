#pragma once

#include <cstdint>

namespace plotwise {

// The live curves' colours (0x00BBGGRR): red, green, blue, black.
inline constexpr std::uint32_t kLiveCurveColours[4] = {0x0000FF, 0x008000, 0xD77800, 0x000000};

// A curve's colour as a table mark: black marks in grey, so that the text stays readable.
inline constexpr std::uint32_t LiveCurveMark(int k) {
    return kLiveCurveColours[k] == 0 ? 0x808080 : kLiveCurveColours[k];
}

}  // namespace plotwise
