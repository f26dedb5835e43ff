#include "calc/CalcMessages.h"

namespace plotwise {
namespace {

constexpr MessageRow kRows[] = {
    {int(CalcMsg::FormulaNotUnderstood),
     u"Vzorec %1 nelze vyhodnotit. Výraz má tvar =s1+s2, =s1*2 nebo =2/s1: sloupec nebo "
     u"konstanta, jeden operátor + - * /, sloupec nebo konstanta (aspoň jeden sloupec).",
     u"The formula %1 cannot be evaluated. An expression has the form =s1+s2, =s1*2 or =2/s1: "
     u"a column or a constant, one operator + - * /, a column or a constant (at least one "
     u"column)."},
    {int(CalcMsg::PolynomialDegree), u"Stupeň polynomu musí být 0 až 6.",
     u"The polynomial degree must be 0 to 6."},
};

}  // namespace

QString Msg(CalcMsg id, int languageCode) {
    return MessageText(kRows, int(id), languageCode);
}

}  // namespace plotwise
