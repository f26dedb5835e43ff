#include "graph/chart/LabelItem.h"

#include "base/ui/ColourToQt.h"

#include <QPainterPath>

namespace plotwise {

LabelItem::LabelItem(QCustomPlot* plot)
    : QCPAbstractItem(plot),
      topLeft(createPosition(QStringLiteral("topLeft"))),
      bottomRight(createPosition(QStringLiteral("bottomRight"))) {}

void LabelItem::setLook(const LabelLook& look) {
    look_ = look;
}

double LabelItem::selectTest(const QPointF&, bool, QVariant*) const {
    return -1;
}

void LabelItem::draw(QCPPainter* painter) {
    const QRectF box = QRectF(topLeft->pixelPosition(), bottomRight->pixelPosition()).normalized();
    if (!box.intersects(clipRect())) return;
    QPainterPath path;
    const double radius = look_.rounded ? std::min({6.0, box.width() / 4, box.height() / 4}) : 0;
    path.addRoundedRect(box, radius, radius);
    painter->setPen(look_.frame ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
    painter->setBrush(look_.transparent ? QBrush(Qt::NoBrush) : QBrush(ToQColor(look_.fill)));
    painter->drawPath(path);
    painter->setFont(look_.font);
    painter->setPen(ToQColor(look_.textColour));
    painter->drawText(box.adjusted(4, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                      look_.lines.join(u'\n'));
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_LabelItem.cpp"
