#include "graph/chart/SampledGraph.h"

#include <system_error>
#include <thread>
#include <vector>

namespace plotwise {
namespace {

// Fewer visible points than this are sampled while drawing: a thread would cost more.
constexpr int kAheadFrom = 100000;

}  // namespace

bool SampledGraph::worthSamplingAhead() const {
    if (!visible() || !adaptiveSampling() || lineStyle() == lsNone || !keyAxis() || !valueAxis())
        return false;
    return mDataContainer->size() >= kAheadFrom;
}

SampledGraph::Key SampledGraph::currentKey(const QCPGraphDataContainer::const_iterator& begin,
                                           const QCPGraphDataContainer::const_iterator& end) const {
    const QCPAxis* axis = keyAxis();
    Key key;
    if (begin != end) {
        key.begin = &*begin;
        key.end = &*(end - 1) + 1;
    }
    key.range = axis->range();
    key.rect = axis->axisRect()->rect();
    key.scaleType = axis->scaleType();
    key.reversed = axis->rangeReversed();
    return key;
}

void SampledGraph::sampleAhead() {
    ready_ = false;
    sampled_.clear();
    // The visible points as the drawing will find them (all points, as no part is selected).
    QCPGraphDataContainer::const_iterator begin, end;
    getVisibleDataBounds(begin, end, QCPDataRange(0, mDataContainer->size()));
    if (begin == end) return;
    QCPGraph::getOptimizedLineData(&sampled_, begin, end);
    key_ = currentKey(begin, end);
    ready_ = true;
}

void SampledGraph::getOptimizedLineData(QVector<QCPGraphData>* lineData,
                                        const QCPGraphDataContainer::const_iterator& begin,
                                        const QCPGraphDataContainer::const_iterator& end) const {
    if (ready_ && lineData && begin != end && currentKey(begin, end) == key_) {
        *lineData = std::move(sampled_);
        sampled_ = {};
        ready_ = false;
        ++taken_;
        return;
    }
    ready_ = false;
    QCPGraph::getOptimizedLineData(lineData, begin, end);
}

void SampledGraph::SampleAhead(QCustomPlot& chart) {
    std::vector<SampledGraph*> graphs;
    qint64 points = 0;
    for (int i = 0; i < chart.plottableCount(); ++i) {
        auto* graph = qobject_cast<SampledGraph*>(chart.plottable(i));
        if (!graph) continue;
        graph->ready_ = false;
        if (!graph->worthSamplingAhead()) continue;
        graphs.push_back(graph);
        points += graph->mDataContainer->size();
    }
    if (graphs.size() < 2) return;  // one curve is sampled as fast while it is drawn
    // The helper takes curves from the back until it holds about half of the points.
    std::size_t split = graphs.size();
    qint64 helperPoints = 0;
    while (split > 1 && helperPoints < points / 2) {
        --split;
        helperPoints += graphs[split]->mDataContainer->size();
    }
    auto sampleHelperHalf = [&] {
        for (std::size_t i = split; i < graphs.size(); ++i)
            graphs[i]->sampleAhead();
    };
    std::thread helper;
    try {
        helper = std::thread(sampleHelperHalf);
    } catch (const std::system_error&) {
        sampleHelperHalf();
    }
    for (std::size_t i = 0; i < split; ++i)
        graphs[i]->sampleAhead();
    if (helper.joinable()) helper.join();
}

}  // namespace plotwise
