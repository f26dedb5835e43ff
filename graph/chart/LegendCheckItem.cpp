#include "graph/chart/LegendCheckItem.h"

#include <QFontMetrics>
#include <algorithm>

namespace plotwise {

LegendCheckItem::LegendCheckItem(QCPLegend* legend, QCPAbstractPlottable* plottable)
    : QCPPlottableLegendItem(legend, plottable) {
    if (mParentPlot)
        connect(mParentPlot, &QCustomPlot::legendClick, this, &LegendCheckItem::onLegendClick);
}

LegendCheckItem* LegendCheckItem::AddTo(QCPLegend* legend, QCPAbstractPlottable* plottable) {
    auto* item = new LegendCheckItem(legend, plottable);
    QCPPlottableLegendItem* old = legend->itemWithPlottable(plottable);
    if (!old) {
        legend->addItem(item);
        return item;
    }
    // Take the old entry's cell: QCPLegend keeps its items in a grid.
    int row = 0;
    int column = 0;
    for (int r = 0; r < legend->rowCount(); ++r) {
        for (int c = 0; c < legend->columnCount(); ++c) {
            if (legend->element(r, c) == old) {
                row = r;
                column = c;
            }
        }
    }
    legend->remove(old);
    legend->addElement(row, column, item);
    return item;
}

bool LegendCheckItem::isChecked() const {
    return mPlottable && mPlottable->visible();
}

void LegendCheckItem::toggle() {
    if (!mPlottable) return;
    const bool visible = !mPlottable->visible();
    mPlottable->setVisible(visible);
    Q_EMIT toggled(mPlottable, visible);
    if (mParentPlot) mParentPlot->replot(QCustomPlot::rpQueuedReplot);
}

void LegendCheckItem::onLegendClick(QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent* event) {
    if (item == this && (!event || event->button() == Qt::LeftButton)) toggle();
}

int LegendCheckItem::checkBoxSize() const {
    const int text = QFontMetrics(getFont()).height();
    const int icon = mParentLegend ? mParentLegend->iconSize().height() : text;
    return std::max(8, std::min(text, icon) - 4);
}

int LegendCheckItem::iconOffset() const {
    return checkBoxSize() + (mParentLegend ? mParentLegend->iconTextPadding() : 4);
}

QSize LegendCheckItem::minimumOuterSizeHint() const {
    if (!mPlottable || !mParentLegend) return QSize();
    QSize size = QCPPlottableLegendItem::minimumOuterSizeHint();
    size.rwidth() += iconOffset();
    size.setHeight(std::max(size.height(), checkBoxSize() + mMargins.top() + mMargins.bottom()));
    return size;
}

void LegendCheckItem::draw(QCPPainter* painter) {
    if (!mPlottable || !mParentLegend) return;
    const int box = checkBoxSize();
    const QFontMetrics metrics(getFont());
    const int rowHeight = std::max(metrics.height(), mParentLegend->iconSize().height());
    const QRectF boxRect(mRect.left() + 0.5, mRect.top() + (rowHeight - box) / 2 + 0.5, box - 1,
                         box - 1);

    painter->save();
    painter->setAntialiasing(false);
    painter->setPen(QPen(getTextColor(), 1));
    painter->setBrush(mParentLegend->brush());
    painter->drawRect(boxRect);
    if (isChecked()) {
        // A tick from the left middle down to the bottom third and up to the top right.
        painter->setAntialiasing(true);
        QPen tick(getTextColor(), std::max(1.5, box / 6.0));
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter->setPen(tick);
        const QPolygonF mark{QPointF(boxRect.left() + 0.2 * box, boxRect.top() + 0.5 * box),
                             QPointF(boxRect.left() + 0.42 * box, boxRect.top() + 0.72 * box),
                             QPointF(boxRect.left() + 0.8 * box, boxRect.top() + 0.25 * box)};
        painter->drawPolyline(mark);
    }
    painter->restore();

    // The plain entry draws icon and name from the left edge of mRect: let it draw right of the
    // box.
    const QRect whole = mRect;
    mRect.setLeft(mRect.left() + iconOffset());
    QCPPlottableLegendItem::draw(painter);
    mRect = whole;
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_LegendCheckItem.cpp"
