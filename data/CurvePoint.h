#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

namespace plotwise {

// One point of a curve: X (a plain number or a day number) and Y. Graph building, limits and
// the chart hand points over in arrays of these.
struct CurvePoint {
    double key;
    double value;
};

// The lowest and highest of a set of values, NaN left out; noted while the points are made, so
// an automatic axis needs no pass over millions of points.
struct ValueBounds {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();

    bool found() const { return lowest <= highest; }
    void add(double v) {
        lowest = v < lowest ? v : lowest;
        highest = v > highest ? v : highest;
    }
    void add(const ValueBounds& other) {
        lowest = std::min(lowest, other.lowest);
        highest = std::max(highest, other.highest);
    }
};

// The bounds of each run of kBlockPoints points of a curve, in order (the last run may be
// shorter): a chart finds the lowest and highest value of a long stretch of points from them
// without reading every point. Of equal values each keeps the first, as a pass point by point
// does (0 and -0 are equal).
inline constexpr std::size_t kBlockPoints = 64;

inline std::size_t BlockCount(std::size_t points) {
    return (points + kBlockPoints - 1) / kBlockPoints;
}

// Notes the bounds of blocks [from, to) of the points (count of them in all). False when a
// value is NaN: the bounds of such a curve cannot stand for its points.
inline bool NoteBlockBounds(const CurvePoint* points, std::size_t count, ValueBounds* blocks,
                            std::size_t from, std::size_t to) {
    bool nan = false;
    for (std::size_t b = from; b < to; ++b) {
        const std::size_t first = b * kBlockPoints;
        const std::size_t last = std::min(count, first + kBlockPoints);
        // As ValueBounds::add, written so that the compiler can take several values at once.
        double lowest = std::numeric_limits<double>::infinity();
        double highest = -std::numeric_limits<double>::infinity();
        for (std::size_t i = first; i < last; ++i) {
            const double v = points[i].value;
            nan |= v != v;
            lowest = v < lowest ? v : lowest;
            highest = v > highest ? v : highest;
        }
        blocks[b] = {lowest, highest};
    }
    return !nan;
}

}  // namespace plotwise
