/*
 * Reads a stretch of lines from a data file into fit points, then turns them into the statistics,
 * fits and chart points of a result grid. ReadMathRange seeks to the first line, splits each line,
 * applies the optional row filter and reads X and Y. Its ParseContext starts as the request's and
 * comes back in the result. ComputeResults runs ComputeStatistics, LinearFit, Median and
 * FitPolynomial on those points, and leaves the X-dependent results empty when X has no spread.
 * ResultTexts, PolynomialTexts and ResultPoints format or plot those results, and PickedLines maps
 * chosen point numbers back to file lines.
 */
#include "calc/MathModule.h"

#include "base/NumberText.h"
#include "base/TextCodec.h"
#include "data/LineReader.h"
#include "data/Utf16Copy.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace plotwise {
namespace {

constexpr int kProgressLines = 1000;
// Under the space rule, only curves numbered up to this one take points; for the others, lines are
// counted but not split.
constexpr int kSpaceRuleCurves = 8;

// A sum that keeps the low-order bits its additions lose (Neumaier).
class CompensatedSum {
public:
    // The smaller of the two addends is the one that loses low bits, so its lost part is kept.
    // Example: adding 1e16, 1 and -1e16 leaves sum_ 0 but lost_ 1, so value() is 1 where plain
    // addition gives 0.
    void add(double v) {
        const double t = sum_ + v;
        if (std::abs(sum_) >= std::abs(v)) {
            lost_ += (sum_ - t) + v;
        } else {
            lost_ += (v - t) + sum_;
        }
        sum_ = t;
    }
    double value() const { return sum_ + lost_; }

private:
    double sum_ = 0;
    double lost_ = 0;
};

std::string_view FieldAt(const Fields8& fields, int column) {
    // Columns count from 1; column 0, or a column past the line's last field, gives an empty view.
    if (column < 1 || static_cast<std::size_t>(column) > fields.size()) return {};
    return fields[static_cast<std::size_t>(column - 1)];
}

// The X of a line: a number, or a date-time as graph building reads it.
bool ReadX(ParseContext& context, const Fields8& fields, const MathRequest& r, std::string& joined,
           double& x, bool& dateTime) {
    const std::string_view text = FieldAt(fields, r.xColumn);
    if (ParseValueIfNumber(context, text, x)) return true;
    if (!IsDateTimeValue(context, text).isDateTime) return false;
    // With a time column, the date and the time are read as one space-joined text. joined is the
    // caller's buffer, reused from line to line, and full points into it until the parse below.
    std::string_view full = text;
    if (r.timeColumn > 0) {
        joined.assign(text);
        joined += ' ';
        joined += FieldAt(fields, r.timeColumn);
        full = joined;
    }
    // dateTime is set as soon as the field looks like a date-time, before it is known whether the
    // parse succeeds.
    dateTime = true;
    return ParseDateTimeValue(context.dateFormat, full, x);
}

}  // namespace

MathRange ReadMathRange(const MathRequest& r) {
    MathRange out;
    out.context = r.context;
    // No lines were asked for (fromLine 0, or toLine before fromLine): the result is empty, has no
    // error and carries the request's context.
    if (r.toLine < r.fromLine || r.fromLine == 0) return out;
    QFile file;
    qint64 size = 0;
    out.error = OpenDataFile(r.file, file, size);
    if (!out.error.isEmpty()) return out;
    // The encoding seen in the first 64 KiB decides the split settings, which differ for a UTF-8
    // file.
    const QByteArray head = file.peek(64 * 1024);
    const TextEncoding encoding =
        DetectEncoding(head.constData(), static_cast<std::size_t>(head.size()), true);
    const SplitSettings split = MakeSplitSettings(
        r.file, r.manualSeparatorActive, r.manualSeparatorText, encoding == TextEncoding::Utf8);
    int points = 0;
    // keepGoing is shared by the line-start scan, the reader's long-line check and the loop. Once
    // it returns false, out.stopped stays set and every later call returns false.
    const auto keepGoing = [&] {
        if (r.progress && !r.progress(out.linesRead, points)) out.stopped = true;
        return !out.stopped;
    };

    // To the first line of the stretch at the speed of the line-end scan.
    std::uint32_t line = 0;
    if (r.fromLine > 1) {
        // Counts fromLine - 1 line ends from the start of the file; a file with fewer lines gives
        // no points.
        const LinePosition start = FindLineStart(file, 0, r.fromLine - 1, keepGoing);
        if (start.failed) out.error = file.errorString();
        if (start.failed || start.stopped || start.lines < r.fromLine - 1) return out;
        // line counts the lines already passed, so the first line read below is fromLine.
        line = r.fromLine - 1;
        if (!file.seek(start.position)) {
            out.error = file.errorString();
            return out;
        }
    }
    LineReader reader(file);
    reader.setLongLineCheck(keepGoing);

    const bool servesCurve = !r.spaceRule || r.curve <= kSpaceRuleCurves;
    // Both ends are inclusive, so fromLine 5 and toLine 14 reserve 10 points; the cap of 2^26
    // limits what a huge range reserves.
    const std::size_t expected =
        std::min<std::size_t>(r.toLine - std::max(r.fromLine, line + 1) + 1, std::size_t{1} << 26);
    out.points.x.reserve(expected);
    out.points.y.reserve(expected);
    ParseContext& context = out.context;
    Fields8 fields;
    std::string joined;
    std::string_view text;
    while (line < r.toLine && reader.next(text)) {
        ++line;
        ++out.linesRead;
        if (out.linesRead % kProgressLines == 0 && !keepGoing()) break;
        // Lines of a curve the space rule does not serve are counted but give no points.
        if (!servesCurve) continue;
        if (line == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        if (r.spaceRule) {
            SplitSpaceLine(text, fields);
        } else {
            SplitLine(text, r.separator, split, fields);
        }
        if (r.rowFilter.on) {
            double v;
            if (!ParseValue(context, FieldAt(fields, r.rowFilter.column), v)) continue;
            // A line is kept only when its filter field reads as a value within tolerance of the
            // wanted one; the negated test drops a NaN field as well.
            if (!(std::abs(v - r.rowFilter.value) <= r.rowFilter.tolerance)) continue;
        }
        double x;
        if (r.xColumn == 0) {
            x = static_cast<double>(line) - static_cast<double>(r.firstDataLine) + 1.0;
        } else if (!ReadX(context, fields, r, joined, x, out.dateTimeSeen)) {
            continue;
        }
        double y;
        if (!ParseValue(context, FieldAt(fields, r.yColumn), y)) continue;
        out.points.add(x, y);
        ++points;
    }
    // A read error sets the message but keeps the points read before it.
    if (reader.failed()) out.error = file.errorString();
    return out;
}

RangeStatistics ComputeStatistics(std::span<const double> x, std::span<const double> y) {
    RangeStatistics s;
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return s;
    s.count = static_cast<int>(n);
    s.yMin = s.yMax = y[0];
    s.xAtYMin = s.xAtYMax = x[0];
    s.xMin = s.xMax = x[0];
    // About the first value: the differences are small and exact where the values are close.
    const double shift = y[0];
    // Example: for 1e9 + 0.25, 1e9 + 0.5 and 1e9 + 0.75 the sum adds 0, 0.25 and 0.5, and the mean
    // comes out exactly 1e9 + 0.5.
    CompensatedSum sum;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = y[i];
        // Strict comparisons keep the X of the first point that reaches the minimum or the
        // maximum.
        if (v < s.yMin) {
            s.yMin = v;
            s.xAtYMin = x[i];
        }
        if (v > s.yMax) {
            s.yMax = v;
            s.xAtYMax = x[i];
        }
        s.xMin = std::min(s.xMin, x[i]);
        s.xMax = std::max(s.xMax, x[i]);
        sum.add(v - shift);
    }
    s.mean = shift + sum.value() / static_cast<double>(n);
    return s;
}

double Median(std::span<const double> values) {
    // No values give NaN.
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> copy(values.begin(), values.end());
    const std::size_t mid = copy.size() / 2;
    // nth_element places the upper middle at mid with no larger value before it, which the even
    // case relies on.
    std::nth_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(mid), copy.end());
    const double upper = copy[mid];
    if (copy.size() % 2 == 1) return upper;
    // The lower middle is the largest of the values before the upper one.
    const double lower =
        *std::max_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(mid));
    // Example: 4, 1, 3, 2 gives upper 3 and lower 2, so the median is 2.5.
    return lower + (upper - lower) / 2.0;
}

std::vector<CurvePoint> MovingAverage(std::span<const double> x, std::span<const double> y,
                                      int period) {
    std::vector<CurvePoint> out;
    const std::size_t n = std::min(x.size(), y.size());
    // A period below 1, or longer than the data, gives no points.
    if (period < 1 || n < static_cast<std::size_t>(period)) return out;
    const auto w = static_cast<std::size_t>(period);
    out.reserve(n - w + 1);
    CompensatedSum sum;
    for (std::size_t i = 0; i < n; ++i) {
        sum.add(y[i]);
        // Each output is the mean of the window that ends at point i, at that point's X. Period 3
        // over Y 1, 2, 3, 4 gives 2 at the third X and 3 at the fourth: n - period + 1 points in
        // all.
        if (i + 1 < w) continue;
        out.push_back({x[i], sum.value() / static_cast<double>(period)});
        // The oldest value leaves the sum after the output, so the next pass completes a window of
        // period values again.
        sum.add(-y[i + 1 - w]);
    }
    return out;
}

MathResults ComputeResults(const FitPoints& points, bool dateTimeX, int degree) {
    MathResults m;
    m.statistics = ComputeStatistics(points.x, points.y);
    m.dateTimeX = dateTimeX;
    // Degrees 2 to 6 need 3 to 7 terms, all within the range FitPolynomial accepts.
    m.degree = std::clamp(degree, 2, 6);
    const RangeStatistics& s = m.statistics;
    const double spread = s.xMax - s.xMin;
    // With no points, all X equal or an infinite spread, only the statistics are filled. Rate,
    // regression, median and polynomial stay empty, and xRangeKnown stays false.
    if (s.count == 0 || !(spread > 0) || !std::isfinite(spread)) return m;
    // A date-time X counts in days, so its spread is turned into seconds. Y between 10 and 70 over
    // X half a day apart gives 60 / 43200, about 0.00139 per second.
    m.rate = (s.yMax - s.yMin) / (dateTimeX ? spread * 86400.0 : spread);
    m.xRangeKnown = true;
    MathResults::Line line;
    // LinearFit raises only when there are no points, which the test above rules out.
    LinearFit(points, line.a, line.b, line.r);
    m.regression = line;
    m.median = Median(points.y);
    try {
        PolynomialResult p;
        FitPolynomial(points, m.degree + 1, p);
        m.polynomial = std::move(p);
    } catch (const MathError&) {
        // The points do not determine a polynomial of this degree: its cells stay empty.
    }
    return m;
}

namespace {

QString Fixed10(double v) {
    return FormatFixed(v, 10, 3);
}
QString Fixed14(double v) {
    return FormatFixed(v, 14, 8);
}

}  // namespace

ResultCells ResultTexts(const MathResults& m, const DateFormatState& dateFormat) {
    ResultCells c;
    const QString none = kNoValueText.toString();
    const RangeStatistics& s = m.statistics;
    const auto xText = [&](double x) {
        return m.dateTimeX ? DateTimeText(x, dateFormat) : Fixed10(x);
    };
    // Cells are indexed [row][column]. Column 1 holds the Y statistics and column 2 the X range,
    // and the regression values sit in row 9, above their labels in row 10.
    c[0][1] = QStringLiteral("* o s a  Y *");
    c[1][0] = QStringLiteral("minimum");
    c[2][0] = QStringLiteral("maximum");
    c[3][0] = QStringLiteral("delta");
    c[4][0] = QStringLiteral("průměr");
    c[5][0] = QStringLiteral("Median");
    c[6][0] = QStringLiteral("rychlost za sec");
    c[0][2] = QStringLiteral("* o s a  X *");
    c[8][0] = QStringLiteral("* r e g r e s e *");
    c[8][1] = QStringLiteral("Y = a + b * x");
    c[10][0] = QStringLiteral("a");
    c[10][1] = QStringLiteral("b");
    c[10][2] = QStringLiteral("corel.coef.R^2");
    const bool any = s.count > 0;
    // Minimum and maximum show the X where each was first reached, as a date-time when X is one.
    c[1][1] = any ? Fixed10(s.yMin) + QStringLiteral(" (") + xText(s.xAtYMin) + u')' : none;
    c[2][1] = any ? Fixed10(s.yMax) + QStringLiteral(" (") + xText(s.xAtYMax) + u')' : none;
    c[3][1] = any ? Fixed10(s.yMax - s.yMin) : none;
    c[4][1] = any ? Fixed10(s.mean) : none;
    // With no rate, the cell shows the no-value text.
    c[6][1] = m.rate ? Fixed10(*m.rate) : none;
    if (m.xRangeKnown) {
        c[1][2] = xText(s.xMin);
        c[2][2] = xText(s.xMax);
        c[3][2] = m.dateTimeX ? DateSpanText(s.xMin, s.xMax) : Fixed10(s.xMax - s.xMin);
    } else {
        c[1][2] = c[2][2] = c[3][2] = none;
    }
    if (m.regression) {
        c[9][0] = Fixed14(m.regression->a);
        c[9][1] = Fixed14(m.regression->b);
        // This cell shows r squared, as its label says, not r.
        c[9][2] = Fixed14(m.regression->r * m.regression->r);
    } else {
        c[9][0] = c[9][1] = c[9][2] = none;
    }
    c[5][1] = m.median ? Fixed10(*m.median) : none;
    return c;
}

QString PolynomialEquation(int degree) {
    QString text = QStringLiteral("y =");
    // Example: degree 3 gives "y = a3*x^3 + a2*x^2 + a1*x + a0"; degrees outside 2 to 6 are
    // clamped.
    for (int k = std::clamp(degree, 2, 6); k >= 0; --k) {
        text += k > 1    ? QStringLiteral(" a%1*x^%1 +").arg(k)
                : k == 1 ? QStringLiteral(" a1*x +")
                         : QStringLiteral(" a0");
    }
    return text;
}

PolynomialCells PolynomialTexts(const std::optional<PolynomialResult>& p, int degree) {
    PolynomialCells c;
    const QString none = kNoValueText.toString();
    c[0][0] = QStringLiteral("correl (R)");
    c[0][1] = p ? Fixed14(p->correlation) : none;
    const int d = std::clamp(degree, 2, 6);
    for (int k = 1; k <= d + 1; ++k) {
        // Rows run from the highest power down: with degree 2, rows 1 to 3 show a2, a1 and a0,
        // below R in row 0.
        const int power = d - k + 1;
        c[static_cast<std::size_t>(k)][0] = QStringLiteral("a%1").arg(power);
        const std::vector<double>& a = p ? p->polynomial.coefficients : std::vector<double>{};
        // A power the result lacks, or no result at all, shows the no-value text.
        c[static_cast<std::size_t>(k)][1] = static_cast<std::size_t>(power) < a.size()
                                                ? Fixed14(a[static_cast<std::size_t>(power)])
                                                : none;
    }
    return c;
}

QString DateSpanText(double fromDays, double toDays) {
    // A non-finite end shows the no-value text; ends given in reverse order are swapped.
    if (!std::isfinite(fromDays) || !std::isfinite(toDays)) return kNoValueText.toString();
    if (toDays < fromDays) std::swap(fromDays, toDays);
    const DateAndSeconds a = SplitDayNumber(fromDays);
    const DateAndSeconds b = SplitDayNumber(toDays);
    // Seconds of the day are cut to whole seconds before both ends are built in UTC.
    const QDateTime start(a.date, QTime(0, 0).addSecs(static_cast<int>(a.seconds)), Qt::UTC);
    const QDateTime end(b.date, QTime(0, 0).addSecs(static_cast<int>(b.seconds)), Qt::UTC);
    // Whole years, then whole months, then whole days from the start, then the time left.
    int years = b.date.year() - a.date.year();
    // Years start from the difference of the calendar years and are counted down until adding them
    // does not pass the end. Months are then added one at a time while they still fit.
    while (years > 0 && start.addYears(years) > end)
        --years;
    QDateTime at = start.addYears(years);
    int months = 0;
    while (at.addMonths(months + 1) <= end)
        ++months;
    at = at.addMonths(months);
    // Whole days are the rest divided by 86400, so what remains is under a day and prints as
    // hh:mm:ss: 1 year, 2 months, 3 days and 4.5 hours give "1rok 2měs 3dni 04:30:00".
    const auto days = static_cast<int>(at.secsTo(end) / 86400);
    at = at.addDays(days);
    const qint64 rest = at.secsTo(end);
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(rest / 3600, 2, 10, QLatin1Char('0'))
                             .arg(rest / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(rest % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1rok %2měs %3dni %4").arg(years).arg(months).arg(days).arg(time);
}

QString ResultName(ResultShown shown) {
    switch (shown) {
        case ResultShown::Regression:
            return QStringLiteral("regrese");
        case ResultShown::Polynomial:
            return QStringLiteral("polynom");
        case ResultShown::MovingAverage:
            return QStringLiteral("kl.prumer");
        // Nothing and Mean have no name and give an empty string.
        default:
            return {};
    }
}

std::vector<CurvePoint> ResultPoints(ResultShown shown, const MathResults& m,
                                     const FitPoints& points, int period, double bottomMin,
                                     double bottomMax) {
    std::vector<CurvePoint> out;
    const RangeStatistics& s = m.statistics;
    switch (shown) {
        case ResultShown::Nothing:
            break;
        case ResultShown::Regression:
            if (m.regression) {
                const MathResults::Line& l = *m.regression;
                // The regression is drawn as one segment between the smallest and the largest X.
                out = {{s.xMin, l.a + l.b * s.xMin}, {s.xMax, l.a + l.b * s.xMax}};
            }
            break;
        case ResultShown::Polynomial:
            if (m.polynomial) {
                constexpr int kSteps = 2000;
                out.reserve(kSteps + 1);
                // 2000 equal steps give 2001 points from xMin to xMax inclusive, each evaluated in
                // the centred form.
                const double step = std::abs(s.xMin - s.xMax) / kSteps;
                for (int i = 0; i <= kSteps; ++i) {
                    const double x = s.xMin + step * i;
                    out.push_back({x, m.polynomial->polynomial.evaluate(x)});
                }
            }
            break;
        case ResultShown::MovingAverage:
            // The moving average is recomputed from the points each time, with the period given
            // here.
            out = MovingAverage(points.x, points.y, period);
            break;
        case ResultShown::Mean:
            // The mean is drawn across the given bottom bounds, not across the X range of the
            // data.
            if (s.count > 0) out = {{bottomMin, s.mean}, {bottomMax, s.mean}};
            break;
    }
    return out;
}

LineStretch PickedLines(std::span<const std::uint32_t> sourceLines, int fromPoint, int toPoint,
                        std::uint32_t firstDataLine) {
    // The point numbers are put in order and raised to at least 1.
    const int from = std::max(1, std::min(fromPoint, toPoint));
    const int to = std::max(1, std::max(fromPoint, toPoint));
    if (sourceLines.empty()) {
        return {firstDataLine + static_cast<std::uint32_t>(from - 1),
                firstDataLine + static_cast<std::uint32_t>(to - 1)};
    }
    const auto at = [&](int point) {
        // Point k is sourceLines[k - 1]; a number past the end takes the last line.
        const std::size_t i = std::min(static_cast<std::size_t>(point), sourceLines.size()) - 1;
        return sourceLines[i];
    };
    return {at(from), at(to)};
}

}  // namespace plotwise
