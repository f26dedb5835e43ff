/*
 * Span overloads of the hit test and visible-range searches: each wraps its arrays in index
 * lambdas and forwards to the template of the same name, so both paths share one implementation.
 */
#include "graph/HitTest.h"

namespace plotwise {

int PointUnderPixel(std::span<const double> keys, std::span<const double> values,
                    const PixelMap& xMap, const PixelMap& yMap, double px, double py,
                    double tolerance, bool keysRise) {
    // With arrays of unequal length only the shorter count is read, so no index passes either end.
    const std::size_t count = keys.size() < values.size() ? keys.size() : values.size();
    return PointUnderPixel(
        count, [&](std::size_t i) { return keys[i]; }, [&](std::size_t i) { return values[i]; },
        xMap, yMap, px, py, tolerance, keysRise);
}

int FirstVisibleIndex(std::span<const double> keys, double from, double to) {
    return FirstVisibleIndex(
        keys.size(), [&](std::size_t i) { return keys[i]; }, from, to);
}

int LastVisibleIndex(std::span<const double> keys, double from, double to) {
    return LastVisibleIndex(
        keys.size(), [&](std::size_t i) { return keys[i]; }, from, to);
}

}  // namespace plotwise
