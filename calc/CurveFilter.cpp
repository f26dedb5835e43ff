/*
 * Converts the typed inputs of the curve filter and the row filter into numbers, clamping the
 * gamma and range-checking the row filter's column, and builds the text of the last-filter
 * button's hint.
 */
#include "calc/CurveFilter.h"

#include "base/ConversionError.h"
#include "base/NumberText.h"
#include "data/SplitRules.h"

#include <cmath>

namespace plotwise {

double ReadGamma(QString& text) {
    const double k = StrToFloat(text.trimmed());
    // The text is rewritten along with the clamp, so the field shows the constant actually used:
    // "1,5" becomes "0,999" and "-2" becomes "0".
    if (k > kLargestGamma) {
        text = QStringLiteral("0,999");
        return kLargestGamma;
    }
    if (k < 0) {
        text = QStringLiteral("0");
        return 0;
    }
    return k;
}

QString LastFilterHint(int curveIndex, const QString& gamma, int languageCode) {
    // languageCode 2 picks the English text and any other code the Czech one; curveIndex 2 prints
    // "y3".
    return (languageCode == 2 ? QStringLiteral("Last filter\ncurve=y%1\ngama=%2")
                              : QStringLiteral("Poslední filtrace\nkřivka=y%1\ngama=%2"))
        .arg(curveIndex + 1)
        .arg(gamma);
}

RowFilter ParseRowFilter(const QString& column, const QString& value, const QString& tolerance) {
    RowFilter f;
    f.column = StrToInt(column.trimmed());
    // The column is checked before the value and the tolerance are converted, so a bad column is
    // reported first.
    if (f.column < 1 || f.column > kMaxFields) {
        throw ConversionError(
            QStringLiteral("column %1: columns are numbered 1 … %2").arg(f.column).arg(kMaxFields));
    }
    f.value = StrToFloat(value.trimmed());
    f.tolerance = std::abs(StrToFloat(tolerance.trimmed()));
    // Only an exact zero, after taking the absolute value, is replaced with 1e-8.
    if (f.tolerance == 0) f.tolerance = 0.00000001;
    f.on = true;
    return f;
}

}  // namespace plotwise
