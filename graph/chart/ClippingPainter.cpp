/*
 * A paint device whose engine receives the chart's drawing and replays it on another QPainter with
 * geometry already in device coordinates, cut at the current clip rectangle. TrackState in
 * FloatPaintEngine follows the transform, pen, brush and clip from each state update;
 * ClippingEngine then draws fills intersected with the clip, strokes as clipped polylines, and
 * drops text, pixmaps and images lying outside it. FloatPaintEngine turns the integer drawing
 * calls into float ones so only one set of overrides does the work. ClippingDevice owns the engine
 * and reports the metrics of a 96 dpi picture of its size. The target painter must already be
 * active and must outlive the device.
 */
#include "graph/chart/ClippingPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <optional>

namespace plotwise {
namespace {

// Liang–Barsky: the part of the segment a-b inside r, if any.
std::optional<QLineF> ClipSegment(QPointF a, QPointF b, const QRectF& r) {
    // t0 and t1 are the entry and exit fractions along a-b; each edge i has p[i] as the direction
    // of motion across it and q[i] as the distance from a to it.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: entirely outside if a lies beyond it, else the edge sets no
        // limit.
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return std::nullopt;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return std::nullopt;
            if (t < t1) t1 = t;
        }
    }
    // Example: a=(-5,5), b=(5,5), r=(0,0,10,10) gives t0=0.5, t1=1, so the part from (0,5) to
    // (5,5).
    return QLineF(a + QPointF(dx, dy) * t0, a + QPointF(dx, dy) * t1);
}

class ClippingEngine : public FloatPaintEngine {
public:
    ClippingEngine(QPainter& target, bool forwardClip)
        : FloatPaintEngine(AllFeatures), out_(target), forwardClip_(forwardClip) {}

    using FloatPaintEngine::drawLines;
    using FloatPaintEngine::drawPolygon;
    using FloatPaintEngine::drawRects;

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        // The font is only stored; text is drawn with each item's own font.
        if (dirty & DirtyFont) font_ = state.font();
        if (dirty & DirtyHints) out_.setRenderHints(state.renderHints());
        if (dirty & DirtyOpacity) out_.setOpacity(state.opacity());
        if (dirty & DirtyBackground) out_.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode) out_.setBackgroundMode(state.backgroundMode());
        // TrackState must run on every update, not only when clipping is forwarded, since it keeps
        // the transform, pen and brush used by every draw.
        if (TrackState(state) && forwardClip_) ForwardClip();
    }

    void drawPath(const QPainterPath& path) override {
        if (!clipOn_) {
            out_.setTransform(transform_);
            out_.setPen(pen_);
            out_.setBrush(brush_);
            out_.drawPath(path);
            return;
        }
        // Geometry is mapped here and drawn untransformed, so the clip rectangle applies in device
        // units.
        out_.resetTransform();
        const QPainterPath mapped = transform_.map(path);
        if (brush_.style() != Qt::NoBrush) {
            QPainterPath area;
            area.addRect(clip_);
            out_.setPen(Qt::NoPen);
            out_.setBrush(brush_);
            // The fill is cut to the clip rectangle by path intersection.
            out_.drawPath(mapped.intersected(area));
        }
        if (pen_.style() == Qt::NoPen) return;
        out_.setPen(ScaledPen());
        out_.setBrush(Qt::NoBrush);
        // toSubpathPolygons flattens curves, so the outline is clipped as straight segments.
        for (const QPolygonF& polygon : mapped.toSubpathPolygons())
            DrawClippedPolyline(polygon);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        if (count <= 0) return;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            const QBrush kept = brush_;
            // The brush is dropped for the call so an open polyline is not filled, then put back.
            brush_ = Qt::NoBrush;
            drawPath(path);
            brush_ = kept;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPointF ends[2] = {lines[i].p1(), lines[i].p2()};
            drawPolygon(ends, 2, PolylineMode);
        }
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            drawPath(path);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // Text is dropped whole when its anchor point falls outside the clip; it is never cut
        // partly.
        if (clipOn_ && !clip_.contains(transform_.map(p))) return;
        out_.setTransform(transform_);
        out_.setPen(pen_);
        out_.setFont(item.font());
        out_.drawText(p, item.text());
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override {
        // Only a pixmap wholly outside the clip is skipped; one that overlaps it is drawn whole.
        if (clipOn_ && !clip_.intersects(transform_.mapRect(r))) return;
        out_.setTransform(transform_);
        out_.drawPixmap(r, pixmap, source);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        if (clipOn_ && !clip_.intersects(transform_.mapRect(r))) return;
        out_.setTransform(transform_);
        out_.drawImage(r, image, source, flags);
    }

private:
    void ForwardClip() {
        const QTransform kept = out_.transform();
        // The transform is put back afterwards so later direct drawing on the target keeps it.
        out_.resetTransform();  // the clip is given in device units
        if (clipOn_) {
            out_.setClipRect(clip_);
        } else {
            out_.setClipping(false);
        }
        out_.setTransform(kept);
    }

    // The pen as the transform would have drawn it (geometry is handed over in device units).
    QPen ScaledPen() const {
        QPen pen = pen_;
        if (!pen.isCosmetic()) {
            // sqrt of the determinant's size is the mean scale: a transform scaling by 2 both ways
            // has determinant 4 and scale 2, so a width-1 pen becomes 2. Width 0 counts as 1 here.
            const double scale = std::sqrt(std::abs(transform_.determinant()));
            if (scale > 0 && scale != 1) pen.setWidthF(std::max(pen.widthF(), 1.0) * scale);
        }
        return pen;
    }

    void DrawClippedPolyline(const QPolygonF& polygon) {
        QPolygonF piece;
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const std::optional<QLineF> part = ClipSegment(polygon[i - 1], polygon[i], clip_);
            if (!part) {
                if (piece.size() > 1) out_.drawPolyline(piece);
                piece.clear();
                continue;
            }
            // A clipped segment continues the current piece only if it starts where the last one
            // ended; otherwise the piece is flushed and a new one begun.
            if (piece.isEmpty() || piece.last() != part->p1()) {
                if (piece.size() > 1) out_.drawPolyline(piece);
                piece = QPolygonF{part->p1()};
            }
            piece << part->p2();
        }
        // Pieces of one point are not drawn.
        if (piece.size() > 1) out_.drawPolyline(piece);
    }

    QPainter& out_;
    bool forwardClip_;
    QFont font_;
};

}  // namespace

// The engine is owned here and given back by paintEngine for every painter begun on this device.
ClippingDevice::ClippingDevice(QPainter& target, QSize size, bool forwardClip)
    : size_(size), engine_(std::make_unique<ClippingEngine>(target, forwardClip)) {}

ClippingDevice::~ClippingDevice() = default;

QPaintEngine* ClippingDevice::paintEngine() const {
    return engine_.get();
}

void FloatPaintEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) {
    QPolygonF f;
    for (int i = 0; i < count; ++i)
        f << QPointF(points[i]);
    drawPolygon(f.constData(), static_cast<int>(f.size()), mode);
}

void FloatPaintEngine::drawLines(const QLine* lines, int count) {
    for (int i = 0; i < count; ++i) {
        const QLineF line(lines[i]);
        drawLines(&line, 1);
    }
}

void FloatPaintEngine::drawRects(const QRect* rects, int count) {
    for (int i = 0; i < count; ++i) {
        const QRectF r(rects[i]);
        drawRects(&r, 1);
    }
}

bool FloatPaintEngine::TrackState(const QPaintEngineState& state) {
    const DirtyFlags dirty = state.state();
    // The transform is taken before the clip below so that a new clip is mapped with the transform
    // of the same update.
    if (dirty & DirtyTransform) transform_ = state.transform();
    if (dirty & DirtyPen) pen_ = state.pen();
    if (dirty & DirtyBrush) brush_ = state.brush();
    const bool wasOn = clipOn_;
    const QRectF was = clip_;
    auto set = [&](const QRectF& logical) {
        const QRectF device = transform_.mapRect(logical);
        // A clip intersects the current one only for IntersectClip while clipping is already on;
        // any other operation replaces it.
        const bool intersect = state.clipOperation() == Qt::IntersectClip && clipOn_;
        clip_ = intersect ? clip_.intersected(device) : device;
        clipOn_ = state.clipOperation() != Qt::NoClip;
    };
    if (dirty & DirtyClipEnabled) clipOn_ = state.isClipEnabled();
    // Regions and paths are reduced to their bounding rectangle in device units.
    if (dirty & DirtyClipRegion) set(state.clipRegion().boundingRect());
    if (dirty & DirtyClipPath) set(state.clipPath().boundingRect());
    // True when clipping was switched, or when its rectangle changed while it is on.
    return clipOn_ != wasOn || (clipOn_ && clip_ != was);
}

std::optional<int> PictureMetric(QPaintDevice::PaintDeviceMetric metric, QSize size) {
    switch (metric) {
        case QPaintDevice::PdmWidth:
            return size.width();
        case QPaintDevice::PdmHeight:
            return size.height();
        case QPaintDevice::PdmWidthMM:
            // Millimetres at 96 dpi: 25.4/96 = 254/960, so 960 pixels give 254 mm.
            return size.width() * 254 / 960;
        case QPaintDevice::PdmHeightMM:
            return size.height() * 254 / 960;
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return 96;
        case QPaintDevice::PdmNumColors:
            return 0xFFFFFF;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return std::nullopt;
    }
}

int ClippingDevice::metric(PaintDeviceMetric metric) const {
    const std::optional<int> known = PictureMetric(metric, size_);
    // Metrics not listed in PictureMetric fall back to QPaintDevice's own answer.
    return known ? *known : QPaintDevice::metric(metric);
}

}  // namespace plotwise
