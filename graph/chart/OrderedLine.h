#pragma once

// A curve drawn in data order, for data whose X does not rise (an X-Y loop, a hysteresis curve).
// The chart's own graph sorts by key, and its parametric curve draws every point (far too slow
// for millions of points), so this one thins by pixel while it draws: a run of consecutive points
// that stays in one pixel column (or row) becomes the run's first point, its two extremes and its
// last point, which covers the same pixels. Drawing is then bounded by the pixels the curve
// crosses rather than by the number of points.
//
// Not selectable by the chart: selectTest() always answers -1; the program finds the point under
// the mouse itself (graph/HitTest.h, keysRise = false).

#include "graph/HitTest.h"

#include <qcustomplot.h>
#include <QPolygonF>
#include <QVector>
#include <algorithm>

namespace plotwise {

// An axis's mapping between values and pixels as the hit test and the drawing use it.
inline PixelMap PixelMapOf(const QCPAxis& axis) {
    const QCPRange range = axis.range();
    return PixelMap{range.lower, range.upper, axis.coordToPixel(range.lower),
                    axis.coordToPixel(range.upper), axis.scaleType() == QCPAxis::stLogarithmic};
}

// Copies count points to the end of data (which grows by its usual steps).
inline void AppendPoints(QVector<QCPGraphData>& data, const QCPGraphData* points, qsizetype count) {
    if (count <= 0) return;
    const qsizetype old = data.size();
    data.resize(old + count);
    std::copy(points, points + count, data.data() + old);
}

class OrderedLine : public QCPAbstractPlottable {
    Q_OBJECT
public:
    OrderedLine(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // The points in drawing order. The vector is shared, not copied.
    void setData(QVector<QCPGraphData> data);
    // The same from two arrays (the shorter one sets the count).
    void setData(const QVector<double>& keys, const QVector<double>& values);
    // Points added at the end; the cached ranges grow with them. Copies the data only when
    // somebody else shares it.
    void appendData(const QCPGraphData* points, qsizetype count);
    const QVector<QCPGraphData>& data() const { return mData; }
    int dataCount() const { return static_cast<int>(mData.size()); }
    double keyAt(int index) const { return mData.at(index).key; }
    double valueAt(int index) const { return mData.at(index).value; }

    // Markers at the points; none by default. At most one marker is drawn per pixel.
    QCPScatterStyle scatterStyle() const { return mScatterStyle; }
    void setScatterStyle(const QCPScatterStyle& style) { mScatterStyle = style; }

    // The polylines that draw() strokes, in pixels: thinned, clipped to the axis rect (with a
    // margin for the pen) and split where a point is NaN or cannot be shown (0 on a logarithmic
    // axis). Empty while the plottable has no axes.
    QVector<QPolygonF> screenPolylines() const;

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    // Ranges of the finite keys and values; cached when the data is set, except for value
    // ranges limited to a key range, which read all points.
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    // The range of one coordinate in each sign domain (QCP::SignDomain order: negative, both,
    // positive), with whether any value was found.
    struct Ranges {
        QCPRange range[3];
        bool found[3] = {false, false, false};
    };
    static Ranges RangesOf(const QCPGraphData* data, qsizetype count, bool keys);
    static void Merge(Ranges& into, const Ranges& more);

    QVector<QCPGraphData> mData;
    QCPScatterStyle mScatterStyle;
    Ranges mKeyRanges, mValueRanges;
};

}  // namespace plotwise
