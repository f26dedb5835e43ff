#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>
#include <memory>

class QPainter;

namespace plotwise {

// A paint device that applies the clip itself and hands what is left to another painter. For
// picture writers that ignore clipping (Qt's SVG writer): curves zoomed past the plot area
// must not be drawn over the axes. Filled shapes are intersected with the clip rectangle,
// lines are cut at its edges, text and pictures whose place lies outside it are left out.
class ClippingDevice : public QPaintDevice {
public:
    ClippingDevice(QPainter& target, QSize size);
    ~ClippingDevice() override;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

}  // namespace plotwise
