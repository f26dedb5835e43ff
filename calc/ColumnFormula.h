#pragma once

#include "calc/FormulaParser.h"
#include "calc/LeastSquares.h"

#include <QString>
#include <functional>
#include <vector>

// Column formulas of the two data tables: a formula typed into a cell computes a column of the
// same table from other columns, in place, from the formula's row down for as long as its first
// source column has text. Aggregates write one value, regressions write the fitted equation and
// the goodness of fit and (table 1) draw the points and the fit.
//
//   =s1+s2  =s1*2  =10-s1  =2/s1    expression: column op column, column op constant,
//                                   constant op column; op is + - * /
//   =-s2                            polarity
//   =sum(s2)  =prum(s2)             sum, average (into the formula cell)
//   =+1  =+0,5                      increment: step * 1, step * 2, ... while column 0 has text
//   =filter(s2;0,75)                low-pass filter with constant k
//   =reg(s1,s2)  =reg(s1,s2,r100)   straight line y = a + b * x (up to row 100; table 1 only)
//   =pol(3;s1,s2)                   polynomial of degree 0 ... 6
//   =kreg(s3,ar;br)  =kreg(s3,1,5;2)   apply the last line, or a and b (table 1 only)
//   =kpol(s3,an)                    apply the last polynomial (table 1 only)
namespace plotwise {

class DataTable;
class FormulaStore;

// What table-1 regressions leave for "=kreg" and "=kpol": zero at program start.
struct FormulaMemory {
    double lineA = 0;  // intercept of the last "=reg"
    double lineB = 0;  // slope of the last "=reg"
    // c0 ... c6 of the last "=pol" (higher ones 0), with the scaled form of the fit so that
    // "=kpol" gives full precision on date-time X too.
    Polynomial polynomial{std::vector<double>(7, 0.0), 0, 1, {}};
};

// The points and the fitted curve of a table-1 regression.
struct RegressionPlot {
    std::vector<double> pointsX, pointsY;  // curve Y1: the data points in table order
    std::vector<double> fitX, fitY;        // curve Y2: the fit; empty for "=pol" of degree 0, 1
};

// The chart as the formulas need it; the main window implements it.
class RegressionChart {
public:
    virtual ~RegressionChart() = default;
    // Curves Y1 ... Y8 emptied and set to keep insertion order (no sorting by X); Y1 gets the
    // points, Y2 the fit; the background picture cleared; Y1 and Y2 shown; their multipliers 1.
    virtual void showRegression(const RegressionPlot& plot) = 0;
};

// Table 1 records formulas, remembers regressions and draws them; table 2 uses none of these.
struct FormulaContext {
    FormulaMemory* memory = nullptr;
    FormulaStore* store = nullptr;
    RegressionChart* chart = nullptr;
    int languageCode = 1;  // for the texts of refused formulas
};

// Called every kFormulaYieldRows rows with the index of the row about to be processed; the
// window lets events run there. Returning false (Esc) stops the run before that row: the rows
// done keep their results and the finishing step (sum, fit ...) still runs on them.
using FormulaProgress = std::function<bool(int row)>;
constexpr int kFormulaYieldRows = 500;

struct FormulaRun {
    // The text to show in an error box (caption MsgId::ErrorCaption); empty when all went well.
    // Rows processed before the error keep their new values.
    QString message;
    bool stopped = false;   // Esc ended the row loop early
    int rowsProcessed = 0;  // rows of the table the loop went through
    // Column to widen to the pixel width of widenText + 5 (-1: leave the width).
    int widenColumn = -1;
    QString widenText;
    // Table-1 regressions: what was handed to the chart (also when no chart is set).
    bool plotted = false;
    RegressionPlot plot;
};

// Evaluates the formula `text` typed into (column, row) of `table`. Table updates are batched
// (one refresh of the views at the end). Errors never escape: they come back in
// FormulaRun::message (the platform texts "'x' is not a valid floating point value",
// "Floating point division by zero", the fitting texts, or the text of a refused formula).
FormulaRun RunColumnFormula(DataTable& table, int column, int row, const QString& text,
                            const FormulaContext& context, const FormulaProgress& progress = {});

}  // namespace plotwise
