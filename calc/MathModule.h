#pragma once

#include "calc/LeastSquares.h"
#include "data/CurvePoint.h"
#include "data/RowFilter.h"
#include "data/SplitRules.h"
#include "data/ValueRules.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The math module's calculations: one curve's stretch of data lines read again from its own
// file, its statistics, regression, polynomial and moving average, and the texts of the result
// tables. Core code: the window (calc/ui/TfrmMatematika) only shows what these give.
namespace plotwise {

// What "Vypočti" reads: the lines fromLine … toLine (line numbers of the file, both included)
// of one curve's own data file, cut as the last graph building cut that file.
struct MathRequest {
    QString file;
    bool manualSeparatorActive = false;
    QString manualSeparatorText;
    SeparatorKind separator = SeparatorKind::Tab;
    bool spaceRule = false;           // lines cut at blanks: they serve Y1 … Y8 only
    std::uint32_t firstDataLine = 1;  // the first data line: x = 1 there in data order
    std::uint32_t fromLine = 0;
    std::uint32_t toLine = 0;
    int curve = 1;       // 1 … 16
    int xColumn = 0;     // 0: data order (the data line's number)
    int timeColumn = 0;  // a date-time X is read together with this column's time
    int yColumn = 0;
    RowFilter rowFilter;  // as it was at the last graph building
    ParseContext context;
    // Every 1000 lines with the lines read and the points used so far; false stops.
    std::function<bool(int lines, int points)> progress;
};

// The plain statistics of the Y values (count 0: none of the others holds a value).
struct RangeStatistics {
    int count = 0;
    double yMin = 0, xAtYMin = 0;  // the first smallest Y and the X of its line
    double yMax = 0, xAtYMax = 0;
    double xMin = 0, xMax = 0;
    double mean = 0;
};

struct MathRange {
    FitPoints points;  // in file order
    int linesRead = 0;
    bool dateTimeSeen = false;  // some X was a date-time
    bool stopped = false;       // the progress callback said stop
    QString error;              // the file could not be opened or read: why
    ParseContext context;       // after reading
};

// Reads the stretch. A line is used when its X, its Y and the row filter's column (when the
// filter is on) convert; other fields are never converted. A line without a Y value (missing
// or not a number) is not used, as the chart has no point there.
MathRange ReadMathRange(const MathRequest& request);

// Minimum, maximum (the first of equals) with their X, the X range and the mean, computed
// about the first value with a compensated sum: ten thousand values near 1e9 keep their
// decimals.
RangeStatistics ComputeStatistics(std::span<const double> x, std::span<const double> y);

// The middle value of a copy (selection, not a full sort); the mean of the two middle values
// for an even count; NaN for none.
double Median(std::span<const double> values);

// The moving average of `period` values: the point (x[i], mean of y[i − period + 1] … y[i]) for
// each i from period − 1 on. A running compensated sum: linear in the points for any period.
std::vector<CurvePoint> MovingAverage(std::span<const double> x, std::span<const double> y,
                                      int period);

// Everything "Vypočti" shows. The steps from the rate on run in order; when one cannot be
// computed, it and every later one stay empty, so no number of an earlier run is ever shown as
// this one's.
struct MathResults {
    RangeStatistics statistics;
    bool dateTimeX = false;
    std::optional<double> rate;  // (Ymax − Ymin) / (Xmax − Xmin), per second for date-times
    bool xRangeKnown = false;
    struct Line {
        double a = 0, b = 0, r = 0;
    };
    std::optional<Line> regression;
    std::optional<double> median;
    int degree = 2;
    std::optional<PolynomialResult> polynomial;
};

// All steps on the points (file order kept). The polynomial of another degree on the same
// points is FitPolynomial(points, degree + 1, …).
MathResults ComputeResults(const FitPoints& points, bool dateTimeX, int degree);

// The result table: 20 rows of 3 cells ("minimum", "maximum", … "* r e g r e s e *").
using ResultCells = std::array<std::array<QString, 3>, 20>;
inline constexpr QStringView kNoValueText = u"—";
ResultCells ResultTexts(const MathResults& results, const DateFormatState& dateFormat);

// The polynomial table: "correl (R)" and R, then "a<d>" … "a0" with the coefficients.
using PolynomialCells = std::array<std::array<QString, 2>, 20>;
PolynomialCells PolynomialTexts(const std::optional<PolynomialResult>& polynomial, int degree);
// "y = a2*x^2 + a1*x + a0" … for degrees 2 … 6.
QString PolynomialEquation(int degree);

// The span between two day numbers as years, months, days and the time: "0rok 1měs 2dni
// 03:04:05", counted along the calendar from the earlier one.
QString DateSpanText(double fromDays, double toDays);

// What the result series shows.
enum class ResultShown { Nothing, Regression, Polynomial, MovingAverage, Mean };
// The result series' name in the cursor readout.
QString ResultName(ResultShown shown);
// The points of the result series. `bottomMin`, `bottomMax`: the bottom axis, for the mean.
std::vector<CurvePoint> ResultPoints(ResultShown shown, const MathResults& results,
                                     const FitPoints& points, int period, double bottomMin,
                                     double bottomMax);

// The file lines of picked points from … to (counted from 1) of a curve whose points came from
// `sourceLines`: the first's and the last's line. Points beyond the curve count as its last
// point. Without points the numbers are data lines counted from firstDataLine.
struct LineStretch {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};
LineStretch PickedLines(std::span<const std::uint32_t> sourceLines, int fromPoint, int toPoint,
                        std::uint32_t firstDataLine);

}  // namespace plotwise
