#pragma once

#include <algorithm>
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

}  // namespace plotwise
