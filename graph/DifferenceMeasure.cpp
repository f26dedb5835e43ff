/*
 * Turns two placed difference points into their memo text, the absolute dx and dy between them,
 * and the one-line readout, splitting a date-time dx into days and clock time first.
 */
#include "graph/DifferenceMeasure.h"

#include "base/NumberText.h"

namespace plotwise {

QString MemoText(const DiffPoint& p) {
    return p.axisName + QStringLiteral(" = ") + p.xText + u'\n' + p.curveTitle +
           QStringLiteral(" = ") + p.yText;
}

std::optional<Differences> ComputeDifferences(const DiffPoint& a, const DiffPoint& b) {
    if (!a.set || !b.set) return std::nullopt;
    return Differences{std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

DaySplit SplitDays(double days) {
    DaySplit s;
    // Infinite, NaN or negative counts give the all-zero split.
    if (!std::isfinite(days) || days < 0) return s;
    // Example: 1/24 day rounds to 3600000 ms, so days 0 and rest 3600 s, read as 1h0m0s rather
    // than 0h59m59s.
    const double ms = std::round(days * 86400000.0);
    s.days = static_cast<long long>(std::floor(ms / 86400000.0));
    auto rest = static_cast<long long>(ms - static_cast<double>(s.days) * 86400000.0);
    rest /= 1000;  // whole seconds; the milliseconds are not shown
    // The rest is below one day, so hours stay within 0 … 23.
    s.hours = static_cast<int>(rest / 3600);
    s.minutes = static_cast<int>(rest / 60 % 60);
    s.seconds = static_cast<int>(rest % 60);
    return s;
}

namespace {

QString Distance(double d) {
    const QString fixed = FormatFixed(d, 8, 3);
    // Three decimals that read as zero would hide a real difference.
    if (d != 0 && std::abs(d) < 0.0005) return FloatToStr(d);
    return fixed;
}

}  // namespace

QString DifferenceLine(double dx, double dy, bool dateTimeX) {
    QString x;
    if (dateTimeX) {
        const DaySplit s = SplitDays(dx);
        x = QStringLiteral("%1d %2h%3m%4s").arg(s.days).arg(s.hours).arg(s.minutes).arg(s.seconds);
    } else {
        x = Distance(dx);
    }
    return QStringLiteral("dx = ") + x + QStringLiteral("   dy = ") + Distance(dy);
}

}  // namespace plotwise
