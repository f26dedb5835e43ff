#pragma once

#include "base/Counts.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a click on the main chart does: which actions a press on the curves runs and on which
// curves, the view history behind the undo button, the X shift arithmetic and the from/to pick
// of the math module. Pure rules, no chart: the main window gathers what lies under the mouse,
// runs the planned actions and shows their dialogs.
namespace plotwise {

// The mouse buttons and keys held at a click, as one set: a step of the click table acts only
// on its exact set.
enum Held : unsigned {
    kHeldLeft = 1u << 0,
    kHeldRight = 1u << 1,
    kHeldMiddle = 1u << 2,
    kHeldShift = 1u << 3,
    kHeldCtrl = 1u << 4,
    kHeldAlt = 1u << 5,
};

enum class ClickStep {
    AxisSide,           // move the curve between the main and the secondary axis
    DifferencePoint1,   // the hovered point becomes difference point 1
    DifferencePoint2,   // … point 2
    AnnotationDrag,     // start dragging the label or arrow under the mouse
    Hide,               // hide the curve
    ValueBeforeFilter,  // the value of the point before the curve filter
    Bubble,             // the value bubble at the click ("Po kliknutí")
    XShift,             // shift the curve along X
    JumpToDataRow,      // the tables page at the point's data line
    Mark,               // mark the point
    TogglePoints,       // "Body" of the curve (curve 17: the math result's point markers)
    Scale,              // the scale dialog
    Select,             // the curve becomes the curve editor's selected curve
};

struct ClickAction {
    ClickStep step;
    int curve = 0;  // 1 … 16, 17 for the math module's result series; 0: no curve

    bool operator==(const ClickAction&) const = default;
};

// The math module's result series, as a curve number of the click rules.
inline constexpr int kResultCurve = kCurveCount + 1;

// What lies under the mouse and what the user holds at a press on the chart.
struct ClickContext {
    unsigned held = 0;                          // Held flags
    std::array<bool, kCurveCount> hovered{};    // curve Yk has a point under the mouse
    bool resultHovered = false;                 // the math module's result series
    QString lastTypedChar;                      // the last character typed on the window
    bool panB1 = false, panB2 = false;          // the difference window's point panels
    int annotation = 0;                         // label or arrow under the mouse; 0: none
    bool bubbleOnClick = false;                 // "Po kliknutí"
    std::array<double, kCurveCount> filterK{};  // each curve's filter constant; 0: unfiltered
};

// True when a press is a click on a series: a curve, the math result or an annotation lies
// under the mouse. Only then are the steps below planned.
bool IsSeriesClick(const ClickContext& c);

// The actions of one click on a series, in the order they run. Step 6 on a curve that is not
// filtered ends the list there: nothing after it runs, not even the selection.
std::vector<ClickAction> PlanSeriesClick(const ClickContext& c);

// One view of the chart: the bottom, left and right axis limits.
struct ViewLimits {
    double bottomMin = 0, bottomMax = 0;
    double leftMin = 0, leftMax = 0;
    double rightMin = 0, rightMax = 0;

    bool operator==(const ViewLimits&) const = default;
};

// The views before the last clicks, for the undo button. Holds at most kDepth views; a push
// onto a full history drops the oldest one.
class ViewHistory {
public:
    static constexpr int kDepth = 99;

    void push(const ViewLimits& view);
    std::optional<ViewLimits> pop();
    int depth() const { return static_cast<int>(views_.size()); }
    void clear() { views_.clear(); }

private:
    std::vector<ViewLimits> views_;
};

// The X offset of a curve after the user moved its point at x0 to `answer`: the shift adds to
// the one the curve has, so the clicked point lands at the typed X; an answer of 0 puts the
// curve back where its data place it.
double NewXOffset(double oldOffset, double x0, double answer);

// The two double clicks that pick the math module's "OD" and "DO" point numbers.
class RangePickPoints {
public:
    struct Range {
        int from = 0;  // OD, the smaller point number
        int to = 0;    // DO
    };
    // Point numbers count from 1. Returns the range after the second pick, nothing after the
    // first.
    std::optional<Range> click(int pointNumber);
    int count() const { return count_; }
    void reset() { count_ = 0; }

private:
    int count_ = 0;
    int first_ = 0;
};

// "Změna měřítka > " + the curve's caption + " <".
QString ScaleDialogCaption(const QString& curveCaption);

// The label of the selected curve: "y" + n + "-" + its caption.
QString SelectedCurveLabel(int curve, const QString& caption);

// The multipliers and X offsets in force before a new file is drawn: "Y3 × 2", "Y5 posun 1,5"
// for each curve that is not plain, empty when all are plain.
QStringList ChangedFactors(const std::array<double, kCurveCount>& multipliers,
                           const std::array<double, kCurveCount>& offsets);

}  // namespace plotwise
