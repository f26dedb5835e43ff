/*
 * Connects a fixed table of series slots to a QCustomPlot chart. Each slot keeps its points and
 * look, `rebuild` turns them into a plottable or a set of items according to the slot's kind, and
 * `applyLook` pushes pen, brush, markers and visibility onto whatever `rebuild` made. Points whose
 * keys rise live in a shared `QCPGraphDataContainer` that the graph reads directly, so appends
 * grow it in place. Points in any other order live in a plain vector. Setters that touch only the
 * look call `applyLook`, while changes of kind, data layout, labels or item axes call `rebuild`,
 * which in turn calls `applyLook`, `updateDepth` and `updateLegend`. Large point sets are taken
 * over without copying, through a raw view whose owner the slot keeps alive.
 */
#include "graph/chart/ChartAdapter.h"

#include "base/LargeBlock.h"
#include "base/ui/ColourToQt.h"
#include "graph/AxisMath.h"
#include "graph/HitTest.h"
#include "graph/chart/ChartShapes.h"
#include "graph/chart/ChartSlot.h"
#include "graph/chart/ChartWidget.h"
#include "graph/chart/CurveDecorations.h"
#include "graph/chart/LabelItem.h"
#include "graph/chart/LegendCheckItem.h"
#include "graph/chart/OrderedLine.h"
#include "graph/chart/SampledGraph.h"
#include "graph/reading/CurveReader.h"

#include <cstddef>
#include <type_traits>

#include <algorithm>
#include <cmath>

// The slot table and the series operations.
namespace plotwise {

// ---------------------------------------------------------------------------------------------
// PointBuffer

struct PointBuffer::Impl {
    // Filled by the caller, then moved wholesale into a slot by `setData`, so building a series
    // never copies the points a second time.
    QVector<QCPGraphData> points;
};

// Every constructed buffer owns an `Impl`. After a move the source's pointer is empty, so only
// destruction or assignment may follow on it.
PointBuffer::PointBuffer() : d_(std::make_unique<Impl>()) {}
PointBuffer::~PointBuffer() = default;
PointBuffer::PointBuffer(PointBuffer&&) noexcept = default;
PointBuffer& PointBuffer::operator=(PointBuffer&&) noexcept = default;
void PointBuffer::reserve(std::size_t n) {
    d_->points.reserve(static_cast<qsizetype>(n));
}
void PointBuffer::append(double key, double value) {
    d_->points.append(QCPGraphData(key, value));
}
std::size_t PointBuffer::size() const {
    return static_cast<std::size_t>(d_->points.size());
}
// No bounds check: `i` must be below `size()`, the same as for `valueAt`.
double PointBuffer::keyAt(std::size_t i) const {
    return d_->points[static_cast<qsizetype>(i)].key;
}
double PointBuffer::valueAt(std::size_t i) const {
    return d_->points[static_cast<qsizetype>(i)].value;
}
void PointBuffer::clear() {
    d_->points.clear();
}

// ---------------------------------------------------------------------------------------------
// Slots

ChartAdapter::ChartAdapter(ChartWidget* chart, QObject* parent)
    : QObject(parent), chart_(chart), chartAlive_(chart) {
    // The table is filled once and never resized; `at` clamps every index into it.
    slots_.reserve(kSlotCount);
    for (int i = 0; i < kSlotCount; ++i)
        slots_.push_back(std::make_unique<Slot>());
    chart_->xAxis->setVisible(true);
    chart_->yAxis->setVisible(true);
    chart_->yAxis2->setVisible(false);
    chart_->legend->setVisible(true);
    chart_->setNoAntialiasingOnDrag(true);
    chart_->setPlottingHint(QCP::phCacheLabels, true);
    // Placed directly above the grid, so anything on "depth" draws behind the curves on the main
    // layer.
    chart_->addLayer(QStringLiteral("depth"), chart_->layer(QStringLiteral("grid")),
                     QCustomPlot::limAbove);
    depthLayer_ = chart_->layer(QStringLiteral("depth"));
    // Error bars and value highlights over the curves.
    chart_->addLayer(QStringLiteral("decorations"), chart_->layer(QStringLiteral("main")),
                     QCustomPlot::limAbove);
    // Deleted explicitly in the destructor before the slots go, since it reads them while drawing.
    decorations_ = new CurveDecorations(*this, chart_);
    decorations_->setLayer(QStringLiteral("decorations"));
    // Gives every slot its plottable for the default kind from the start, so every later setter
    // finds something to style.
    for (int i = 0; i < kSlotCount; ++i)
        rebuild(i);
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
        setGridColour(id, looks_[static_cast<int>(id)].grid);
        applyTicker(id);
    }
    // A drag zoom or pan leaves the ranges where the user put them.
    connect(chart_, &ChartWidget::zoomed, this, [this] {
        // Clearing every flag means the next data change no longer rescales any axis over the
        // user's view.
        for (bool& a : automatic_)
            a = false;
    });
    connect(chart_, &ChartWidget::panned, this, [this] {
        for (bool& a : automatic_)
            a = false;
    });
    connect(chart_, &ChartWidget::axisPressed, this,
            [this](QCPAxis* a, Qt::MouseButton button, Qt::KeyboardModifiers keys, QPointF at) {
                // Translates the chart's axis pointer back into an `AxisId`; a press on any other
                // axis emits nothing.
                for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
                    if (axis(id) == a) Q_EMIT axisClicked(id, button, keys, at);
                }
            });
    connect(chart_, &QCustomPlot::beforeReplot, this, [this] {
        // Only when one of the first two axis looks has a non-zero position; in the default case
        // `applyPositions` is skipped on every replot.
        if (looks_[0].position != 0 || looks_[1].position != 0) applyPositions();
    });
}

ChartAdapter::~ChartAdapter() {
    // Must happen before the slots are destroyed.
    delete decorations_.data();  // it draws from this adapter's slots
    // Points taken over from graph building go with the slots; the plottables, which belong to
    // the chart and may outlive the adapter, let go of that memory first.
    for (const std::unique_ptr<Slot>& s : slots_) {
        // Only slots holding taken points need this, and only while the chart still exists
        // (`chartAlive_` tests true).
        if (!s->taken || !chartAlive_) continue;
        // The rising graph shares this container, so clearing it drops the graph's view into
        // memory that is about to be freed.
        s->sorted->clear();
        if (auto* line = dynamic_cast<OrderedLine*>(s->plottable)) line->setData({});
        if (auto* graph = qobject_cast<QCPGraph*>(s->plottable)) graph->data()->clear();
    }
}

ChartAdapter::Slot& ChartAdapter::at(int slot) const {
    // An out-of-range index never fails. For example, -3 addresses slot 0, and kSlotCount + 5
    // addresses the last slot.
    return *slots_[static_cast<std::size_t>(std::clamp(slot, 0, kSlotCount - 1))];
}

QCPAxis* ChartAdapter::axis(AxisId id) const {
    switch (id) {
        case AxisId::Bottom:
            return chart_->xAxis;
        case AxisId::Left:
            return chart_->yAxis;
        case AxisId::Right:
            return chart_->yAxis2;
    }
    // Reached only for a value outside the three enumerators; it falls back to the key axis.
    return chart_->xAxis;
}

void ChartAdapter::replot() {
    chart_->replot();
}
void ChartAdapter::queueReplot() {
    // Queued: several calls before the event loop runs cost a single redraw.
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartAdapter::rebuild(int index) {
    Slot& s = at(index);
    // The chart deletes what it removes, so the pointers are cleared right after and never reused.
    if (s.plottable) chart_->removePlottable(s.plottable);
    if (s.areaLines) chart_->removePlottable(s.areaLines);
    if (s.depth) chart_->removePlottable(s.depth);
    for (QCPAbstractItem* item : s.items)
        chart_->removeItem(item);
    s.plottable = nullptr;
    s.areaLines = nullptr;
    s.depth = nullptr;
    s.items.clear();

    QCPAxis* keyAxis = chart_->xAxis;
    // Any axis other than Right draws on the left; the key axis is always the bottom one.
    QCPAxis* valueAxis = axis(s.axis == AxisId::Right ? AxisId::Right : AxisId::Left);
    const bool lineLike =
        s.kind == SeriesKind::Line || s.kind == SeriesKind::FastLine || s.kind == SeriesKind::Point;
    if (s.kind == SeriesKind::Bar) {
        auto* bars = new QCPBars(keyAxis, valueAxis);
        // The points are gathered twice: once as bar data, and once as graph points so `BarWidth`
        // can derive the bar width from their spacing.
        QVector<QCPBarsData> data;
        data.reserve(static_cast<qsizetype>(s.count()));
        QVector<QCPGraphData> pts;
        pts.reserve(static_cast<qsizetype>(s.count()));
        for (std::size_t i = 0; i < s.count(); ++i) {
            data.append(QCPBarsData(s.point(i).key, s.point(i).value));
            pts.append(s.point(i));
        }
        // With `rising` false the container sorts the bars by key.
        bars->data()->set(data, s.rising);
        bars->setWidth(BarWidth(pts));
        s.plottable = bars;
    } else if (s.kind == SeriesKind::Arrow || s.kind == SeriesKind::Shape) {
        // Arrows from each point to the next; a shape is the rectangle of its first two points.
        for (std::size_t i = 0; i + 1 < s.count(); i += 2) {
            const QCPGraphData& a = s.point(i);
            const QCPGraphData& b = s.point(i + 1);
            QCPAbstractItem* item;
            if (s.kind == SeriesKind::Arrow) {
                auto* line = new QCPItemLine(chart_);
                line->start->setCoords(a.key, a.value);
                line->end->setCoords(b.key, b.value);
                line->setHead(QCPLineEnding::esFlatArrow);
                line->start->setAxes(keyAxis, valueAxis);
                line->end->setAxes(keyAxis, valueAxis);
                item = line;
            } else {
                auto* label = new LabelItem(chart_);
                label->topLeft->setCoords(a.key, a.value);
                label->bottomRight->setCoords(b.key, b.value);
                label->topLeft->setAxes(keyAxis, valueAxis);
                label->bottomRight->setAxes(keyAxis, valueAxis);
                label->setLook(s.label);
                item = label;
            }
            // Clipped like plottables, so items whose coordinates fall outside the plot area are
            // not drawn over the axes.
            item->setClipAxisRect(chart_->axisRect());
            s.items.push_back(item);
        }
    } else if (lineLike && !s.rising) {
        // Unordered line, fast-line and point series keep their data order: the line joins points
        // as given, even when x goes back.
        auto* line = new OrderedLine(keyAxis, valueAxis);
        line->setData(s.ordered);
        s.plottable = line;
    } else {
        auto* graph = new SampledGraph(keyAxis, valueAxis);
        if (s.rising) {
            // The graph and the slot hold the same container, which lets `appendPoints` and
            // `setInPlace` change what is drawn without touching the graph.
            graph->setData(s.sorted);  // shared, no copy
            graph->setTakenPoints(s.taken);
        } else {
            // Here the copy is sorted by key, so an unordered area or other non-line series is
            // drawn in key order.
            graph->data()->set(s.ordered, false);
        }
        graph->setAdaptiveSampling(true);
        s.plottable = graph;
        if (s.kind == SeriesKind::Area) {
            // A second graph over the same data container, drawing a vertical impulse line at each
            // point; it stays out of the legend.
            s.areaLines = new QCPGraph(keyAxis, valueAxis);
            s.areaLines->setData(graph->data());
            s.areaLines->setLineStyle(QCPGraph::lsImpulse);
            s.areaLines->removeFromLegend();
        }
    }
    if (s.plottable) {
        if (s.overlay) s.plottable->setLayer(chart_->overlayLayer());
        s.plottable->setName(s.title);
        // The plain legend entry is always dropped; `addLegendItem` adds the check-box entry in
        // its place.
        s.plottable->removeFromLegend();
        if (s.inLegend) addLegendItem(index);
        if (s.kind == SeriesKind::Area || s.kind == SeriesKind::Bar) {
            s.plottable->setAntialiasedFill(false);
        }
    }
    // Texts above the points (the values of marks).
    for (std::size_t i = 0; i < s.count() && i < static_cast<std::size_t>(s.pointLabels.size());
         ++i) {
        // An empty text marks a point that has no label.
        if (s.pointLabels[static_cast<qsizetype>(i)].isEmpty()) continue;
        auto* text = new QCPItemText(chart_);
        text->position->setAxes(keyAxis, valueAxis);
        text->position->setCoords(s.point(i).key, s.point(i).value);
        text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        text->setPadding(QMargins(2, 2, 2, 6));
        text->setText(s.pointLabels[static_cast<qsizetype>(i)]);
        text->setClipAxisRect(chart_->axisRect());
        s.items.push_back(text);
    }
    if (s.overlay) {
        for (QCPAbstractItem* item : s.items)
            item->setLayer(chart_->overlayLayer());
    }
    // Comes last, so the new objects get the slot's current look, visibility and legend state.
    applyLook(index);
    updateDepth();
    updateLegend();
}

void ChartAdapter::applyLook(int index) {
    Slot& s = at(index);
    const QColor colour = ToQColor(s.colour);
    // A negative result means the style index is not in the list, and the pen then falls back to
    // solid.
    int penStyle = PenStyleOfLineStyle(s.lineStyle);
    // Width is clamped to 1..10 here as well, so a value stored before clamping still draws within
    // range.
    QPen pen(colour, std::clamp(s.width, 1, 10),
             penStyle < 0 ? Qt::SolidLine : static_cast<Qt::PenStyle>(penStyle));
    // Without a line pen the markers can still show, since they use their own style.
    if (!s.linePen) pen.setStyle(Qt::NoPen);
    const bool pointKind = s.kind == SeriesKind::Point;
    // A point series always gets markers, whether or not `pointer` is set.
    QCPScatterStyle scatter = (s.pointer || pointKind) ? MakeScatter(s.pointerStyle, s.pointerSize,
                                                                     ToQColor(s.pointerOutline),
                                                                     colour, s.pointerPenWidth)
                                                       : QCPScatterStyle();
    if (auto* graph = qobject_cast<QCPGraph*>(s.plottable)) {
        if (pointKind) {
            graph->setLineStyle(QCPGraph::lsNone);
        } else {
            // Stairs step left: each value holds until the next key.
            graph->setLineStyle(s.stairs ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
        }
        if (s.kind == SeriesKind::Area) {
            // The area is filled with the full series colour; `outline` decides whether its edge
            // is stroked.
            QColor fill = colour;
            graph->setBrush(fill);
            graph->setPen(s.outline ? pen : QPen(Qt::NoPen));
        } else {
            graph->setBrush(Qt::NoBrush);
            graph->setPen(pen);
        }
        graph->setScatterStyle(scatter);
    } else if (auto* line = dynamic_cast<OrderedLine*>(s.plottable)) {
        // A point series draws markers only, so the connecting pen is removed.
        line->setPen(pointKind ? QPen(Qt::NoPen) : pen);
        line->setScatterStyle(scatter);
    } else if (auto* bars = qobject_cast<QCPBars*>(s.plottable)) {
        bars->setBrush(colour);
        // With `outline` on, bar edges are always black, whatever the series colour.
        bars->setPen(s.outline ? QPen(Qt::black) : QPen(Qt::NoPen));
    }
    for (QCPAbstractItem* item : s.items) {
        if (auto* line = qobject_cast<QCPItemLine*>(item)) line->setPen(pen);
        if (auto* rect = qobject_cast<QCPItemRect*>(item)) rect->setPen(pen);
        // Items follow the slot's active flag the same way the plottable does.
        item->setVisible(s.active);
    }
    if (s.areaLines) {
        s.areaLines->setPen(QPen(colour.darker(160), 1));
        // The impulse lines show only when both the series and the impulse option are on.
        s.areaLines->setVisible(s.active && s.areaLinesOn);
    }
    if (s.plottable) {
        s.plottable->setVisible(s.active);
        s.plottable->setName(s.title);
    }
    // The depth shape shows only in the 3D view.
    if (s.depth) s.depth->setVisible(s.active && view3D_);
}

// ---------------------------------------------------------------------------------------------
// Series operations

SeriesKind ChartAdapter::kind(int slot) const {
    return at(slot).kind;
}

void ChartAdapter::setKind(int slot, SeriesKind kind) {
    // The same kind is a no-op, so re-selecting it does not rebuild the chart objects.
    if (at(slot).kind == kind) return;
    at(slot).kind = kind;
    rebuild(slot);
}

void ChartAdapter::setData(int slot, PointBuffer&& points, bool keysRise) {
    // Takes the vector without copying.
    QVector<QCPGraphData> pts = std::move(points.d_->points);
    // Leaves the buffer empty but still usable, since it keeps its `Impl`.
    points.d_->points = {};
    assignPoints(slot, std::move(pts), keysRise, nullptr);
}

void ChartAdapter::assignPoints(int slot, QVector<QCPGraphData>&& pts, bool keysRise,
                                std::shared_ptr<const TakenPoints> taken) {
    Slot& s = at(slot);
    s.rising = keysRise;
    // Points change, so the hit-test buckets and the known value range are invalid.
    s.byKey = {};
    s.valueRange.reset();
    if (keysRise) {
        // A new container rather than clearing the old one. The old graph may still read the old
        // one until `rebuild` replaces it.
        s.sorted = QSharedPointer<QCPGraphDataContainer>::create();
        s.sorted->set(pts, true);
        s.ordered.clear();
    } else {
        s.sorted = QSharedPointer<QCPGraphDataContainer>::create();
        // The non-rising path keeps an empty container, so `sorted` is never null.
        s.ordered = std::move(pts);
    }
    // The old points' memory goes only once no plottable reads it any more.
    std::swap(s.taken, taken);
    rebuild(slot);
}

void ChartAdapter::setPoints(int slot, const CurvePoint* points, std::size_t count, bool keysRise) {
    PointBuffer buffer;
    buffer.d_->points.reserve(static_cast<qsizetype>(count));
    // Sized up front so the loop writes straight through the raw pointer.
    buffer.d_->points.resize(static_cast<qsizetype>(count));
    QCPGraphData* out = buffer.d_->points.data();
    for (std::size_t i = 0; i < count; ++i)
        out[i] = QCPGraphData(points[i].key, points[i].value);
    setData(slot, std::move(buffer), keysRise);
}

void ChartAdapter::setPoints(int slot, LargeVector<CurvePoint>&& points, bool keysRise,
                             const ValueBounds& bounds, std::vector<ValueBounds>&& blockBounds) {
    // An empty input takes the plain path, so no owner is created for nothing.
    if (points.empty()) {
        setData(slot, PointBuffer(), keysRise);
        return;
    }
    // Owns the points and their per-block value bounds for as long as a slot or graph keeps it.
    auto taken =
        std::make_shared<const TakenPoints>(TakenPoints{std::move(points), std::move(blockBounds)});
    // A list over memory it does not own: reading it copies nothing, and whatever would change
    // it (an append, a sort) makes its own copy first. The slot keeps the points.
    QVector<QCPGraphData> view(QArrayDataPointer<QCPGraphData>::fromRawData(
        reinterpret_cast<const QCPGraphData*>(taken->points.data()),
        static_cast<qsizetype>(taken->points.size())));
    // The view must stay alive only as long as `taken`, which moves into the slot in the same
    // call.
    assignPoints(slot, std::move(view), keysRise, std::move(taken));
    // Set after `assignPoints`, which resets the range. The caller's bounds are kept only for
    // rising data.
    if (keysRise) at(slot).valueRange = bounds;
}

void ChartAdapter::setInAutomaticRange(int slot, bool on) {
    at(slot).inAutomaticRange = on;
}

void ChartAdapter::clear(int slot) {
    setData(slot, PointBuffer(), true);
}

void ChartAdapter::appendPoints(int slot, const CurvePoint* points, std::size_t count) {
    if (count == 0) return;
    Slot& s = at(slot);
    // Any append invalidates the hit-test buckets.
    s.byKey = {};
    const auto* added = reinterpret_cast<const QCPGraphData*>(points);  // same layout, see below
    const auto n = static_cast<qsizetype>(count);
    if (s.rising) {
        // Still rising if the container is empty or its last key is at most the first new key, and
        // the new keys never fall. For example, last key 5 with new keys 5, 6, 8 stays rising; new
        // keys 6, 4 do not.
        bool rising = s.sorted->isEmpty() || (s.sorted->constEnd() - 1)->key <= added[0].key;
        for (qsizetype i = 1; rising && i < n; ++i)
            rising = added[i - 1].key <= added[i].key;
        if (rising) {
            // The container is the graph's own (shared pointer): it grows in place.
            if (s.valueRange) {
                // The range is extended only when it is already known; an unknown range stays
                // unknown.
                for (qsizetype i = 0; i < n; ++i)
                    s.valueRange->add(added[i].value);
            }
            if (s.sorted->isEmpty()) {
                s.sorted->set(QVector<QCPGraphData>(added, added + n), true);
            } else {
                // Appended with sorted=true, because the check above proved the new keys come
                // after the old ones.
                s.sorted->add(QVector<QCPGraphData>(added, added + n), true);
            }
            return;
        }
        // X went back: from now on the points are drawn in data order.
        s.ordered.reserve(static_cast<qsizetype>(s.count()) + n);
        if (!s.sorted->isEmpty())
            AppendPoints(s.ordered, &*s.sorted->constBegin(), s.sorted->size());
        AppendPoints(s.ordered, added, n);
        s.sorted = QSharedPointer<QCPGraphDataContainer>::create();
        s.rising = false;
        s.valueRange.reset();
        // Rebuilt so line-like kinds switch to a line that draws in data order.
        rebuild(slot);
        return;
    }
    auto* line = qobject_cast<OrderedLine*>(s.plottable);
    // Other kinds copy the points in and rebuild their chart objects from scratch.
    if (!line) {
        AppendPoints(s.ordered, added, n);
        rebuild(slot);
        return;
    }
    // One owner while the line grows, or the append would copy every point.
    s.ordered = QVector<QCPGraphData>();
    line->appendData(added, n);
    s.ordered = line->data();
}

// The chart's point type is two doubles, key then value, as ours.
static_assert(sizeof(QCPGraphData) == sizeof(CurvePoint) &&
              std::is_standard_layout_v<QCPGraphData> && offsetof(QCPGraphData, key) == 0 &&
              offsetof(QCPGraphData, value) == sizeof(double));

std::span<const CurvePoint> ChartAdapter::points(int slot) const {
    const Slot& s = at(slot);
    if (s.count() == 0) return {};
    // Reads the slot's storage in place, so the span is valid only until that slot's points next
    // change.
    return {reinterpret_cast<const CurvePoint*>(&s.point(0)), s.count()};
}

std::size_t ChartAdapter::count(int slot) const {
    return at(slot).count();
}
double ChartAdapter::xAt(int slot, std::size_t i) const {
    // An index out of range yields 0 rather than failing, and `yAt` does the same.
    return i < count(slot) ? at(slot).point(i).key : 0;
}
double ChartAdapter::yAt(int slot, std::size_t i) const {
    return i < count(slot) ? at(slot).point(i).value : 0;
}
bool ChartAdapter::keysRise(int slot) const {
    return at(slot).rising;
}

bool ChartAdapter::active(int slot) const {
    return at(slot).active;
}
void ChartAdapter::setActive(int slot, bool on) {
    at(slot).active = on;
    applyLook(slot);
}

QString ChartAdapter::title(int slot) const {
    return at(slot).title;
}
void ChartAdapter::setTitle(int slot, const QString& title) {
    at(slot).title = title;
    // Only the name changes, so the chart objects are not rebuilt.
    if (at(slot).plottable) at(slot).plottable->setName(title);
}

bool ChartAdapter::showInLegend(int slot) const {
    return at(slot).inLegend;
}
void ChartAdapter::setShowInLegend(int slot, bool on) {
    Slot& s = at(slot);
    s.inLegend = on;
    if (!s.plottable) return;
    // Removed first, so turning the legend on twice never adds two entries.
    s.plottable->removeFromLegend();
    if (on) addLegendItem(slot);
    updateLegend();
}

// Legend entries carry a check box: a click shows or hides the series.
void ChartAdapter::addLegendItem(int slot) {
    Slot& s = at(slot);
    LegendCheckItem* item = LegendCheckItem::AddTo(chart_->legend, s.plottable);
    // The lambda keeps the slot index. A click sets `active` directly and restyles the slot, the
    // same as `setActive`, then reports the toggle.
    connect(item, &LegendCheckItem::toggled, this,
            [this, slot](QCPAbstractPlottable*, bool visible) {
                at(slot).active = visible;
                applyLook(slot);
                Q_EMIT legendToggled(slot, visible);
            });
}

AxisId ChartAdapter::valueAxis(int slot) const {
    return at(slot).axis;
}
void ChartAdapter::setValueAxis(int slot, AxisId id) {
    Slot& s = at(slot);
    // Anything but Right maps to Left, as in `rebuild`.
    s.axis = id == AxisId::Right ? AxisId::Right : AxisId::Left;
    QCPAxis* a = axis(s.axis);
    if (s.plottable) s.plottable->setValueAxis(a);
    if (s.areaLines) s.areaLines->setValueAxis(a);
    if (s.depth) s.depth->setValueAxis(a);
    // Items hold their axes in their positions, so they are rebuilt rather than moved.
    if (!s.items.empty()) rebuild(slot);
}

bool ChartAdapter::dateTimeX(int slot) const {
    return at(slot).dateTime;
}
void ChartAdapter::setDateTimeX(int slot, bool on) {
    // Only stored; nothing is redrawn or rebuilt here.
    at(slot).dateTime = on;
}

std::uint32_t ChartAdapter::colour(int slot) const {
    return at(slot).colour;
}
void ChartAdapter::setColour(int slot, std::uint32_t colour) {
    at(slot).colour = colour;
    applyLook(slot);
}
int ChartAdapter::lineWidth(int slot) const {
    return at(slot).width;
}
void ChartAdapter::setLineWidth(int slot, int width) {
    at(slot).width = std::clamp(width, 1, 10);
    applyLook(slot);
}
int ChartAdapter::lineStyle(int slot) const {
    return at(slot).lineStyle;
}
void ChartAdapter::setLineStyle(int slot, int index) {
    if (PenStyleOfLineStyle(index) < 0) return;  // outside the list: the pen stays
    at(slot).lineStyle = index;
    applyLook(slot);
}
bool ChartAdapter::linePenVisible(int slot) const {
    return at(slot).linePen;
}
void ChartAdapter::setLinePenVisible(int slot, bool on) {
    at(slot).linePen = on;
    applyLook(slot);
}
bool ChartAdapter::outlineVisible(int slot) const {
    return at(slot).outline;
}
void ChartAdapter::setOutlineVisible(int slot, bool on) {
    at(slot).outline = on;
    applyLook(slot);
}
bool ChartAdapter::stairs(int slot) const {
    return at(slot).stairs;
}
void ChartAdapter::setStairs(int slot, bool on) {
    at(slot).stairs = on;
    applyLook(slot);
}
bool ChartAdapter::areaLinesVisible(int slot) const {
    return at(slot).areaLinesOn;
}
void ChartAdapter::setAreaLinesVisible(int slot, bool on) {
    at(slot).areaLinesOn = on;
    applyLook(slot);
}
bool ChartAdapter::pointerVisible(int slot) const {
    return at(slot).pointer;
}
void ChartAdapter::setPointerVisible(int slot, bool on) {
    at(slot).pointer = on;
    applyLook(slot);
}
int ChartAdapter::pointerStyle(int slot) const {
    return at(slot).pointerStyle;
}
void ChartAdapter::setPointerStyle(int slot, int index) {
    // Indexes outside 0..10 are ignored. Sizes and widths are clamped instead, so a size of 15
    // becomes 10.
    if (index < 0 || index > 10) return;
    at(slot).pointerStyle = index;
    applyLook(slot);
}
int ChartAdapter::pointerSize(int slot) const {
    return at(slot).pointerSize;
}
void ChartAdapter::setPointerSize(int slot, int size) {
    at(slot).pointerSize = std::clamp(size, 1, 10);
    applyLook(slot);
}
std::uint32_t ChartAdapter::pointerOutline(int slot) const {
    return at(slot).pointerOutline;
}
void ChartAdapter::setPointerOutline(int slot, std::uint32_t colour) {
    at(slot).pointerOutline = colour;
    applyLook(slot);
}
void ChartAdapter::setPointerPenWidth(int slot, int width) {
    at(slot).pointerPenWidth = std::clamp(width, 1, 10);
    applyLook(slot);
}

int ChartAdapter::pointUnderPixel(int slot, double px, double py, double tolerance) const {
    const Slot& s = at(slot);
    // Returns -1 for a hidden or empty series.
    if (!s.active || s.count() == 0) return -1;
    const auto keyAt = [&s](std::size_t i) { return s.point(i).key; };
    const auto valueAt = [&s](std::size_t i) { return s.point(i).value; };
    if (!s.rising) {
        // Buckets are built on first use and cached until the points change; every change resets
        // `byKey`.
        if (s.byKey.empty()) s.byKey = MakeKeyBuckets(s.count(), keyAt);
        return PointUnderPixelBucketed(s.byKey, keyAt, valueAt, PixelMapOf(*chart_->xAxis),
                                       PixelMapOf(*axis(s.axis)), px, py, tolerance);
    }
    return PointUnderPixel(s.count(), keyAt, valueAt, PixelMapOf(*chart_->xAxis),
                           PixelMapOf(*axis(s.axis)), px, py, tolerance, s.rising);
}

void ChartAdapter::setOnOverlay(int slot, bool on) {
    Slot& s = at(slot);
    s.overlay = on;
    // Leaving the overlay always returns the objects to the main layer.
    QCPLayer* layer = on ? chart_->overlayLayer() : chart_->layer(QStringLiteral("main"));
    if (s.plottable) s.plottable->setLayer(layer);
    for (QCPAbstractItem* item : s.items)
        item->setLayer(layer);
}

void ChartAdapter::setAnnotation(int slot, double x0, double y0, double x1, double y1) {
    Slot& s = at(slot);
    // Moving in place needs exactly one item built from two unordered points, which is what a
    // previous call leaves behind.
    const bool inPlace = s.items.size() == 1 && s.ordered.size() == 2 && !s.rising;
    // The two points are kept in the order given, so (x1, y1) may lie left of (x0, y0).
    s.rising = false;
    s.ordered = {QCPGraphData(x0, y0), QCPGraphData(x1, y1)};
    if (!inPlace) {
        rebuild(slot);
        return;
    }
    // Moved where it is drawn: no new item, so a drag redraws only its layer.
    if (auto* line = qobject_cast<QCPItemLine*>(s.items[0])) {
        line->start->setCoords(x0, y0);
        line->end->setCoords(x1, y1);
    } else if (auto* label = qobject_cast<LabelItem*>(s.items[0])) {
        label->topLeft->setCoords(x0, y0);
        label->bottomRight->setCoords(x1, y1);
    }
}

void ChartAdapter::setLabelLook(int slot, const LabelLook& look) {
    Slot& s = at(slot);
    s.label = look;
    for (QCPAbstractItem* item : s.items) {
        if (auto* label = qobject_cast<LabelItem*>(item)) label->setLook(look);
    }
}

LabelLook ChartAdapter::labelLook(int slot) const {
    return at(slot).label;
}

void ChartAdapter::setLine(int slot, double x1, double y1, double x2, double y2) {
    const CurvePoint points[2] = {{x1, y1}, {x2, y2}};
    setInPlace(slot, points, 2);
}

void ChartAdapter::setPoint(int slot, double x, double y) {
    const CurvePoint point{x, y};
    setInPlace(slot, &point, 1);
}

void ChartAdapter::setInPlace(int slot, const CurvePoint* points, std::size_t count) {
    Slot& s = at(slot);
    // Counts as rising when there are fewer than two points or the first key is at most the
    // second. For example, (1,0) then (3,2) rises, and (3,2) then (1,0) does not.
    const bool rising = count < 2 || points[0].key <= points[1].key;
    // Only line and point series already drawn by a graph over rising data can be updated in
    // place; everything else gets a full set of points.
    if ((s.kind != SeriesKind::Line && s.kind != SeriesKind::Point) || !s.rising ||
        !qobject_cast<QCPGraph*>(s.plottable)) {
        setPoints(slot, points, count, rising);
        return;
    }
    // The container is the graph's own: changing it moves the line or the point, and the chart
    // keeps its drawn layers (a new series would make it draw all of them again).
    QVector<QCPGraphData> data;
    for (std::size_t i = 0; i < count; ++i)
        data.append(QCPGraphData(points[i].key, points[i].value));
    // With `rising` false the container sorts the two points by key, so the drawn segment is the
    // same.
    s.sorted->set(data, rising);
    // Old bounds no longer describe the new points.
    s.valueRange.reset();
}

void ChartAdapter::setErrorBars(int slot, std::vector<double> errors, double factor) {
    decorations_->setErrorBars(slot, std::move(errors), factor);
}
void ChartAdapter::clearErrorBars() {
    decorations_->clearErrorBars();
}
int ChartAdapter::errorBarsDrawn() const {
    // The count comes from the decorations' last draw.
    return decorations_->lastBarCount();
}
void ChartAdapter::setValueHighlight(int slot, double value, std::uint32_t colour) {
    decorations_->setValueHighlight(slot, value, colour);
}
void ChartAdapter::clearValueHighlight(int slot) {
    decorations_->clearValueHighlight(slot);
}
bool ChartAdapter::valueHighlighted(int slot) const {
    return decorations_->hasValueHighlight(slot);
}

void ChartAdapter::setPointLabels(int slot, const QStringList& texts) {
    at(slot).pointLabels = texts;
    // Labels are chart items, so the slot is rebuilt to make them.
    rebuild(slot);
}

void ChartAdapter::replotOverlay() {
    chart_->overlayLayer()->replot();
}

bool ChartAdapter::overAxis(QPointF pixel) const {
    for (QCPAxis* a : {chart_->xAxis, chart_->yAxis, chart_->yAxis2}) {
        // Only visible axes count; `selectTest` returns a negative value when the pixel misses.
        if (a->visible() && a->selectTest(pixel, false) >= 0) return true;
    }
    return false;
}

bool ChartAdapter::overLegend(QPointF pixel) const {
    return chart_->overLegend(pixel);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_ChartAdapter.cpp"
