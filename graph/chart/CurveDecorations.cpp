#include "graph/chart/CurveDecorations.h"

#include "base/ui/ColourToQt.h"
#include "graph/HitTest.h"

#include <cmath>

namespace plotwise {

namespace {

// The points of a series within the bottom axis range: a binary search when X rises.
std::pair<std::size_t, std::size_t> ShownRange(std::span<const CurvePoint> points, bool rising,
                                               const QCPRange& x) {
    if (!rising) return {0, points.size()};
    const auto keyAt = [&points](std::size_t i) { return points[i].key; };
    const std::size_t first = LowerBound(points.size(), keyAt, x.lower);
    const std::size_t last = UpperBound(points.size(), keyAt, x.upper);
    // One point more on each side, so a segment leaving the plot is drawn to its edge.
    return {first > 0 ? first - 1 : 0, std::min(points.size(), last + 1)};
}

// The pixel column of a key: on a linear axis by one multiplication, else by the axis.
class KeyColumns {
public:
    KeyColumns(QCPAxis* axis, int left) : axis_(axis), left_(left) {
        const QCPRange r = axis->range();
        linear_ = axis->scaleType() == QCPAxis::stLinear && r.upper != r.lower;
        lower_ = r.lower;
        at_ = axis->coordToPixel(r.lower) - left;
        scale_ = linear_ ? (axis->coordToPixel(r.upper) - axis->coordToPixel(r.lower)) /
                               (r.upper - r.lower)
                         : 0;
    }
    double operator()(double key) const {
        return linear_ ? at_ + (key - lower_) * scale_ : axis_->coordToPixel(key) - left_;
    }

private:
    QCPAxis* axis_;
    int left_;
    bool linear_ = false;
    double lower_ = 0, at_ = 0, scale_ = 0;
};

// Per pixel column the lowest and highest value seen; drawn as one vertical line each, turned
// into pixels only there.
class ColumnEnvelope {
public:
    // Columns 0 … width: the axis' upper end lies on the last one.
    explicit ColumnEnvelope(int width)
        : low_(static_cast<std::size_t>(std::max(width, 0)) + 1, kNone),
          high_(low_.size(), -kNone) {}
    // Points in the order of their columns (rising keys): each column's low and high are kept
    // in registers and stored once, not read and written back for every point.
    class Run {
    public:
        explicit Run(ColumnEnvelope& envelope) : envelope_(envelope) {}
        ~Run() { flush(); }
        void add(double column, double low, double high) {
            if (!(column >= 0)) return;  // callers give low <= high
            const auto c = static_cast<long long>(column);
            if (c != current_) {
                flush();
                current_ = c;
                low_ = low;
                high_ = high;
                return;
            }
            low_ = std::min(low_, low);
            high_ = std::max(high_, high);
        }

    private:
        void flush() {
            if (current_ >= 0) envelope_.add(static_cast<double>(current_), low_, high_);
        }
        ColumnEnvelope& envelope_;
        long long current_ = -1;
        double low_ = 0, high_ = 0;
    };

    void add(double column, double v0, double v1) {
        if (!(column >= 0 && column < static_cast<double>(low_.size()))) return;
        const auto c = static_cast<std::size_t>(column);
        if (v0 > v1) std::swap(v0, v1);
        if (v0 < low_[c]) low_[c] = v0;
        if (v1 > high_[c]) high_[c] = v1;
    }
    int draw(QCPPainter* painter, int left, QCPAxis* valueAxis) const {
        QVector<QLineF> lines;
        for (std::size_t c = 0; c < low_.size(); ++c) {
            if (low_[c] > high_[c]) continue;
            const double x = static_cast<double>(left) + static_cast<double>(c) + 0.5;
            const double a = valueAxis->coordToPixel(low_[c]);
            const double b = valueAxis->coordToPixel(high_[c]);
            if (std::isnan(a) || std::isnan(b)) continue;
            lines.append(QLineF(x, std::min(a, b), x, std::max({a, b, std::min(a, b) + 1})));
        }
        painter->drawLines(lines);  // one call: far cheaper than a call a line
        return static_cast<int>(lines.size());
    }

private:
    static constexpr double kNone = 1e300;
    std::vector<double> low_, high_;
};

// Hands each(add) an add(column, low, high) that fills the envelope: in runs of one column at a
// time when the keys rise, point by point otherwise.
template <class Each>
void Gather(ColumnEnvelope& envelope, bool rising, const Each& each) {
    if (rising) {
        ColumnEnvelope::Run run(envelope);
        each([&run](double c, double low, double high) { run.add(c, low, high); });
    } else {
        each([&envelope](double c, double low, double high) { envelope.add(c, low, high); });
    }
}

}  // namespace

CurveDecorations::CurveDecorations(ChartAdapter& adapter, QCustomPlot* plot)
    : QCPLayerable(plot, QStringLiteral("main")), adapter_(adapter) {}

void CurveDecorations::setErrorBars(int slot, std::vector<double> errors, double factor) {
    errorSlot_ = slot;
    errors_.assign(errors.begin(), errors.end());
    factor_ = factor;
}

void CurveDecorations::clearErrorBars() {
    errorSlot_ = -1;
    errors_ = {};
}

void CurveDecorations::setValueHighlight(int slot, double value, std::uint32_t colour) {
    highlights_[slot] = {value, colour};
}

void CurveDecorations::clearValueHighlight(int slot) {
    highlights_.erase(slot);
}

void CurveDecorations::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

QRect CurveDecorations::clipRect() const {
    return mParentPlot->axisRect()->rect();
}

void CurveDecorations::draw(QCPPainter* painter) {
    lastBars_ = 0;
    for (const auto& [slot, h] : highlights_) {
        if (adapter_.active(slot)) drawHighlight(painter, slot, h);
    }
    if (errorSlot_ >= 0 && adapter_.active(errorSlot_)) drawErrorBars(painter);
}

void CurveDecorations::drawErrorBars(QCPPainter* painter) {
    const std::span<const CurvePoint> points = adapter_.points(errorSlot_);
    QCPAxis* x = mParentPlot->xAxis;
    QCPAxis* y =
        adapter_.valueAxis(errorSlot_) == AxisId::Right ? mParentPlot->yAxis2 : mParentPlot->yAxis;
    const QRect plot = clipRect();
    const KeyColumns column(x, plot.left());
    ColumnEnvelope bars(plot.width());
    const bool rising = adapter_.keysRise(errorSlot_);
    const auto [first, last] = ShownRange(points, rising, x->range());
    const std::size_t end = std::min(last, errors_.size());
    Gather(bars, rising, [&](auto&& add) {
        for (std::size_t i = first; i < end; ++i) {
            const double e = std::abs(static_cast<double>(errors_[i]) * factor_);
            if (std::isfinite(e))
                add(column(points[i].key), points[i].value - e, points[i].value + e);
        }
    });
    painter->setPen(QPen(ToQColor(adapter_.colour(errorSlot_)), 1));
    lastBars_ = bars.draw(painter, plot.left(), y);
}

void CurveDecorations::drawHighlight(QCPPainter* painter, int slot, const Highlight& h) {
    const std::span<const CurvePoint> points = adapter_.points(slot);
    QCPAxis* x = mParentPlot->xAxis;
    QCPAxis* y =
        adapter_.valueAxis(slot) == AxisId::Right ? mParentPlot->yAxis2 : mParentPlot->yAxis;
    const QRect plot = clipRect();
    const auto [first, last] = ShownRange(points, adapter_.keysRise(slot), x->range());
    painter->setPen(QPen(ToQColor(h.colour), std::max(adapter_.lineWidth(slot), 2)));
    if (last - first <= 2 * static_cast<std::size_t>(plot.width())) {
        // Few points: each one at or below the value, with the segment that leads to it.
        for (std::size_t i = first; i < last; ++i) {
            if (!(points[i].value <= h.value)) continue;
            const QPointF p(x->coordToPixel(points[i].key), y->coordToPixel(points[i].value));
            if (i > first) {
                painter->drawLine(QLineF(QPointF(x->coordToPixel(points[i - 1].key),
                                                 y->coordToPixel(points[i - 1].value)),
                                         p));
            } else {
                painter->drawLine(QLineF(p, p + QPointF(0.01, 0)));
            }
        }
        return;
    }
    const KeyColumns column(x, plot.left());
    ColumnEnvelope columns(plot.width());
    Gather(columns, adapter_.keysRise(slot), [&](auto&& add) {
        for (std::size_t i = first; i < last; ++i) {
            if (points[i].value <= h.value)
                add(column(points[i].key), points[i].value, points[i].value);
        }
    });
    columns.draw(painter, plot.left(), y);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_CurveDecorations.cpp"
