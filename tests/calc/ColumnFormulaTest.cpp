#include "base/NumberText.h"

#include "calc/CalcMessages.h"
#include "calc/ColumnFormula.h"
#include "calc/FormulaStore.h"
#include "data/DataTable.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <vector>

namespace plotwise {
namespace {

struct Cell {
    int column;
    int row;
    const char* text;
};

// Row i + 1 of the table gets the "|"-separated texts of rows[i] from column 1 on, and its line
// number in column 0, as a loaded data file would.
void Fill(DataTable& t, const std::vector<const char*>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        t.setCell(0, row, QString::number(row));
        const QStringList fields = QString::fromUtf8(rows[i]).split(u'|');
        for (qsizetype c = 0; c < fields.size(); ++c)
            t.setCell(static_cast<int>(c) + 1, row, fields[c]);
    }
}

// The window puts the typed text into the cell and then evaluates it.
FormulaRun Type(DataTable& t, int column, int row, const QString& formula,
                const FormulaContext& context, const FormulaProgress& progress = {}) {
    t.setCell(column, row, formula);
    return RunColumnFormula(t, column, row, formula, context, progress);
}

QString Refused(const char* formula) {
    return Msg(CalcMsg::FormulaNotUnderstood, 1).arg(QString::fromUtf8(formula));
}

TEST(FormulaCells, ResultsAndMessagesByFormula) {
    struct Case {
        const char* formula;
        int table;
        std::vector<const char*> rows;
        int column, row;  // where the formula is typed
        std::vector<Cell> expect;
        QString message;
    };
    const QString ok;
    const Case cases[] = {
        // Expressions: column op column, column op constant, constant op column.
        {"=s1+s2",
         1,
         {"1|10", "2|20", "3|30", "|||keep"},
         4,
         1,
         {{4, 1, "11"}, {4, 2, "22"}, {4, 3, "33"}, {4, 4, "keep"}},
         ok},
        {"=10-s1",
         1,
         {"1", "2.5", "4"},
         3,
         1,
         {{3, 1, "9"}, {3, 2, "7,5"}, {3, 3, "6"}, {1, 2, "2,5"}},
         ok},
        {"=2/s1", 1, {"1", "4", "8"}, 3, 1, {{3, 1, "2"}, {3, 2, "0,5"}, {3, 3, "0,25"}}, ok},
        {"=s1-10", 1, {"1", "2"}, 3, 1, {{3, 1, "-9"}, {3, 2, "-8"}}, ok},
        {"=s1*2.5", 1, {"2", "4"}, 3, 1, {{3, 1, "5"}, {3, 2, "10"}}, ok},
        {"=s3/0,5", 1, {"||1", "||3"}, 4, 1, {{4, 1, "2"}, {4, 2, "6"}}, ok},
        {"=s2*s1", 2, {"3|4"}, 3, 1, {{3, 1, "12"}}, ok},
        // Anything else is refused, not computed with a wrong column.
        {"=s1+s2*2", 1, {"1|2"}, 3, 1, {{3, 1, "=s1+s2*2"}}, Refused("=s1+s2*2")},
        {"=-2*s1", 1, {"1"}, 3, 1, {{3, 1, "=-2*s1"}}, Refused("=-2*s1")},
        {"=s1", 1, {"1"}, 3, 1, {{3, 1, "=s1"}}, Refused("=s1")},
        {"=2*3", 1, {"1"}, 3, 1, {}, Refused("=2*3")},
        {"=s1*-2", 1, {"1"}, 3, 1, {}, Refused("=s1*-2")},
        {"x=s1+1", 1, {"1"}, 3, 1, {}, Refused("x=s1+1")},
        // Blanks are not skipped.
        {"= s1 +s2", 1, {"1|2"}, 3, 1, {{3, 1, "= s1 +s2"}}, "'1 ' is not a valid integer value"},
        // Arithmetic the platform traps; rows before the failing one keep their results.
        {"=s1/s2",
         1,
         {"1|2", "3|0", "5|1"},
         3,
         1,
         {{3, 1, "0,5"}, {3, 3, ""}},
         "Floating point division by zero"},
        {"=s1/s2", 1, {"0|0"}, 3, 1, {}, "Invalid floating point operation"},
        {"=s1*1E300", 1, {"1E300"}, 3, 1, {}, "Floating point overflow"},
        // Source cells: "." becomes "," only when the value then converts.
        {"=s1*2", 1, {"1.5"}, 3, 1, {{1, 1, "1,5"}, {3, 1, "3"}}, ok},
        {"=s1*2",
         1,
         {"12.03.2024"},
         3,
         1,
         {{1, 1, "12.03.2024"}},
         "'12,03.2024' is not a valid floating point value"},
        // The message quotes the text as it was converted: its first "." a ",".
        {"=s1*2",
         1,
         {"1.5x"},
         3,
         1,
         {{1, 1, "1.5x"}},
         "'1,5x' is not a valid floating point value"},
        {"=s1*2",
         1,
         {"1", "2", "abc", "4"},
         3,
         1,
         {{3, 1, "2"}, {3, 2, "4"}, {3, 3, ""}, {3, 4, ""}},
         "'abc' is not a valid floating point value"},
        // The first row is always evaluated, even when its source cell is empty.
        {"=s1*2", 1, {"|5"}, 3, 1, {}, "'' is not a valid floating point value"},
        // Filter: the whole column number up to ";", a channel of its own starting at 0.
        {"=filter(s12;0,5)",
         1,
         {"7|||||||||||2", "7|||||||||||2", "7|||||||||||2"},
         13,
         1,
         {{13, 1, "0,5"}, {13, 2, "1,25"}, {13, 3, "1,625"}},
         ok},
        {"=filter(s2;0,5)", 2, {"|4", "|4"}, 3, 1, {{3, 1, "1"}, {3, 2, "2,5"}}, ok},
        {"=filter(s2;0.5)", 1, {"|4"}, 3, 1, {}, "'0.5' is not a valid floating point value"},
        {"=-s2", 2, {"1|4", "2|-1,5"}, 3, 1, {{3, 1, "-4"}, {3, 2, "1,5"}}, ok},
        // Aggregates: one value into the formula cell.
        {"=sum(s2)", 1, {"0|1", "0|2", "0|3"}, 3, 1, {{3, 1, "6"}, {3, 2, ""}}, ok},
        {"=prum(s2)", 1, {"0|1", "0|2", "0|3"}, 3, 1, {{3, 1, "2"}, {3, 2, ""}}, ok},
        // Increment: down to the last row with a line number.
        {"=+1",
         1,
         {"", "", "", ""},
         3,
         2,
         {{3, 1, ""}, {3, 2, "1"}, {3, 3, "2"}, {3, 4, "3"}, {3, 5, ""}},
         ok},
        {"=+0,5", 1, {"", "", ""}, 3, 1, {{3, 1, "0,5"}, {3, 2, "1"}, {3, 3, "1,5"}}, ok},
        // Straight line.
        {"=reg(s1,s2)",
         1,
         {"1|3", "2|5", "3|7"},
         3,
         1,
         {{3, 1, "y= 1 + 2 * x"}, {3, 2, "r^2= 1"}, {3, 3, ""}},
         ok},
        {"=reg(s1,s2)", 1, {"0|4", "1|1", "2|-2"}, 3, 1, {{3, 1, "y= 4 + -3 * x"}}, ok},
        {"=reg(s1,s2,r3)", 1, {"1|3", "2|5", "3|7", "4|100"}, 3, 1, {{3, 1, "y= 1 + 2 * x"}}, ok},
        {"=reg(s1,s2,r2)",
         1,
         {"1|3", "2|5", "3|7"},
         3,
         3,
         {{3, 3, "=reg(s1,s2,r2)"}},
         "Floating point division by zero"},
        {"=reg(s1,s2,r100)", 2, {"1|3", "2|5"}, 3, 1, {}, "'2,r100' is not a valid integer value"},
        {"=reg(s1,s2)",
         1,
         {"1|1.5", "2|3"},
         3,
         1,
         {{2, 1, "1.5"}},
         "'1.5' is not a valid floating point value"},
        // Polynomial.
        {"=pol(2;s1,s2)",
         1,
         {"0|1", "1|3", "2|7"},
         3,
         1,
         {{3, 1, "y = 1x^2 + 1x + 1"}, {3, 2, "correl (r^2) =1"}},
         ok},
        {"=pol(3;s1,s2)",
         2,
         {"0|-1", "1|0", "2|13", "3|50", "4|123"},
         4,
         1,
         {{4, 1, "y = 2x^3 + 0x^2 + -1x + -1"}},
         ok},
        {"=pol(1;s1,s2)",
         1,
         {"0|1", "1|3", "2|5"},
         3,
         1,
         {{3, 1, "=pol(1;s1,s2)"}, {3, 2, "correl (r^2) =1"}},
         ok},
        {"=pol(7;s1,s2)", 1, {"0|1", "1|3"}, 3, 1, {{3, 2, ""}}, Msg(CalcMsg::PolynomialDegree, 1)},
        {"=pol(2;s1,s2)",
         1,
         {"0|1"},
         3,
         1,
         {{3, 2, ""}},
         "PolyFit called with less than two points"},
        {"=pol(2;s1,s2)",
         1,
         {"1|1", "1|2", "1|5"},
         3,
         1,
         {{3, 1, "=pol(2;s1,s2)"}},
         "Error in GaussJordan2: matrix is singular"},
        {"=pol(1;s1,s2)",
         1,
         {"1|1", "1|2"},
         3,
         1,
         {{3, 2, ""}},
         "Error in GaussJordan: matrix is singular"},
        // Apply a line or a polynomial given in the formula.
        {"=kreg(s3,1,5;2)", 1, {"||1", "||2"}, 4, 1, {{4, 1, "3,5"}, {4, 2, "5,5"}}, ok},
        {"=kpol(s3,x)", 1, {"||1", "||2"}, 4, 1, {{4, 1, "0"}, {4, 2, "0"}}, ok},
        {"=kreg(s3,1,5;2)", 2, {"||1"}, 4, 1, {}, Refused("=kreg(s3,1,5;2)")},
    };
    FormulaMemory memory;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in table %2")
                         .arg(QString::fromUtf8(c.formula))
                         .arg(c.table)
                         .toStdString());
        DataTable t(c.table);
        Fill(t, c.rows);
        FormulaContext context;
        if (c.table == 1) context.memory = &memory;
        const FormulaRun run = Type(t, c.column, c.row, QString::fromUtf8(c.formula), context);
        EXPECT_EQ(run.message, c.message);
        for (const Cell& e : c.expect)
            EXPECT_EQ(t.cell(e.column, e.row), QString::fromUtf8(e.text))
                << "column " << e.column << ", row " << e.row;
    }
}

TEST(FormulaCells, FilterStartsAfreshOnEveryRun) {
    DataTable t(1);
    Fill(t, {"2", "2", "2"});
    FormulaContext context;
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(Type(t, 2, 1, QStringLiteral("=filter(s1;0,5)"), context).message.isEmpty());
        EXPECT_EQ(t.cell(2, 3), QStringLiteral("1,625")) << run;
    }
}

TEST(FormulaCells, RegressionsAreRememberedForLaterFormulasInTableOne) {
    FormulaMemory memory;
    FormulaContext context;
    context.memory = &memory;

    DataTable t1(1);
    Fill(t1, {"1|3|10", "2|5|20", "3|7|0,5"});
    ASSERT_EQ(Type(t1, 4, 1, QStringLiteral("=reg(s1,s2)"), context).message, QString());
    EXPECT_NEAR(memory.lineA, 1, 1e-12);
    EXPECT_NEAR(memory.lineB, 2, 1e-12);
    ASSERT_EQ(Type(t1, 5, 1, QStringLiteral("=kreg(s3,ar;br)"), context).message, QString());
    EXPECT_EQ(t1.cell(5, 1), QStringLiteral("21"));
    EXPECT_EQ(t1.cell(5, 2), QStringLiteral("41"));
    EXPECT_EQ(t1.cell(5, 3), QStringLiteral("2"));

    // Table 2 computes its own regression but leaves the remembered line alone.
    DataTable t2(2);
    Fill(t2, {"0|0", "1|-1"});
    ASSERT_EQ(Type(t2, 3, 1, QStringLiteral("=reg(s1,s2)"), context).message, QString());
    EXPECT_EQ(t2.cell(3, 1), QStringLiteral("y= 0 + -1 * x"));
    EXPECT_EQ(memory.lineB, 2);

    // A polynomial over date-time X, applied to the same X, gives back the fitted values to
    // full precision although its powers of X run to 1e28.
    DataTable dates(1);
    std::vector<std::string> rows;
    for (int i = 0; i < 40; ++i) {
        const double x = 45000 + i * 0.25;
        const double d = x - 45010;
        const double y = 3 - d + 0.5 * d * d * d * d - 0.01 * d * d * d * d * d;
        rows.push_back((FloatToStr(x) + u'|' + FloatToStr(y) + u'|' + FloatToStr(x)).toStdString());
    }
    std::vector<const char*> rowTexts;
    for (const std::string& r : rows)
        rowTexts.push_back(r.c_str());
    Fill(dates, rowTexts);
    ASSERT_EQ(Type(dates, 4, 1, QStringLiteral("=pol(5;s1,s2)"), context).message, QString());
    ASSERT_EQ(memory.polynomial.coefficients.size(), 7u);
    EXPECT_EQ(memory.polynomial.coefficients[6], 0);
    EXPECT_NE(memory.polynomial.coefficients[5], 0);
    ASSERT_EQ(Type(dates, 5, 1, QStringLiteral("=kpol(s3,an)"), context).message, QString());
    for (int r = 1; r <= 40; ++r) {
        const double want = StrToFloat(dates.cell(2, r));
        const double got = StrToFloat(dates.cell(5, r));
        EXPECT_NEAR(got, want, 1e-9 * (1 + std::fabs(want))) << r;
    }
}

class RecordingChart : public RegressionChart {
public:
    void showRegression(const RegressionPlot& plot) override { shown.push_back(plot); }
    std::vector<RegressionPlot> shown;
};

TEST(FormulaCells, RegressionsOfTableOneAreDrawn) {
    RecordingChart chart;
    FormulaMemory memory;
    FormulaContext context;
    context.memory = &memory;
    context.chart = &chart;

    DataTable t(1);
    Fill(t, {"3|1", "1|3", "2|2,5", "0|6"});
    ASSERT_EQ(Type(t, 3, 1, QStringLiteral("=reg(s1,s2)"), context).message, QString());
    ASSERT_EQ(chart.shown.size(), 1u);
    const RegressionPlot& line = chart.shown[0];
    // Points and line in table order (not sorted by X).
    EXPECT_EQ(line.pointsX, (std::vector<double>{3, 1, 2, 0}));
    EXPECT_EQ(line.pointsY, (std::vector<double>{1, 3, 2.5, 6}));
    ASSERT_EQ(line.fitX, line.pointsX);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(line.fitY[i], memory.lineA + memory.lineB * line.fitX[i], 1e-12);

    ASSERT_EQ(Type(t, 4, 1, QStringLiteral("=pol(2;s1,s2)"), context).message, QString());
    ASSERT_EQ(chart.shown.size(), 2u);
    const RegressionPlot& curve = chart.shown[1];
    ASSERT_EQ(curve.fitX.size(), 1000u);
    EXPECT_DOUBLE_EQ(curve.fitX.front(), 0 + 3.0 / 1000);
    EXPECT_DOUBLE_EQ(curve.fitX.back(), 3);
    EXPECT_NEAR(curve.fitY.back(), memory.polynomial.evaluate(3), 1e-12);

    // Degree 1: the points only. Failures and table 2 draw nothing.
    ASSERT_EQ(Type(t, 5, 1, QStringLiteral("=pol(1;s1,s2)"), context).message, QString());
    ASSERT_EQ(chart.shown.size(), 3u);
    EXPECT_EQ(chart.shown[2].pointsX.size(), 4u);
    EXPECT_TRUE(chart.shown[2].fitX.empty());
    EXPECT_FALSE(Type(t, 6, 1, QStringLiteral("=reg(s1,s7)"), context).message.isEmpty());
    DataTable t2(2);
    Fill(t2, {"1|3", "2|5"});
    const FormulaRun run2 = Type(t2, 3, 1, QStringLiteral("=reg(s1,s2)"), context);
    EXPECT_TRUE(run2.message.isEmpty());
    EXPECT_FALSE(run2.plotted);
    EXPECT_EQ(chart.shown.size(), 3u);
}

TEST(FormulaRunLoop, EscKeepsTheProcessedRowsAndStillFinishes) {
    constexpr int kRows = 2000;
    DataTable t(1);
    t.setRowCount(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        t.setCell(0, r, QString::number(r));
        t.setCell(1, r, QString::number(r));
    }
    FormulaContext context;

    // Esc seen at the first yield: rows 1 ... 499 are done, the rest untouched.
    std::vector<int> yields;
    const FormulaRun stopped = Type(t, 2, 1, QStringLiteral("=s1*2"), context, [&](int row) {
        yields.push_back(row);
        return false;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.message.isEmpty());
    EXPECT_EQ(yields, std::vector<int>{kFormulaYieldRows});
    EXPECT_EQ(stopped.rowsProcessed, kFormulaYieldRows - 1);
    EXPECT_EQ(t.cell(2, kFormulaYieldRows - 1), QString::number(2 * (kFormulaYieldRows - 1)));
    EXPECT_EQ(t.cell(2, kFormulaYieldRows), QString());
    EXPECT_EQ(t.cell(2, kRows), QString());

    // The sum of a stopped run is the sum of the rows seen.
    const FormulaRun sum =
        Type(t, 3, 1, QStringLiteral("=sum(s1)"), context, [](int row) { return row < 1000; });
    EXPECT_TRUE(sum.stopped);
    EXPECT_EQ(t.cell(3, 1), QString::number(999 * 1000 / 2));

    // Not stopped: a yield at every 500th row, all rows done.
    yields.clear();
    const FormulaRun all = Type(t, 4, 1, QStringLiteral("=s1*2"), context, [&](int row) {
        yields.push_back(row);
        return true;
    });
    EXPECT_FALSE(all.stopped);
    EXPECT_EQ(yields, (std::vector<int>{500, 1000, 1500, 2000}));
    EXPECT_EQ(all.rowsProcessed, kRows);
    EXPECT_EQ(t.cell(4, kRows), QString::number(2 * kRows));
}

TEST(FormulaRunLoop, ViewsHearOfTheRunOnce) {
    DataTable t(1);
    Fill(t, {"1", "2", "3"});
    int cellSignals = 0, resets = 0;
    QObject::connect(&t, &DataTable::cellChanged, [&] { ++cellSignals; });
    QObject::connect(&t, &DataTable::contentReset, [&] { ++resets; });
    FormulaContext context;
    EXPECT_TRUE(RunColumnFormula(t, 2, 1, QStringLiteral("=s1*2"), context).message.isEmpty());
    EXPECT_EQ(cellSignals, 0);
    EXPECT_EQ(resets, 1);
    // Also when the run fails half way.
    resets = 0;
    t.setCell(1, 2, QStringLiteral("x"));
    cellSignals = 0;
    EXPECT_FALSE(RunColumnFormula(t, 2, 1, QStringLiteral("=s1*3"), context).message.isEmpty());
    EXPECT_EQ(cellSignals, 0);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(t.cell(2, 1), QStringLiteral("3"));
}

TEST(FormulaStoreFile, RecordsAndRecallsFormulas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mereni.ini"));
    FormulaStore store(path);
    FormulaContext context;
    context.store = &store;

    DataTable t1(1);
    Fill(t1, {"1|2", "3|4"});
    // Recorded under section = row, key = column, exactly as typed; also when it fails.
    Type(t1, 5, 1, QStringLiteral("=s1+s2"), context);
    Type(t1, 3, 2, QStringLiteral("=s1/s9"), context);
    Type(t1, 5, 1, QStringLiteral("=s1*s2"), context);  // replaces the first
    DataTable t2(2);
    Fill(t2, {"1|2"});
    Type(t2, 7, 1, QStringLiteral("=s1-s2"), context);  // table 2 records nothing

    FormulaStore reopened(path);
    EXPECT_EQ(reopened.formula(5, 1), QStringLiteral("=s1*s2"));
    EXPECT_EQ(reopened.formula(3, 2), QStringLiteral("=s1/s9"));
    EXPECT_EQ(reopened.formula(7, 1), std::nullopt);
    EXPECT_EQ(reopened.formula(1, 5), std::nullopt);  // row and column are not swapped

    // The formula bar shows the formula of a computed cell, and a plain cell's own text.
    EXPECT_EQ(FormulaBarText(reopened, 5, 1, t1.cell(5, 1)), QStringLiteral("=s1*s2"));
    EXPECT_EQ(t1.cell(5, 1), QStringLiteral("2"));
    EXPECT_EQ(FormulaBarText(reopened, 1, 2, t1.cell(1, 2)), QStringLiteral("3"));
    EXPECT_EQ(CellIndicatorText(3, 12), QStringLiteral("s:3 r:12"));

    // Another data file: later formulas go to its store.
    store.setPath(dir.filePath(QStringLiteral("jiny.ini")));
    Type(t1, 6, 1, QStringLiteral("=s1-s2"), context);
    EXPECT_EQ(FormulaStore(dir.filePath(QStringLiteral("jiny.ini"))).formula(6, 1),
              QStringLiteral("=s1-s2"));
    EXPECT_EQ(FormulaStore(path).formula(6, 1), std::nullopt);
}

}  // namespace
}  // namespace plotwise
