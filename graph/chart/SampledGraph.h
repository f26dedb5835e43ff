#pragma once

#include "base/LargeBlock.h"
#include "data/CurvePoint.h"

#include <qcustomplot.h>

#include <QList>
#include <QVector>
#include <memory>
#include <vector>

namespace plotwise {

// Points taken over from graph building, with the bounds of their blocks (NoteBlockBounds;
// empty when not known). The chart's lists view the points; whoever holds this keeps them.
struct TakenPoints {
    LargeVector<CurvePoint> points;
    std::vector<ValueBounds> blockBounds;
};

// A key-sorted curve whose adaptive sampling (the chart library's pass over every visible
// point, which picks what each pixel column shows) can be made before the drawing, for all
// large curves of a chart side by side on two cores. The drawing then takes what was made, as
// long as nothing it depends on has changed since; else it samples as usual. Either way the
// curve is drawn exactly as a plain graph draws it.
//
// With the bounds of each block of its points (NoteBlockBounds) the sampling reads only the
// points at the ends of each pixel column and the blocks between them, instead of every point:
// a binary search finds where each column ends, as the keys rise. The result is the library's,
// point for point.
class SampledGraph : public QCPGraph {
    Q_OBJECT
public:
    using QCPGraph::QCPGraph;

    // Samples the large visible curves among the chart's plottables, two at a time. Called
    // after the layout, right before the chart is drawn.
    static void SampleAhead(QCustomPlot& chart);
    // How many drawings took the sampling made ahead.
    int takenAhead() const { return taken_; }
    // The points the data container views, with their block bounds: used while the container
    // still holds just those (any change of the points gives them other memory).
    void setTakenPoints(std::shared_ptr<const TakenPoints> taken);
    // Whether the block bounds are in use for the points as they are now.
    bool blockBoundsFit() const;
    // The sampling the drawing uses, for the visible points [begin, end).
    void sample(QVector<QCPGraphData>* lineData, const QCPGraphDataContainer::const_iterator& begin,
                const QCPGraphDataContainer::const_iterator& end) const;

protected:
    void getOptimizedLineData(QVector<QCPGraphData>* lineData,
                              const QCPGraphDataContainer::const_iterator& begin,
                              const QCPGraphDataContainer::const_iterator& end) const override;

private:
    // Everything the sampling depends on besides the points.
    struct Key {
        const QCPGraphData* begin = nullptr;
        const QCPGraphData* end = nullptr;
        QCPRange range;
        QRect rect;
        int scaleType = 0;
        bool reversed = false;
        bool operator==(const Key&) const = default;
    };
    bool worthSamplingAhead() const;
    Key currentKey(const QCPGraphDataContainer::const_iterator& begin,
                   const QCPGraphDataContainer::const_iterator& end) const;
    void sampleAhead();

    mutable bool ready_ = false;
    mutable int taken_ = 0;
    Key key_;
    mutable QVector<QCPGraphData> sampled_;
    std::shared_ptr<const TakenPoints> takenPoints_;
};

}  // namespace plotwise
