/*
 * Tests the measurement between two marked points. ComputeDifferences gives dx and dy once both
 * points are set. DifferenceLine formats them with a decimal comma, or dx as days, hours, minutes
 * and seconds. SplitDays breaks a day count into those parts. FindPoint searches along a curve
 * from a marker. MemoText, DateTimeText and DateTimeToDays build and read back the readout texts.
 */
#include "graph/DifferenceMeasure.h"
#include "graph/Readout.h"

#include <gtest/gtest.h>

#include <vector>

namespace plotwise {
namespace {

DiffPoint At(double x, double y) {
    DiffPoint p;
    p.set = true;
    p.x = x;
    p.y = y;
    return p;
}

TEST(DifferenceMeasure, DistancesAndTheirLine) {
    // With the second point unset there is no result.
    EXPECT_FALSE(ComputeDifferences(At(1, 2), DiffPoint{}).has_value());
    // dx and dy are the first point minus the second: 25 - 10 = 15 and 7.5 - 2 = 5.5.
    const auto d = ComputeDifferences(At(25, 7.5), At(10, 2));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->dx, 15);
    EXPECT_EQ(d->dy, 5.5);
    EXPECT_EQ(DifferenceLine(d->dx, d->dy, false), QStringLiteral("dx =   15,000   dy =    5,500"));
    // A difference too small for three decimals is not shown as zero.
    EXPECT_EQ(DifferenceLine(0.0002, 0, false), QStringLiteral("dx = 0,0002   dy =    0,000"));
    // 1.5 / 24 of a day is 1 h 30 min, printed with a zero day and zero seconds.
    EXPECT_EQ(DifferenceLine(1.5 / 24, 5.5, true),
              QStringLiteral("dx = 0d 1h30m0s   dy =    5,500"));
}

TEST(DifferenceMeasure, DaySplitRoundsToTheMillisecond) {
    struct Case {
        double from, to;
        DaySplit split;
    };
    // Day numbers of date-times an hour apart do not subtract to exactly 1/24.
    const double t = 45000.0 + 13.0 / 24;
    const Case cases[] = {
        {t, t + 1.0 / 24, {0, 1, 0, 0}},
        {45123.1, 45123.1 + 1.0 / 24, {0, 1, 0, 0}},
        {t, t + 2 + 3.0 / 24 + 4.0 / 1440 + 5.0 / 86400, {2, 3, 4, 5}},
        {t, t + 0.998 / 86400, {0, 0, 0, 0}},  // 998 ms: no whole second
        {t, t + 1.0, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const DaySplit s = SplitDays(c.to - c.from);
        EXPECT_EQ(s.days, c.split.days) << c.to - c.from;
        EXPECT_EQ(s.hours, c.split.hours) << c.to - c.from;
        EXPECT_EQ(s.minutes, c.split.minutes) << c.to - c.from;
        EXPECT_EQ(s.seconds, c.split.seconds) << c.to - c.from;
    }
}

TEST(DifferenceMeasure, SearchesAlongTheCurve) {
    const std::vector<double> y = {5, 4, 3, 6, 8, 7, 8, 2};
    const std::vector<double> x = {1, 2, 3, 4, 5, 6, 7, 8};
    // Results are 0-based indices and marker is an X position. The Next and FirstY modes look only
    // at points with X greater than the marker, and return -1 when none qualifies.
    auto find = [&](SearchMode m, double marker, double v = 0) {
        return FindPoint(
            y.size(), [&](std::size_t i) { return x[i]; }, [&](std::size_t i) { return y[i]; }, m,
            marker, v);
    };
    // NextMax follows the rise to its first peak.
    EXPECT_EQ(find(SearchMode::NextMax, 0), 4);    // 5 4 3 6 8: the 8
    EXPECT_EQ(find(SearchMode::GlobalMax, 0), 4);  // the first of the two 8s
    EXPECT_EQ(find(SearchMode::GlobalMin, 0), 7);
    EXPECT_EQ(find(SearchMode::NextMin, 0), 2);  // 5 4 3
    EXPECT_EQ(find(SearchMode::NextMax, 5), 6);  // from X 6: 7 8, then the fall
    EXPECT_EQ(find(SearchMode::NextMin, 7), 7);  // the last point
    EXPECT_EQ(find(SearchMode::FirstYAtLeast, 1, 6), 3);
    EXPECT_EQ(find(SearchMode::FirstYAtMost, 5, 7), 5);
    EXPECT_EQ(find(SearchMode::FirstYAtLeast, 1, 9), -1);
    EXPECT_EQ(find(SearchMode::FirstXAtLeast, 8, 3.5), 3);  // from the first point
    EXPECT_EQ(find(SearchMode::NextMax, 8), -1);            // nothing right of the marker
}

TEST(DifferenceMeasure, MemoAndDateTimeTexts) {
    DiffPoint p = At(10, 2);
    p.axisName = QStringLiteral("čas");
    p.curveTitle = QStringLiteral("teplota");
    p.xText = QStringLiteral("10");
    p.yText = QStringLiteral("2,000");
    EXPECT_EQ(MemoText(p), QStringLiteral("čas = 10\nteplota = 2,000"));

    // The date-time text reads back to the same second in each date order.
    const double days = 44260.0 + (14 * 3600 + 7 * 60 + 9) / 86400.0;  // 5.3.2021 14:07:09
    // A default DateFormatState prints day.month.year with dots, as the first expected text shows.
    const DateFormatState dot;
    DateFormatState iso;
    iso.order = DateOrder::YearMonthDay;
    iso.separator = '-';
    EXPECT_EQ(DateTimeText(days, dot), QStringLiteral("05.03.2021 14:07:09"));
    EXPECT_EQ(DateTimeText(days, iso), QStringLiteral("2021-03-05 14:07:09"));
    for (const DateFormatState& f : {dot, iso}) {
        const auto back = DateTimeToDays(f, QStringView(DateTimeText(days, f)));
        ASSERT_TRUE(back.has_value());
        // The parsed value must lie within half a second of the original.
        EXPECT_NEAR(*back, days, 0.5 / 86400);
    }
}

}  // namespace
}  // namespace plotwise
