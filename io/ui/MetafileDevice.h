#pragma once

#include "io/Metafile.h"

#include <QPaintDevice>
#include <QSize>
#include <memory>

class QPaintEngine;

namespace plotwise {

class ChartAdapter;

// A paint device of width x height pixels (96 dpi) that records what is painted on it as an
// EMF or WMF file: lines, filled shapes, text (also turned), clips. Colours with transparency
// are blended over white, a gradient fill takes its first colour; pictures are left out.
class MetafileDevice : public QPaintDevice {
public:
    MetafileDevice(MetafileKind kind, QSize size);
    ~MetafileDevice() override;
    QPaintEngine* paintEngine() const override;
    // The file, once the painter has ended.
    QByteArray finish();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<MetafileWriter> writer_;
    std::unique_ptr<QPaintEngine> engine_;
};

// The chart as an EMF or WMF file of width x height pixels; empty when it could not be drawn.
QByteArray RenderChartMetafile(ChartAdapter& chart, MetafileKind kind, int width, int height);

}  // namespace plotwise
