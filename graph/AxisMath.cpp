/*
 * Axis arithmetic for the charts: zooming about the pointer, scrolling, mapping limits to a scroll
 * bar, two-click range picks, the Y range of the shown curves, axis title texts, value formatting
 * and tick limits. Every function here depends only on its arguments, except AxisRangePick, which
 * keeps the first click between calls.
 */
#include "graph/AxisMath.h"

#include "graph/HitTest.h"
#include "graph/reading/GraphTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotwise {

// The pointer value v keeps its relative place in the range. Example: 0 ... 100, v = 25, fraction
// 0.2 give step 20 and c = 5. Zooming in gives 5 ... 85, where 25 is still a quarter of the way
// along. A zero-size or non-finite range comes back unchanged.
AxisRange ZoomAtPointer(AxisRange r, double v, bool zoomIn, double fraction) {
    const double range = std::abs(r.maximum - r.minimum);
    if (range == 0 || !std::isfinite(range)) return r;
    const double step = range * fraction;
    const double c = (v - r.minimum) / range * step;
    if (zoomIn) {
        r.maximum -= step - c;
        r.minimum += c;
    } else {
        r.maximum += step - c;
        r.minimum -= c;
    }
    return r;
}

AxisRange ScrollAxisRange(AxisRange r, int d) {
    if (d == 0) return r;
    // One step (|d| ≤ 1) moves a tenth of the range, and a larger d moves half of it. For example,
    // 0 ... 100 with d = −3 gives −50 ... 50.
    const double step = r.size() / (std::abs(d) <= 1 ? 10 : 2);
    const double signedStep = d > 0 ? step : -step;
    return {r.minimum + signedStep, r.maximum + signedStep};
}

int LimitScrollPosition(double value, AxisRange full) {
    const double size = full.size();
    // A range that is not positive (NaN included) or a non-finite value gives position 0.
    // Otherwise the value maps linearly onto 0 ... kLimitScrollSteps, rounded and clamped.
    if (!(size > 0) || !std::isfinite(value)) return 0;
    const double p = (value - full.minimum) / size * kLimitScrollSteps;
    return static_cast<int>(std::lround(std::clamp(p, 0.0, double(kLimitScrollSteps))));
}

double LimitScrollValue(int position, AxisRange full) {
    // This is the inverse mapping; an out-of-range position is clamped first.
    const int p = std::clamp(position, 0, kLimitScrollSteps);
    return full.minimum + full.size() * (static_cast<double>(p) / kLimitScrollSteps);
}

std::optional<AxisRange> AxisRangePick::click(double value) {
    if (count_ == 0) {
        first_ = value;
        count_ = 1;
        return std::nullopt;
    }
    // The second click resets the count, so a third click starts a new pick. The range comes back
    // ordered, whichever click was lower.
    count_ = 0;
    return AxisRange{std::min(first_, value), std::max(first_, value)};
}

std::optional<AxisRange> IntelligentRange(const std::vector<FitCurve>& curves, AxisRange bottom,
                                          bool rightAxis) {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const FitCurve& c : curves) {
        if (!c.shown || c.rightAxis != rightAxis || c.count == 0) continue;
        // First point with X >= bottom minimum, first with X >= bottom maximum (or the last).
        const std::size_t from = LowerBound(c.count, c.x, bottom.minimum);
        if (from >= c.count) continue;
        // The end index is capped at the last point, so a bottom maximum past every X still takes
        // the curve to its end.
        const std::size_t to = std::min(LowerBound(c.count, c.x, bottom.maximum), c.count - 1);
        for (std::size_t i = from; i <= to; ++i) {
            const double y = c.y(i);
            if (!std::isfinite(y)) continue;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    // low stays +∞ when no finite Y lay in the shown X range of any matching curve, which gives no
    // range.
    if (!(low <= high)) return std::nullopt;
    return AxisRange{low, high};
}

AxisTitleTexts BuildAxisTitles(const std::array<TitleCurve, 16>& curves,
                               const QStringList& columnNames) {
    AxisTitleTexts t;
    for (QString* list : {&t.left, &t.right}) {
        const bool right = list == &t.right;
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const TitleCurve& c = curves[k];
            if (c.rightAxis != right || !c.shown || c.column <= 0) continue;
            // A column number past the list gives an empty name.
            const QString name = columnNames.value(c.column);
            if (k == 0) {
                *list = name;
            } else {
                *list += u',' + name;
            }
        }
        // Only curve 0 is assigned without a comma. When it is not on this axis, the list starts
        // with a comma, removed here. Example: curves 1 and 3 named "A" and "B" give ",A,B", then
        // "A,B".
        if (list->startsWith(u',')) list->remove(0, 1);
    }
    return t;
}

// The bottom title gets a line break before it, the left one two line breaks after it, and the
// right one none.
QString PaddedAxisTitle(AxisId axis, const QString& text) {
    switch (axis) {
        case AxisId::Bottom:
            return u'\n' + text;
        case AxisId::Left:
            return text + QStringLiteral("\n\n");
        case AxisId::Right:
            break;
    }
    return text;
}

QString AxisTitleFromEdit(AxisId axis, const QString& text) {
    return PaddedAxisTitle(axis, SemicolonsToLineBreaks(text));
}

QString ValuesFormat(int decimals) {
    // Example: 2 decimals give "#,##0.##". The count is clamped to 1 ... 6.
    return QStringLiteral("#,##0.") + QString(std::clamp(decimals, 1, 6), u'#');
}

int DecimalsOfFormat(const QString& format) {
    const qsizetype dot = format.indexOf(u'.');
    // The count is the characters after the first dot, so "#,##0.##" gives 2 and a format without
    // a dot gives 0.
    return dot < 0 ? 0 : static_cast<int>(format.size() - dot - 1);
}

// Example: −1234.50 with 2 decimals becomes "1234.50", then "1234.5", then "1234,5", then "1
// 234,5", then "−1 234,5". −0.001 with 2 decimals becomes "0" without a sign.
QString FormatAxisValue(double value, int decimals) {
    if (!std::isfinite(value)) return QString::number(value);
    const int n = std::clamp(decimals, 0, 15);
    // The sign is added at the end, so grouping and zero trimming see digits only.
    QString text = QString::number(std::abs(value), 'f', n);
    if (n > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) text[dot] = u',';
    // Thousands in groups of three, parted by a space.
    qsizetype end = dot >= 0 ? dot : text.size();
    // Grouping starts three digits left of the decimal comma, or of the end, and stops before the
    // first digit.
    for (qsizetype i = end - 3; i > 0; i -= 3)
        text.insert(i, u' ');
    // "-0" is no value of its own: the sign stays only on what rounds to a digit.
    const bool negative = value < 0 && std::any_of(text.cbegin(), text.cend(),
                                                   [](QChar c) { return c >= u'1' && c <= u'9'; });
    return negative ? u'-' + text : text;
}

int LabelDecimals(int formatDecimals, double tickStep) {
    int d = std::max(formatDecimals, 0);
    if (tickStep > 0 && std::isfinite(tickStep)) {
        // Enough decimals to tell two ticks apart, at most 15.
        while (d < 15 && tickStep < std::pow(10.0, -d) * 0.999999)
            ++d;
    }
    return d;
}

double EffectiveIncrement(double increment, AxisRange r) {
    // An increment that is not positive or not finite means no increment, 0. A valid one is raised
    // so that no more than kMaxAxisLabels steps fit the range.
    if (!(increment > 0) || !std::isfinite(increment)) return 0;
    const double size = std::abs(r.size());
    if (!std::isfinite(size)) return 0;
    return std::max(increment, size / kMaxAxisLabels);
}

int ClampMinorTicks(int count) {
    return std::clamp(count, 0, kMaxMinorTicks);
}

std::size_t ShownPointCount(std::size_t count, const std::function<double(std::size_t)>& x,
                            AxisRange bottom) {
    if (count == 0) return 0;
    auto indexAbove = [&](double v) -> std::size_t {
        const std::size_t i = UpperBound(count, x, v);
        // Each bound maps to the first point above it, kept within 1 ... count − 1 (the last point
        // when none lies above). The count is the distance between the two indices, in either
        // order.
        return i >= count ? count - 1 : std::max<std::size_t>(i, 1);
    };
    const std::size_t a = indexAbove(bottom.minimum);
    const std::size_t b = indexAbove(bottom.maximum);
    return a > b ? a - b : b - a;
}

}  // namespace plotwise
