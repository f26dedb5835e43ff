// What the chart's annotations cost: a label dragged over a chart of 16 curves of 1 M points
// (each mouse move redraws the overlay only), error bars on a curve of 1 M points and the value
// highlight of a curve of 10 M points, each beside the redraw of the same chart without them.
// 1600 x 1000 on the offscreen platform.
#include "ChartTiming.h"
#include "graph/Annotations.h"
#include "graph/CurveStyleModel.h"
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

// The slot that carries the dragged label, drawn as a shape on the overlay.
constexpr int kLabelSlot = 41;

// Curve k: x runs 0 ... n - 1 and y is a sine of amplitude 10 centred on k with a period of about
// 62,800 points, so 1 M points hold about 16 periods.
PointBuffer Curve(int k, std::size_t n) {
    PointBuffer b;
    b.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        b.append(static_cast<double>(i), std::sin(static_cast<double>(i) * 1e-4 + k) * 10 + k);
    return b;
}

void Drag() {
    ChartWidget widget;
    widget.resize(1600, 1000);
    widget.show();
    ChartAdapter chart(&widget);
    for (int k = 1; k <= kCurveCount; ++k) {
        chart.setData(CurveSeries(k), Curve(k, 1'000'000), true);
        chart.setActive(CurveSeries(k), true);
    }
    chart.fitAutomaticAxes();
    // As an overlay shape outside the automatic range, the label can move without rescaling the
    // axes or redrawing the curve layers.
    chart.setKind(kLabelSlot, SeriesKind::Shape);
    chart.setOnOverlay(kLabelSlot, true);
    chart.setInAutomaticRange(kLabelSlot, false);
    const AxisRange bottom{chart.minimum(AxisId::Bottom), chart.maximum(AxisId::Bottom)};
    const AxisRange left{chart.minimum(AxisId::Left), chart.maximum(AxisId::Left)};
    // The label starts where NewLabelBox places it for the fitted ranges.
    const LabelBox start = NewLabelBox(bottom, left);
    chart.setAnnotation(kLabelSlot, start.x0, start.y0, start.x1, start.y1);
    chart.setActive(kLabelSlot, true);
    // The full redraw is measured with the label in place, as the reference for the overlay-only
    // times.
    const double redraw = RedrawMillis(widget);
    std::vector<double> t;
    for (int step = 0; step < 40; ++step) {
        // Each step moves the label 1/200 of each axis range to the right and down; after the last
        // step (39) it is 0.195 of each range from the start.
        const double x = start.x0 + bottom.size() * step / 200.0;
        const double y = start.y0 - left.size() * step / 200.0;
        QElapsedTimer timer;
        // Each timed step covers MoveLabel, setAnnotation and the overlay replot together.
        timer.start();
        const LabelBox b = MoveLabel(start, start.x0, start.y0, x, y);
        chart.setAnnotation(kLabelSlot, b.x0, b.y0, b.x1, b.y1);
        chart.replotOverlay();
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "label drag, a mouse move over 16 x 1 M points: %.2f ms (target: <= 2 ms; full redraw "
        "%.1f ms)\n",
        Median(t), redraw);
}

// A shown chart of one curve (Y1) of n points.
struct OneCurveChart {
    explicit OneCurveChart(std::size_t n) {
        widget.resize(1600, 1000);
        widget.show();
        chart.setData(slot, Curve(1, n), true);
        chart.setActive(slot, true);
        chart.fitAutomaticAxes();
    }
    ChartWidget widget;
    // chart is declared after widget, so it is built on a constructed widget; swapping these
    // members would hand it one not yet built.
    ChartAdapter chart{&widget};
    const int slot = CurveSeries(1);
};

void ErrorBars() {
    OneCurveChart one(1'000'000);
    // The binding follows the members' declaration order: widget, chart, slot.
    auto& [widget, chart, slot] = one;
    const double plain = RedrawMillis(widget);
    std::vector<double> errors(1'000'000);
    for (std::size_t i = 0; i < errors.size(); ++i)
        errors[i] = 0.5 + static_cast<double>(i % 7) * 0.1;
    chart.setErrorBars(slot, std::move(errors), 1);
    const double withBars = RedrawMillis(widget);
    std::printf(
        "error bars on 1 M points, added to a redraw: %.1f ms (target: <= 10 ms; redraw without "
        "them %.1f ms, %d bars drawn)\n",
        std::max(0.0, withBars - plain), plain, chart.errorBarsDrawn());
}

void ValueHighlight() {
    OneCurveChart one(10'000'000);
    auto& [widget, chart, slot] = one;
    const double plain = RedrawMillis(widget);
    QElapsedTimer timer;
    // A single measurement, not a median: setting the highlight plus one immediate redraw.
    timer.start();
    chart.setValueHighlight(slot, 1.0, 0xFF0000);
    widget.replot(QCustomPlot::rpImmediateRefresh);
    const double applied = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf(
        "value highlight applied to 10 M points (with its redraw): %.1f ms (target: <= 100 ms; "
        "redraw without it %.1f ms)\n",
        applied, plain);
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is the default unless the environment names another, so no display is
    // needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Drag();
    ErrorBars();
    ValueHighlight();
    return 0;
}
