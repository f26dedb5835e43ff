// Speed of the column formulas over a long table and of the polynomial fit over many points.
// Prints one figure a line.
#include "base/NumberText.h"
#include "calc/ColumnFormula.h"
#include "calc/LeastSquares.h"
#include "data/DataTable.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace plotwise;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFormulaRows = 1'000'000;
constexpr int kFitPoints = 10'000'000;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A cheap deterministic sequence for the values.
struct Sequence {
    std::uint32_t state = 12345;
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Table 1 with line numbers and two columns of decimal-comma numbers, as a load leaves it.
void FillTable(DataTable& t) {
    t.setRowCount(kFormulaRows + 1);
    DataTable::BulkUpdate bulk(t);
    Sequence seq;
    for (int r = 1; r <= kFormulaRows; ++r) {
        t.setCell(0, r, QString::number(r));
        std::uint32_t v = seq.next();
        t.setCell(1, r, QStringLiteral("%1,%2").arg(v % 5000).arg((v >> 13) % 1000));
        t.setCell(2, r, QString::number(v % 977));
    }
}

double FormulaRate(DataTable& t, int column, const QString& formula) {
    FormulaContext context;
    int yields = 0;
    const auto start = Clock::now();
    FormulaRun run = RunColumnFormula(t, column, 1, formula, context, [&](int) {
        ++yields;
        return true;
    });
    const double s = Seconds(start);
    if (!run.message.isEmpty() || run.rowsProcessed != kFormulaRows) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(formula), qPrintable(run.message));
        return 0;
    }
    return run.rowsProcessed / s / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    DataTable table(1);
    FillTable(table);
    std::printf("=s1*2 over 1 million rows: %.2f million rows/s (target: at least 1)\n",
                FormulaRate(table, 3, QStringLiteral("=s1*2")));
    std::printf("=s1+s2 over 1 million rows: %.2f million rows/s (target: at least 1)\n",
                FormulaRate(table, 4, QStringLiteral("=s1+s2")));
    std::printf("=sum(s1) over 1 million rows: %.2f million rows/s (target: at least 1)\n",
                FormulaRate(table, 5, QStringLiteral("=sum(s1)")));

    // Date-time X: one point a second from day 45000 on, Y a wave with a slow drift.
    FitPoints points;
    points.x.resize(kFitPoints);
    points.y.resize(kFitPoints);
    Sequence seq;
    for (int i = 0; i < kFitPoints; ++i) {
        points.x[static_cast<std::size_t>(i)] = 45000.0 + i / 86400.0;
        points.y[static_cast<std::size_t>(i)] = (i % 7919) * 0.01 + (seq.next() % 100) * 0.001;
    }
    // The plain reference: one pass that only sums the points.
    auto start = Clock::now();
    double sx = 0, sy = 0;
    for (int i = 0; i < kFitPoints; ++i) {
        sx += points.x[static_cast<std::size_t>(i)];
        sy += points.y[static_cast<std::size_t>(i)];
    }
    const double sumSeconds = Seconds(start);

    PolynomialResult fit;
    start = Clock::now();
    FitPolynomial(points, 7, fit);
    const double fitSeconds = Seconds(start);
    std::printf("PolyFit degree 6 over 10 million points: %.3f s (target: under 1)\n", fitSeconds);
    std::printf("PolyFit / one summing pass: %.1f x (target: reference; sums %.6g)\n",
                fitSeconds / sumSeconds, sx + sy + fit.correlation);

    double a = 0, b = 0, r = 0;
    start = Clock::now();
    LinearFit(points, a, b, r);
    std::printf("LinearFit over 10 million points: %.3f s (target: under 1)\n", Seconds(start));
    return 0;
}
