#pragma once

// The row filter: only lines whose filter column is within tolerance of the value reach the
// chart and the math module.
namespace plotwise {

struct RowFilter {
    bool on = false;
    int column = 0;
    double value = 0;
    double tolerance = 0;
};

}  // namespace plotwise
