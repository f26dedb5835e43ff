#pragma once

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <memory>
#include <optional>

class QPainter;

namespace plotwise {

// A paint device that applies the clip itself and hands what is left to another painter. For
// picture writers that ignore clipping (Qt's SVG writer): curves zoomed past the plot area
// must not be drawn over the axes. Filled shapes are intersected with the clip rectangle,
// lines are cut at its edges, text and pictures whose place lies outside it are left out.
// With forwardClip the target painter is given the clip too (writers that record it).
// A paint engine of our own that draws everything in floating point: the integer forms of
// polygons, lines and rectangles are handed to the floating-point ones.
class FloatPaintEngine : public QPaintEngine {
public:
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    using QPaintEngine::QPaintEngine;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawLines(const QLine* lines, int count) override;
    void drawRects(const QRect* rects, int count) override;

protected:
    // Keeps the transform, pen and brush of the state and its clip as one rectangle of the
    // device (what the chart sets is always one); true when the clip changed.
    bool TrackState(const QPaintEngineState& state);

    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    bool clipOn_ = false;
    QRectF clip_;
};

// The metrics of a picture of size pixels at 96 dpi; nothing for those it leaves to Qt.
std::optional<int> PictureMetric(QPaintDevice::PaintDeviceMetric metric, QSize size);

class ClippingDevice : public QPaintDevice {
public:
    ClippingDevice(QPainter& target, QSize size, bool forwardClip = false);
    ~ClippingDevice() override;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

}  // namespace plotwise
