#pragma once

#include <QString>
#include <span>
#include <stdexcept>
#include <vector>

// Least-squares fits: a straight line with its correlation coefficient and a polynomial of up to
// seven terms. Kernels work on spans of doubles and accumulate their sums while they go; no
// design matrix is ever built, so ten million points cost no extra memory.
namespace plotwise {

// A failed calculation: carries the text the user sees ("Floating point division by zero",
// "Error in GaussJordan: matrix is singular" ...). Command handlers catch it at their boundary.
class MathError : public std::runtime_error {
public:
    explicit MathError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The texts of the arithmetic the platform would have trapped.
inline const QString kDivisionByZeroText = QStringLiteral("Floating point division by zero");
inline const QString kInvalidOperationText = QStringLiteral("Invalid floating point operation");
inline const QString kOverflowText = QStringLiteral("Floating point overflow");
// The texts of the fitting routines.
inline const QString kFewerThanOneTermText =
    QStringLiteral("PolyFit called with less than one term");
inline const QString kFewerThanTwoPointsText =
    QStringLiteral("PolyFit called with less than two points");
inline const QString kSingularText = QStringLiteral("Error in GaussJordan: matrix is singular");
inline const QString kSingularPivotText =
    QStringLiteral("Error in GaussJordan2: matrix is singular");

// The shared work arrays of the fits: point i is (x[i], y[i]), counted from 0. Callers clear
// it, add their points and hand it to LinearFit or FitPolynomial.
struct FitPoints {
    std::vector<double> x;
    std::vector<double> y;

    void clear() {
        x.clear();
        y.clear();
    }
    void add(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
    int count() const { return static_cast<int>(x.size()); }
};

// y = a + b * x fitted to the points, r the correlation coefficient. b and r are in/out: b keeps
// its value when all X are equal, r keeps its value when it cannot be computed (no spread in X
// or Y); callers pass 0. No points raise MathError "Floating point division by zero".
void LinearFit(std::span<const double> x, std::span<const double> y, double& a, double& b,
               double& r);
void LinearFit(const FitPoints& points, double& a, double& b, double& r);

// A fitted polynomial. coefficients[k] multiplies x to the power k, for x as the user sees it.
// The fit itself is made in the scaled variable t = (x - centre) / scale, which keeps t within
// [-1, 1]; evaluate() uses that form, so a polynomial over date-time X (day numbers near 45000)
// gives its values to full precision where the powers of x would cancel each other out.
struct Polynomial {
    std::vector<double> coefficients;
    double centre = 0;
    double scale = 1;
    std::vector<double> scaledCoefficients;  // in powers of t; empty: use coefficients

    double evaluate(double x) const;
    int terms() const { return static_cast<int>(coefficients.size()); }
};

struct PolyFitResult {
    Polynomial polynomial;
    double correlation =
        0;  // R: sqrt(1 - SSres / SStot), 0 when the fit is no better than the mean
};

// Least-squares polynomial with `terms` terms (degree terms - 1) through the points. Raises
// MathError: "PolyFit called with less than one term" (terms <= 0, checked first), "PolyFit
// called with less than two points", or one of the two GaussJordan texts when the normal
// equations are singular (fewer distinct X values than terms).
PolyFitResult PolyFit(std::span<const double> x, std::span<const double> y, int terms);

// The polynomial result kept between fits.
struct PolynomialResult {
    Polynomial polynomial;
    double correlation = 0;
};

// PolyFit on the points into `result`; with fewer than 1 or more than 7 terms it does nothing
// and `result` keeps the previous fit.
void FitPolynomial(const FitPoints& points, int terms, PolynomialResult& result);

// Solves A * c = v for the n x n matrix `a` (row-major, overwritten) by Gauss-Jordan elimination
// with full pivoting and returns c. A pivot must be non-zero, nothing more: a singular system
// raises "Error in GaussJordan2: matrix is singular" when a column would be pivoted a second
// time, or "Error in GaussJordan: matrix is singular" when a column stays unpivoted.
std::vector<double> GaussJordan(std::span<double> a, std::span<const double> v, int n);

}  // namespace plotwise
