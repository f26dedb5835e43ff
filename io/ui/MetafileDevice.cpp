/*
 * Records Qt painting as an EMF or WMF file. MetafileDevice owns a MetafileWriter and a
 * MetafileEngine that holds a reference to it, so writer_ must be built before engine_. QPainter
 * calls the engine, which maps each shape through the current transform and scales pixels to
 * writer units with unitsPerPixel. Before each shape it sets the pen, brush or font records.
 * RenderChartMetafile checks the size, lets the chart paint onto the device and returns the bytes
 * from finish.
 */
#include "io/ui/MetafileDevice.h"

#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ClippingPainter.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cmath>

namespace plotwise {
namespace {

// A colour as the file writes it, transparency blended over white.
std::uint32_t Opaque(const QColor& c) {
    // Each channel is blended over white and rounded: at alpha 0.5 a channel of 0 gives 127.5,
    // which rounds to 128. Red lands in the low byte and blue in the third.
    const double a = c.alphaF();
    auto channel = [a](int v) {
        return static_cast<std::uint32_t>(std::lround(v * a + 255 * (1 - a)));
    };
    return channel(c.red()) | (channel(c.green()) << 8) | (channel(c.blue()) << 16);
}

class MetafileEngine : public FloatPaintEngine {
public:
    explicit MetafileEngine(MetafileWriter& out) : FloatPaintEngine(AllFeatures), out_(out) {}

    using FloatPaintEngine::drawLines;
    using FloatPaintEngine::drawPolygon;
    using FloatPaintEngine::drawRects;

    void updateState(const QPaintEngineState& state) override {
        // The clip is rewritten only when TrackState reports true.
        if (TrackState(state)) ApplyClip();
    }

    void drawPath(const QPainterPath& path) override {
        // The fill comes first, with no pen, and the outline comes afterwards as an open polyline
        // for each subpath. Edges are therefore drawn once, over the fill.
        if (brush_.style() != Qt::NoBrush) {
            const QList<QPolygonF> fills = path.toFillPolygons(transform_);
            // The path's own fill rule chooses winding or alternate fill for these polygons.
            out_.setWindingFill(path.fillRule() == Qt::WindingFill);
            UsePen(false);
            UseBrush(true);
            for (const QPolygonF& p : fills)
                Polygon(p);
        }
        if (pen_.style() == Qt::NoPen) return;
        UsePen(true);
        for (const QPolygonF& p : path.toSubpathPolygons(transform_))
            Polyline(p);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygonF p;
        p.reserve(count);
        for (int i = 0; i < count; ++i)
            p << transform_.map(points[i]);
        // Polyline mode only strokes, so no brush record is set for it.
        if (mode == PolylineMode) {
            UsePen(true);
            Polyline(p);
            return;
        }
        out_.setWindingFill(mode == WindingMode);
        UsePen(true);
        UseBrush(true);
        Polygon(p);
    }

    void drawLines(const QLineF* lines, int count) override {
        UsePen(true);
        for (int i = 0; i < count; ++i)
            Polyline(QPolygonF{transform_.map(lines[i].p1()), transform_.map(lines[i].p2())});
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // A rectangle record is axis-aligned, so a turned rectangle goes through drawPolygon,
            // which maps its four corners itself.
            if (transform_.isRotating()) {
                drawPolygon(QPolygonF(rects[i]).constData(), 4, OddEvenMode);
                continue;
            }
            UsePen(true);
            UseBrush(true);
            out_.rectangle(Units(transform_.mapRect(rects[i])));
        }
    }

    void drawEllipse(const QRectF& r) override {
        if (transform_.isRotating()) {
            // A turned ellipse is left to QPaintEngine's default, because the ellipse record is
            // axis-aligned.
            QPaintEngine::drawEllipse(r);
            return;
        }
        UsePen(true);
        UseBrush(true);
        out_.ellipse(Units(transform_.mapRect(r)));
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty()) return;
        const QFont font = item.font();
        // When the transform scales by s in both directions, turned or not, the determinant is s
        // squared, so this gives s.
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        const double k = out_.unitsPerPixel();
        // The size in pixels at 96 dpi: a 9 point font gives 12 pixels, which at scale 1 and 4
        // units a pixel makes a height of 48.
        const double pixels =
            font.pixelSize() > 0 ? font.pixelSize() : std::max(1.0, font.pointSizeF()) * 96 / 72;
        // The angle of the transform's x axis in degrees. Because y points down, a positive angle
        // turns clockwise on screen.
        const double angle =
            std::atan2(transform_.m12(), transform_.m11()) * 180 / 3.14159265358979323846;
        MetaFont f;
        f.family = font.family();
        f.height = static_cast<int>(std::lround(pixels * scale * k));
        f.weight = std::clamp(static_cast<int>(font.weight()), 100, 900);
        f.italic = font.italic();
        f.underline = font.underline();
        f.strikeOut = font.strikeOut();
        // Tenths of a degree counter-clockwise, 0 ... 3599 (some readers take no negative).
        f.escapement = (static_cast<int>(std::lround(-angle * 10)) % 3600 + 3600) % 3600;
        out_.setFont(f);
        out_.setTextColour(Opaque(pen_.color()));
        // The advance of each character, as the font lays the text out.
        const QFontMetricsF metrics(font);
        std::vector<int> advances;
        advances.reserve(static_cast<std::size_t>(text.size()));
        double done = 0;
        // Each advance is the rounded difference between the scaled width of the first i
        // characters and the sum so far, so rounding errors never add up. Cumulative widths of
        // 10.4, 20.8 and 31.2 give 10, 11 and 10, which total 31.
        for (qsizetype i = 1; i <= text.size(); ++i) {
            const double to = metrics.horizontalAdvance(text.left(i)) * scale * k;
            advances.push_back(static_cast<int>(std::lround(to - done)));
            done += advances.back();
        }
        // The text is placed by its top edge: up from the baseline by the ascent, turned with it.
        const double radians = angle * 3.14159265358979323846 / 180;
        // The ascent in pixels times the transform scale; Units converts it together with the
        // point.
        const double up = metrics.ascent() * scale;
        // (sin, -cos) is the turned "up" direction: at angle 0 it is (0, -1), straight up the
        // page.
        const QPointF top = transform_.map(p) + QPointF(std::sin(radians), -std::cos(radians)) * up;
        out_.text(Units(top), text, advances);
    }

    // Pictures are not part of a chart; they are left out.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }

private:
    // Converts pixels to writer units, multiplying each coordinate by unitsPerPixel and rounding.
    QPoint Units(QPointF p) const {
        const double k = out_.unitsPerPixel();
        return {static_cast<int>(std::lround(p.x() * k)), static_cast<int>(std::lround(p.y() * k))};
    }
    QRect Units(const QRectF& r) const {
        // The right and bottom edges end one unit inside the mapped corner.
        return QRect(Units(r.topLeft()), Units(r.bottomRight()) - QPoint(1, 1));
    }

    void UsePen(bool stroke) {
        MetaPen pen;
        // With stroke false the pen is always empty, so fills drawn this way carry no outline.
        if (!stroke || pen_.style() == Qt::NoPen) {
            pen.style = MetaPen::None;
            pen.width = 0;
            out_.setPen(pen);
            return;
        }
        switch (pen_.style()) {
            case Qt::DashLine:
            // Custom dash patterns are written as the plain dash style.
            case Qt::CustomDashLine:
                pen.style = MetaPen::Dash;
                break;
            case Qt::DotLine:
                pen.style = MetaPen::Dot;
                break;
            case Qt::DashDotLine:
                pen.style = MetaPen::DashDot;
                break;
            case Qt::DashDotDotLine:
                pen.style = MetaPen::DashDotDot;
                break;
            default:
                pen.style = MetaPen::Solid;
        }
        // The width is at least one pixel, and a cosmetic pen ignores the transform's scale: a
        // cosmetic pen of width 0 at 4 units a pixel gives 4 units.
        double width = std::max(pen_.widthF(), 1.0);
        if (!pen_.isCosmetic()) width *= std::sqrt(std::abs(transform_.determinant()));
        pen.width = std::max(1, static_cast<int>(std::lround(width * out_.unitsPerPixel())));
        pen.colour = Opaque(pen_.color());
        out_.setPen(pen);
    }

    void UseBrush(bool fill) {
        MetaBrush brush;
        // The brush is hollow when fill is off or the brush is empty.
        if (!fill || brush_.style() == Qt::NoBrush) {
            brush.hollow = true;
        } else if (const QGradient* g = brush_.gradient(); g && !g->stops().isEmpty()) {
            brush.colour = Opaque(g->stops().first().second);
        } else {
            brush.colour = Opaque(brush_.color());
        }
        out_.setBrush(brush);
    }

    void Polyline(const QPolygonF& p) {
        const std::vector<QPoint> points = Points(p);
        out_.polyline(points.data(), static_cast<int>(points.size()));
    }
    void Polygon(const QPolygonF& p) {
        const std::vector<QPoint> points = Points(p);
        out_.polygon(points.data(), static_cast<int>(points.size()));
    }
    // Device units, with repeats of one point dropped (sampled curves have many).
    std::vector<QPoint> Points(const QPolygonF& p) const {
        std::vector<QPoint> points;
        points.reserve(static_cast<std::size_t>(p.size()));
        for (const QPointF& q : p) {
            const QPoint u = Units(q);
            // Only repeats that follow each other after rounding are dropped: x values 0 and 0.1
            // at 4 units a pixel both give 0.
            if (points.empty() || points.back() != u) points.push_back(u);
        }
        return points;
    }

    void ApplyClip() {
        // A clip around the whole picture clips nothing: none is written (a reader may turn the
        // clip with turned text and cut the text by it).
        const QRect clip = Units(clip_);
        if (!clipOn_ || clip.contains(QRect(0, 0, out_.width(), out_.height()))) {
            out_.setClip(std::nullopt);
            return;
        }
        out_.setClip(clip);
    }

    MetafileWriter& out_;
};

}  // namespace

// Units a pixel are 32767 divided by the longer side, clamped to 1 to 4: 800 pixels gives 4, 10000
// gives 3 and 20000 gives 1. The max with 1 keeps an empty size from dividing by zero.
MetafileDevice::MetafileDevice(MetafileKind kind, QSize size)
    : size_(size),
      // Four units a pixel where 16-bit coordinates allow it, fewer for wide pictures.
      writer_(std::make_unique<MetafileWriter>(
          kind, size.width(), size.height(),
          std::clamp(32767 / std::max({size.width(), size.height(), 1}), 1, 4))),
      engine_(std::make_unique<MetafileEngine>(*writer_)) {}

MetafileDevice::~MetafileDevice() = default;

QPaintEngine* MetafileDevice::paintEngine() const {
    return engine_.get();
}

QByteArray MetafileDevice::finish() {
    return writer_->finish();
}

// Metrics that PictureMetric knows for this size come from it; any other metric falls back to
// QPaintDevice.
int MetafileDevice::metric(PaintDeviceMetric metric) const {
    const std::optional<int> known = PictureMetric(metric, size_);
    return known ? *known : QPaintDevice::metric(metric);
}

QByteArray RenderChartMetafile(ChartAdapter& chart, MetafileKind kind, int width, int height) {
    // A side above 32767 would not fit 16-bit coordinates even at one unit a pixel, and an empty
    // size has nothing to draw.
    if (width < 1 || height < 1 || std::max(width, height) > 32767) return {};  // 16-bit
    MetafileDevice device(kind, QSize(width, height));
    // finish runs only after renderVectors returns true; a failed render gives an empty array, as
    // a bad size does.
    if (!chart.renderVectors(device, width, height)) return {};
    return device.finish();
}

}  // namespace plotwise
