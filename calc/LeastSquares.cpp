#include "calc/LeastSquares.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace plotwise {
namespace {

// Sums of t^k (k = 0 ... 2 * terms - 2) and of y * t^k (k = 0 ... terms - 1) over all points,
// t = (x - centre) * inverseScale. The number of terms is a compile-time constant here so that
// the power loop unrolls and the accumulators stay in registers.
template <int T>
void AccumulatePowerSums(const double* x, const double* y, std::size_t n, double centre,
                         double inverseScale, double* powerSums, double* weightedSums) {
    std::array<double, 2 * T - 1> s{};
    std::array<double, T> v{};
    for (std::size_t i = 0; i < n; ++i) {
        const double t = (x[i] - centre) * inverseScale;
        const double yi = y[i];
        double p = 1.0;
        for (int k = 0; k < 2 * T - 1; ++k) {
            s[static_cast<std::size_t>(k)] += p;
            if (k < T) v[static_cast<std::size_t>(k)] += yi * p;
            p *= t;
        }
    }
    std::copy(s.begin(), s.end(), powerSums);
    std::copy(v.begin(), v.end(), weightedSums);
}

void AccumulatePowerSumsAnyTerms(const double* x, const double* y, std::size_t n, int terms,
                                 double centre, double inverseScale, double* powerSums,
                                 double* weightedSums) {
    const int sums = 2 * terms - 1;
    std::fill(powerSums, powerSums + sums, 0.0);
    std::fill(weightedSums, weightedSums + terms, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = (x[i] - centre) * inverseScale;
        double p = 1.0;
        for (int k = 0; k < sums; ++k) {
            powerSums[k] += p;
            if (k < terms) weightedSums[k] += y[i] * p;
            p *= t;
        }
    }
}

void AccumulateFor(int terms, const double* x, const double* y, std::size_t n, double centre,
                   double inverseScale, double* powerSums, double* weightedSums) {
    switch (terms) {
        case 1:
            return AccumulatePowerSums<1>(x, y, n, centre, inverseScale, powerSums, weightedSums);
        case 2:
            return AccumulatePowerSums<2>(x, y, n, centre, inverseScale, powerSums, weightedSums);
        case 3:
            return AccumulatePowerSums<3>(x, y, n, centre, inverseScale, powerSums, weightedSums);
        case 4:
            return AccumulatePowerSums<4>(x, y, n, centre, inverseScale, powerSums, weightedSums);
        case 5:
            return AccumulatePowerSums<5>(x, y, n, centre, inverseScale, powerSums, weightedSums);
        case 6:
            return AccumulatePowerSums<6>(x, y, n, centre, inverseScale, powerSums, weightedSums);
        case 7:
            return AccumulatePowerSums<7>(x, y, n, centre, inverseScale, powerSums, weightedSums);
        default:
            return AccumulatePowerSumsAnyTerms(x, y, n, terms, centre, inverseScale, powerSums,
                                               weightedSums);
    }
}

double Horner(const std::vector<double>& c, double t) {
    double v = 0;
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        v = v * t + *it;
    return v;
}

// The coefficients of sum_j a[j] * ((x - m) / s)^j as powers of x. Long double keeps the
// binomial expansion's large alternating terms from costing digits.
std::vector<double> ToPowersOfX(const std::vector<double>& a, double m, double s) {
    const std::size_t n = a.size();
    std::vector<long double> c(n, 0.0L);
    // Pascal's triangle row by row: binom[j][k] (j < 7 in use, any n works).
    std::vector<long double> binom(n, 0.0L);
    for (std::size_t j = 0; j < n; ++j) {
        // binom now holds row j - 1; make it row j.
        binom[j] = 1.0L;
        for (std::size_t k = j; k-- > 1;)
            binom[k] += binom[k - 1];
        binom[0] = 1.0L;
        const long double aj = static_cast<long double>(a[j]) /
                               std::pow(static_cast<long double>(s), static_cast<long double>(j));
        long double negMPower = 1.0L;  // (-m)^(j - k), k running down from j
        for (std::size_t k = j + 1; k-- > 0;) {
            c[k] += aj * binom[k] * negMPower;
            negMPower *= -static_cast<long double>(m);
        }
    }
    std::vector<double> out(n);
    for (std::size_t k = 0; k < n; ++k)
        out[k] = static_cast<double>(c[k]);
    return out;
}

}  // namespace

void LinearFit(std::span<const double> x, std::span<const double> y, double& a, double& b,
               double& r) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) throw MathError(kDivisionByZeroText);
    // Means about the first point, then sums of products about the means: all X equal gives
    // a spread of exactly 0 (the slope stays as it was), and date-time X lose no digits.
    const double x0 = x[0], y0 = y[0];
    double sdx = 0, sdy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sdx += x[i] - x0;
        sdy += y[i] - y0;
    }
    const double nd = static_cast<double>(n);
    const double mx = x0 + sdx / nd, my = y0 + sdy / nd;
    double cxx = 0, cyy = 0, cxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x[i] - mx, dy = y[i] - my;
        cxx += dx * dx;
        cyy += dy * dy;
        cxy += dx * dy;
    }
    if (cxx != 0) b = cxy / cxx;
    a = my - b * mx;
    if (cxx > 0 && cyy > 0) {
        const double rr = cxy / (std::sqrt(cxx) * std::sqrt(cyy));
        if (std::isfinite(rr)) r = rr;
    }
}

void LinearFit(const FitPoints& points, double& a, double& b, double& r) {
    LinearFit(points.x, points.y, a, b, r);
}

double Polynomial::evaluate(double x) const {
    if (scaledCoefficients.empty()) return Horner(coefficients, x);
    return Horner(scaledCoefficients, (x - centre) * (1.0 / scale));
}

std::vector<double> GaussJordan(std::span<double> a, std::span<const double> v, int n) {
    const auto N = static_cast<std::size_t>(n);
    auto A = [&](std::size_t row, std::size_t col) -> double& { return a[row * N + col]; };
    std::vector<double> bvec(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(N));
    std::vector<int> counter(N, -1);
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    steps.reserve(N);
    std::size_t prow = 0, pcol = 0;
    for (std::size_t step = 0; step < N; ++step) {
        // The first largest candidate in row-then-column order; with no candidate (all zero)
        // the previous pivot position is kept and its column is counted twice.
        double big = 0;
        for (std::size_t j = 0; j < N; ++j) {
            if (counter[j] == 0) continue;
            for (std::size_t k = 0; k < N; ++k) {
                if (counter[k] > 0) throw MathError(kSingularPivotText);
                if (counter[k] < 0 && std::fabs(A(j, k)) > big) {
                    big = std::fabs(A(j, k));
                    prow = j;
                    pcol = k;
                }
            }
        }
        ++counter[pcol];
        steps.emplace_back(prow, pcol);
        if (prow != pcol) {
            for (std::size_t k = 0; k < N; ++k)
                std::swap(A(prow, k), A(pcol, k));
            std::swap(bvec[prow], bvec[pcol]);
        }
        const double p = A(pcol, pcol);
        if (p == 0) throw MathError(kDivisionByZeroText);
        A(pcol, pcol) = 1;
        for (std::size_t k = 0; k < N; ++k)
            A(pcol, k) /= p;
        bvec[pcol] /= p;
        for (std::size_t r = 0; r < N; ++r) {
            if (r == pcol) continue;
            const double f = A(r, pcol);
            A(r, pcol) = 0;
            for (std::size_t k = 0; k < N; ++k)
                A(r, k) -= f * A(pcol, k);
            bvec[r] -= f * bvec[pcol];
        }
    }
    // Undo the row swaps as column swaps: A then holds the inverse.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->first == it->second) continue;
        for (std::size_t k = 0; k < N; ++k)
            std::swap(A(k, it->first), A(k, it->second));
    }
    for (int c : counter) {
        if (c != 0) throw MathError(kSingularText);
    }
    return bvec;
}

PolyFitResult PolyFit(std::span<const double> x, std::span<const double> y, int terms) {
    if (terms <= 0) throw MathError(kFewerThanOneTermText);
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2) throw MathError(kFewerThanTwoPointsText);

    // Centre and scale X into [-1, 1]. The normal equations of raw powers of X are hopeless
    // for X near 45000 (date-times) from degree 3 on; in t they stay well conditioned. The
    // midpoint of equal X values is that value exactly, so a single X gives t = 0 throughout
    // and the singular cases stay exactly singular.
    double xmin = x[0], xmax = x[0], ymin = y[0], ymax = y[0];
    for (std::size_t i = 1; i < n; ++i) {
        xmin = std::min(xmin, x[i]);
        xmax = std::max(xmax, x[i]);
        ymin = std::min(ymin, y[i]);
        ymax = std::max(ymax, y[i]);
    }
    const double centre = 0.5 * xmin + 0.5 * xmax;
    double scale = 0.5 * xmax - 0.5 * xmin;
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    const double inverseScale = 1.0 / scale;

    const auto T = static_cast<std::size_t>(terms);
    std::vector<double> powerSums(2 * T - 1), weightedSums(T);
    AccumulateFor(terms, x.data(), y.data(), n, centre, inverseScale, powerSums.data(),
                  weightedSums.data());

    std::vector<double> normal(T * T);
    for (std::size_t j = 0; j < T; ++j) {
        for (std::size_t k = 0; k < T; ++k)
            normal[j * T + k] = powerSums[j + k];
    }
    const std::vector<double> normalCopy = normal;
    std::vector<double> scaled = GaussJordan(normal, weightedSums, terms);
    // One step of refinement: the residual of the normal equations in extended precision, and
    // the correction from the inverse that GaussJordan leaves in `normal`.
    std::vector<long double> residual(T);
    for (std::size_t j = 0; j < T; ++j) {
        long double r = weightedSums[j];
        for (std::size_t k = 0; k < T; ++k)
            r -= static_cast<long double>(normalCopy[j * T + k]) * scaled[k];
        residual[j] = r;
    }
    for (std::size_t j = 0; j < T; ++j) {
        long double d = 0;
        for (std::size_t k = 0; k < T; ++k)
            d += static_cast<long double>(normal[j * T + k]) * residual[k];
        scaled[j] = static_cast<double>(scaled[j] + d);
    }

    // Goodness of fit about the mean of Y; equal Y values have no spread at all (R = 1).
    const double nd = static_cast<double>(n);
    const double meanY = weightedSums[0] / nd;
    double ssRes = 0, ssTot = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = (x[i] - centre) * inverseScale;
        const double d = Horner(scaled, t) - y[i];
        ssRes += d * d;
        const double e = y[i] - meanY;
        ssTot += e * e;
    }
    if (ymin == ymax) ssTot = 0;
    const double q = ssTot != 0 ? ssRes / ssTot : 0.0;

    PolyFitResult result;
    result.correlation = q >= 1 ? 0.0 : std::sqrt(1 - q);
    result.polynomial.centre = centre;
    result.polynomial.scale = scale;
    result.polynomial.coefficients = ToPowersOfX(scaled, centre, scale);
    result.polynomial.scaledCoefficients = std::move(scaled);
    return result;
}

void FitPolynomial(const FitPoints& points, int terms, PolynomialResult& result) {
    if (terms < 1 || terms > 7) return;
    PolyFitResult fit = PolyFit(points.x, points.y, terms);
    result.polynomial = std::move(fit.polynomial);
    result.correlation = fit.correlation;
}

}  // namespace plotwise
