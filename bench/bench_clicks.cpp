// What a click on a curve costs: from the press to the action (the hit test of all sixteen
// curves, the click rules, a difference marker moved and the overlay redrawn), beside what the
// chart library's own press and release handling costs on the same chart; and the searches of
// the difference window on a curve of 10 M points, beside a plain maximum of the same values.
// 16 curves of 1 M points each, 1600 x 1000 on the offscreen platform.
#include "ChartTiming.h"
#include "graph/ClickActions.h"
#include "graph/CurveStyleModel.h"
#include "graph/DifferenceMeasure.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace plotwise;
using bench::Median;
using bench::RedrawMillis;

constexpr std::size_t kPoints = 1'000'000;
constexpr std::size_t kLongCurve = 10'000'000;
constexpr int kMarkerSlot = 46;

double Y(int k, std::size_t i) {
    return std::sin(static_cast<double>(i) * 1e-4 + k) * 10 + k;
}

PointBuffer Curve(int k, std::size_t n) {
    PointBuffer b;
    b.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        b.append(static_cast<double>(i), Y(k, i));
    return b;
}

void Press(QWidget& w, QPointF at, QEvent::Type type) {
    QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The pixels of points of curve 1 across the plot, so every press hits a curve.
std::vector<QPointF> Targets(ChartAdapter& chart) {
    std::vector<QPointF> at;
    for (int step = 1; step < 40; ++step) {
        const std::size_t i = kPoints * static_cast<std::size_t>(step) / 40;
        at.emplace_back(chart.valueToPixel(AxisId::Bottom, static_cast<double>(i)),
                        chart.valueToPixel(AxisId::Left, Y(1, i)));
    }
    return at;
}

void Load(ChartAdapter& chart) {
    for (int k = 1; k <= kCurveCount; ++k) {
        chart.setData(CurveSeries(k), Curve(k, kPoints), true);
        chart.setActive(CurveSeries(k), true);
    }
    chart.fitAutomaticAxes();
}

// Our press: ChartWidget's pressed signal runs the hit test, the rules and the action.
double OurPressMillis() {
    ChartWidget widget;
    widget.resize(1600, 1000);
    widget.show();
    ChartAdapter chart(&widget);
    Load(chart);
    chart.setKind(kMarkerSlot, SeriesKind::Point);
    chart.setOnOverlay(kMarkerSlot, true);
    chart.setInAutomaticRange(kMarkerSlot, false);
    chart.setPoint(kMarkerSlot, 0, 0);
    widget.replot(QCustomPlot::rpImmediateRefresh);
    int acted = 0;
    QObject::connect(
        &widget, &ChartWidget::pressed, [&](QPointF at, Qt::MouseButton, Qt::KeyboardModifiers) {
            ClickContext c;
            c.held = kHeldLeft;
            c.lastTypedChar = QStringLiteral("1");
            std::array<int, kCurveCount> hovered{};
            for (int k = 1; k <= kCurveCount; ++k) {
                hovered[static_cast<std::size_t>(k - 1)] =
                    chart.pointUnderPixel(CurveSeries(k), at.x(), at.y());
                c.hovered[static_cast<std::size_t>(k - 1)] =
                    hovered[static_cast<std::size_t>(k - 1)] >= 0;
            }
            if (!IsSeriesClick(c)) return;
            widget.claimPress();
            for (const ClickAction& a : PlanSeriesClick(c)) {
                if (a.step != ClickStep::DifferencePoint1) continue;
                const int slot = CurveSeries(a.curve);
                const auto i =
                    static_cast<std::size_t>(hovered[static_cast<std::size_t>(a.curve - 1)]);
                chart.setPoint(kMarkerSlot, chart.xAt(slot, i), chart.yAt(slot, i));
                chart.setActive(kMarkerSlot, true);
                chart.replotOverlay();
                ++acted;
            }
        });
    std::vector<double> t;
    for (const QPointF& at : Targets(chart)) {
        QElapsedTimer timer;
        timer.start();
        Press(widget, at, QEvent::MouseButtonPress);
        Press(widget, at, QEvent::MouseButtonRelease);
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    if (acted == 0) std::printf("no press hit a curve\n");
    return Median(t);
}

// The chart library's own handling of the same presses (its series search on press, its
// redraw on release), as a plain chart of the library would do it.
double LibraryPressMillis() {
    QCustomPlot widget;
    widget.resize(1600, 1000);
    widget.show();
    widget.setNoAntialiasingOnDrag(true);
    for (int k = 1; k <= kCurveCount; ++k) {
        QCPGraph* g = widget.addGraph();
        QVector<QCPGraphData> data(static_cast<qsizetype>(kPoints));
        for (std::size_t i = 0; i < kPoints; ++i)
            data[static_cast<qsizetype>(i)] = {static_cast<double>(i), Y(k, i)};
        g->data()->set(data, true);
    }
    widget.rescaleAxes();
    widget.replot(QCustomPlot::rpImmediateRefresh);
    std::vector<double> t;
    for (int step = 1; step < 40; ++step) {
        const std::size_t i = kPoints * static_cast<std::size_t>(step) / 40;
        const QPointF at(widget.xAxis->coordToPixel(static_cast<double>(i)),
                         widget.yAxis->coordToPixel(Y(1, i)));
        QElapsedTimer timer;
        timer.start();
        Press(widget, at, QEvent::MouseButtonPress);
        Press(widget, at, QEvent::MouseButtonRelease);
        QApplication::processEvents();  // its queued redraw
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return Median(t);
}

void Searches() {
    ChartWidget widget;
    ChartAdapter chart(&widget);
    const int slot = CurveSeries(1);
    chart.setData(slot, Curve(1, kLongCurve), true);
    const std::span<const CurvePoint> points = chart.points(slot);
    const auto keyAt = [&points](std::size_t i) { return points[i].key; };
    const auto valueAt = [&points](std::size_t i) { return points[i].value; };
    const std::size_t n = points.size();
    struct Search {
        const char* name;
        SearchMode mode;
        double marker, v;
    };
    // Each search runs the whole curve: nothing qualifies before its end.
    const Search searches[] = {
        {"Ymax", SearchMode::GlobalMax, -1, 0},
        {"next Ymax", SearchMode::NextMax, -1, 0},
        {"first Y >= v", SearchMode::FirstYAtLeast, -1, 1e9},
        {"first X >= v", SearchMode::FirstXAtLeast, -1, 1e12},
    };
    double worst = 0;
    const char* worstName = "";
    for (const Search& s : searches) {
        std::vector<double> t;
        for (int r = 0; r < 3; ++r) {
            QElapsedTimer timer;
            timer.start();
            const long long i = FindPoint(n, keyAt, valueAt, s.mode, s.marker, s.v);
            t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (i < -1) std::printf("?");
        }
        if (Median(t) > worst) {
            worst = Median(t);
            worstName = s.name;
        }
    }
    // The plain way: the largest of the same values in a vector.
    std::vector<double> plain(kLongCurve);
    for (std::size_t i = 0; i < kLongCurve; ++i)
        plain[i] = Y(1, i);
    std::vector<double> t;
    for (int r = 0; r < 3; ++r) {
        QElapsedTimer timer;
        timer.start();
        const auto top = std::max_element(plain.begin(), plain.end());
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (*top > 1e9) std::printf("?");
    }
    std::printf(
        "difference search on a 10 M-point curve, slowest (%s): %.1f ms (target: <= 50 ms; "
        "std::max_element over a vector %.1f ms)\n",
        worstName, worst, Median(t));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double ours = OurPressMillis();
    const double library = LibraryPressMillis();
    std::printf(
        "press to action on 16 x 1 M points: %.2f ms (target: <= 5 ms; the chart library's own "
        "press and release %.1f ms)\n",
        ours, library);
    Searches();
    return 0;
}
