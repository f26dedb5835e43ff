/*
 * Evaluates one column formula in place: RunColumnFormula parses the text, then walks down from
 * the formula row while the source column has text, either writing a result into each row or
 * gathering a sum, a count or fit points. Finish then writes the aggregate or the fitted equation
 * into the formula cell and its fit measure into the row below. For table 1 it also stores the
 * line or polynomial in the shared FormulaMemory and fills a RegressionPlot, which goes to the
 * chart after the loop. Conversion, math and refused-formula errors end the run and become
 * FormulaRun::message; rows written before the error keep their values.
 */
#include "calc/ColumnFormula.h"

#include "base/ConversionError.h"
#include "base/NumberText.h"
#include "calc/CalcMessages.h"
#include "calc/FilterChannel.h"
#include "calc/FormulaStore.h"
#include "data/DataTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace plotwise {
namespace {

// A value of a formula's source column. A decimal point is read as the comma and the cell is
// written back with the comma, but only when the value then converts: a date such as
// "12.03.2024" stays as it is.
double ReadSourceValue(DataTable& table, int column, int row) {
    const QString text = table.cell(column, row);
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0) return StrToFloat(text);
    QString fixed = text;
    fixed[dot] = u',';
    auto v = TryStrToFloat(fixed);
    if (!v) ThrowNotFloat(fixed);  // the text as it was converted, with its comma
    // The cell is rewritten only after the comma form converted, so "1234.5678" becomes
    // "1234,5678" in the table and the next read of that cell takes the no-dot path. Only the
    // first dot is replaced.
    table.setCell(column, row, fixed);
    return *v;
}

// Y of a regression is read with no dot rewrite and without touching the cell.
double ReadPlainValue(const DataTable& table, int column, int row) {
    return StrToFloat(table.cell(column, row));
}

// Results are checked where the platform would have trapped.
double Checked(double v) {
    // NaN becomes the invalid-operation error and an infinity the overflow error: 1e308 * 10 gives
    // inf and throws.
    if (std::isnan(v)) throw MathError(kInvalidOperationText);
    if (std::isinf(v)) throw MathError(kOverflowText);
    return v;
}

double Apply(Operator op, double l, double r) {
    switch (op) {
        case Operator::Add:
            return Checked(l + r);
        case Operator::Subtract:
            return Checked(l - r);
        case Operator::Multiply:
            return Checked(l * r);
        case Operator::Divide:
            // Zero divisors are caught before dividing: 0/0 reports an invalid operation, 5/0 a
            // division by zero.
            if (r == 0) throw MathError(l == 0 ? kInvalidOperationText : kDivisionByZeroText);
            return Checked(l / r);
    }
    return 0;
}

QString LineEquation(double a, double b) {
    return QStringLiteral("y= ") + FloatToStr(a) + QStringLiteral(" + ") + FloatToStr(b) +
           QStringLiteral(" * x");
}

// "y = c3x^3 + c2x^2 + c1x + c0".
QString PolynomialEquation(const std::vector<double>& c, int degree) {
    QString s = QStringLiteral("y = ");
    for (int k = degree; k >= 0; --k) {
        s += FloatToStr(c[static_cast<std::size_t>(k)]);
        if (k >= 2) {
            s += QStringLiteral("x^%1 + ").arg(k);
        } else if (k == 1) {
            s += QStringLiteral("x + ");
        }
    }
    return s;
}

// 1000 points of the polynomial over the X range, the first one step above the least X.
void PolynomialCurve(const Polynomial& poly, const FitPoints& points, RegressionPlot& plot) {
    const auto [lo, hi] = std::minmax_element(points.x.begin(), points.x.end());
    const double xmin = *lo, xmax = *hi;
    const double step = std::fabs(xmax - xmin) / 1000;
    plot.fitX.resize(1000);
    plot.fitY.resize(1000);
    for (int i = 1; i <= 1000; ++i) {
        // For xmin 0 and xmax 10 the step is 0.01, so X runs 0.01, 0.02 and so on, and the 1000th
        // point is set to xmax itself, not to xmin + 1000 * step with its rounding.
        const double x = i == 1000 ? xmax : xmin + i * step;
        plot.fitX[static_cast<std::size_t>(i - 1)] = x;
        plot.fitY[static_cast<std::size_t>(i - 1)] = poly.evaluate(x);
    }
}

void Finish(DataTable& table, int column, int row, const ParsedFormula& p, double sum, int count,
            FitPoints&& points, const FormulaContext& context, FormulaRun& run) {
    const bool table1 = table.number() == 1;
    switch (p.kind) {
        case FormulaKind::Sum:
            table.setCell(column, row, FloatToStr(Checked(sum)));
            return;
        case FormulaKind::Average:
            table.setCell(column, row, FloatToStr(Checked(sum / count)));
            return;
        case FormulaKind::LinearRegression: {
            double a = 0, b = 0, r = 0;
            LinearFit(points, a, b, r);
            if (table1 && context.memory) {
                context.memory->lineA = a;
                context.memory->lineB = b;
            }
            const QString equation = LineEquation(a, b);
            table.setCell(column, row, equation);
            // The fit measure goes one row below the equation: r from LinearFit, squared.
            table.setCell(column, row + 1, QStringLiteral("r^2= ") + FloatToStr(r * r));
            run.widenColumn = column;
            run.widenText = equation;
            if (table1) {
                run.plotted = true;
                run.plot.fitX = points.x;
                // The fit is evaluated at each data X, so fitX equals pointsX; it is copied from
                // points.x before points.x is moved into pointsX.
                run.plot.fitY.resize(points.x.size());
                for (std::size_t i = 0; i < points.x.size(); ++i)
                    run.plot.fitY[i] = b * points.x[i] + a;
                run.plot.pointsX = std::move(points.x);
                run.plot.pointsY = std::move(points.y);
            }
            return;
        }
        case FormulaKind::PolynomialRegression: {
            PolynomialResult fit;
            // FitPolynomial gets the number of coefficients, degree + 1. For degree 0 or 1 no
            // equation is written, nothing is stored, and table 1 plots the points with no fit
            // curve; r^2 is still written and widenText takes whatever the formula cell holds.
            FitPolynomial(points, p.degree + 1, fit);
            if (p.degree >= 2) {
                table.setCell(column, row,
                              PolynomialEquation(fit.polynomial.coefficients, p.degree));
                if (table1 && context.memory) {
                    Polynomial stored = fit.polynomial;
                    // Padded with zeros to the seven coefficients FormulaMemory keeps.
                    stored.coefficients.resize(7, 0.0);
                    context.memory->polynomial = std::move(stored);
                }
            }
            const double r = fit.correlation;
            table.setCell(column, row + 1, QStringLiteral("correl (r^2) =") + FloatToStr(r * r));
            run.widenColumn = column;
            run.widenText = table.cell(column, row);
            if (table1) {
                run.plotted = true;
                if (p.degree >= 2) PolynomialCurve(fit.polynomial, points, run.plot);
                run.plot.pointsX = std::move(points.x);
                run.plot.pointsY = std::move(points.y);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace

FormulaRun RunColumnFormula(DataTable& table, int column, int row, const QString& text,
                            const FormulaContext& context, const FormulaProgress& progress) {
    FormulaRun run;
    const bool table1 = table.number() == 1;
    // The store keeps what was typed, also when it then fails: the formula bar shows it again.
    if (table1 && context.store) context.store->record(column, row, text);

    // The bulk update spans the whole run, including the error paths and the chart call, so the
    // views refresh once.
    DataTable::BulkUpdate bulk(table);
    try {
        const ParsedFormula p = ParseFormula(text, table.number());
        const FormulaMemory zero;
        // Table 2, or a run with no memory, reads a zero memory: a stored "=kreg" then gives 0 * x
        // + 0 for every row.
        const FormulaMemory& memory = table1 && context.memory ? *context.memory : zero;
        const double lineA = p.useStored ? memory.lineA : p.a;
        const double lineB = p.useStored ? memory.lineB : p.b;
        const Polynomial& applied =
            p.useStored ? memory.polynomial : zero.polynomial;  // "=kpol(s3,x)": all zero
        FilterChannel channel;  // the formula's own channel, fresh for every run

        double sum = 0;
        int count = 0;
        FitPoints points;
        const bool regression =
            p.kind == FormulaKind::LinearRegression || p.kind == FormulaKind::PolynomialRegression;
        const int lastRow =
            p.kind == FormulaKind::LinearRegression ? p.rowLimit : std::numeric_limits<int>::max();
        for (int r = row;;) {
            if (r > lastRow) break;
            std::optional<double> result;
            if (p.kind == FormulaKind::Increment) {
                // An increment reads no source: with step 0.5 the rows get 0.5, 1, 1.5 and so on.
                result = Checked(p.constant * (count + 1));
                ++count;
            } else if (regression) {
                const double x = ReadSourceValue(table, p.source, r);
                // X comes from the source column with its dot rewrite, Y from the second column as
                // it stands.
                points.add(x, ReadPlainValue(table, p.second, r));
            } else {
                const double x = ReadSourceValue(table, p.source, r);
                switch (p.kind) {
                    case FormulaKind::Filter:
                        result = FilterStep(channel, x, p.constant);
                        break;
                    case FormulaKind::Polarity:
                        result = -x;
                        break;
                    case FormulaKind::Sum:
                    case FormulaKind::Average:
                        sum += x;
                        ++count;
                        break;
                    case FormulaKind::ApplyLine:
                        result = Checked(lineB * x + lineA);
                        break;
                    case FormulaKind::ApplyPolynomial:
                        result = Checked(applied.evaluate(x));
                        break;
                    case FormulaKind::Expression: {
                        const double other =
                            p.hasConstant ? p.constant : ReadSourceValue(table, p.second, r);
                        result = p.constantFirst ? Apply(p.op, other, x) : Apply(p.op, x, other);
                        break;
                    }
                    default:
                        break;
                }
            }
            // Only the row-wise kinds set result; sums, averages and regressions write nothing per
            // row.
            if (result) table.setCell(column, r, FloatToStr(*result));
            ++run.rowsProcessed;

            const int next = r + 1;
            // When row 499 is done, next is 500, so progress(500) is asked; false stops before row
            // 500 and sets stopped, and Finish still runs on the rows done.
            if (next % kFormulaYieldRows == 0 && progress && !progress(next)) {
                run.stopped = true;
                break;
            }
            // The loop ends at the first empty source cell below the rows done.
            if (table.cell(p.source, next).isEmpty()) break;
            r = next;
        }
        // A throw in the loop skips Finish, so no aggregate or fit is written then.
        Finish(table, column, row, p, sum, count, std::move(points), context, run);
    } catch (const ConversionError& e) {
        run.message = e.message();
    } catch (const MathError& e) {
        run.message = e.message();
    } catch (const RefusedFormula& e) {
        run.message = Msg(e.id, context.languageCode);
        // Only texts with a %1 get the formula text, as FormulaNotUnderstood does.
        if (run.message.contains(QStringLiteral("%1"))) run.message = run.message.arg(text);
    }
    // The chart is called outside the try, and only when Finish set plotted, which needs table 1
    // and a regression that finished.
    if (run.plotted && context.chart) context.chart->showRegression(run.plot);
    return run;
}

}  // namespace plotwise
