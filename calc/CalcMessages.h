#pragma once

#include "base/Messages.h"

namespace plotwise {

// Messages of formulas and fits.
enum class CalcMsg {
    FormulaNotUnderstood,  // %1 = the formula text
    PolynomialDegree,      // "=pol" with a degree outside 0 ... 6
};

QString Msg(CalcMsg id, int languageCode);

}  // namespace plotwise
