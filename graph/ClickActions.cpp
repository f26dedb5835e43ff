/*
 * Turns what lies under the mouse at a press into an ordered list of click actions, keeps a
 * bounded stack of past axis views for undo, and supplies the X shift arithmetic, the two-click
 * point range pick and the caption texts. The planner reads only its ClickContext argument.
 * ViewHistory and RangePickPoints keep state between calls: RangePickPoints completes its range on
 * every second click.
 */
#include "graph/ClickActions.h"

#include "base/NumberText.h"

#include <QStringList>

namespace plotwise {

namespace {

constexpr int kMarkableCurves = 8;  // marks, points and scaling act on Y1 … Y8

// The lowest curve number whose hovered flag is set, or 0 when no curve is hovered.
int FirstHovered(const ClickContext& c) {
    for (int k = 1; k <= kCurveCount; ++k) {
        if (c.hovered[static_cast<std::size_t>(k - 1)]) return k;
    }
    return 0;
}

// The highest hovered curve number, or 0; the readout point and several steps use this one.
int LastHovered(const ClickContext& c) {
    for (int k = kCurveCount; k >= 1; --k) {
        if (c.hovered[static_cast<std::size_t>(k - 1)]) return k;
    }
    return 0;
}

}  // namespace

bool IsSeriesClick(const ClickContext& c) {
    return FirstHovered(c) != 0 || c.resultHovered || c.annotation != 0;
}

std::vector<ClickAction> PlanSeriesClick(const ClickContext& c) {
    std::vector<ClickAction> plan;
    const unsigned held = c.held;
    const int first = FirstHovered(c);
    const int last = LastHovered(c);
    // The point the readout shows: the last hovered curve, or the math result.
    const int point = c.resultHovered ? kResultCurve : last;
    auto everyHovered = [&](ClickStep step, int upTo) {
        for (int k = 1; k <= upTo; ++k) {
            if (c.hovered[static_cast<std::size_t>(k - 1)]) plan.push_back({step, k});
        }
    };

    // Each held test compares the whole set, so Ctrl + Shift + Left with Alt also held matches
    // none of these steps.
    if (held == (kHeldCtrl | kHeldShift | kHeldLeft))
        everyHovered(ClickStep::AxisSide, kCurveCount);
    const QString& typed = c.lastTypedChar;
    if (held == kHeldLeft && point != 0) {
        // Point 1 is tested first, so a typed "+" while the point 2 panel is on still sets point
        // 1.
        if (typed == u"+" || typed == u"1" || c.panB1) {
            plan.push_back({ClickStep::DifferencePoint1, point});
        } else if (typed == u"ě" || typed == u"2" || c.panB2) {
            plan.push_back({ClickStep::DifferencePoint2, point});
        }
    }
    if ((held == kHeldLeft || held == kHeldRight) && c.annotation != 0) {
        plan.push_back({ClickStep::AnnotationDrag, c.annotation});
    }
    if (held == (kHeldCtrl | kHeldAlt | kHeldLeft)) everyHovered(ClickStep::Hide, kCurveCount);
    if (held == (kHeldAlt | kHeldLeft) && last != 0) {
        plan.push_back({ClickStep::ValueBeforeFilter, last});
        // Only the Select step can follow under Alt + Left, so this early return on an unfiltered
        // curve (constant 0) drops the selection alone.
        if (c.filterK[static_cast<std::size_t>(last - 1)] == 0) return plan;
    }
    if (held == kHeldLeft && c.bubbleOnClick) plan.push_back({ClickStep::Bubble, point});
    if (held == (kHeldCtrl | kHeldMiddle) && last != 0) plan.push_back({ClickStep::XShift, last});
    if (held == (kHeldCtrl | kHeldRight) && last != 0) {
        plan.push_back({ClickStep::JumpToDataRow, last});
    }
    // The mark goes to the curve the click is about: the first one under the mouse.
    if (held == kHeldMiddle && first >= 1 && first <= kMarkableCurves) {
        plan.push_back({ClickStep::Mark, first});
    }
    if (held == (kHeldCtrl | kHeldLeft)) {
        everyHovered(ClickStep::TogglePoints, kMarkableCurves);
        if (c.resultHovered) plan.push_back({ClickStep::TogglePoints, kResultCurve});
    }
    if (held == (kHeldShift | kHeldLeft)) everyHovered(ClickStep::Scale, kMarkableCurves);
    // Unlike the steps above, selection needs no particular held set: any press over a curve
    // selects the first hovered one.
    if (first != 0) plan.push_back({ClickStep::Select, first});
    return plan;
}

void ViewHistory::push(const ViewLimits& view) {
    // A full history holds 99 views; the oldest is erased before the append, so the depth stays at
    // 99.
    if (depth() >= kDepth) views_.erase(views_.begin());
    views_.push_back(view);
}

std::optional<ViewLimits> ViewHistory::pop() {
    // Undo with nothing recorded gives no view, and the axes are left as they are.
    if (views_.empty()) return std::nullopt;
    ViewLimits v = views_.back();
    views_.pop_back();
    return v;
}

double NewXOffset(double oldOffset, double x0, double answer) {
    if (answer == 0) return 0;
    // Old offset 1, point at 5 moved to 8: 1 + (8 − 5) = 4.
    return oldOffset + (answer - x0);
}

std::optional<RangePickPoints::Range> RangePickPoints::click(int pointNumber) {
    // The first pick only stores its number; the second returns both in order and clears the
    // count, so picks 7 then 3 give from 3, to 7.
    if (count_ == 0) {
        first_ = pointNumber;
        count_ = 1;
        return std::nullopt;
    }
    count_ = 0;
    return Range{std::min(first_, pointNumber), std::max(first_, pointNumber)};
}

QString ScaleDialogCaption(const QString& curveCaption) {
    return QStringLiteral("Změna měřítka > ") + curveCaption + QStringLiteral(" <");
}

QString SelectedCurveLabel(int curve, const QString& caption) {
    return QStringLiteral("y%1-").arg(curve) + caption;
}

QStringList ChangedFactors(const std::array<double, kCurveCount>& multipliers,
                           const std::array<double, kCurveCount>& offsets) {
    QStringList lines;
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        QStringList parts;
        if (multipliers[i] != 1) parts << QStringLiteral("× ") + FloatToStr(multipliers[i]);
        if (offsets[i] != 0) parts << QStringLiteral("posun X ") + FloatToStr(offsets[i]);
        // A curve with multiplier 2 and offset 0 gives "Y3 × 2"; with both changed, the parts join
        // with a comma.
        if (!parts.isEmpty()) lines << QStringLiteral("Y%1 ").arg(k) + parts.join(u", ");
    }
    return lines;
}

}  // namespace plotwise
