/*
 * Checks ChartAdapter, through which the graph drives a ChartWidget. It covers curve slots, series
 * kinds, axes and their pixel mapping, points handed over without a copy, hit testing, drag zoom,
 * the legend check box, the 3D look and SVG export. Most tests use the ChartTest fixture, a shown
 * 800 by 600 widget, and call replot before reading pixels so the axis geometry exists.
 * CurveStyleModel and CurveStyler are tested as a pair: a model change reaches the chart through
 * the styler. Some tests build their own widget, to compare a copied curve with a taken-over one
 * or to let the chart outlive its adapter.
 */
#include "graph/CurveStyleModel.h"

#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cmath>

namespace plotwise {
namespace {

// Builds a PointBuffer from literal pairs, in the given order.
PointBuffer Points(std::initializer_list<std::pair<double, double>> pts) {
    PointBuffer b;
    for (auto [x, y] : pts)
        b.append(x, y);
    return b;
}

class ChartTest : public ::testing::Test {
protected:
    // The widget is sized and shown so the axes get a real layout and pixel positions.
    void SetUp() override {
        widget_.resize(800, 600);
        widget_.show();
    }
    ChartWidget widget_;
    // Declared after widget_, so it is built after the widget it is given and destroyed before it.
    ChartAdapter chart_{&widget_};
};

TEST(CurveSlots, CurvesSitAtTheirFixedPositions) {
    struct Case {
        int curve, position;
    } cases[] = {{1, 0}, {8, 7}, {9, 21}, {12, 24}, {16, 28}};
    for (const Case& c : cases)
        EXPECT_EQ(CurveSeries(c.curve), c.position) << c.curve;
}

TEST_F(ChartTest, KindChangeKeepsDataLookAxisAndPosition) {
    const int slot = CurveSeries(9);
    chart_.setData(slot, Points({{1, 10}, {2, 20}, {3, 15}}), true);
    chart_.setColour(slot, 0x00FF00);
    chart_.setTitle(slot, QStringLiteral("Teplota"));
    chart_.setValueAxis(slot, AxisId::Right);
    chart_.setActive(slot, true);
    // The list ends on Line again, so every kind is switched both into and out of.
    for (SeriesKind kind : {SeriesKind::Bar, SeriesKind::Line, SeriesKind::Area, SeriesKind::Point,
                            SeriesKind::FastLine, SeriesKind::Arrow, SeriesKind::Line}) {
        chart_.setKind(slot, kind);
        EXPECT_EQ(chart_.kind(slot), kind);
        // ASSERT ends the case before the index reads below if a switch lost points.
        ASSERT_EQ(chart_.count(slot), 3u);
        EXPECT_EQ(chart_.xAt(slot, 1), 2);
        EXPECT_EQ(chart_.yAt(slot, 2), 15);
        EXPECT_EQ(chart_.colour(slot), 0x00FF00u);
        EXPECT_EQ(chart_.title(slot), QStringLiteral("Teplota"));
        EXPECT_EQ(chart_.valueAxis(slot), AxisId::Right);
        EXPECT_TRUE(chart_.active(slot));
    }
    EXPECT_EQ(chart_.count(CurveSeries(9) - 12), 0u);  // Series10, a limit line, untouched
    // Draws once after all the switches, exercising the replaced series.
    chart_.replot();
}

TEST_F(ChartTest, ChartTypesThroughTheStyleModel) {
    CurveStyleModel model;
    // The styler applies each model change to chart_ for as long as it lives.
    CurveStyler styler(model, chart_);
    const int k = 3, slot = CurveSeries(k);
    chart_.setData(slot, Points({{0, 1}, {1, 2}, {2, 1}}), true);
    chart_.setActive(slot, true);
    struct Case {
        int type;
        SeriesKind kind;
        bool stairs;
        bool outline;
    } cases[] = {
        {kChartBar, SeriesKind::Bar, false, false},
        {kChartNormal, SeriesKind::Line, false, true},  // the outline pen comes back
        {kChartPoints, SeriesKind::Point, false, true},
        {kChartStairs, SeriesKind::Line, true, true},
        {kChartStairArea, SeriesKind::Area, true, true},
        {kChartArea, SeriesKind::Area, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        model.setChartType(k, c.type);
        EXPECT_EQ(chart_.kind(slot), c.kind);
        // Stairs is checked only for the line and area kinds.
        if (c.kind != SeriesKind::Bar && c.kind != SeriesKind::Point) {
            EXPECT_EQ(chart_.stairs(slot), c.stairs);
        }
        EXPECT_EQ(chart_.outlineVisible(slot), c.outline);
        EXPECT_EQ(chart_.count(slot), 3u);
    }
    // Area lines follow their box on area charts.
    model.setAreaLines(k, true);
    EXPECT_TRUE(chart_.areaLinesVisible(slot));
    model.setAreaLines(k, false);
    EXPECT_FALSE(chart_.areaLinesVisible(slot));
    // An index outside the list changes nothing.
    model.setChartType(k, 9);
    // Area is the kind left by the last case in the table.
    EXPECT_EQ(chart_.kind(slot), SeriesKind::Area);
    // The points graph outlines its markers in the curve's colour.
    model.setColour(k, 0x123456);
    model.setChartType(k, kChartPoints);
    EXPECT_EQ(chart_.pointerOutline(slot), 0x123456u);
}

TEST_F(ChartTest, LastAxisSideBoxHidesTheRightAxis) {
    CurveStyleModel model;
    CurveStyler styler(model, chart_);
    EXPECT_FALSE(chart_.axisVisible(AxisId::Right));
    // The right axis shows while any curve uses it. Turning off curve 2 keeps the axis for curve
    // 14; only turning off 14 hides it and moves that curve back to the left axis.
    model.setSecondaryAxis(2, true);
    model.setSecondaryAxis(14, true);
    EXPECT_TRUE(chart_.axisVisible(AxisId::Right));
    EXPECT_EQ(chart_.valueAxis(CurveSeries(14)), AxisId::Right);
    EXPECT_TRUE(chart_.active(CurveStyler::kRightMarksSlot));
    model.setSecondaryAxis(2, false);
    EXPECT_TRUE(chart_.axisVisible(AxisId::Right));
    model.setSecondaryAxis(14, false);
    EXPECT_FALSE(chart_.axisVisible(AxisId::Right));
    EXPECT_FALSE(chart_.active(CurveStyler::kRightMarksSlot));
    EXPECT_EQ(chart_.valueAxis(CurveSeries(14)), AxisId::Left);
}

TEST_F(ChartTest, PixelValueRoundTrips) {
    struct Case {
        const char* name;
        bool log;
        bool inverted;
        double lower, upper;
    } cases[] = {
        {"linear", false, false, -5, 20},
        {"logarithmic", true, false, 0.01, 1000},
        {"inverted", false, true, 0, 100},
        {"inverted logarithmic", true, true, 1, 1e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
            chart_.setLogarithmic(id, c.log);
            chart_.setInverted(id, c.inverted);
            chart_.setRange(id, c.lower, c.upper);
        }
        // replot lays out the axes for the new ranges, which the pixel conversions below rely on.
        chart_.replot();
        for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
            for (double v : {c.lower, c.upper,
                             c.log ? std::sqrt(c.lower * c.upper) : (c.lower + c.upper) / 2}) {
                double px = chart_.valueToPixel(id, v);
                EXPECT_NEAR(chart_.pixelToValue(id, px), v, std::abs(v) * 1e-9 + 1e-9);
            }
            // The lower end is on the left / at the bottom unless the axis is inverted.
            bool lowerFirst = chart_.valueToPixel(id, c.lower) < chart_.valueToPixel(id, c.upper);
            // Pixels grow rightwards on the bottom axis and downwards on the left one. The lower
            // end therefore has the smaller pixel only on an uninverted bottom axis or an inverted
            // left axis.
            EXPECT_EQ(lowerFirst, (id == AxisId::Bottom) != c.inverted);
        }
    }
}

TEST_F(ChartTest, NonRisingDataKeepsItsOrder) {
    // false declares the keys not rising, so the points keep their order instead of being sorted
    // by X.
    chart_.setData(0, Points({{3, 1}, {1, 2}, {2, 3}}), false);
    EXPECT_FALSE(chart_.keysRise(0));
    EXPECT_EQ(chart_.xAt(0, 0), 3);
    EXPECT_EQ(chart_.xAt(0, 1), 1);
    chart_.setKind(0, SeriesKind::Point);
    EXPECT_EQ(chart_.xAt(0, 0), 3);
    chart_.setActive(0, true);
    // The automatic range comes from the smallest and largest X, 1 and 3, not from the first and
    // last points.
    chart_.fitAutomaticAxes();
    chart_.replot();
    EXPECT_DOUBLE_EQ(chart_.minimum(AxisId::Bottom), 1);
    EXPECT_DOUBLE_EQ(chart_.maximum(AxisId::Bottom), 3);
}

// Graph building's arrays are drawn where they lie: the same picture and automatic ranges as
// from a copy, and a later change copies the points before it touches them.
TEST_F(ChartTest, TakenOverPointsAreDrawnWithoutACopy) {
    for (const bool rising : {true, false}) {
        SCOPED_TRACE(rising ? "rising X" : "falling X");
        LargeVector<CurvePoint> points(200000);  // several MiB: a large block
        // Collects the Y range while the points are made; it goes to setPoints together with them.
        ValueBounds bounds;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double x = rising ? i / 100.0 : -(i / 100.0);
            points[i] = {x, std::sin(i / 700.0) * 3 + (i % 17 == 0 ? 1 : 0)};
            bounds.add(points[i].value);
        }
        ChartWidget copyWidget;
        copyWidget.resize(widget_.size());
        // The copy goes to its own widget of the same size, so the two rendered images can be
        // compared pixel for pixel.
        ChartAdapter copied(&copyWidget);
        copied.setPoints(0, points.data(), points.size(), rising);
        // The address is taken before the move, because points is left moved-from afterwards.
        const CurvePoint* memory = points.data();
        const std::size_t n = points.size();
        chart_.setPoints(0, std::move(points), rising, bounds);
        EXPECT_EQ(chart_.points(0).data(), memory);
        for (ChartAdapter* c : {&chart_, &copied}) {
            c->setActive(0, true);
            c->setAllAutomatic();
        }
        for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
            EXPECT_EQ(chart_.minimum(id), copied.minimum(id));
            EXPECT_EQ(chart_.maximum(id), copied.maximum(id));
        }
        // Same size, same data and same automatic ranges must give identical pictures.
        EXPECT_EQ(chart_.renderImage(400, 300), copied.renderImage(400, 300));

        // The extra X continues the direction of the data: 1e4 after 1999.99, or -1e4 after
        // -1999.99.
        const CurvePoint more[] = {{rising ? 1e4 : -1e4, 7}};
        chart_.appendPoints(0, more, 1);
        ASSERT_EQ(chart_.count(0), n + 1);
        // Appending leaves the taken-over block alone and works on a copy, so the address changes
        // while the old points keep their values.
        EXPECT_NE(chart_.points(0).data(), memory);
        EXPECT_EQ(chart_.yAt(0, n), 7);
        EXPECT_EQ(chart_.yAt(0, 1), copied.yAt(0, 1));
        // Clearing slot 0 lets the second pass start from an empty series.
        chart_.clear(0);
    }
}

// The chart may outlive the adapter (their owners go in any order): it then draws no points
// whose memory has gone with the adapter.
TEST(ChartAdapterLifetime, AChartOutlivingItsAdapterDrawsNoTakenOverPoints) {
    ChartWidget widget;
    widget.resize(300, 200);
    {
        ChartAdapter chart(&widget);
        LargeVector<CurvePoint> points(200000);
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {static_cast<double>(i), static_cast<double>(i % 100)};
        // The points are moved into the adapter, so their memory goes with it at the closing
        // brace.
        chart.setPoints(CurveSeries(1), std::move(points), true, ValueBounds{0, 99});
        chart.setActive(CurveSeries(1), true);
        chart.replot();
    }
    int graphs = 0;
    // Every graph plottable left on the widget must be empty, and at least one must exist for the
    // check to mean anything.
    for (int i = 0; i < widget.plottableCount(); ++i) {
        if (auto* graph = qobject_cast<QCPGraph*>(widget.plottable(i))) {
            ++graphs;
            EXPECT_TRUE(graph->data()->isEmpty()) << i;
        }
    }
    EXPECT_GT(graphs, 0);
    // Drawing must still work on the emptied graphs after the adapter is gone.
    widget.replot();
}

TEST_F(ChartTest, PointUnderPixel) {
    chart_.setData(0, Points({{0, 0}, {10, 5}, {20, 0}}), true);
    chart_.setActive(0, true);
    chart_.setRange(AxisId::Bottom, 0, 20);
    chart_.setRange(AxisId::Left, 0, 5);
    chart_.replot();
    auto px = [&](double x) { return chart_.valueToPixel(AxisId::Bottom, x); };
    auto py = [&](double y) { return chart_.valueToPixel(AxisId::Left, y); };
    // Offsets of 2 px in both directions still hit point 1. The midpoint of the line between
    // points 0 and 1 hits nothing, so only points are hit, never the lines between them.
    EXPECT_EQ(chart_.pointUnderPixel(0, px(10), py(5)), 1);
    EXPECT_EQ(chart_.pointUnderPixel(0, px(10) + 2, py(5) - 2), 1);  // within tolerance
    EXPECT_EQ(chart_.pointUnderPixel(0, px(5), py(2.5)), -1);        // between points
    EXPECT_EQ(chart_.pointUnderPixel(0, px(30), py(0)), -1);         // beyond the data
    EXPECT_EQ(chart_.pointUnderPixel(1, px(10), py(5)), -1);         // an empty series
    chart_.setActive(0, false);
    EXPECT_EQ(chart_.pointUnderPixel(0, px(10), py(5)), -1);       // a hidden series
    chart_.setData(2, Points({{20, 0}, {0, 0}, {10, 5}}), false);  // data order kept
    chart_.setActive(2, true);
    // With the order kept, (10, 5) is the third point, index 2.
    EXPECT_EQ(chart_.pointUnderPixel(2, px(10), py(5)), 2);
}

TEST_F(ChartTest, DragZoomsAndReverseDragUndoes) {
    chart_.setData(0, Points({{0, 0}, {100, 100}}), true);
    chart_.setActive(0, true);
    chart_.fitAutomaticAxes();
    chart_.replot();
    int zoomed = 0, undone = 0;
    QObject::connect(&widget_, &ChartWidget::zoomed, [&] { ++zoomed; });
    QObject::connect(&widget_, &ChartWidget::undoZoomed, [&] { ++undone; });
    // The X span before zooming, used to confirm that the drag narrowed it.
    const double before = chart_.maximum(AxisId::Bottom) - chart_.minimum(AxisId::Bottom);
    // A drag from (20, 80) down and right to (60, 30) zooms, and the reverse drag undoes it.
    // Pixels are truncated to int, so the new ends are checked only to within 1.
    QPoint a(int(chart_.valueToPixel(AxisId::Bottom, 20)),
             int(chart_.valueToPixel(AxisId::Left, 80)));
    QPoint b(int(chart_.valueToPixel(AxisId::Bottom, 60)),
             int(chart_.valueToPixel(AxisId::Left, 30)));
    QTest::mousePress(&widget_, Qt::LeftButton, {}, a);
    QTest::mouseMove(&widget_, b);
    QTest::mouseRelease(&widget_, Qt::LeftButton, {}, b);
    EXPECT_EQ(zoomed, 1);
    EXPECT_NEAR(chart_.minimum(AxisId::Bottom), 20, 1);
    EXPECT_NEAR(chart_.maximum(AxisId::Bottom), 60, 1);
    EXPECT_LT(chart_.maximum(AxisId::Bottom) - chart_.minimum(AxisId::Bottom), before);
    QTest::mousePress(&widget_, Qt::LeftButton, {}, b);
    QTest::mouseMove(&widget_, a);
    QTest::mouseRelease(&widget_, Qt::LeftButton, {}, a);
    EXPECT_EQ(undone, 1);
    // Switched off, a drag does nothing.
    widget_.setZoomEnabled(false);
    QTest::mousePress(&widget_, Qt::LeftButton, {}, a);
    QTest::mouseMove(&widget_, b);
    QTest::mouseRelease(&widget_, Qt::LeftButton, {}, b);
    EXPECT_EQ(zoomed, 1);
}

TEST_F(ChartTest, LegendCheckBoxHidesAndShowsTheCurve) {
    const int slot = CurveSeries(10);
    chart_.setData(slot, Points({{0, 0}, {1, 1}}), true);
    chart_.setActive(slot, true);
    chart_.setShowInLegend(slot, true);
    chart_.setKind(slot, SeriesKind::Bar);  // the entry survives a kind change
    chart_.replot();
    // The legend has one entry, because only this slot is shown in it.
    ASSERT_EQ(widget_.legend->itemCount(), 1);
    std::vector<std::pair<int, bool>> seen;
    QObject::connect(&chart_, &ChartAdapter::legendToggled,
                     [&](int s, bool visible) { seen.emplace_back(s, visible); });
    // Each click on the entry's centre toggles the curve and emits legendToggled once, with the
    // slot and its new visibility.
    QPoint centre = widget_.legend->item(0)->outerRect().center();
    QTest::mouseClick(&widget_, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(chart_.active(slot));
    QTest::mouseClick(&widget_, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(chart_.active(slot));
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{slot, false}, {slot, true}}));
    chart_.setShowInLegend(slot, false);
    EXPECT_EQ(widget_.legend->itemCount(), 0);
    EXPECT_FALSE(widget_.legend->visible());  // an empty legend is not drawn
}

TEST_F(ChartTest, ThreeDimensionalLookAddsDepthRibbons) {
    chart_.setData(0, Points({{0, 0}, {1, 1}, {2, 0}}), true);
    chart_.setActive(0, true);
    // plain counts the plottables without the 3D look; switching it off must remove exactly what
    // switching on added.
    const int plain = widget_.plottableCount();
    chart_.set3D(true);
    EXPECT_GT(widget_.plottableCount(), plain);
    chart_.replot();
    chart_.set3D(false);
    EXPECT_EQ(widget_.plottableCount(), plain);
}

}  // namespace
}  // namespace plotwise

namespace plotwise {
namespace {

// The SVG writer ignores clipping: a curve zoomed past the plot area is cut at its edges by us,
// so no stroke reaches over the axes.
TEST_F(ChartTest, SvgCurvesStayInsideThePlotArea) {
    PointBuffer wave;
    // 1001 points over X 0..100 with amplitude 2. The ranges 20..40 and -1..1 cut the wave at the
    // sides and at the top and bottom.
    for (int i = 0; i <= 1000; ++i)
        wave.append(i / 10.0, std::sin(i / 10.0) * 2);
    chart_.setData(0, std::move(wave), true);
    chart_.setActive(0, true);
    chart_.setColour(0, 0x0000FF);  // red, to find it in the file
    chart_.setRange(AxisId::Bottom, 20, 40);
    chart_.setRange(AxisId::Left, -1, 1);
    chart_.replot();
    // The plot area runs from (20, 1) at the top left to (40, -1) at the bottom right, since
    // pixels grow downwards.
    const QRectF area(
        QPointF(chart_.valueToPixel(AxisId::Bottom, 20), chart_.valueToPixel(AxisId::Left, 1)),
        QPointF(chart_.valueToPixel(AxisId::Bottom, 40), chart_.valueToPixel(AxisId::Left, -1)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graf.svg"));
    ASSERT_TRUE(chart_.savePicture(path, widget_.width(), widget_.height()));
    // Drawn by another SVG reader (Qt's), no red pixel lies outside the plot area.
    QSvgRenderer reader(path);
    ASSERT_TRUE(reader.isValid());
    QImage image(widget_.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    reader.render(&painter);
    painter.end();
    int inside = 0, outside = 0;
    // A 2 px margin allows for the stroke width and antialiasing at the edges.
    const QRectF near = area.adjusted(-2, -2, 2, 2);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only strongly red pixels count as the curve: red at least 200, and green and blue at
            // most 90.
            if (c.red() < 200 || c.green() > 90 || c.blue() > 90) continue;
            (near.contains(QPointF(x, y)) ? inside : outside) += 1;
        }
    }
    EXPECT_EQ(outside, 0);
    // At least 50 curve pixels inside show that the curve was drawn at all, so zero outside means
    // something.
    EXPECT_GT(inside, 50);
}

}  // namespace
}  // namespace plotwise
