#pragma once

// Timing helpers of the chart benchmarks.

#include "Timing.h"
#include "graph/chart/ChartWidget.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace plotwise::bench {

// Median of several full redraws after one to warm up (layout), in milliseconds.
inline double RedrawMillis(ChartWidget& w, int rounds = 5) {
    std::vector<double> t;
    w.replot(QCustomPlot::rpImmediateRefresh);
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        w.replot(QCustomPlot::rpImmediateRefresh);
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return Median(std::move(t));
}

}  // namespace plotwise::bench
