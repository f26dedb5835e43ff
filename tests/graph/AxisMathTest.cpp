#include "graph/AxisMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace plotwise {
namespace {

TEST(AxisMath, ZoomAtPointerKeepsTheValueUnderThePointer) {
    const AxisRange in = ZoomAtPointer({0, 100}, 50, true);
    EXPECT_DOUBLE_EQ(in.minimum, 2.5);
    EXPECT_DOUBLE_EQ(in.maximum, 97.5);
    // Off centre: the value under the pointer stays at the same fraction of the range.
    for (bool zoomIn : {true, false}) {
        const AxisRange r{-20, 380};
        const double v = 40;  // 15 % of the range
        const AxisRange z = ZoomAtPointer(r, v, zoomIn);
        EXPECT_NEAR((v - z.minimum) / z.size(), 0.15, 1e-12);
        EXPECT_NEAR(z.size(), zoomIn ? 380.0 : 420.0, 1e-9);
    }
    // A right axis without a range is left alone.
    EXPECT_EQ(ZoomAtPointer({5, 5}, 5, true), (AxisRange{5, 5}));
    // The keys step two fifteenths: 0 … 150 at 75 becomes 10 … 140.
    const AxisRange key = ZoomAtPointer({0, 150}, 75, true, kKeyZoomStep);
    EXPECT_NEAR(key.minimum, 10, 1e-12);
    EXPECT_NEAR(key.maximum, 140, 1e-12);
}

TEST(AxisMath, ScrollBarsMoveByATenthOrHalfTheRange) {
    EXPECT_EQ(ScrollAxisRange({0, 100}, 1), (AxisRange{10, 110}));
    EXPECT_EQ(ScrollAxisRange({0, 100}, -1), (AxisRange{-10, 90}));
    EXPECT_EQ(ScrollAxisRange({0, 100}, 10), (AxisRange{50, 150}));
    EXPECT_EQ(ScrollAxisRange({0, 100}, 0), (AxisRange{0, 100}));

    // The limit bars of the settings window map the full range onto a fixed scale, so huge
    // and tiny values move the view as well as ordinary ones.
    for (const AxisRange full : {AxisRange{0, 100}, AxisRange{1e9, 5e9}, AxisRange{-3e-6, 1e-6},
                                 AxisRange{45000.25, 45000.75}}) {
        const double v = full.minimum + 0.3 * full.size();
        const int p = LimitScrollPosition(v, full);
        EXPECT_EQ(p, kLimitScrollSteps * 3 / 10);
        EXPECT_NEAR(LimitScrollValue(p, full), v, full.size() * 1e-9);
        EXPECT_GT(LimitScrollValue(p + 1, full), LimitScrollValue(p, full));
    }
    EXPECT_EQ(LimitScrollPosition(-1e300, {0, 1}), 0);
    EXPECT_EQ(LimitScrollPosition(1e300, {0, 1}), kLimitScrollSteps);
    EXPECT_EQ(LimitScrollPosition(3, {3, 3}), 0);
}

TEST(AxisMath, RangePickNeedsTwoClicksInAnyOrder) {
    AxisRangePick pick;
    EXPECT_FALSE(pick.click(5).has_value());
    EXPECT_EQ(pick.count(), 1);
    EXPECT_EQ(pick.click(2), (AxisRange{2, 5}));
    EXPECT_EQ(pick.count(), 0);
    EXPECT_FALSE(pick.click(7).has_value());
    EXPECT_EQ(pick.click(7), (AxisRange{7, 7}));
}

TEST(AxisMath, IntelligentRangeLooksAtEachCurveByItsOwnX) {
    // A long curve and a short one whose X is spread differently: each is cut by its own X.
    std::vector<double> x1, y1, x2, y2;
    for (int i = 0; i <= 100; ++i) {
        x1.push_back(i);
        y1.push_back(i * 2.0);
    }
    for (int i = 0; i <= 10; ++i) {
        x2.push_back(i * 10.0);
        y2.push_back(-i);
    }
    auto curve = [](const std::vector<double>& x, const std::vector<double>& y, bool right) {
        FitCurve c;
        c.shown = true;
        c.rightAxis = right;
        c.count = x.size();
        c.x = [&x](std::size_t i) { return x[i]; };
        c.y = [&y](std::size_t i) { return y[i]; };
        return c;
    };
    std::vector<FitCurve> curves{curve(x1, y1, false), curve(x2, y2, false), curve(x2, y2, true)};
    auto left = IntelligentRange(curves, {20, 40}, false);
    ASSERT_TRUE(left);
    EXPECT_DOUBLE_EQ(left->minimum, -4);  // short curve: X 20 … 40
    EXPECT_DOUBLE_EQ(left->maximum, 80);  // long curve: X 20 … 40
    auto right = IntelligentRange(curves, {95, 200}, true);
    ASSERT_TRUE(right);
    EXPECT_DOUBLE_EQ(right->minimum, -10);  // no X >= 200: up to the last point
    EXPECT_DOUBLE_EQ(right->maximum, -10);

    // Past the end of every curve, hidden curves, empty curves: nothing to fit.
    EXPECT_FALSE(IntelligentRange(curves, {500, 600}, false));
    curves[0].shown = curves[1].shown = false;
    EXPECT_FALSE(IntelligentRange(curves, {0, 100}, false));
    FitCurve empty;
    empty.shown = true;
    EXPECT_FALSE(IntelligentRange({empty}, {0, 100}, false));
}

TEST(AxisMath, AxisTitlesFromColumnNames) {
    const QStringList names{QString(), "Čas", "Teplota", "Vlhkost", "Tlak"};
    std::array<TitleCurve, 16> c{};
    c[0] = {2, false, false};  // Y1 hidden
    c[1] = {3, false, true};
    c[2] = {4, true, true};
    c[9] = {2, false, true};    // Y10 shown
    c[10] = {4, false, false};  // Y11 hidden
    AxisTitleTexts t = BuildAxisTitles(c, names);
    EXPECT_EQ(t.left, QStringLiteral("Vlhkost,Teplota"));
    EXPECT_EQ(t.right, QStringLiteral("Tlak"));
    c[0].shown = true;  // Y1 starts the list anew
    t = BuildAxisTitles(c, names);
    EXPECT_EQ(t.left, QStringLiteral("Teplota,Vlhkost,Teplota"));
}

TEST(AxisMath, AxisTitlesKeepTheirDistanceFromTheTickLabels) {
    // The bottom title starts with a line break, the left one ends with two, the right one has
    // none; ";" typed into an edit starts a new line.
    const struct {
        AxisId axis;
        const char* typed;
        const char* shown;
    } cases[] = {
        {AxisId::Bottom, "pořadí dat", "\npořadí dat"},
        {AxisId::Bottom, "Čas;[s]", "\nČas\n[s]"},
        {AxisId::Left, "Teplota;[°C]", "Teplota\n[°C]\n\n"},
        {AxisId::Left, "", "\n\n"},
        {AxisId::Right, "Tlak;hPa", "Tlak\nhPa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AxisTitleFromEdit(c.axis, QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown))
            << c.typed;
    }
    EXPECT_EQ(PaddedAxisTitle(AxisId::Left, QStringLiteral("a;b")), QStringLiteral("a;b\n\n"));
}

TEST(AxisMath, ValuesFormatAndLabels) {
    EXPECT_EQ(ValuesFormat(3), QStringLiteral("#,##0.###"));
    EXPECT_EQ(ValuesFormat(9), QStringLiteral("#,##0.######"));
    EXPECT_EQ(DecimalsOfFormat(ValuesFormat(5)), 5);
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {{1234567.891, 3, "1 234 567,891"},
                 {0.5, 3, "0,5"},
                 {-0.0004, 3, "0"},
                 {-1500, 1, "-1 500"},
                 {2.26, 1, "2,3"},
                 {100, 6, "100"},
                 {-0.126, 2, "-0,13"},
                 {999.9996, 3, "1 000"},
                 {12, 3, "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatAxisValue(c.v, c.decimals), QString::fromUtf8(c.text)) << c.v;
}

TEST(AxisMath, CloseTicksGetTheDecimalsThatTellThemApart) {
    EXPECT_EQ(LabelDecimals(3, 0.5), 3);
    EXPECT_EQ(LabelDecimals(3, 0.001), 3);
    EXPECT_EQ(LabelDecimals(3, 0.0005), 4);
    EXPECT_EQ(LabelDecimals(1, 2e-7), 7);
    EXPECT_EQ(LabelDecimals(3, 0), 3);
    EXPECT_EQ(FormatAxisValue(0.0015, LabelDecimals(3, 0.0005)), QStringLiteral("0,0015"));
}

TEST(AxisMath, IncrementsAndMinorTicksCannotAskForMillionsOfTicks) {
    EXPECT_EQ(EffectiveIncrement(0, {0, 10}), 0);
    EXPECT_EQ(EffectiveIncrement(-2, {0, 10}), 0);
    EXPECT_EQ(EffectiveIncrement(NAN, {0, 10}), 0);
    EXPECT_EQ(EffectiveIncrement(2, {0, 10}), 2);
    const double step = EffectiveIncrement(0.0001, {0, 1e6});
    EXPECT_LE(1e6 / step, kMaxAxisLabels);
    EXPECT_EQ(ClampMinorTicks(-2), 0);
    EXPECT_EQ(ClampMinorTicks(4), 4);
    EXPECT_EQ(ClampMinorTicks(1000000), kMaxMinorTicks);
}

TEST(AxisMath, ShownPointCountOfAZoomedCurve) {
    auto x = [](std::size_t i) { return static_cast<double>(i); };
    EXPECT_EQ(ShownPointCount(1000, x, {100.5, 300.5}), 200u);
    EXPECT_EQ(ShownPointCount(1000, x, {-50, 2000}), 998u);  // 1 … the last index
    EXPECT_EQ(ShownPointCount(0, x, {0, 1}), 0u);
}

}  // namespace
}  // namespace plotwise
