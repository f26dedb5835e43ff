#include "graph/chart/OrderedLine.h"

#include <span>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace plotwise {

namespace {

// One axis: a linear axis as pixel = offset + scale * coordinate, which is the hot path of drawing
// millions of points; a logarithmic one through its PixelMap.
class AxisMapper {
public:
    explicit AxisMapper(const QCPAxis& axis) : mMap(PixelMapOf(axis)) {
        if (mMap.logarithmic) return;
        mScale = (mMap.pixelAtUpper - mMap.pixelAtLower) / (mMap.upper - mMap.lower);
        mOffset = mMap.pixelAtLower - mScale * mMap.lower;
    }
    double toPixel(double coordinate) const {
        return mMap.logarithmic ? mMap.toPixel(coordinate) : mOffset + mScale * coordinate;
    }

private:
    PixelMap mMap;
    double mScale = 0.0;
    double mOffset = 0.0;
};

// Maps data points to pixels for the current axes.
class PointMapper {
public:
    PointMapper(const QCPAxis& keyAxis, const QCPAxis& valueAxis)
        : mKeys(keyAxis),
          mValues(valueAxis),
          mKeysAcross(keyAxis.orientation() == Qt::Horizontal) {}

    // False when the point cannot be shown (NaN, infinite, out of a logarithmic axis' domain).
    bool map(const QCPGraphData& point, double& x, double& y) const {
        const double k = mKeys.toPixel(point.key);
        const double v = mValues.toPixel(point.value);
        x = mKeysAcross ? k : v;
        y = mKeysAcross ? v : k;
        return std::isfinite(x) && std::isfinite(y);
    }

private:
    AxisMapper mKeys, mValues;
    bool mKeysAcross;
};

// The pixel a coordinate falls in as drawing rounds it (pixel i holds [i - 0.5, i + 0.5)).
// Far-off coordinates share the pixels at the limit, which is harmless: they are clipped away.
qint64 CellOf(double pixel) {
    constexpr double kLimit = 1e12;
    const double shifted = std::clamp(pixel + 0.5, -kLimit, kLimit);
    const auto cell = static_cast<qint64>(shifted);  // rounds towards zero
    return shifted < static_cast<double>(cell) ? cell - 1 : cell;
}

// Cuts the segment a-b to the rectangle (Liang-Barsky). False when nothing of it is inside.
bool ClipSegment(const QRectF& r, QPointF& a, QPointF& b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const QPointF start = a;
    if (t1 < 1.0) b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    if (t0 > 0.0) a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    return true;
}

// Takes the thinned points one by one and keeps the parts inside the bounds as polylines.
class PolylineSink {
public:
    explicit PolylineSink(const QRectF& bounds) : mBounds(bounds) {}

    void add(const QPointF& p) {
        if (mHasPrevious && p == mPrevious) return;
        if (!mHasPrevious) {
            mHasPrevious = true;
            if (inside(p)) start(p);
        } else if (mOpen && inside(p)) {
            mLines.last().append(p);
        } else {
            QPointF a = mPrevious;
            QPointF b = p;
            if (ClipSegment(mBounds, a, b)) {
                if (!mOpen) start(a);
                mLines.last().append(b);
                mOpen = b == p;
            } else {
                mOpen = false;
            }
        }
        mPrevious = p;
    }

    // A gap: the next point is not joined to the last one.
    void breakLine() {
        mHasPrevious = false;
        mOpen = false;
    }

    QVector<QPolygonF> take() {
        // A polyline of one point draws nothing.
        mLines.removeIf([](const QPolygonF& line) { return line.size() < 2; });
        return std::move(mLines);
    }

private:
    bool inside(const QPointF& p) const {
        return p.x() >= mBounds.left() && p.x() <= mBounds.right() && p.y() >= mBounds.top() &&
               p.y() <= mBounds.bottom();
    }
    void start(const QPointF& p) {
        mLines.append(QPolygonF{p});
        mOpen = true;
    }

    QRectF mBounds;
    QVector<QPolygonF> mLines;
    QPointF mPrevious;
    bool mHasPrevious = false;
    bool mOpen = false;  // the last point given is the end of mLines.last()
};

// Merges runs of consecutive points that stay in one pixel cell, column or row. A run is
// passed on as its first point, its extremes across the free direction (in the order they came)
// and its last point: the same pixels as the whole run.
class Thinner {
public:
    explicit Thinner(PolylineSink& sink) : mSink(sink) {}

    void add(int index, double x, double y) {
        const qint64 cx = CellOf(x);
        const qint64 cy = CellOf(y);
        if (mActive) {
            const bool sameColumn = cx == mCellX;
            const bool sameRow = cy == mCellY;
            if (mMode == Mode::Cell && (sameColumn || sameRow)) {
                if (!(sameColumn && sameRow)) mMode = sameColumn ? Mode::Column : Mode::Row;
                extend(index, x, y);
                return;
            }
            if ((mMode == Mode::Column && sameColumn) || (mMode == Mode::Row && sameRow)) {
                extend(index, x, y);
                return;
            }
            flush();
        }
        mActive = true;
        mMode = Mode::Cell;
        mCellX = cx;
        mCellY = cy;
        mFirst = mLast = mLowX = mHighX = mLowY = mHighY = Point{index, x, y};
        mSink.add(QPointF(x, y));
    }

    // Ends the current run (before a gap and at the end).
    void flush() {
        if (!mActive) return;
        mActive = false;
        if (mMode == Mode::Column) emitExtremes(mLowY, mHighY);
        if (mMode == Mode::Row) emitExtremes(mLowX, mHighX);
        if (mLast.index != mFirst.index) mSink.add(QPointF(mLast.x, mLast.y));
    }

private:
    enum class Mode { Cell, Column, Row };
    struct Point {
        int index;
        double x, y;
    };

    void extend(int index, double x, double y) {
        mLast = Point{index, x, y};
        if (x < mLowX.x) mLowX = mLast;
        if (x > mHighX.x) mHighX = mLast;
        if (y < mLowY.y) mLowY = mLast;
        if (y > mHighY.y) mHighY = mLast;
    }

    void emitExtremes(const Point& a, const Point& b) {
        const Point& earlier = a.index < b.index ? a : b;
        const Point& later = a.index < b.index ? b : a;
        for (const Point* p : {&earlier, &later}) {
            if (p->index != mFirst.index && p->index != mLast.index) mSink.add(QPointF(p->x, p->y));
        }
    }

    PolylineSink& mSink;
    bool mActive = false;
    Mode mMode = Mode::Cell;
    qint64 mCellX = 0, mCellY = 0;
    Point mFirst{}, mLast{}, mLowX{}, mHighX{}, mLowY{}, mHighY{};
};

// Marks pixels within a rectangle, to draw one marker per pixel.
class PixelMarks {
public:
    explicit PixelMarks(const QRect& area)
        : mArea(area),
          mBits(static_cast<std::size_t>(std::max(0, area.width())) *
                static_cast<std::size_t>(std::max(0, area.height()))) {}

    // True the first time a pixel inside the area is named.
    bool mark(double x, double y) {
        const qint64 cx = CellOf(x) - mArea.left();
        const qint64 cy = CellOf(y) - mArea.top();
        if (cx < 0 || cy < 0 || cx >= mArea.width() || cy >= mArea.height()) return false;
        const std::size_t bit = static_cast<std::size_t>(cy) * mArea.width() + cx;
        if (mBits[bit]) return false;
        mBits[bit] = true;
        return true;
    }

private:
    QRect mArea;
    std::vector<bool> mBits;
};

}  // namespace

OrderedLine::OrderedLine(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
    setBrush(Qt::NoBrush);
}

void OrderedLine::setData(QVector<QCPGraphData> data) {
    mData = std::move(data);
    mKeyRanges = RangesOf(mData.constData(), mData.size(), true);
    mValueRanges = RangesOf(mData.constData(), mData.size(), false);
}

void OrderedLine::appendData(const QCPGraphData* points, qsizetype count) {
    if (count <= 0) return;
    AppendPoints(mData, points, count);
    Merge(mKeyRanges, RangesOf(points, count, true));
    Merge(mValueRanges, RangesOf(points, count, false));
}

void OrderedLine::Merge(Ranges& into, const Ranges& more) {
    for (int d = 0; d < 3; ++d) {
        if (!more.found[d]) continue;
        into.range[d] = into.found[d] ? QCPRange(std::min(into.range[d].lower, more.range[d].lower),
                                                 std::max(into.range[d].upper, more.range[d].upper))
                                      : more.range[d];
        into.found[d] = true;
    }
}

void OrderedLine::setData(const QVector<double>& keys, const QVector<double>& values) {
    const qsizetype count = std::min(keys.size(), values.size());
    QVector<QCPGraphData> data(count);
    for (qsizetype i = 0; i < count; ++i) {
        data[i].key = keys[i];
        data[i].value = values[i];
    }
    setData(std::move(data));
}

OrderedLine::Ranges OrderedLine::RangesOf(const QCPGraphData* data, qsizetype count, bool keys) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    double low[3] = {kInf, kInf, kInf};
    double high[3] = {-kInf, -kInf, -kInf};
    for (const QCPGraphData& point : std::span(data, static_cast<std::size_t>(count))) {
        // A point without both coordinates is not drawn and does not count.
        if (!std::isfinite(point.key) || !std::isfinite(point.value)) continue;
        const double v = keys ? point.key : point.value;
        const int domain = v < 0.0 ? QCP::sdNegative : v > 0.0 ? QCP::sdPositive : -1;
        low[QCP::sdBoth] = std::min(low[QCP::sdBoth], v);
        high[QCP::sdBoth] = std::max(high[QCP::sdBoth], v);
        if (domain >= 0) {
            low[domain] = std::min(low[domain], v);
            high[domain] = std::max(high[domain], v);
        }
    }
    Ranges result;
    for (int d = 0; d < 3; ++d) {
        result.found[d] = low[d] <= high[d];
        if (result.found[d]) result.range[d] = QCPRange(low[d], high[d]);
    }
    return result;
}

QCPRange OrderedLine::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
    foundRange = mKeyRanges.found[inSignDomain];
    return mKeyRanges.range[inSignDomain];
}

QCPRange OrderedLine::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                    const QCPRange& inKeyRange) const {
    if (inKeyRange == QCPRange()) {
        foundRange = mValueRanges.found[inSignDomain];
        return mValueRanges.range[inSignDomain];
    }
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const QCPGraphData& point : mData) {
        const double v = point.value;
        if (!(point.key >= inKeyRange.lower && point.key <= inKeyRange.upper) || !std::isfinite(v))
            continue;
        if ((inSignDomain == QCP::sdNegative && !(v < 0.0)) ||
            (inSignDomain == QCP::sdPositive && !(v > 0.0)))
            continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    foundRange = low <= high;
    return foundRange ? QCPRange(low, high) : QCPRange();
}

double OrderedLine::selectTest(const QPointF&, bool, QVariant*) const {
    return -1.0;
}

QVector<QPolygonF> OrderedLine::screenPolylines() const {
    const QCPAxis* keyAxis = mKeyAxis.data();
    const QCPAxis* valueAxis = mValueAxis.data();
    if (!keyAxis || !valueAxis || mData.isEmpty()) return {};
    const PointMapper mapper(*keyAxis, *valueAxis);
    // Keep a margin so the clipped ends of wide pens and their joins stay outside the view.
    const double margin = std::max(1.0, mPen.widthF()) + 2.0;
    PolylineSink sink(QRectF(clipRect()).adjusted(-margin, -margin, margin, margin));
    Thinner thinner(sink);
    const int count = dataCount();
    const QCPGraphData* points = mData.constData();
    for (int i = 0; i < count; ++i) {
        double x, y;
        if (mapper.map(points[i], x, y)) {
            thinner.add(i, x, y);
        } else {
            thinner.flush();
            sink.breakLine();
        }
    }
    thinner.flush();
    return sink.take();
}

void OrderedLine::draw(QCPPainter* painter) {
    const QCPAxis* keyAxis = mKeyAxis.data();
    const QCPAxis* valueAxis = mValueAxis.data();
    if (!keyAxis || !valueAxis || mData.isEmpty()) return;

    if (mPen.style() != Qt::NoPen && mPen.color().alpha() != 0) {
        const QVector<QPolygonF> lines = screenPolylines();
        applyDefaultAntialiasingHint(painter);
        QPen pen = mPen;
        // On screen a 1 px pen looks like a cosmetic one and draws much faster.
        if (!painter->modes().testFlag(QCPPainter::pmVectorized) &&
            qFuzzyCompare(pen.widthF(), 1.0))
            pen.setWidth(0);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const bool segments = mParentPlot->plottingHints().testFlag(QCP::phFastPolylines) &&
                              pen.style() == Qt::SolidLine &&
                              !painter->modes().testFlag(QCPPainter::pmVectorized) &&
                              !painter->modes().testFlag(QCPPainter::pmNoCaching);
        for (const QPolygonF& line : lines) {
            if (segments) {
                for (qsizetype i = 1; i < line.size(); ++i)
                    painter->drawLine(line[i - 1], line[i]);
            } else {
                painter->drawPolyline(line);
            }
        }
    }

    if (!mScatterStyle.isNone()) {
        const PointMapper mapper(*keyAxis, *valueAxis);
        const int reach = static_cast<int>(std::ceil(mScatterStyle.size() / 2.0)) + 1;
        const QRect area = clipRect().adjusted(-reach, -reach, reach, reach);
        PixelMarks marks(area);
        applyScattersAntialiasingHint(painter);
        mScatterStyle.applyTo(painter, mPen);
        for (const QCPGraphData& point : mData) {
            double x, y;
            if (mapper.map(point, x, y) && marks.mark(x, y)) mScatterStyle.drawShape(painter, x, y);
        }
    }
}

void OrderedLine::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    applyDefaultAntialiasingHint(painter);
    if (mPen.style() != Qt::NoPen) {
        painter->setPen(mPen);
        painter->setBrush(Qt::NoBrush);
        const double y = rect.center().y();
        painter->drawLine(QLineF(rect.left(), y, rect.right(), y));
    }
    if (!mScatterStyle.isNone()) {
        applyScattersAntialiasingHint(painter);
        if (mScatterStyle.shape() == QCPScatterStyle::ssPixmap &&
            (mScatterStyle.pixmap().width() > rect.width() ||
             mScatterStyle.pixmap().height() > rect.height())) {
            QCPScatterStyle scaled(mScatterStyle);
            scaled.setPixmap(scaled.pixmap().scaled(rect.size().toSize(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
            scaled.applyTo(painter, mPen);
            scaled.drawShape(painter, rect.center());
        } else {
            mScatterStyle.applyTo(painter, mPen);
            mScatterStyle.drawShape(painter, rect.center());
        }
    }
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_OrderedLine.cpp"
