#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QString>
#include <QVector>

// Pens, point shapes and the small chart items the adapter draws with.
namespace plotwise {

// The point shape of point style index (0 ... 10) at a size in pixels, outlined and filled.
QCPScatterStyle MakeScatter(int style, int size, const QColor& outline, const QColor& fill,
                            int penWidth = 1);

// The ribbon of a curve in the 3D look: the curve's own drawing, shifted into the depth.
class DepthGraph : public QCPGraph {
public:
    DepthGraph(QCPAxis* key, QCPAxis* value, double depth) : QCPGraph(key, value), depth_(depth) {}

protected:
    void draw(QCPPainter* painter) override;

private:
    double depth_;
};

// The chart foot: white text on a red box ("Rychlý režim").
class FootElement : public QCPTextElement {
public:
    FootElement(QCustomPlot* plot, const QString& text);

protected:
    void draw(QCPPainter* painter) override;
};

// Bars as wide as the usual distance of their X values.
double BarWidth(const QVector<QCPGraphData>& pts);

}  // namespace plotwise
