#pragma once

#include "base/Messages.h"

namespace plotwise {

// Messages of formulas, fits and limits.
enum class CalcMsg {
    FormulaNotUnderstood,  // %1 = the formula text
    PolynomialDegree,      // "=pol" with a degree outside 0 ... 6
    LimitsFull,            // a fifth limits file
    LimitsOpenTitle,
    LimitsSaveTitle,
    LimitsLoaded,          // followed by the file name
    LimitsSaved,           // followed by the file name
    LimitsReadError,       // %1 file, %2 reason
    LimitsSaveError,       // %1 file, %2 reason
    LimitsNoPoint,         // %1 file
    LimitsBadX,            // %1 file, %2 lines
    LimitsNotShown,        // %1 lines
    LimitsOverwriteLossy,  // %1 lines, %2 file
    MathReadError,         // %1 file, %2 reason
    MathStopped,
    MathNoValues,     // %1 curve, %2 lines
    MathComputed,     // %1 values, %2 lines
    MathCutError,     // %1 target file, %2 reason
    MathNoGraph,      // no graph built yet
    MathCurveUnused,  // %1 curve
    FilterChooseCurve,
    FilterExportError,  // %1 target file, %2 reason
};

QString Msg(CalcMsg id, int languageCode);

}  // namespace plotwise
