/*
 * Checks BuildReadout, which turns one ReadoutInput into the texts shown while the mouse moves
 * over the chart. The input holds each curve's hovered point, the mouse position in axis values
 * and a few mode flags. The output is the coordinate line, the bubble text and the multi-curve
 * text, plus flags, the column tag and a snapshot of the point read. OnePoint gives the base
 * input, and each case changes only what it tests. The helpers for axis titles, date-time numbers
 * and clamping are checked on their own.
 */
#include "graph/Readout.h"

#include <gtest/gtest.h>

#include <vector>

namespace plotwise {
namespace {

// Curve Y1 "teplota" hovered at its point index 4 (X 10, Y 23,5), left axis, column 2; the bottom
// title "Čas" as the chart shows it (after a line break).
ReadoutInput OnePoint() {
    ReadoutInput in;
    ReadoutCurve& c = in.curves[0];
    c.active = true;
    // Shown numbers are 1-based: hovered index 4 appears as position 5.
    c.hovered = 4;
    c.x = 10;
    c.y = 23.5;
    c.title = QStringLiteral("teplota");
    c.column = 2;
    in.snap = true;
    // AxisTitleTail drops the text up to and including the first line break, so the readout shows
    // just the title.
    in.bottomTitle = QStringLiteral("\nČas");
    // The mouse values differ from the point's (10.2 against 10, 23.61 against 23.5), so each
    // expected string reveals whether the point or the mouse was read.
    in.mouseX = 10.2;
    in.mouseYLeft = 23.61;
    in.mouseXInRange = true;
    return in;
}

TEST(Readout, TextsOfOneMove) {
    struct Case {
        const char* name;
        void (*adjust)(ReadoutInput&);
        // nullptr for either expected text skips its check.
        const char* coordinateLine;
        const char* bubble;
    };
    // The bubble's tag y1-s2 comes from curve 1 and column 2, with L for the left axis; the
    // right-axis case shows P instead. Multiplier 10 adds 23.5 / 10 = 2,350 in parentheses, while
    // multiplier 0 leaves the parentheses out entirely.
    const Case cases[] = {
        {"snapped point", [](ReadoutInput&) {}, "pozice : 5   Čas: 10  teplota :   23,500",
         "pozice : 5\t\"y1-s2\"  L\nteplota :   23,500\nČas= 10"},
        {"multiplied", [](ReadoutInput& in) { in.curves[0].multiplier = 10; },
         "pozice : 5   Čas: 10  teplota :   23,500 (    2,350 )", nullptr},
        {"multiplier 0 leaves out the division",
         [](ReadoutInput& in) { in.curves[0].multiplier = 0; },
         "pozice : 5   Čas: 10  teplota :   23,500", nullptr},
        {"the mouse, not the point", [](ReadoutInput& in) { in.snap = false; },
         "pozice : 5   Čas:   10,200  y1(teplota) :   23,610", nullptr},
        {"right axis",
         [](ReadoutInput& in) {
             in.curves[0].rightAxis = true;
             in.snap = false;
             // Without snapping, a right-axis curve shows mouseYRight, not mouseYLeft.
             in.mouseYRight = 1013.25;
         },
         "pozice : 5   Čas:   10,200  y1(teplota) : 1013,250",
         "pozice : 5\t\"y1-s2\"  P\ny1(teplota) : 1013,250\nČas=   10,200"},
        {"date-time X",
         [](ReadoutInput& in) {
             in.dateTimeX = true;
             in.curves[0].x = 44260.5883;  // 5.3.2021 14:07:09.12
         },
         "pozice : 5   Čas: 5.3.2021 14:7:9  teplota :   23,500", nullptr},
        {"filtered curve", [](ReadoutInput& in) { in.curves[0].filterK = 0.8; }, nullptr,
         "pozice : 5\t\"y1-s2\"  L\nteplota :   23,500\nČas= 10\n*****\nFiltrováno - k= 0,80\n"
         "[ALT+LClick]...původní hodnota"},
        {"nothing under the mouse keeps the last number",
         [](ReadoutInput& in) {
             in.curves[0].hovered = -1;
             in.lastPointNumber = QStringLiteral("7");
         },
         "pozice : 7   Čas:   ", ""},
        {"over the legend", [](ReadoutInput& in) { in.overLegend = true; },
         "pozice :    Čas:   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh base input, so no change leaks into the next case.
        ReadoutInput in = OnePoint();
        c.adjust(in);
        const ReadoutTexts t = BuildReadout(in);
        if (c.coordinateLine) {
            EXPECT_EQ(t.coordinateLine, QString::fromUtf8(c.coordinateLine));
        }
        if (c.bubble) {
            EXPECT_EQ(t.bubbleText, QString::fromUtf8(c.bubble));
        }
    }
}

TEST(Readout, TwoCurvesAndTheMathResult) {
    ReadoutInput in = OnePoint();
    // curves[11] is curve y12: the array index plus one is the curve number shown in tags.
    ReadoutCurve& y12 = in.curves[11];
    y12 = in.curves[0];
    y12.title = QStringLiteral("tlak");
    y12.y = 1013;
    y12.hovered = 6;
    y12.column = 5;
    y12.rightAxis = true;
    // The math result at point index 2 gives the point number 3 and the snapshot curve kCurveCount
    // + 1. The tag and colour curve come from y12.
    in.result = {2, 9.5, 22.25, QStringLiteral("polynom")};
    const ReadoutTexts t = BuildReadout(in);
    EXPECT_EQ(t.text,
              QStringLiteral("teplota :   23,500\n  tlak : 1013,000\n  polynom :   22,250"));
    EXPECT_TRUE(t.bubbleBlack);
    EXPECT_EQ(t.pointNumber, QStringLiteral("3"));  // the math result came last
    EXPECT_EQ(t.columnTag, QStringLiteral("\"y12-s5\"  P"));
    EXPECT_EQ(t.colourCurve, 12);
    EXPECT_TRUE(t.crossCursor);
    EXPECT_EQ(t.snapshot.curve, kCurveCount + 1);
    EXPECT_EQ(t.snapshot.index, 2);
}

TEST(Readout, AllCurvesReadOneIndexAndNothingPastAShortCurve) {
    ReadoutInput in = OnePoint();
    in.allCurves = true;
    in.curves[0].hovered = -1;
    in.curves[0].multiplier = 2;
    in.curves[2] = {true, -1, 0, 0, QStringLiteral("krátká"), false, 1, 4, 0};
    in.curves[5] = {false, -1, 0, 0, QStringLiteral("skrytá"), false, 1, 7, 0};
    const std::vector<double> y1{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<double> y3{10, 20};  // shorter than the reference index
    // nearestRight gives index 5 for curve 1 only. The reference index 5 reads y1[5] = 6, halved
    // by multiplier 2 to 3. y3 has two values and gets an empty value, and the inactive curve 6 is
    // left out.
    in.nearestRight = [](int curve) { return curve == 1 ? 5 : 0; };
    in.valueAt = [&](int curve, int index) -> std::optional<double> {
        const std::vector<double>& v = curve == 1 ? y1 : y3;
        if (index < 0 || static_cast<std::size_t>(index) >= v.size()) return std::nullopt;
        return v[static_cast<std::size_t>(index)];
    };
    const ReadoutTexts t = BuildReadout(in);
    EXPECT_EQ(t.referenceIndex, 5);
    EXPECT_EQ(t.text, QStringLiteral("  y1(teplota) : 3\n  y3(krátká) : "));
    // Position 6 is the reference index 5 plus one.
    EXPECT_EQ(t.coordinateLine,
              QStringLiteral("pozice : 6  Čas:  10,200 y:  y1(teplota) : 3\n  y3(krátká) : "));
    EXPECT_TRUE(t.verticalLine);

    // The first shown curve decides: here a hovered one gives its own index.
    in.curves[0].active = false;
    // Curve 3 is now the first shown curve. Being hovered, it gives its own index 1 rather than
    // nearestRight's 0.
    in.curves[2].hovered = 1;
    in.curves[2].x = 3;
    EXPECT_EQ(BuildReadout(in).referenceIndex, 1);
}

TEST(Readout, Helpers) {
    EXPECT_EQ(AxisTitleTail(QStringLiteral("\nČas")), QStringLiteral("Čas"));
    EXPECT_EQ(AxisTitleTail(QStringLiteral("a\nb\nc")), QStringLiteral("b\nc"));
    EXPECT_EQ(AxisTitleTail(QStringLiteral("Čas")), QStringLiteral("Čas"));
    // Day 0 is 30.12.1899, and the time fields are not zero-padded.
    EXPECT_EQ(ReadoutDateTime(0), QStringLiteral("30.12.1899 0:0:0"));
    // 23:59:59.9996 rounds up to 24:00:00.000, which carries into the next day.
    EXPECT_EQ(ReadoutDateTime(44260.0 + (23 * 3600 + 59 * 60 + 59.9996) / 86400.0),
              QStringLiteral("6.3.2021 0:0:0"));  // rounded to the millisecond first
    // -1.25 days is 30 hours before day 0. Reading the fraction as a time of day on day -1 would
    // give 29.12.1899 6:0:0 instead.
    EXPECT_EQ(ReadoutDateTime(-1.25), QStringLiteral("28.12.1899 18:0:0"));
    EXPECT_EQ(ClampToAxis(5, 0, 10), 5);
    EXPECT_EQ(ClampToAxis(-1, 0, 10), 0);
    EXPECT_EQ(ClampToAxis(11, 0, 10), 10);
}

}  // namespace
}  // namespace plotwise
