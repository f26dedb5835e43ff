/*
 * Tests the graph's click logic as plain values, with no widgets. PlanSeriesClick turns a
 * ClickContext (hovered curves, held keys and buttons, typed character, hovered label or result)
 * into an ordered list of steps, and IsSeriesClick decides whether a click concerns the series at
 * all. ViewHistory stacks earlier view limits. NewXOffset and RangePickPoints do the arithmetic of
 * shifting a curve and picking a range, and the text helpers build dialog captions and labels.
 */
#include "graph/ClickActions.h"

#include <gtest/gtest.h>

#include <vector>

namespace plotwise {
namespace {

using Plan = std::vector<ClickAction>;

// Curve numbers are 1-based, so curve k sets hovered[k - 1]. held is a bit set of kHeld flags, and
// every other field keeps its ClickContext default, so Hovering({}, ...) hovers no curve.
ClickContext Hovering(std::initializer_list<int> curves, unsigned held) {
    ClickContext c;
    c.held = held;
    for (int k : curves)
        c.hovered[static_cast<std::size_t>(k - 1)] = true;
    return c;
}

TEST(ClickActions, EachStepActsOnItsExactHeldSet) {
    struct Case {
        const char* name;
        ClickContext context;
        Plan plan;
    };
    auto typed = [](ClickContext c, const char* text) {
        c.lastTypedChar = QString::fromUtf8(text);
        return c;
    };
    // Gives curve k a filter constant of 0.5, which the Alt+Left cases treat as a filtered curve.
    auto filtered = [](ClickContext c, int k) {
        c.filterK[static_cast<std::size_t>(k - 1)] = 0.5;
        return c;
    };
    ClickContext panel2 = Hovering({4}, kHeldLeft);
    panel2.panB2 = true;
    ClickContext bubble = Hovering({2}, kHeldLeft);
    bubble.bubbleOnClick = true;
    ClickContext mark = Hovering({5}, kHeldMiddle);
    ClickContext markHigh = Hovering({9}, kHeldMiddle);
    ClickContext result = Hovering({}, kHeldCtrl | kHeldLeft);
    result.resultHovered = true;
    ClickContext label = Hovering({}, kHeldRight);
    label.annotation = 3;
    // In every row, Select goes to the lowest hovered curve, while difference points and the X
    // shift take the last hovered one: {2, 6} sets point 1 of curve 6 and selects 2. Axis side,
    // hide and scale run over each hovered curve, and scale, mark and point toggling stop at Y8.
    // Modifiers must match exactly: Shift with a typed 1 gives Scale, not a difference point.
    // Label drags, Alt+Left on an unfiltered curve and the math result plan no Select.
    const Case cases[] = {
        {"plain left selects", Hovering({3}, kHeldLeft), {{ClickStep::Select, 3}}},
        {"axis side of both crossing curves",
         Hovering({2, 7}, kHeldCtrl | kHeldShift | kHeldLeft),
         {{ClickStep::AxisSide, 2}, {ClickStep::AxisSide, 7}, {ClickStep::Select, 2}}},
        {"typed 1 sets point 1 of the last hovered",
         typed(Hovering({2, 6}, kHeldLeft), "1"),
         {{ClickStep::DifferencePoint1, 6}, {ClickStep::Select, 2}}},
        {"typed ě sets point 2",
         typed(Hovering({4}, kHeldLeft), "ě"),
         {{ClickStep::DifferencePoint2, 4}, {ClickStep::Select, 4}}},
        {"panel 2 pressed sets point 2",
         panel2,
         {{ClickStep::DifferencePoint2, 4}, {ClickStep::Select, 4}}},
        {"typed 1 with Shift is no difference point",
         typed(Hovering({4}, kHeldShift | kHeldLeft), "1"),
         {{ClickStep::Scale, 4}, {ClickStep::Select, 4}}},
        {"right button on a label starts its drag", label, {{ClickStep::AnnotationDrag, 3}}},
        {"Ctrl+Alt+Left hides both crossing curves",
         Hovering({1, 12}, kHeldCtrl | kHeldAlt | kHeldLeft),
         {{ClickStep::Hide, 1}, {ClickStep::Hide, 12}, {ClickStep::Select, 1}}},
        {"Alt+Left on an unfiltered curve stops there",
         Hovering({3}, kHeldAlt | kHeldLeft),
         {{ClickStep::ValueBeforeFilter, 3}}},
        {"Alt+Left on a filtered curve goes on",
         filtered(Hovering({3, 5}, kHeldAlt | kHeldLeft), 5),
         {{ClickStep::ValueBeforeFilter, 5}, {ClickStep::Select, 3}}},
        {"bubble after a click", bubble, {{ClickStep::Bubble, 2}, {ClickStep::Select, 2}}},
        {"Ctrl+Middle shifts the last hovered",
         Hovering({2, 9}, kHeldCtrl | kHeldMiddle),
         {{ClickStep::XShift, 9}, {ClickStep::Select, 2}}},
        {"Ctrl+Right jumps to the data row",
         Hovering({14}, kHeldCtrl | kHeldRight),
         {{ClickStep::JumpToDataRow, 14}, {ClickStep::Select, 14}}},
        {"middle marks Y1 ... Y8", mark, {{ClickStep::Mark, 5}, {ClickStep::Select, 5}}},
        {"middle marks nothing above Y8", markHigh, {{ClickStep::Select, 9}}},
        {"Ctrl+Left toggles points of Y1 ... Y8",
         Hovering({8, 9}, kHeldCtrl | kHeldLeft),
         {{ClickStep::TogglePoints, 8}, {ClickStep::Select, 8}}},
        {"Ctrl+Left on the math result", result, {{ClickStep::TogglePoints, kResultCurve}}},
        {"Shift+Left scales each hovered curve of Y1 ... Y8",
         Hovering({3, 6, 12}, kHeldShift | kHeldLeft),
         {{ClickStep::Scale, 3}, {ClickStep::Scale, 6}, {ClickStep::Select, 3}}},
        {"Shift+Left on Y12 only selects",
         Hovering({12}, kHeldShift | kHeldLeft),
         {{ClickStep::Select, 12}}},
        {"Ctrl+Middle with nothing hovered", Hovering({}, kHeldCtrl | kHeldMiddle), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanSeriesClick(c.context), c.plan) << c.name;
    }
    // A click over no curve is not a series click, while a hovered Y16 or a hovered label is.
    EXPECT_FALSE(IsSeriesClick(Hovering({}, kHeldLeft)));
    EXPECT_TRUE(IsSeriesClick(Hovering({16}, kHeldLeft)));
    EXPECT_TRUE(IsSeriesClick(label));
}

TEST(ClickActions, ViewHistoryGivesViewsBackAndDropsTheOldest) {
    ViewHistory h;
    // The views differ in their first two limits, so equality tells each pushed view apart.
    auto view = [](int i) { return ViewLimits{double(i), i + 1.0, 0, 1, 0, 2}; };
    for (int i = 0; i < 20; ++i)
        h.push(view(i));
    for (int i = 19; i >= 0; --i) {
        const auto v = h.pop();
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, view(i));
    }
    EXPECT_EQ(h.depth(), 0);
    EXPECT_FALSE(h.pop().has_value());

    // One push more than kDepth keeps the depth at kDepth by dropping the oldest entry.
    for (int i = 0; i < ViewHistory::kDepth + 1; ++i)
        h.push(view(i));
    EXPECT_EQ(h.depth(), ViewHistory::kDepth);
    std::optional<ViewLimits> oldest;
    // Draining the stack leaves oldest holding the last view popped, which is the bottom one.
    while (auto v = h.pop())
        oldest = v;
    EXPECT_EQ(*oldest, view(1));  // view 0 made room for the hundredth
}

TEST(ClickActions, XShiftAddsToTheShiftTheCurveHas) {
    EXPECT_EQ(NewXOffset(0, 5, 8), 3);
    EXPECT_EQ(NewXOffset(3, 8, 0), 0);
    // The point at 5 moved to 8; clicked again there and sent to 10, it lands at 10.
    const double once = NewXOffset(0, 5, 8);
    // once is 3, so this call is NewXOffset(3, 8, 10), passing the position as shown, and it must
    // give 5.
    const double twice = NewXOffset(once, 5 + once, 10);
    EXPECT_EQ(5 + twice, 10);
}

TEST(ClickActions, RangePickSortsTheTwoPoints) {
    RangePickPoints pick;
    // The first click only stores its X and yields no range.
    EXPECT_FALSE(pick.click(40).has_value());
    EXPECT_EQ(pick.count(), 1);
    // The second click returns the two X values in ascending order whatever the click order, and
    // clears the stored point.
    const auto r = pick.click(12);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->from, 12);
    EXPECT_EQ(r->to, 40);
    EXPECT_EQ(pick.count(), 0);
}

TEST(ClickActions, TextsOfTheDialogs) {
    EXPECT_EQ(ScaleDialogCaption(QStringLiteral("teplota")),
              QStringLiteral("Změna měřítka > teplota <"));
    EXPECT_EQ(SelectedCurveLabel(3, QStringLiteral("Teplota")), QStringLiteral("y3-Teplota"));
    // A multiplier of 1 and an offset of 0 count as unchanged, so all ones and all zeros give an
    // empty list.
    std::array<double, kCurveCount> m;
    m.fill(1);
    std::array<double, kCurveCount> o{};
    EXPECT_TRUE(ChangedFactors(m, o).isEmpty());
    m[2] = 2;
    o[2] = 1.5;
    o[4] = -3;
    // Only changed curves appear, numbered from 1 (index 2 is Y3). The multiplier part is left out
    // when it is 1, and numbers use a decimal comma, so 1.5 prints as 1,5.
    EXPECT_EQ(ChangedFactors(m, o), QStringList({QStringLiteral("Y3 × 2, posun X 1,5"),
                                                 QStringLiteral("Y5 posun X -3")}));
}

}  // namespace
}  // namespace plotwise
