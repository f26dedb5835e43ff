/*
 * Turns what the window gathered on one mouse move into the readout texts: the value lines, the X
 * text, the point number, the coordinate line and the bubble. BuildReadout walks the curves in
 * order, so each hovered curve overwrites the X text, column tag, point number and snapshot left
 * by the one before. The math result series comes after them and overwrites the X text, point
 * number and snapshot again. In all-curves mode the value lines are rebuilt for every shown curve
 * at one shared point index, taken through the input's nearestRight and valueAt callbacks.
 */
#include "graph/Readout.h"

#include "base/NumberText.h"

#include <QDate>
#include <cmath>

namespace plotwise {

namespace {

QString Fixed(double v) {
    return FormatFixed(v, 8, 3);
}

QString XText(const ReadoutInput& in, double x) {
    return in.dateTimeX ? ReadoutDateTime(x) : FloatToStr(x);
}

QString MouseXText(const ReadoutInput& in) {
    return in.dateTimeX ? ReadoutDateTime(in.mouseX) : Fixed(in.mouseX);
}

// " ( value / m )" when the multiplier changes the value and can divide it.
QString DividedPart(double value, double multiplier) {
    // A multiplier of 1 leaves the value unchanged, and 0 or a non-finite one cannot divide, so
    // nothing is appended. For example, y 12 with m 4 appends the Fixed text of 3.
    if (multiplier == 1 || multiplier == 0 || !std::isfinite(multiplier)) return {};
    return QStringLiteral(" ( ") + Fixed(value / multiplier) + QStringLiteral(" )");
}

void AppendLine(QString& text, const QString& line) {
    // No break comes before the first line, so a '\n' in the text means more than one value line,
    // which bubbleBlack relies on.
    if (!text.isEmpty()) text += u'\n';
    text += line;
}

}  // namespace

QString AxisTitleTail(const QString& title) {
    const qsizetype brk = title.indexOf(u'\n');
    // Only the first break counts: "a\nb\nc" gives "b\nc".
    return brk < 0 ? title : title.mid(brk + 1);
}

QString ReadoutDateTime(double days) {
    // Non-finite values, and day numbers beyond 3.0e6 in size, are shown as plain numbers rather
    // than passed on to SplitDayNumber.
    if (!std::isfinite(days) || std::abs(days) > 3.0e6) return FloatToStr(days);
    const auto [date, seconds] = SplitDayNumber(days);
    // The seconds of the day are cut into hours, minutes and seconds without padding: 50829 gives
    // 14:7:9.
    return QStringLiteral("%1.%2.%3 %4:%5:%6")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year())
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60)
        .arg(seconds % 60);
}

double ClampToAxis(double value, double minimum, double maximum) {
    if (value > maximum) return maximum;
    if (value < minimum) return minimum;
    return value;
}

ReadoutTexts BuildReadout(const ReadoutInput& in) {
    ReadoutTexts out;
    out.pointNumber = in.lastPointNumber;
    int lastCurve = 0;
    // Over the legend the whole loop is skipped, so no curve is read and the defaults stay.
    for (int n = 1; n <= kCurveCount && !in.overLegend; ++n) {
        const ReadoutCurve& c = in.curves[static_cast<std::size_t>(n - 1)];
        if (c.hovered < 0) continue;
        // The first curve's line has no indent and the following curves are indented by two
        // spaces.
        AppendLine(out.text, (n == 1 ? QString() : QStringLiteral("  ")) + c.title +
                                 QStringLiteral(" : ") + Fixed(c.y) +
                                 DividedPart(c.y, c.multiplier));
        out.columnTag = QStringLiteral("\"y%1-s%2\"").arg(n).arg(c.column) +
                        (c.rightAxis ? QStringLiteral("  P") : QStringLiteral("  L"));
        out.xText = XText(in, c.x);
        // Without snap the text is replaced rather than appended, so only the last hovered curve's
        // line remains, and it shows no divided part.
        if (!in.snap) {
            // The mouse, not the point: its value on the curve's axis.
            out.text = QStringLiteral("y%1(").arg(n) + c.title + QStringLiteral(") : ") +
                       Fixed(c.rightAxis ? in.mouseYRight : in.mouseYLeft);
            out.xText = MouseXText(in);
        }
        out.pointNumber = QString::number(c.hovered + 1);
        out.crossCursor = true;
        out.colourCurve = n;
        lastCurve = n;
        out.snapshot = {n, c.hovered, c.x, c.y, c.rightAxis};
    }
    // The result series overwrites the X text, point number and snapshot, but the column tag and
    // the coordinate-line colour stay those of the last hovered curve.
    if (in.result.hovered >= 0) {
        AppendLine(out.text, QStringLiteral("  ") + in.result.name + QStringLiteral(" : ") +
                                 Fixed(in.result.y));
        out.xText = XText(in, in.result.x);
        out.pointNumber = QString::number(in.result.hovered + 1);
        out.crossCursor = true;
        out.snapshot = {kCurveCount + 1, in.result.hovered, in.result.x, in.result.y, false};
    }

    const QString tail = AxisTitleTail(in.bottomTitle);
    if (in.allCurves) {
        // One point index for every curve: the first hovered curve's, or the point right of
        // the mouse on the first shown curve.
        for (int n = 1; n <= kCurveCount && out.referenceIndex < 0; ++n) {
            const ReadoutCurve& c = in.curves[static_cast<std::size_t>(n - 1)];
            if (c.hovered >= 0) {
                out.referenceIndex = c.hovered;
            } else if (c.active && in.nearestRight) {
                out.referenceIndex = in.nearestRight(n);
            }
        }
        out.text.clear();
        for (int n = 1; n <= kCurveCount; ++n) {
            const ReadoutCurve& c = in.curves[static_cast<std::size_t>(n - 1)];
            if (!c.active) continue;
            // A curve shorter than the reference index shows no value, never a false one.
            std::optional<double> y;
            if (out.referenceIndex >= 0 && in.valueAt) y = in.valueAt(n, out.referenceIndex);
            QString value;
            if (y) {
                // Unlike DividedPart, a multiplier of 1 still divides, which leaves the value
                // unchanged: y 10 with m 2 shows 5.
                const bool divide = c.multiplier != 0 && std::isfinite(c.multiplier);
                value = FloatToStr(divide ? *y / c.multiplier : *y);
            }
            AppendLine(out.text,
                       QStringLiteral("  y%1(").arg(n) + c.title + QStringLiteral(") : ") + value);
        }
        // With no reference index, the point number stays the one from hover or from the previous
        // move.
        if (out.referenceIndex >= 0) out.pointNumber = QString::number(out.referenceIndex + 1);
        out.xText = MouseXText(in);
        out.coordinateLine = QStringLiteral("pozice : ") + out.pointNumber + QStringLiteral("  ") +
                             tail + u':' + out.xText + QStringLiteral(" y:") + out.text;
        out.verticalLine = in.bubblePermanent && in.mouseXInRange;
    } else {
        out.coordinateLine = QStringLiteral("pozice : ") + out.pointNumber + QStringLiteral("   ") +
                             tail + QStringLiteral(": ") + out.xText + QStringLiteral("  ") +
                             out.text;
    }
    out.bubbleBlack = out.text.contains(u'\n');

    // Outside all-curves mode, only a move that set an X text shows the bubble; otherwise
    // bubbleText stays empty and the bubble is hidden.
    const bool showBubble = in.bubblePermanent && (in.allCurves || !out.xText.isEmpty());
    if (showBubble) {
        out.bubbleText = QStringLiteral("pozice : ") + out.pointNumber + u'\t' + out.columnTag +
                         u'\n' + out.text + u'\n' + tail + QStringLiteral("= ") + out.xText;
        // The filter note uses the last hovered curve's k, and the result series never sets
        // lastCurve; with no hovered curve, k is 0 and no note is added.
        const double k =
            lastCurve > 0 ? in.curves[static_cast<std::size_t>(lastCurve - 1)].filterK : 0;
        if (!in.allCurves && k != 0) {
            out.bubbleText += QStringLiteral("\n*****\nFiltrováno - k=") + FormatFixed(k, 5, 2) +
                              QStringLiteral("\n[ALT+LClick]...původní hodnota");
        }
    }
    return out;
}

}  // namespace plotwise
