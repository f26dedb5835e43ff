#pragma once

#include <span>
#include <string_view>

// The quick way through the lines of a large data file: the numbers of the wanted fields of a
// line read straight from its bytes, without cutting the line into fields first.
namespace plotwise {

// The values of the fields columns[0], columns[1], ... (counted from 1, rising, none beyond
// kMaxFields) of a line cut at separator, which is a tab, ";" or ",": the separators whose rules
// cut a line without quotes at every separator byte. values[k] is the value of columns[k].
//
// For a line whose wanted fields are plain numbers (an optional "-", digits, at most one "." or
// "," with digits, at most 19 digits in all) the values are those ParseValue gives for the
// fields SplitLine cuts. Anything else gives false and is left to those two: a quote before the
// last wanted field, a blank, an exponent, a "+", an empty or missing field, more digits.
bool ReadNumberFields(std::string_view line, char separator, std::span<const int> columns,
                      double* values);

}  // namespace plotwise
