#pragma once

#include "calc/CalcMessages.h"

#include <QString>

// The grammar of column formulas: which kind a formula text is and what it names (columns,
// operator, constant, degree, row limit). Parsing only; calc/ColumnFormula.h runs them.
namespace plotwise {

enum class FormulaKind {
    Filter,
    Polarity,
    Sum,
    Average,
    Increment,
    ApplyLine,
    LinearRegression,
    ApplyPolynomial,
    PolynomialRegression,
    Expression,
};

// A cell holds a formula when its text contains "=" anywhere.
bool IsFormulaText(const QString& text);
// The kind of a formula text in table 1 or 2 (table 2 knows no "=kreg" / "=kpol").
FormulaKind ClassifyFormula(const QString& text, int tableNumber);

constexpr int kDefaultRowLimit = 5000000;

// A formula outside the forms the engine knows: reported with a text, never computed.
struct RefusedFormula {
    CalcMsg id;
};

enum class Operator : char { Add = '+', Subtract = '-', Multiply = '*', Divide = '/' };

struct ParsedFormula {
    FormulaKind kind = FormulaKind::Expression;
    int source = 0;   // first source column (column 0 drives the increment)
    int second = -1;  // second column of an expression, Y column of the regressions
    Operator op = Operator::Add;
    bool constantFirst = false;  // "=10-s1": the constant is the left operand
    bool hasConstant = false;
    double constant = 0;  // expression constant, increment step, filter k
    double a = 0, b = 0;  // apply line
    bool useStored = false;
    int rowLimit = kDefaultRowLimit;
    int degree = 0;
};

// The parts of a formula text of the given kind for a table (1 or 2). Throws RefusedFormula for
// a text outside the known forms and ConversionError for a column or number that does not
// convert.
ParsedFormula ParseFormula(const QString& text, int tableNumber);

}  // namespace plotwise
