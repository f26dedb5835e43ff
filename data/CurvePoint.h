#pragma once

namespace plotwise {

// One point of a curve: X (a plain number or a day number) and Y. Graph building, limits and
// the chart hand points over in arrays of these.
struct CurvePoint {
    double key;
    double value;
};

}  // namespace plotwise
