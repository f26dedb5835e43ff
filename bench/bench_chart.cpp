// Redraw times of the main chart, 1600 x 1000 on the offscreen platform, and the memory a point
// costs in the chart.
#include "ChartTiming.h"
#include "Timing.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using plotwise::AxisId;
using plotwise::ChartAdapter;
using plotwise::ChartWidget;
using plotwise::PointBuffer;
using plotwise::bench::RedrawMillis;
using plotwise::bench::ResidentKiB;

// X is the index, so it rises strictly. Y is a slow sine, with a period of about 62,800 points,
// scaled by 10, plus a fast ripple sin(0.37x). The phase offset separates the curves in the
// 16-curve test.
PointBuffer Rising(std::size_t n, double phase) {
    PointBuffer b;
    b.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i);
        b.append(x, std::sin(x * 1e-4 + phase) * 10 + std::sin(x * 0.37) + phase);
    }
    return b;
}

// X follows a sine, so it rises and falls, and the curve doubles back on itself.
PointBuffer Loop(std::size_t n) {
    PointBuffer b;
    b.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) * 1e-4;
        b.append(std::sin(t) * (1 + 0.1 * std::sin(t * 37)), std::cos(t * 1.01));
    }
    return b;
}

// Clears only the slots that hold points, and deactivates every slot.
void ClearAll(ChartAdapter& a) {
    for (int s = 0; s < ChartAdapter::kSlotCount; ++s) {
        if (a.count(s) > 0) a.clear(s);
        a.setActive(s, false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Chooses the offscreen platform only when none is set, so a platform given in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ChartWidget widget;
    widget.resize(1600, 1000);
    widget.show();
    ChartAdapter chart(&widget);

    // One curve of 10 M rising points, and what it costs in memory.
    long before = ResidentKiB();
    // Rising is built and its temporary destroyed between the two memory readings.
    chart.setData(0, Rising(10'000'000, 0), true);
    long after = ResidentKiB();
    chart.setActive(0, true);
    chart.fitAutomaticAxes();
    double tenMillion = RedrawMillis(widget, 7);
    std::printf("redraw, 1 curve of 10 M points: %.1f ms (target: <= 50 ms)\n", tenMillion);
    // For example, a growth of 156,250 KiB gives 156,250 × 1024 / 1e7 = 16 bytes per point.
    std::printf("chart memory per point: %.1f bytes (target: <= 16 bytes)\n",
                static_cast<double>(after - before) * 1024.0 / 10e6);

    // The overlay alone (what follows the mouse).
    auto* tracer = new QCPItemStraightLine(&widget);
    // On the overlay layer, replotting that layer alone redraws the line without the curves.
    tracer->setLayer(widget.overlayLayer());
    tracer->point1->setCoords(5e6, 0);
    tracer->point2->setCoords(5e6, 1);
    std::vector<double> overlay;
    for (int i = 0; i < 50; ++i) {
        tracer->point1->setCoords(1e5 * i, 0);
        tracer->point2->setCoords(1e5 * i, 1);
        QElapsedTimer timer;
        timer.start();
        widget.overlayLayer()->replot();
        overlay.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    // The median is the middle element after sorting: index 25 of 50 samples.
    std::sort(overlay.begin(), overlay.end());
    std::printf("redraw of the overlay layer alone: %.2f ms (target: <= 2 ms)\n",
                overlay[overlay.size() / 2]);
    widget.removeItem(tracer);

    // 16 curves of 1 M points.
    ClearAll(chart);
    for (int k = 1; k <= 16; ++k) {
        // k = 1 to 8 maps to slots 0 to 7, and k = 9 to 16 maps to slots 21 to 28.
        int slot = k <= 8 ? k - 1 : k + 12;
        chart.setData(slot, Rising(1'000'000, k), true);
        chart.setActive(slot, true);
        chart.setColour(slot, static_cast<std::uint32_t>(0x101010 * k));
    }
    chart.fitAutomaticAxes();
    std::printf("redraw, 16 curves of 1 M points: %.1f ms (target: <= 150 ms)\n",
                RedrawMillis(widget, 5));

    // One curve of 1 M points whose X does not rise, drawn in data order.
    ClearAll(chart);
    // false, unlike the Rising calls, because this curve's X does not rise.
    chart.setData(0, Loop(1'000'000), false);
    chart.setActive(0, true);
    chart.fitAutomaticAxes();
    std::printf("redraw, 1 non-rising curve of 1 M points: %.1f ms (target: <= 100 ms)\n",
                RedrawMillis(widget, 7));
    return 0;
}
