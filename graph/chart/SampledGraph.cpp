#include "graph/chart/SampledGraph.h"

#include <algorithm>
#include <limits>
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
    sample(&sampled_, begin, end);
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
    sample(lineData, begin, end);
}

void SampledGraph::setTakenPoints(std::shared_ptr<const TakenPoints> taken) {
    takenPoints_ = std::move(taken);
}

bool SampledGraph::blockBoundsFit() const {
    if (!takenPoints_ || mDataContainer->isEmpty()) return false;
    const std::size_t count = takenPoints_->points.size();
    return &*mDataContainer->constBegin() ==
               reinterpret_cast<const QCPGraphData*>(takenPoints_->points.data()) &&
           static_cast<std::size_t>(mDataContainer->size()) == count &&
           takenPoints_->blockBounds.size() == BlockCount(count);
}

// The library's adaptive sampling, step for step, with two shortcuts that keep its result: the
// end of a pixel column's points is found by a binary search (the keys rise), and their lowest
// and highest value come from the block bounds, with only the points at both ends read.
void SampledGraph::sample(QVector<QCPGraphData>* lineData,
                          const QCPGraphDataContainer::const_iterator& begin,
                          const QCPGraphDataContainer::const_iterator& end) const {
    QCPAxis* keyAxis = mKeyAxis.data();
    if (!lineData || begin == end || !keyAxis || !mValueAxis || !mAdaptiveSampling ||
        !blockBoundsFit()) {
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }
    const int dataCount = int(end - begin);
    const double keyPixelSpan =
        qAbs(keyAxis->coordToPixel(begin->key) - keyAxis->coordToPixel((end - 1)->key));
    int maxCount = std::numeric_limits<int>::max();
    if (2 * keyPixelSpan + 2 < static_cast<double>(std::numeric_limits<int>::max()))
        maxCount = int(2 * keyPixelSpan + 2);
    if (dataCount < maxCount) {  // fewer than two points a pixel: all of them
        QCPGraph::getOptimizedLineData(lineData, begin, end);
        return;
    }

    const QCPGraphData* const d = &*mDataContainer->constBegin();
    const ValueBounds* const blocks = takenPoints_->blockBounds.data();
    const auto e = static_cast<std::size_t>(&*(end - 1) - d) + 1;
    // The lowest and highest value of points [first, last), met in that order: a value replaces
    // the lowest when it is lower, else the highest when it is higher.
    const auto span = [&](std::size_t first, std::size_t last, double& low, double& high) {
        low = high = d[first].value;
        const auto take = [&](double v) {
            if (v < low) {
                low = v;
            } else if (v > high) {
                high = v;
            }
        };
        std::size_t i = first + 1;
        const std::size_t firstBlock = BlockCount(i);
        const std::size_t endBlock = last / kBlockPoints;
        if (firstBlock < endBlock) {
            for (; i < firstBlock * kBlockPoints; ++i)
                take(d[i].value);
            for (std::size_t b = firstBlock; b < endBlock; ++b) {
                if (blocks[b].lowest < low) low = blocks[b].lowest;
                if (blocks[b].highest > high) high = blocks[b].highest;
            }
            i = endBlock * kBlockPoints;
        }
        for (; i < last; ++i)
            take(d[i].value);
    };

    const int reversedFactor = keyAxis->pixelOrientation();
    const int reversedRound = reversedFactor == -1 ? 1 : 0;
    const auto intervalStart = [&](double key) {
        return keyAxis->pixelToCoord(int(keyAxis->coordToPixel(key) + reversedRound));
    };
    const auto epsilonAt = [&](double start) {
        return qAbs(start -
                    keyAxis->pixelToCoord(keyAxis->coordToPixel(start) + 1.0 * reversedFactor));
    };
    auto first = static_cast<std::size_t>(&*begin - d);
    double start = intervalStart(d[first].key);
    double lastIntervalEndKey = start;
    double epsilon = epsilonAt(start);
    const bool epsilonVariable = keyAxis->scaleType() == QCPAxis::stLogarithmic;
    while (true) {
        const double limit = start + epsilon;
        const std::size_t next = static_cast<std::size_t>(
            std::partition_point(d + first + 1, d + e,
                                 [limit](const QCPGraphData& p) { return p.key < limit; }) -
            d);
        if (next - first >= 2) {
            double low, high;
            span(first, next, low, high);
            if (lastIntervalEndKey < start - epsilon)
                lineData->append(QCPGraphData(start + epsilon * 0.2, d[first].value));
            lineData->append(QCPGraphData(start + epsilon * 0.25, low));
            lineData->append(QCPGraphData(start + epsilon * 0.75, high));
            if (next < e && d[next].key > start + epsilon * 2)
                lineData->append(QCPGraphData(start + epsilon * 0.8, d[next - 1].value));
        } else {
            lineData->append(QCPGraphData(d[first].key, d[first].value));
        }
        if (next == e) break;
        lastIntervalEndKey = d[next - 1].key;
        first = next;
        start = intervalStart(d[first].key);
        if (epsilonVariable) epsilon = epsilonAt(start);
    }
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

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_SampledGraph.cpp"
