#pragma once

#include "graph/HitTest.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/SampledGraph.h"

#include <qcustomplot.h>

#include <QSharedPointer>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What the chart adapter keeps for each series slot; shared by its source files only.
namespace plotwise {

struct ChartAdapter::Slot {
    SeriesKind kind = SeriesKind::Line;
    // The points: a key-sorted container when X rises (shared with the plottable), else the
    // points in data order.
    QSharedPointer<QCPGraphDataContainer> sorted = QSharedPointer<QCPGraphDataContainer>::create();
    QVector<QCPGraphData> ordered;
    // Points taken over from graph building, which the lists above only view.
    std::shared_ptr<const TakenPoints> taken;
    bool rising = true;
    // Falling keys: the points grouped by key for the hit test, made at its first use.
    mutable KeyBuckets byKey;

    QCPAbstractPlottable* plottable = nullptr;
    QCPGraph* areaLines = nullptr;        // vertical lines inside an area
    QCPGraph* depth = nullptr;            // the ribbon of the 3D look
    std::vector<QCPAbstractItem*> items;  // arrows, shapes and point labels
    QStringList pointLabels;              // a text above point i (marks)
    LabelLook label;                      // a Shape's look

    QString title;
    bool active = false;
    bool inLegend = false;
    bool inAutomaticRange = true;
    bool overlay = false;  // drawn on the overlay layer
    AxisId axis = AxisId::Left;
    bool dateTime = false;
    std::uint32_t colour = 0;
    int width = 1;
    int lineStyle = 0;
    bool linePen = true;
    bool outline = true;
    bool stairs = false;
    bool areaLinesOn = false;
    bool pointer = false;
    int pointerStyle = 0;
    int pointerSize = 4;
    std::uint32_t pointerOutline = 0;
    int pointerPenWidth = 1;

    // The range of all values of a key-sorted line (what the automatic axes ask for after every
    // change of any curve), made at its first use, grown by appended points, dropped when the
    // points are set anew (or given by graph building): reading it is not a pass over millions
    // of points.
    mutable std::optional<ValueBounds> valueRange;
    QCPRange valueRangeOf(bool& found) const {
        if (!rising || !qobject_cast<QCPGraph*>(plottable)) return plottable->getValueRange(found);
        if (!valueRange) {
            bool f = false;
            const QCPRange r = plottable->getValueRange(f);
            valueRange = f ? ValueBounds{r.lower, r.upper} : ValueBounds{};
        }
        found = valueRange->found();
        return found ? QCPRange(valueRange->lowest, valueRange->highest) : QCPRange();
    }

    std::size_t count() const {
        return rising ? static_cast<std::size_t>(sorted->size())
                      : static_cast<std::size_t>(ordered.size());
    }
    const QCPGraphData& point(std::size_t i) const {
        return rising ? *(sorted->constBegin() + static_cast<qsizetype>(i))
                      : ordered[static_cast<qsizetype>(i)];
    }
};

}  // namespace plotwise
