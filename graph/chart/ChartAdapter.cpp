#include "graph/chart/ChartAdapter.h"

#include "app/ColourToQt.h"
#include "data/LargeBlock.h"
#include "graph/AxisMath.h"
#include "graph/HitTest.h"
#include "graph/build/CurveReader.h"
#include "graph/chart/ChartWidget.h"
#include "graph/chart/DayTicker.h"
#include "graph/chart/LegendCheckItem.h"
#include "graph/chart/OrderedLine.h"
#include "graph/chart/StepTicker.h"

#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace plotwise {

// ---------------------------------------------------------------------------------------------
// PointBuffer

struct PointBuffer::Impl {
    QVector<QCPGraphData> points;
};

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

struct ChartAdapter::Slot {
    SeriesKind kind = SeriesKind::Line;
    // The points: a key-sorted container when X rises (shared with the plottable), else the
    // points in data order.
    QSharedPointer<QCPGraphDataContainer> sorted = QSharedPointer<QCPGraphDataContainer>::create();
    QVector<QCPGraphData> ordered;
    bool rising = true;

    QCPAbstractPlottable* plottable = nullptr;
    QCPGraph* areaLines = nullptr;        // vertical lines inside an area
    QCPGraph* depth = nullptr;            // the ribbon of the 3D look
    std::vector<QCPAbstractItem*> items;  // arrows and shapes

    QString title;
    bool active = false;
    bool inLegend = false;
    bool inAutomaticRange = true;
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

    std::size_t count() const {
        return rising ? static_cast<std::size_t>(sorted->size())
                      : static_cast<std::size_t>(ordered.size());
    }
    const QCPGraphData& point(std::size_t i) const {
        return rising ? *(sorted->constBegin() + static_cast<qsizetype>(i))
                      : ordered[static_cast<qsizetype>(i)];
    }
};

int PenStyleOfLineStyle(int index) {
    switch (index) {
        case 0:
            return Qt::SolidLine;
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        default:
            return -1;
    }
}

namespace {

QCPScatterStyle::ScatterShape ShapeOf(int index) {
    switch (index) {
        case 0:
            return QCPScatterStyle::ssSquare;
        case 1:
            return QCPScatterStyle::ssCircle;
        case 2:
            return QCPScatterStyle::ssTriangle;
        case 3:
            return QCPScatterStyle::ssTriangleInverted;
        case 4:
        case 5:
            return QCPScatterStyle::ssCustom;  // triangles pointing left and right
        case 6:
            return QCPScatterStyle::ssPlus;
        case 7:
            return QCPScatterStyle::ssCross;
        case 8:
            return QCPScatterStyle::ssStar;
        case 9:
            return QCPScatterStyle::ssDiamond;
        default:
            return QCPScatterStyle::ssDisc;  // small dot
    }
}

QPainterPath SideTriangle(bool pointsLeft) {
    QPainterPath p;
    const double s = pointsLeft ? -0.5 : 0.5;
    p.moveTo(s, 0);
    p.lineTo(-s, -0.5);
    p.lineTo(-s, 0.5);
    p.closeSubpath();
    return p;
}

QCPScatterStyle MakeScatter(int style, int size, const QColor& outline, const QColor& fill) {
    const double pixels = 2.0 * std::clamp(size, 1, 10) + 1;
    if (style == 4 || style == 5) {
        QCPScatterStyle s(SideTriangle(style == 4), QPen(outline), QBrush(fill), pixels);
        return s;
    }
    if (style == 10) return QCPScatterStyle(QCPScatterStyle::ssDisc, outline, fill, 3);
    return QCPScatterStyle(ShapeOf(style), QPen(outline), QBrush(fill), pixels);
}

// The ribbon of a curve in the 3D look: the curve's own drawing, shifted into the depth.
class DepthGraph : public QCPGraph {
public:
    DepthGraph(QCPAxis* key, QCPAxis* value, double depth) : QCPGraph(key, value), depth_(depth) {}

protected:
    void draw(QCPPainter* painter) override {
        painter->translate(depth_, -depth_);
        QCPGraph::draw(painter);
        painter->translate(-depth_, depth_);
    }

private:
    double depth_;
};

// The chart foot: white text on a red box ("Rychlý režim").
class FootElement : public QCPTextElement {
public:
    FootElement(QCustomPlot* plot, const QString& text) : QCPTextElement(plot, text) {
        setTextColor(Qt::white);
    }

protected:
    void draw(QCPPainter* painter) override {
        if (!mText.isEmpty()) {
            painter->setFont(mainFont());
            const QRect box = painter->boundingRect(mRect, mTextFlags, mText);
            painter->fillRect(box.adjusted(-4, -1, 4, 1), QColor(Qt::red));
        }
        QCPTextElement::draw(painter);
    }
};

// Bars as wide as the usual distance of their X values.
double BarWidth(const QVector<QCPGraphData>& pts) {
    if (pts.size() < 2) return 1;
    std::vector<double> gaps;
    const qsizetype step = std::max<qsizetype>(1, pts.size() / 1000);
    for (qsizetype i = step; i < pts.size(); i += step) {
        double g = std::abs(pts[i].key - pts[i - step].key) / static_cast<double>(step);
        if (g > 0) gaps.push_back(g);
    }
    if (gaps.empty()) return 1;
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2] * 0.8;
}

}  // namespace

ChartAdapter::ChartAdapter(ChartWidget* chart, QObject* parent) : QObject(parent), chart_(chart) {
    slots_.reserve(kSlotCount);
    for (int i = 0; i < kSlotCount; ++i)
        slots_.push_back(std::make_unique<Slot>());
    chart_->xAxis->setVisible(true);
    chart_->yAxis->setVisible(true);
    chart_->yAxis2->setVisible(false);
    chart_->legend->setVisible(true);
    chart_->setNoAntialiasingOnDrag(true);
    chart_->setPlottingHint(QCP::phCacheLabels, true);
    chart_->addLayer(QStringLiteral("depth"), chart_->layer(QStringLiteral("grid")),
                     QCustomPlot::limAbove);
    depthLayer_ = chart_->layer(QStringLiteral("depth"));
    for (int i = 0; i < kSlotCount; ++i)
        rebuild(i);
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
        setGridColour(id, looks_[static_cast<int>(id)].grid);
        applyTicker(id);
    }
    // A drag zoom or pan leaves the ranges where the user put them.
    connect(chart_, &ChartWidget::zoomed, this, [this] {
        for (bool& a : automatic_)
            a = false;
    });
    connect(chart_, &ChartWidget::panned, this, [this] {
        for (bool& a : automatic_)
            a = false;
    });
    connect(chart_, &ChartWidget::axisPressed, this,
            [this](QCPAxis* a, Qt::MouseButton button, Qt::KeyboardModifiers keys, QPointF at) {
                for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
                    if (axis(id) == a) Q_EMIT axisClicked(id, button, keys, at);
                }
            });
    connect(chart_, &QCustomPlot::beforeReplot, this, [this] {
        if (looks_[0].position != 0 || looks_[1].position != 0) applyPositions();
    });
}

ChartAdapter::~ChartAdapter() = default;

ChartAdapter::Slot& ChartAdapter::at(int slot) const {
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
    return chart_->xAxis;
}

void ChartAdapter::replot() {
    chart_->replot();
}
void ChartAdapter::queueReplot() {
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartAdapter::rebuild(int index) {
    Slot& s = at(index);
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
    QCPAxis* valueAxis = axis(s.axis == AxisId::Right ? AxisId::Right : AxisId::Left);
    const bool lineLike =
        s.kind == SeriesKind::Line || s.kind == SeriesKind::FastLine || s.kind == SeriesKind::Point;
    if (s.kind == SeriesKind::Bar) {
        auto* bars = new QCPBars(keyAxis, valueAxis);
        QVector<QCPBarsData> data;
        data.reserve(static_cast<qsizetype>(s.count()));
        QVector<QCPGraphData> pts;
        pts.reserve(static_cast<qsizetype>(s.count()));
        for (std::size_t i = 0; i < s.count(); ++i) {
            data.append(QCPBarsData(s.point(i).key, s.point(i).value));
            pts.append(s.point(i));
        }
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
                auto* rect = new QCPItemRect(chart_);
                rect->topLeft->setCoords(a.key, a.value);
                rect->bottomRight->setCoords(b.key, b.value);
                rect->topLeft->setAxes(keyAxis, valueAxis);
                rect->bottomRight->setAxes(keyAxis, valueAxis);
                item = rect;
            }
            item->setClipAxisRect(chart_->axisRect());
            s.items.push_back(item);
        }
    } else if (lineLike && !s.rising) {
        auto* line = new OrderedLine(keyAxis, valueAxis);
        line->setData(s.ordered);
        s.plottable = line;
    } else {
        auto* graph = new QCPGraph(keyAxis, valueAxis);
        if (s.rising) {
            graph->setData(s.sorted);  // shared, no copy
        } else {
            graph->data()->set(s.ordered, false);
        }
        graph->setAdaptiveSampling(true);
        s.plottable = graph;
        if (s.kind == SeriesKind::Area) {
            s.areaLines = new QCPGraph(keyAxis, valueAxis);
            s.areaLines->setData(graph->data());
            s.areaLines->setLineStyle(QCPGraph::lsImpulse);
            s.areaLines->removeFromLegend();
        }
    }
    if (s.plottable) {
        s.plottable->setName(s.title);
        s.plottable->removeFromLegend();
        if (s.inLegend) addLegendItem(index);
        if (s.kind == SeriesKind::Area || s.kind == SeriesKind::Bar) {
            s.plottable->setAntialiasedFill(false);
        }
    }
    applyLook(index);
    updateDepth();
    updateLegend();
}

void ChartAdapter::applyLook(int index) {
    Slot& s = at(index);
    const QColor colour = ToQColor(s.colour);
    int penStyle = PenStyleOfLineStyle(s.lineStyle);
    QPen pen(colour, std::clamp(s.width, 1, 10),
             penStyle < 0 ? Qt::SolidLine : static_cast<Qt::PenStyle>(penStyle));
    if (!s.linePen) pen.setStyle(Qt::NoPen);
    const bool pointKind = s.kind == SeriesKind::Point;
    QCPScatterStyle scatter =
        (s.pointer || pointKind)
            ? MakeScatter(s.pointerStyle, s.pointerSize, ToQColor(s.pointerOutline), colour)
            : QCPScatterStyle();
    if (auto* graph = qobject_cast<QCPGraph*>(s.plottable)) {
        if (pointKind) {
            graph->setLineStyle(QCPGraph::lsNone);
        } else {
            graph->setLineStyle(s.stairs ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
        }
        if (s.kind == SeriesKind::Area) {
            QColor fill = colour;
            graph->setBrush(fill);
            graph->setPen(s.outline ? pen : QPen(Qt::NoPen));
        } else {
            graph->setBrush(Qt::NoBrush);
            graph->setPen(pen);
        }
        graph->setScatterStyle(scatter);
    } else if (auto* line = dynamic_cast<OrderedLine*>(s.plottable)) {
        line->setPen(pointKind ? QPen(Qt::NoPen) : pen);
        line->setScatterStyle(scatter);
    } else if (auto* bars = qobject_cast<QCPBars*>(s.plottable)) {
        bars->setBrush(colour);
        bars->setPen(s.outline ? QPen(Qt::black) : QPen(Qt::NoPen));
    }
    for (QCPAbstractItem* item : s.items) {
        if (auto* line = qobject_cast<QCPItemLine*>(item)) line->setPen(pen);
        if (auto* rect = qobject_cast<QCPItemRect*>(item)) rect->setPen(pen);
        item->setVisible(s.active);
    }
    if (s.areaLines) {
        s.areaLines->setPen(QPen(colour.darker(160), 1));
        s.areaLines->setVisible(s.active && s.areaLinesOn);
    }
    if (s.plottable) {
        s.plottable->setVisible(s.active);
        s.plottable->setName(s.title);
    }
    if (s.depth) s.depth->setVisible(s.active && view3D_);
}

// ---------------------------------------------------------------------------------------------
// Series operations

SeriesKind ChartAdapter::kind(int slot) const {
    return at(slot).kind;
}

void ChartAdapter::setKind(int slot, SeriesKind kind) {
    if (at(slot).kind == kind) return;
    at(slot).kind = kind;
    rebuild(slot);
}

void ChartAdapter::setData(int slot, PointBuffer&& points, bool keysRise) {
    Slot& s = at(slot);
    QVector<QCPGraphData> pts = std::move(points.d_->points);
    points.d_->points = {};
    s.rising = keysRise;
    if (keysRise) {
        s.sorted = QSharedPointer<QCPGraphDataContainer>::create();
        s.sorted->set(pts, true);
        s.ordered.clear();
    } else {
        s.sorted = QSharedPointer<QCPGraphDataContainer>::create();
        s.ordered = std::move(pts);
    }
    rebuild(slot);
}

void ChartAdapter::setPoints(int slot, const CurvePoint* points, std::size_t count, bool keysRise) {
    PointBuffer buffer;
    buffer.d_->points.reserve(static_cast<qsizetype>(count));
    large_block::AdviseHugePages(buffer.d_->points.data(), count * sizeof(QCPGraphData));
    buffer.d_->points.resize(static_cast<qsizetype>(count));
    QCPGraphData* out = buffer.d_->points.data();
    for (std::size_t i = 0; i < count; ++i)
        out[i] = QCPGraphData(points[i].key, points[i].value);
    setData(slot, std::move(buffer), keysRise);
}

void ChartAdapter::setInAutomaticRange(int slot, bool on) {
    at(slot).inAutomaticRange = on;
}

void ChartAdapter::clear(int slot) {
    setData(slot, PointBuffer(), true);
}

std::size_t ChartAdapter::count(int slot) const {
    return at(slot).count();
}
double ChartAdapter::xAt(int slot, std::size_t i) const {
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
    if (at(slot).plottable) at(slot).plottable->setName(title);
}

bool ChartAdapter::showInLegend(int slot) const {
    return at(slot).inLegend;
}
void ChartAdapter::setShowInLegend(int slot, bool on) {
    Slot& s = at(slot);
    s.inLegend = on;
    if (!s.plottable) return;
    s.plottable->removeFromLegend();
    if (on) addLegendItem(slot);
    updateLegend();
}

// Legend entries carry a check box: a click shows or hides the series.
void ChartAdapter::addLegendItem(int slot) {
    Slot& s = at(slot);
    LegendCheckItem* item = LegendCheckItem::AddTo(chart_->legend, s.plottable);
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
    s.axis = id == AxisId::Right ? AxisId::Right : AxisId::Left;
    QCPAxis* a = axis(s.axis);
    if (s.plottable) s.plottable->setValueAxis(a);
    if (s.areaLines) s.areaLines->setValueAxis(a);
    if (s.depth) s.depth->setValueAxis(a);
    if (!s.items.empty()) rebuild(slot);
}

bool ChartAdapter::dateTimeX(int slot) const {
    return at(slot).dateTime;
}
void ChartAdapter::setDateTimeX(int slot, bool on) {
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

int ChartAdapter::pointUnderPixel(int slot, double px, double py, double tolerance) const {
    const Slot& s = at(slot);
    if (!s.active || s.count() == 0) return -1;
    return PointUnderPixel(
        s.count(), [&s](std::size_t i) { return s.point(i).key; },
        [&s](std::size_t i) { return s.point(i).value; }, PixelMapOf(*chart_->xAxis),
        PixelMapOf(*axis(s.axis)), px, py, tolerance, s.rising);
}

// ---------------------------------------------------------------------------------------------
// Axes

double ChartAdapter::pixelToValue(AxisId id, double pixel) const {
    return axis(id)->pixelToCoord(pixel);
}
double ChartAdapter::valueToPixel(AxisId id, double value) const {
    return axis(id)->coordToPixel(value);
}
void ChartAdapter::setAutomatic(AxisId id, bool on) {
    automatic_[static_cast<int>(id)] = on;
    if (on) fitAutomaticAxes();
}
void ChartAdapter::setAllAutomatic() {
    for (bool& a : automatic_)
        a = true;
    fitAutomaticAxes();
}
bool ChartAdapter::automatic(AxisId id) const {
    return automatic_[static_cast<int>(id)];
}
void ChartAdapter::setRange(AxisId id, double minimum, double maximum) {
    automatic_[static_cast<int>(id)] = false;
    axis(id)->setRange(minimum, maximum);
}
double ChartAdapter::minimum(AxisId id) const {
    return axis(id)->range().lower;
}
double ChartAdapter::maximum(AxisId id) const {
    return axis(id)->range().upper;
}
void ChartAdapter::setLogarithmic(AxisId id, bool on) {
    looks_[static_cast<int>(id)].log = on;
    axis(id)->setScaleType(on ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    applyTicker(id);
}
bool ChartAdapter::logarithmic(AxisId id) const {
    return looks_[static_cast<int>(id)].log;
}
void ChartAdapter::setInverted(AxisId id, bool on) {
    axis(id)->setRangeReversed(on);
}
bool ChartAdapter::inverted(AxisId id) const {
    return axis(id)->rangeReversed();
}
void ChartAdapter::setAxisVisible(AxisId id, bool on) {
    axis(id)->setVisible(on);
}
bool ChartAdapter::axisVisible(AxisId id) const {
    return axis(id)->visible();
}
void ChartAdapter::setAxisTitle(AxisId id, const QString& title) {
    axis(id)->setLabel(title);
}
QString ChartAdapter::axisTitle(AxisId id) const {
    return axis(id)->label();
}

void ChartAdapter::setDateTimeAxis(AxisId id, bool on, const QString& format) {
    AxisLook& look = looks_[static_cast<int>(id)];
    look.dateTime = on;
    look.dateFormat = format;
    applyTicker(id);
}
bool ChartAdapter::dateTimeAxis(AxisId id) const {
    return looks_[static_cast<int>(id)].dateTime;
}

void ChartAdapter::applyTicker(AxisId id) {
    const AxisLook& look = looks_[static_cast<int>(id)];
    QCPAxis* a = axis(id);
    QSharedPointer<QCPAxisTicker> ticker;
    if (look.dateTime) {
        auto t = QSharedPointer<DayTicker>::create();
        if (!look.dateFormat.isEmpty()) t->setDateTimeFormat(look.dateFormat);
        ticker = t;
    } else if (look.log) {
        auto t = QSharedPointer<LogTicker>::create();
        t->setSubTickCount(std::clamp(look.minor, 0, 9));
        t->setDecimals(look.decimals);
        ticker = t;
    } else {
        auto t = QSharedPointer<StepTicker>::create();
        t->setStep(look.step);
        t->setMinorTicks(look.minor);
        t->setDecimals(look.decimals);
        ticker = t;
    }
    // Labels separation: more space between labels gives fewer of them.
    const int base = id == AxisId::Bottom ? 5 : 6;
    ticker->setTickCount(
        std::max(2, static_cast<int>(std::lround(base * 100.0 / (100.0 + look.separation)))));
    a->setTicker(ticker);
}

void ChartAdapter::setIncrement(AxisId id, double step) {
    looks_[static_cast<int>(id)].step = step;
    applyTicker(id);
}
double ChartAdapter::increment(AxisId id) const {
    return looks_[static_cast<int>(id)].step;
}
void ChartAdapter::setMinorTicks(AxisId id, int count) {
    looks_[static_cast<int>(id)].minor = ClampMinorTicks(count);
    applyTicker(id);
}
int ChartAdapter::minorTicks(AxisId id) const {
    return looks_[static_cast<int>(id)].minor;
}
void ChartAdapter::setDecimals(AxisId id, int decimals) {
    looks_[static_cast<int>(id)].decimals = std::clamp(decimals, 1, 6);
    applyTicker(id);
}
int ChartAdapter::decimals(AxisId id) const {
    return looks_[static_cast<int>(id)].decimals;
}
void ChartAdapter::setLabelSeparation(AxisId id, int percent) {
    looks_[static_cast<int>(id)].separation = std::clamp(percent, 0, 500);
    applyTicker(id);
}
int ChartAdapter::labelSeparation(AxisId id) const {
    return looks_[static_cast<int>(id)].separation;
}
void ChartAdapter::setPositionPercent(AxisId id, int percent) {
    looks_[static_cast<int>(id)].position = std::clamp(percent, 0, 100);
    applyPositions();
}
int ChartAdapter::positionPercent(AxisId id) const {
    return looks_[static_cast<int>(id)].position;
}

// An axis moved into the chart keeps the margin it had: its padding grows by what its offset
// takes away, so the plot does not jump.
void ChartAdapter::applyPositions() {
    const QRect rect = chart_->axisRect()->rect();
    for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
        AxisLook& look = looks_[static_cast<int>(id)];
        QCPAxis* a = axis(id);
        if (look.basePadding < 0) look.basePadding = a->padding();
        const int size = id == AxisId::Bottom ? rect.height() : rect.width();
        const int shift = static_cast<int>(std::lround(size * look.position / 100.0));
        a->setOffset(-shift);
        a->setPadding(look.basePadding + shift);
    }
}

void ChartAdapter::setGridVisible(AxisId id, bool on) {
    axis(id)->grid()->setVisible(on);
}
bool ChartAdapter::gridVisible(AxisId id) const {
    return axis(id)->grid()->visible();
}
void ChartAdapter::setGridColour(AxisId id, std::uint32_t colour) {
    looks_[static_cast<int>(id)].grid = colour;
    QPen pen = axis(id)->grid()->pen();
    pen.setColor(ToQColor(colour));
    axis(id)->grid()->setPen(pen);
}
std::uint32_t ChartAdapter::gridColour(AxisId id) const {
    return looks_[static_cast<int>(id)].grid;
}
void ChartAdapter::setLabelFont(AxisId id, const QFont& font, std::uint32_t colour) {
    looks_[static_cast<int>(id)].labelColour = colour;
    axis(id)->setTickLabelFont(font);
    axis(id)->setTickLabelColor(ToQColor(colour));
}
QFont ChartAdapter::labelFont(AxisId id) const {
    return axis(id)->tickLabelFont();
}
std::uint32_t ChartAdapter::labelColour(AxisId id) const {
    return looks_[static_cast<int>(id)].labelColour;
}
void ChartAdapter::setAxisLineColour(AxisId id, std::uint32_t colour) {
    QPen pen = axis(id)->basePen();
    pen.setColor(ToQColor(colour));
    axis(id)->setBasePen(pen);
}

void ChartAdapter::fitAutomaticAxes() {
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
        if (!automatic_[static_cast<int>(id)]) continue;
        QCPAxis* a = axis(id);
        bool found = false;
        QCPRange range;
        for (const auto& s : slots_) {
            if (!s->plottable || !s->active || !s->inAutomaticRange || s->count() == 0) continue;
            QCPAxis* own =
                id == AxisId::Bottom ? s->plottable->keyAxis() : s->plottable->valueAxis();
            if (own != a) continue;
            bool ok = false;
            QCPRange r = id == AxisId::Bottom ? s->plottable->getKeyRange(ok)
                                              : s->plottable->getValueRange(ok);
            if (!ok) continue;
            if (s->kind == SeriesKind::Area || s->kind == SeriesKind::Bar) {
                if (id != AxisId::Bottom) r.expand(0.0);  // areas and bars stand on zero
            }
            if (!found) {
                range = r;
                found = true;
            } else {
                range.expand(r);
            }
        }
        if (!found) continue;
        if (range.size() == 0) range = QCPRange(range.lower - 1, range.upper + 1);
        if (id != AxisId::Bottom) {
            const double margin = range.size() * 0.02;
            range = QCPRange(range.lower - margin, range.upper + margin);
        }
        a->setRange(range);
    }
}

// ---------------------------------------------------------------------------------------------
// Chart

void ChartAdapter::setTitleText(const QString& text) {
    QCPTextElement* title = nullptr;
    if (chart_->plotLayout()->rowCount() > 1) {
        title = qobject_cast<QCPTextElement*>(chart_->plotLayout()->element(0, 0));
    }
    if (text.isEmpty()) {
        if (title) {
            chart_->plotLayout()->remove(title);
            chart_->plotLayout()->simplify();
        }
        return;
    }
    if (!title) {
        chart_->plotLayout()->insertRow(0);
        title = new QCPTextElement(chart_, text, QFont(chart_->font().family(), 10, QFont::Bold));
        title->setObjectName(QStringLiteral("title"));
        chart_->plotLayout()->addElement(0, 0, title);
    }
    title->setText(text);
}

QString ChartAdapter::titleText() const {
    if (chart_->plotLayout()->rowCount() > 1) {
        if (auto* t = qobject_cast<QCPTextElement*>(chart_->plotLayout()->element(0, 0))) {
            return t->text();
        }
    }
    return {};
}

void ChartAdapter::setFootText(const QString& text) {
    QCPLayoutGrid* layout = chart_->plotLayout();
    QCPTextElement* foot = nullptr;
    const int last = layout->rowCount() - 1;
    if (auto* t = qobject_cast<QCPTextElement*>(layout->element(last, 0));
        t && t->objectName() == QStringLiteral("foot")) {
        foot = t;
    }
    if (text.isEmpty()) {
        if (foot) {
            layout->remove(foot);
            layout->simplify();
        }
        return;
    }
    if (!foot) {
        layout->insertRow(layout->rowCount());
        foot = new FootElement(chart_, text);
        foot->setObjectName(QStringLiteral("foot"));
        layout->addElement(layout->rowCount() - 1, 0, foot);
    }
    foot->setText(text);
}

QString ChartAdapter::footText() const {
    QCPLayoutGrid* layout = chart_->plotLayout();
    auto* t = qobject_cast<QCPTextElement*>(layout->element(layout->rowCount() - 1, 0));
    return t && t->objectName() == QStringLiteral("foot") ? t->text() : QString();
}

void ChartAdapter::setLegendVisible(bool on) {
    legendWanted_ = on;
    updateLegend();
}

// An empty legend is not drawn at all (no empty frame on the chart).
void ChartAdapter::updateLegend() {
    const int entries = chart_->legend->itemCount() - (legendTitle_ ? 1 : 0);
    chart_->legend->setVisible(legendWanted_ && entries > 0);
}

void ChartAdapter::setLegendTitle(const QString& text) {
    QCPLegend* legend = chart_->legend;
    if (text.isEmpty()) {
        if (legendTitle_) {
            legend->remove(legendTitle_);
            legendTitle_ = nullptr;
            legend->simplify();
        }
        updateLegend();
        return;
    }
    if (!legendTitle_) {
        legend->insertRow(0);
        legendTitle_ = new QCPTextElement(chart_, text, legend->font());
        legendTitle_->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
        legendTitle_->setLayer(legend->layer());
        legend->addElement(0, 0, legendTitle_);
    }
    legendTitle_->setText(text);
    updateLegend();
}

QString ChartAdapter::legendTitle() const {
    return legendTitle_ ? legendTitle_->text() : QString();
}

void ChartAdapter::setBackgroundGradient(std::uint32_t start, std::uint32_t end) {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, ToQColor(start));
    g.setColorAt(1, ToQColor(end));
    chart_->setBackground(QBrush(g));
}

void ChartAdapter::setLegendColour(std::uint32_t colour) {
    chart_->legend->setBrush(QBrush(ToQColor(colour)));
}

QCPLayer* ChartAdapter::overlayLayer() const {
    return chart_->overlayLayer();
}

bool ChartAdapter::savePicture(const QString& path, int width, int height) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") return chart_->savePng(path, width, height);
    if (suffix == u"jpg" || suffix == u"jpeg") return chart_->saveJpg(path, width, height, 1.0, 80);
    if (suffix == u"bmp") return chart_->saveBmp(path, width, height);
    if (suffix == u"pdf") return chart_->savePdf(path, width, height);
    if (suffix == u"svg") {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        QCPPainter painter;
        if (!painter.begin(&svg)) return false;
        chart_->toPainter(&painter, width, height);
        return painter.end() && QFileInfo(path).size() > 0;
    }
    return false;
}

// The 3D look: every shown curve gets a lighter ribbon drawn behind it, shifted up and to the
// right by a fixed depth, so the curves stand in front of a back plane.
void ChartAdapter::set3D(bool on) {
    view3D_ = on;
    updateDepth();
}

void ChartAdapter::updateDepth() {
    constexpr double kDepthPixels = 8;
    for (auto& s : slots_) {
        auto* graph = qobject_cast<QCPGraph*>(s->plottable);
        const bool want = view3D_ && graph && s->active;
        if (!want) {
            if (s->depth) {
                chart_->removePlottable(s->depth);
                s->depth = nullptr;
            }
            continue;
        }
        if (!s->depth) {
            s->depth = new DepthGraph(graph->keyAxis(), graph->valueAxis(), kDepthPixels);
            s->depth->setLayer(depthLayer_);
            s->depth->removeFromLegend();
        }
        s->depth->setData(graph->data());
        s->depth->setLineStyle(graph->lineStyle());
        QColor c = ToQColor(s->colour);
        QColor light =
            QColor::fromHsvF(c.hsvHueF() < 0 ? 0 : c.hsvHueF(), c.hsvSaturationF() * 0.35,
                             std::min(1.0, c.valueF() * 0.5 + 0.5));
        s->depth->setPen(QPen(light, std::max(3, s->width + 4)));
        s->depth->setBrush(graph->brush() == Qt::NoBrush ? Qt::NoBrush : QBrush(light));
        s->depth->setVisible(true);
    }
    chart_->axisRect()->setBackground(view3D_ ? QBrush(QColor(0, 0, 0, 14)) : QBrush(Qt::NoBrush));
}

}  // namespace plotwise
