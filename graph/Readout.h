#pragma once

#include "base/Counts.h"
#include "data/ValueRules.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The cursor readout: what the coordinate line and the value bubble say about the points under
// the mouse. Pure text rules, no chart: the window gathers what the chart knows (hovered points,
// titles, the mouse's values on the axes) and shows the texts.
namespace plotwise {

// One curve Y1 … Y16 as the readout sees it on one mouse move.
struct ReadoutCurve {
    bool active = false;  // its series is shown
    int hovered = -1;     // index of the point under the mouse, −1: none
    double x = 0, y = 0;  // that point
    QString title;        // the series title
    bool rightAxis = false;
    double multiplier = 1;  // the curve multiplier m(n)
    int column = 0;         // the table column the curve was built from
    double filterK = 0;     // the curve filter's constant, 0: not filtered
};

// The math module's result series, hovered like a curve.
struct ReadoutResultSeries {
    int hovered = -1;
    double x = 0, y = 0;
    QString name;  // "polynom", "kl.prumer" or "regrese"
};

struct ReadoutInput {
    std::array<ReadoutCurve, kCurveCount> curves;
    ReadoutResultSeries result;
    bool dateTimeX = false;  // X values are day numbers
    bool snap = false;       // SnapToValues: the texts show the point, not the mouse
    bool allCurves = false;  // Shift alone or the all-curves button
    bool bubblePermanent = true;
    bool overLegend = false;     // the mouse is over the legend: no curve is read there
    double mouseX = 0;           // the mouse's X value on the bottom axis
    double mouseYLeft = 0;       // … its Y value on the left axis
    double mouseYRight = 0;      // … and on the right axis
    bool mouseXInRange = false;  // the mouse's X lies within the bottom axis range
    QString bottomTitle;         // the bottom axis title as the chart shows it
    QString lastPointNumber;     // the point number of the previous move
    // All-curves mode: Y of a curve (1 … 16) at a point index; nothing past its end.
    std::function<std::optional<double>(int curve, int index)> valueAt;
    // All-curves mode: the first visible point right of the mouse on a curve (1 … 16).
    std::function<int(int curve)> nearestRight;
};

// Which point the readout is about, for the click actions, the difference measurement and the
// annotations: nobody reads the bubble text back.
struct ReadoutSnapshot {
    int curve = 0;  // 1 … 16, 17 for the math result; 0: no point
    int index = -1;
    double x = 0, y = 0;
    bool rightAxis = false;
};

struct ReadoutTexts {
    QString text;            // ReadoutText: the value lines, "\n" between them
    QString xText;           // ReadoutX
    QString pointNumber;     // ReadoutPointNumber
    QString columnTag;       // "\"y3-s5\"  L"
    QString coordinateLine;  // labSouradnice
    QString bubbleText;      // labelHodnota (empty: hide the bubble)
    bool crossCursor = false;
    int colourCurve = 0;        // the coordinate line takes this curve's colour; 0: black
    bool bubbleBlack = false;   // more than one value line: the bubble text is black
    bool verticalLine = false;  // all-curves mode: the vertical line at mouseX
    int referenceIndex = -1;    // all-curves mode
    ReadoutSnapshot snapshot;
};

// Rebuilds the texts of one mouse move (the readout steps of the design, in order).
ReadoutTexts BuildReadout(const ReadoutInput& in);

// The bottom axis title after its first line break (the whole title when it has none).
QString AxisTitleTail(const QString& title);

// A day number as "5.3.2021 14:7:9": no leading zeros, rounded to the millisecond first.
QString ReadoutDateTime(double days);

// A value held within [minimum, maximum].
double ClampToAxis(double value, double minimum, double maximum);

}  // namespace plotwise
