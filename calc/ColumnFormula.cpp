#include "calc/ColumnFormula.h"

#include "app/ConversionError.h"
#include "app/Messages.h"
#include "app/NumberText.h"
#include "calc/FilterChannel.h"
#include "calc/FormulaStore.h"
#include "data/DataTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace plotwise {
namespace {

constexpr int kDefaultRowLimit = 5000000;

// A formula outside the forms the engine knows: reported with a text, never computed.
struct RefusedFormula {
    MsgId id;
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

// The text after the first `start` at or after `from`, up to the first `end` after it (or to
// the end of the text). nullopt when `start` does not occur.
std::optional<QString> Between(const QString& text, qsizetype from, QStringView start,
                               QStringView end) {
    if (from < 0) return std::nullopt;
    const qsizetype s = text.indexOf(start, from);
    if (s < 0) return std::nullopt;
    const qsizetype b = s + start.size();
    const qsizetype e = end.isEmpty() ? -1 : text.indexOf(end, b);
    return text.mid(b, e < 0 ? -1 : e - b);
}

[[noreturn]] void ThrowNotInteger(const QString& text) {
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

[[noreturn]] void ThrowNotFloat(const QString& text) {
    throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// A column number as written in the formula. Blanks are not skipped: "= s1 +s2" names the
// column "1 ", which is not a number.
int ColumnNumber(const std::optional<QString>& text) {
    const QString t = text.value_or(QString());
    if (t.isEmpty() || t.front().isSpace() || t.back().isSpace()) ThrowNotInteger(t);
    return StrToInt(t);
}

double TypedNumber(const std::optional<QString>& text) {
    return StrToFloat(text.value_or(QString()));
}

// "=s1+s2", "=s1*2", "=10-s1". The text is cut into column references ("s" and what follows
// up to the next operator), operators, and constants (anything else; "=" is skipped), then it
// must be one of: column op column, column op constant, constant op column.
ParsedFormula ParseExpression(const QString& text) {
    struct Token {
        enum Kind { Column, Op, Constant } kind;
        QString text;
    };
    std::vector<Token> tokens;
    bool inColumn = false;
    for (QChar c : text) {
        if (c == u's') {
            tokens.push_back({Token::Column, {}});
            inColumn = true;
        } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
            tokens.push_back({Token::Op, QString(c)});
            inColumn = false;
        } else if (inColumn) {
            tokens.back().text.append(c);
        } else if (c != u'=') {
            if (tokens.empty() || tokens.back().kind != Token::Constant)
                tokens.push_back({Token::Constant, {}});
            tokens.back().text.append(c);
        }
    }
    // Blanks between the pieces are no constant.
    std::erase_if(tokens, [](const Token& t) {
        return t.kind == Token::Constant && t.text.trimmed().isEmpty();
    });
    if (tokens.size() != 3 || tokens[1].kind != Token::Op ||
        (tokens[0].kind == Token::Constant && tokens[2].kind == Token::Constant) ||
        tokens[0].kind == Token::Op || tokens[2].kind == Token::Op) {
        throw RefusedFormula{MsgId::FormulaNotUnderstood};
    }
    ParsedFormula p;
    p.kind = FormulaKind::Expression;
    p.op = static_cast<Operator>(tokens[1].text.front().toLatin1());
    const Token& columnToken = tokens[0].kind == Token::Column ? tokens[0] : tokens[2];
    p.source = ColumnNumber(columnToken.text);
    if (tokens[0].kind == Token::Column && tokens[2].kind == Token::Column) {
        p.second = ColumnNumber(tokens[2].text);
        return p;
    }
    const Token& constantToken = tokens[0].kind == Token::Constant ? tokens[0] : tokens[2];
    p.constantFirst = tokens[0].kind == Token::Constant;
    p.hasConstant = true;
    // A constant in an expression may be typed with a decimal point.
    QString constant = constantToken.text;
    const qsizetype dot = constant.indexOf(u'.');
    if (dot >= 0) constant[dot] = u',';
    if (auto v = TryStrToFloat(constant)) {
        p.constant = *v;
    } else {
        ThrowNotFloat(constantToken.text);
    }
    return p;
}

ParsedFormula ParseFormula(const QString& text, int tableNumber) {
    ParsedFormula p;
    p.kind = ClassifyFormula(text, tableNumber);
    switch (p.kind) {
        case FormulaKind::Filter: {
            // "=filter(s12;0,5)": the column is the whole number up to ";".
            const qsizetype at = text.indexOf(u"filter");
            p.source = ColumnNumber(Between(text, at, u"s", u";"));
            p.constant = TypedNumber(Between(text, at, u";", u")"));
            break;
        }
        case FormulaKind::Polarity: {
            // "=-s2" and nothing else: "=-2*s1" is no negated column.
            const qsizetype at = text.indexOf(u"=-") + 2;
            if (at >= text.size() || text[at] != u's')
                throw RefusedFormula{MsgId::FormulaNotUnderstood};
            p.source = ColumnNumber(text.mid(at + 1));
            break;
        }
        case FormulaKind::Sum:
        case FormulaKind::Average: {
            const qsizetype at = text.indexOf(p.kind == FormulaKind::Sum ? u"=sum" : u"=prum");
            p.source = ColumnNumber(Between(text, at, u"(s", u")"));
            break;
        }
        case FormulaKind::Increment:
            p.source = 0;
            p.constant = TypedNumber(text.mid(text.indexOf(u"=+") + 2));
            break;
        case FormulaKind::ApplyLine: {
            const qsizetype at = text.indexOf(u"=kreg");
            p.source = ColumnNumber(Between(text, at, u"s", u","));
            if (text.contains(u"ar")) {
                p.useStored = true;
            } else {
                const qsizetype comma = text.indexOf(u',', at);
                p.a = TypedNumber(Between(text, comma, u",", u";"));
                const qsizetype semicolon = text.indexOf(u';', comma);
                p.b = TypedNumber(semicolon < 0 ? std::optional<QString>()
                                                : Between(text, semicolon, u";", u")"));
            }
            break;
        }
        case FormulaKind::LinearRegression: {
            // "=reg(s1,s2)", table 1 also "=reg(s1,s2,r100)".
            const qsizetype at = text.indexOf(u"=reg");
            p.source = ColumnNumber(Between(text, at, u"=reg(s", u","));
            std::optional<QString> y = Between(text, at, u",s", u")");
            if (tableNumber == 1 && y && y->contains(u'r')) {
                p.rowLimit = ColumnNumber(y->mid(y->indexOf(u'r') + 1));
                y = y->left(std::max<qsizetype>(0, y->indexOf(u',')));
            }
            p.second = ColumnNumber(y);
            break;
        }
        case FormulaKind::ApplyPolynomial: {
            const qsizetype at = text.indexOf(u"=kpol");
            p.source = ColumnNumber(Between(text, at, u"=kpol(s", u","));
            p.useStored = text.contains(u"an");
            break;
        }
        case FormulaKind::PolynomialRegression: {
            // "=pol(3;s1,s2)"
            const qsizetype at = text.indexOf(u"=pol");
            p.degree = ColumnNumber(Between(text, at, u"=pol(", u";"));
            const qsizetype semicolon = text.indexOf(u';', at);
            p.source = ColumnNumber(Between(text, semicolon, u";s", u","));
            p.second = ColumnNumber(Between(text, semicolon, u",s", u")"));
            if (p.degree < 0 || p.degree > 6) throw RefusedFormula{MsgId::PolynomialDegree};
            break;
        }
        case FormulaKind::Expression:
            return ParseExpression(text);
    }
    return p;
}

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
    if (!v) ThrowNotFloat(text);
    table.setCell(column, row, fixed);
    return *v;
}

double ReadPlainValue(const DataTable& table, int column, int row) {
    return StrToFloat(table.cell(column, row));
}

// Results are checked where the platform would have trapped.
double Checked(double v) {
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
            table.setCell(column, row + 1, QStringLiteral("r^2= ") + FloatToStr(r * r));
            run.widenColumn = column;
            run.widenText = equation;
            if (table1) {
                run.plotted = true;
                run.plot.fitX = points.x;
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
            FitPolynomial(points, p.degree + 1, fit);
            if (p.degree >= 2) {
                table.setCell(column, row,
                              PolynomialEquation(fit.polynomial.coefficients, p.degree));
                if (table1 && context.memory) {
                    Polynomial stored = fit.polynomial;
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

bool IsFormulaText(const QString& text) {
    return text.contains(u'=');
}

FormulaKind ClassifyFormula(const QString& text, int tableNumber) {
    if (text.contains(u"filter")) return FormulaKind::Filter;
    if (text.contains(u"=-")) return FormulaKind::Polarity;
    if (text.contains(u"=sum")) return FormulaKind::Sum;
    if (text.contains(u"=prum")) return FormulaKind::Average;
    if (text.contains(u"=+")) return FormulaKind::Increment;
    if (tableNumber == 1 && text.contains(u"=kreg")) return FormulaKind::ApplyLine;
    if (text.contains(u"=reg")) return FormulaKind::LinearRegression;
    if (tableNumber == 1 && text.contains(u"=kpol")) return FormulaKind::ApplyPolynomial;
    if (text.contains(u"=pol")) return FormulaKind::PolynomialRegression;
    return FormulaKind::Expression;
}

FormulaRun RunColumnFormula(DataTable& table, int column, int row, const QString& text,
                            const FormulaContext& context, const FormulaProgress& progress) {
    FormulaRun run;
    const bool table1 = table.number() == 1;
    // The store keeps what was typed, also when it then fails: the formula bar shows it again.
    if (table1 && context.store) context.store->record(column, row, text);

    DataTable::BulkUpdate bulk(table);
    try {
        const ParsedFormula p = ParseFormula(text, table.number());
        const FormulaMemory zero;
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
                result = Checked(p.constant * (count + 1));
                ++count;
            } else if (regression) {
                const double x = ReadSourceValue(table, p.source, r);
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
            if (result) table.setCell(column, r, FloatToStr(*result));
            ++run.rowsProcessed;

            const int next = r + 1;
            if (next % kFormulaYieldRows == 0 && progress && !progress(next)) {
                run.stopped = true;
                break;
            }
            if (table.cell(p.source, next).isEmpty()) break;
            r = next;
        }
        Finish(table, column, row, p, sum, count, std::move(points), context, run);
    } catch (const ConversionError& e) {
        run.message = e.message();
    } catch (const MathError& e) {
        run.message = e.message();
    } catch (const RefusedFormula& e) {
        run.message = Msg(e.id, context.languageCode);
        if (run.message.contains(QStringLiteral("%1"))) run.message = run.message.arg(text);
    }
    if (run.plotted && context.chart) context.chart->showRegression(run.plot);
    return run;
}

}  // namespace plotwise
