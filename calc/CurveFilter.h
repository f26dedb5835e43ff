#pragma once

#include "data/RowFilter.h"

#include <QString>

// The inputs of the curve filter and the row filter, read as the user typed them.
namespace plotwise {

// The largest constant a curve is filtered with: at 1 the filter would hold its first output,
// 0, for ever.
inline constexpr double kLargestGamma = 0.999;

// The gamma text of the filter group: a number (decimal comma); above the largest constant the
// text becomes "0,999", below 0 it becomes "0". Returns the constant; raises ConversionError
// for a text that is not a number (the empty text included), leaving the text as it was.
double ReadGamma(QString& text);

// The hint of the last-filter button: "Poslední filtrace\nkřivka=y3\ngama=0,9" (English "Last
// filter\ncurve=y3\ngama=0,9"); curveIndex counted from 0.
QString LastFilterHint(int curveIndex, const QString& gamma, int languageCode);

// The three fields of the row filter window, all converted before anything is returned: the
// column a whole number 1 … 255, the value, the tolerance (its absolute value; 0 becomes
// 0,00000001). The result is switched on. Raises ConversionError naming the field at fault.
RowFilter ParseRowFilter(const QString& column, const QString& value, const QString& tolerance);

}  // namespace plotwise
