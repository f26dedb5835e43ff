#include "calc/FilterChannel.h"

#include "calc/LeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace plotwise {
namespace {

FitPoints Points(std::initializer_list<std::pair<double, double>> xy) {
    FitPoints p;
    for (auto [x, y] : xy)
        p.add(x, y);
    return p;
}

QString PolyFitError(const FitPoints& p, int terms) {
    try {
        PolyFit(p.x, p.y, terms);
    } catch (const MathError& e) {
        return e.message();
    }
    return {};
}

TEST(FitLine, InterceptSlopeAndCorrelation) {
    struct Case {
        const char* name;
        FitPoints points;
        double b0, r0;  // values passed in
        double a, b, r;
    };
    const Case cases[] = {
        {"rising line", Points({{1, 3}, {2, 5}, {3, 7}}), 0, 0, 1, 2, 1},
        {"falling line", Points({{0, 4}, {1, 1}, {2, -2}, {3, -5}}), 0, 0, 4, -3, -1},
        // All X equal: no slope; b keeps what came in and a follows from it; r cannot be had.
        {"vertical", Points({{2, 1}, {2, 3}}), 0, 0, 2, 0, 0},
        {"vertical, slope passed in", Points({{2, 1}, {2, 3}}), 5, 0.25, 2 - 5 * 2, 5, 0.25},
        // No spread in Y: a flat line, r keeps its value.
        {"flat", Points({{1, 4}, {2, 4}, {3, 4}}), 0, 0.7, 4, 0, 0.7},
        // Points scattered about y = 1 + x: r from the sums, checked by hand.
        {"scatter", Points({{0, 1}, {1, 3}, {2, 2}, {3, 5}}), 0, 0, 1.1, 1.1,
         5.5 / std::sqrt(5.0 * 8.75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double a = 123, b = c.b0, r = c.r0;
        LinearFit(c.points, a, b, r);
        EXPECT_NEAR(a, c.a, 1e-12);
        EXPECT_NEAR(b, c.b, 1e-12);
        EXPECT_NEAR(r, c.r, 1e-12);
    }
}

TEST(FitLine, NoPointsIsADivisionByZero) {
    double a = 0, b = 0, r = 0;
    try {
        LinearFit(FitPoints{}, a, b, r);
        FAIL() << "no error";
    } catch (const MathError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Floating point division by zero"));
    }
}

TEST(FitLine, DateTimeXKeepsItsDigits) {
    // One point a minute over a week of day numbers near 45000: y = 3 + 2 (x - 45000) + a small
    // alternating wobble that does not change the slope.
    FitPoints p;
    for (int i = 0; i < 7 * 1440; ++i) {
        const double x = 45000.0 + i / 1440.0;
        p.add(x, 3 + 2 * (x - 45000.0) + (i % 2 ? 1e-6 : -1e-6));
    }
    double a = 0, b = 0, r = 0;
    LinearFit(p, a, b, r);
    EXPECT_NEAR(b, 2, 1e-9);
    EXPECT_NEAR(a + b * 45000.0, 3, 1e-6);
    EXPECT_NEAR(r, 1, 1e-12);
}

TEST(FitPolynomial, ExactPolynomialsComeBack) {
    struct Case {
        const char* name;
        std::vector<double> coefficients;  // c0, c1, ...
        std::vector<double> xs;
    };
    const Case cases[] = {
        {"quadratic through (0;1) (1;3) (2;7)", {1, 1, 1}, {0, 1, 2}},
        {"cubic away from 0", {2, -1, 0, 0.5}, {10, 11, 12.5, 14, 17, 20}},
        {"sextic", {-3, 0.5, 2, -1, 0.25, 0.125, -0.0625}, {-2, -1.5, -1, 0, 0.5, 1, 1.5, 2, 3}},
        {"straight line, 1 term more", {4, -2, 0}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FitPoints p;
        for (double x : c.xs) {
            double y = 0;
            for (std::size_t k = c.coefficients.size(); k-- > 0;)
                y = y * x + c.coefficients[k];
            p.add(x, y);
        }
        const int terms = static_cast<int>(c.coefficients.size());
        PolyFitResult fit = PolyFit(p.x, p.y, terms);
        ASSERT_EQ(fit.polynomial.terms(), terms);
        for (int k = 0; k < terms; ++k) {
            const double want = c.coefficients[static_cast<std::size_t>(k)];
            EXPECT_NEAR(fit.polynomial.coefficients[static_cast<std::size_t>(k)], want,
                        1e-9 * (1 + std::fabs(want)))
                << "c" << k;
        }
        EXPECT_NEAR(fit.correlation, 1, 1e-9);
        for (std::size_t i = 0; i < p.x.size(); ++i)
            EXPECT_NEAR(fit.polynomial.evaluate(p.x[i]), p.y[i], 1e-9 * (1 + std::fabs(p.y[i])));
    }
}

TEST(FitPolynomial, CorrelationOfPoorAndFlatFits) {
    // A straight line through a symmetric V explains nothing: R = 0.
    FitPoints v = Points({{-2, 2}, {-1, 1}, {0, 0}, {1, 1}, {2, 2}});
    EXPECT_NEAR(PolyFit(v.x, v.y, 2).correlation, 0, 1e-12);
    // Equal Y values have no spread to explain: R = 1, whatever the rounding of their mean.
    FitPoints flat = Points({{1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}});
    EXPECT_EQ(PolyFit(flat.x, flat.y, 3).correlation, 1);
    // One term is the mean: residual = spread, R = 0.
    FitPoints line = Points({{0, 0}, {1, 1}, {2, 2}});
    PolyFitResult mean = PolyFit(line.x, line.y, 1);
    EXPECT_NEAR(mean.polynomial.coefficients[0], 1, 1e-12);
    EXPECT_NEAR(mean.correlation, 0, 1e-12);
}

TEST(FitPolynomial, ErrorsInTheirOrder) {
    struct Case {
        const char* name;
        FitPoints points;
        int terms;
        const char* message;
    };
    const Case cases[] = {
        {"no term, one point", Points({{1, 1}}), 0, "PolyFit called with less than one term"},
        {"negative terms", Points({{1, 1}, {2, 2}}), -1, "PolyFit called with less than one term"},
        {"no points", FitPoints{}, 2, "PolyFit called with less than two points"},
        {"one point", Points({{1, 1}}), 2, "PolyFit called with less than two points"},
        // One X value: the last column is never pivoted ...
        {"two terms, one X", Points({{1, 1}, {1, 2}}), 2,
         "Error in GaussJordan: matrix is singular"},
        // ... or, with a step to go, the search meets the column pivoted twice.
        {"three terms, one X", Points({{1, 1}, {1, 2}, {1, 5}}), 3,
         "Error in GaussJordan2: matrix is singular"},
        {"seven terms, one X", Points({{45000.5, 1}, {45000.5, 2}}), 7,
         "Error in GaussJordan2: matrix is singular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PolyFitError(c.points, c.terms), QString::fromLatin1(c.message));
    }
}

TEST(FitPolynomial, TermsOutsideOneToSevenLeaveThePreviousFit) {
    PolynomialResult result;
    FitPolynomial(Points({{0, 1}, {1, 3}, {2, 7}}), 3, result);
    const std::vector<double> before = result.polynomial.coefficients;
    ASSERT_EQ(before.size(), 3u);
    EXPECT_NEAR(before[2], 1, 1e-12);
    const FitPoints other =
        Points({{0, 5}, {1, -4}, {2, 8}, {3, 1}, {4, 0}, {5, 2}, {6, 3}, {7, 1}, {8, 9}});
    for (int terms : {8, 0, -3}) {
        FitPolynomial(other, terms, result);
        EXPECT_EQ(result.polynomial.coefficients, before) << terms;
        EXPECT_NEAR(result.correlation, 1, 1e-12) << terms;
    }
    // Errors of the fit reach the caller.
    EXPECT_THROW(FitPolynomial(Points({{1, 1}}), 2, result), MathError);
}

TEST(FitPolynomial, DegreeSixOnDateTimeXMatchesExactArithmetic) {
    // Half a day apart over 100 days of day numbers (45000 ... 45100), Y a parabola with a
    // jagged pattern on top. The reference was computed in exact rational arithmetic from these
    // very values (normal equations solved with fractions, then rounded to double). Raw powers
    // of X near 45000 make the normal equations useless here (X^12 ~ 7e55).
    FitPoints p;
    for (int i = 0; i <= 200; ++i)
        p.add(45000.0 + i * 0.5, ((i * 37) % 101) / 4.0 + (i * i) / 64.0);
    const double reference[7] = {-4.353940318622915e+18, 579755141080660.9,  -32165880971.301254,
                                 951798.393348958,       -15.84225348267801, 0.00014063312369954752,
                                 -5.201720272312755e-10};
    const double referenceR2 = 0.9984930957715558;
    const struct {
        int i;
        double y;
    } fitted[] = {{0, 9.008947447088465},
                  {57, 63.1307486337415},
                  {100, 168.70005034226656},
                  {143, 332.14400087360485},
                  {200, 637.7724148993909}};

    PolynomialResult result;
    FitPolynomial(p, 7, result);
    ASSERT_EQ(result.polynomial.terms(), 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(result.polynomial.coefficients[static_cast<std::size_t>(k)], reference[k],
                    1e-10 * std::fabs(reference[k]))
            << "c" << k;
    }
    EXPECT_NEAR(result.correlation * result.correlation, referenceR2, 1e-12);
    for (const auto& f : fitted)
        EXPECT_NEAR(result.polynomial.evaluate(p.x[static_cast<std::size_t>(f.i)]), f.y, 1e-8);
}

TEST(GaussJordan, SolvesWithPivotingAndLeavesTheInverse) {
    // A zero on the diagonal forces row swaps.
    const std::vector<double> original = {0, 2, 1, 1, 0, 0, 3, 1, 2};
    const std::vector<double> solution = {1, -2, 3};
    std::vector<double> v(3, 0.0);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            v[static_cast<std::size_t>(r)] += original[static_cast<std::size_t>(r * 3 + c)] *
                                              solution[static_cast<std::size_t>(c)];
    }
    std::vector<double> a = original;
    const std::vector<double> x = GaussJordan(a, v, 3);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(x[k], solution[k], 1e-12);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += original[static_cast<std::size_t>(r * 3 + k)] *
                     a[static_cast<std::size_t>(k * 3 + c)];
            EXPECT_NEAR(s, r == c ? 1 : 0, 1e-12) << r << "," << c;
        }
    }
}

TEST(GaussJordan, SingularSystems) {
    struct Case {
        const char* name;
        std::vector<double> a;
        int n;
        const char* message;
    };
    const Case cases[] = {
        {"equal rows, last step", {2, 2, 2, 2}, 2, "Error in GaussJordan: matrix is singular"},
        {"rank one, step to go",
         {1, 2, 3, 2, 4, 6, 3, 6, 9},
         3,
         "Error in GaussJordan2: matrix is singular"},
        {"zero matrix", {0, 0, 0, 0}, 2, "Floating point division by zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> a = c.a;
        std::vector<double> v(static_cast<std::size_t>(c.n), 1.0);
        try {
            GaussJordan(a, v, c.n);
            ADD_FAILURE() << "no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(FilterChannels, StepsApproachTheInput) {
    FilterChannels channels;
    ResetFilterChannels(channels);
    const double expected[] = {0.5, 1.25, 1.625};
    for (double e : expected)
        EXPECT_DOUBLE_EQ(FilterStep(channels[1], 2, 0.5), e);
    // The other channels are untouched; k = 0 averages the last two inputs.
    EXPECT_DOUBLE_EQ(FilterStep(channels[0], 4, 0), 2);
    EXPECT_DOUBLE_EQ(FilterStep(channels[0], 6, 0), 5);
    // Reset: all channels start from zero again.
    ResetFilterChannels(channels);
    EXPECT_DOUBLE_EQ(FilterStep(channels[1], 2, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(FilterStep(channels[0], 4, 0), 2);
    // Unit gain: a long constant input is passed through.
    FilterChannel c;
    double y = 0;
    for (int i = 0; i < 200; ++i)
        y = FilterStep(c, 3, 0.9);
    EXPECT_NEAR(y, 3, 1e-8);
}

}  // namespace
}  // namespace plotwise
