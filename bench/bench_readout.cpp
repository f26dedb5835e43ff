// What one mouse move over the main chart costs: the hit test of all sixteen curves, the readout
// texts, the aim markers moved and the overlay redrawn; beside it a full redraw of the same chart.
// 16 curves of 1 M points each, 1600 x 1000 on the offscreen platform.
#include "ChartTiming.h"
#include "graph/CurveStyleModel.h"
#include "graph/Readout.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace plotwise;
using bench::Median;
using bench::RedrawMillis;

// Each of the sixteen curves holds this many points, so one chart carries 16 M points.
constexpr std::size_t kPoints = 1'000'000;
// Slots of the marker lines: main puts all three on the overlay, outside the automatic range, and
// the sweep moves lines in the first two.
constexpr int kMarkerSlots[3] = {33, 34, 35};

// With rising, X is the index, so X only grows; otherwise X swings as a sine between 0 and kPoints
// with a period of about 62 832 points, so X falls over half of each swing. Y is 10 sin(i * 1e-4 +
// k) + k, so curve 3 starts at about 4.41.
PointBuffer Curve(int k, bool rising) {
    PointBuffer b;
    b.reserve(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i) {
        const double x = rising
                             ? static_cast<double>(i)
                             : std::sin(static_cast<double>(i) * 1e-4) * kPoints / 2 + kPoints / 2;
        b.append(x, std::sin(static_cast<double>(i) * 1e-4 + k) * 10 + k);
    }
    return b;
}

// Median over a sweep of mouse positions across the plot, in milliseconds; the first move (which
// groups falling keys once per data set) in first.
double MoveMillis(ChartAdapter& chart, ChartWidget& widget, double& first) {
    std::vector<double> t;
    const QRect plot = widget.axisRect()->rect();
    // 41 positions at equal steps across the plot, from left (step 0) to left + width (step 40),
    // all on the vertical centre line.
    for (int step = 0; step < 41; ++step) {
        const QPointF pixel(plot.left() + plot.width() * step / 40.0, plot.center().y());
        QElapsedTimer timer;
        timer.start();
        ReadoutInput in;
        for (int k = 1; k <= kCurveCount; ++k) {
            ReadoutCurve& c = in.curves[static_cast<std::size_t>(k - 1)];
            const int slot = CurveSeries(k);
            c.active = true;
            c.title = QStringLiteral("Y%1").arg(k);
            // A negative index means no point under the pixel, and then X and Y of that curve are
            // not read.
            c.hovered = chart.pointUnderPixel(slot, pixel.x(), pixel.y());
            if (c.hovered >= 0) {
                c.x = chart.xAt(slot, static_cast<std::size_t>(c.hovered));
                c.y = chart.yAt(slot, static_cast<std::size_t>(c.hovered));
            }
        }
        in.snap = true;
        in.mouseX = chart.pixelToValue(AxisId::Bottom, pixel.x());
        in.mouseYLeft = chart.pixelToValue(AxisId::Left, pixel.y());
        in.bottomTitle = QStringLiteral("\nX");
        const ReadoutTexts texts = BuildReadout(in);
        const double y = in.mouseYLeft;
        chart.setLine(kMarkerSlots[0], chart.minimum(AxisId::Bottom), y,
                      chart.pixelToValue(AxisId::Bottom, plot.left() + 20), y);
        chart.setLine(kMarkerSlots[1], in.mouseX, chart.minimum(AxisId::Left), in.mouseX,
                      chart.pixelToValue(AxisId::Left, plot.bottom() - 20));
        chart.replotOverlay();
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // An empty coordinate line prints a question mark; this check comes after the timer was
        // read.
        if (texts.coordinateLine.isEmpty()) std::printf("?");
    }
    // The first move is taken before sorting; after it, index 20 of the 41 sorted times is the
    // median.
    first = t.front();
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is only the default, and a platform already set in the environment is kept. It has
    // to be set before QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Two charts in turn, one with rising X and one with falling X, each built from scratch.
    for (bool rising : {true, false}) {
        ChartWidget widget;
        widget.resize(1600, 1000);
        widget.show();
        ChartAdapter chart(&widget);
        for (int k = 1; k <= kCurveCount; ++k) {
            chart.setData(CurveSeries(k), Curve(k, rising), rising);
            chart.setActive(CurveSeries(k), true);
        }
        for (int slot : kMarkerSlots) {
            chart.setOnOverlay(slot, true);
            // Markers are kept out of the automatic range, so fitAutomaticAxes fits the axes to
            // the curves alone.
            chart.setInAutomaticRange(slot, false);
            chart.setActive(slot, true);
        }
        // Axes are fitted before both measurements, so the redraw and the pixel-to-value
        // conversions of the sweep use the final ranges.
        chart.fitAutomaticAxes();
        const double replot = RedrawMillis(widget);
        double first = 0;
        const double move = MoveMillis(chart, widget, first);
        if (rising) {
            std::printf(
                "mouse move, 16 x 1 M rising points: %.2f ms (target: <= 2 ms; full redraw "
                "%.1f ms)\n",
                move, replot);
        } else {
            std::printf(
                "mouse move, 16 x 1 M points with falling X: %.2f ms (target: <= 5 ms; "
                "full redraw %.1f ms)\n",
                move, replot);
            std::printf(
                "first move, grouping 16 x 1 M falling keys once: %.0f ms (target: once "
                "per data set; 4 B a point)\n",
                first);
        }
    }
    return 0;
}
