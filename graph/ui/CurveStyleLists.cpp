/*
 * Supplies the fixed option lists that curve style controls fill themselves with: the line style
 * and chart type texts, whose positions are the stored values, and a small picture for each point
 * style. PointStyleIcon paints each shape afresh on a transparent 16×16 pixmap around the centre
 * (8, 8), so the icons line up in a grid of buttons.
 */
#include "graph/ui/CurveStyleLists.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>

namespace plotwise {

using namespace Qt::StringLiterals;

// The position of each entry is the value stored as a curve's line style and handed on to the
// chart, so reordering these texts changes what existing settings mean.
QStringList LineStyleTexts() {
    return {u"__________"_s, u"- - - - - - - - -"_s, u". . . . . . . . . "_s,
            u"- . - . - . - . -"_s, u"- . . - . . - . . "_s};
}

// Six entries, matching the six-kind table CurveStyler indexes by chart type: index 0 maps to a
// line series, 1 to points and 5 to bars.
QStringList ChartTypeTexts() {
    return {u"Normální graf"_s,        u"Bodový graf"_s, u"Schodový graf"_s,
            u"Plošný schodový graf"_s, u"Plošný graf"_s, u"Sloupcový graf"_s};
}

QIcon PointStyleIcon(int index) {
    // Any int is accepted: out-of-range indices return a null icon before anything is painted.
    if (index < 0 || index >= kPointStyleCount) return {};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(0x40, 0x70, 0xC0));
    const QPointF c(8, 8);
    // With the centre at 8 and r = 5.5, the shapes span 2.5 … 13.5 on both axes, leaving room for
    // the 1.2 pen inside the 16 px pixmap.
    const double r = 5.5;
    auto polygon = [&](std::initializer_list<QPointF> points) { p.drawPolygon(QPolygonF(points)); };
    auto plus = [&] {
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    };
    auto cross = [&](double d) {
        p.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
        p.drawLine(QPointF(c.x() - d, c.y() + d), QPointF(c.x() + d, c.y() - d));
    };
    switch (index) {
        case 0:
            p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
            break;
        case 1:
            p.drawEllipse(c, r, r);
            break;
        case 2:
            polygon({{c.x(), c.y() - r}, {c.x() + r, c.y() + r}, {c.x() - r, c.y() + r}});
            break;
        case 3:
            polygon({{c.x() - r, c.y() - r}, {c.x() + r, c.y() - r}, {c.x(), c.y() + r}});
            break;
        case 4:
            polygon({{c.x() - r, c.y()}, {c.x() + r, c.y() - r}, {c.x() + r, c.y() + r}});
            break;
        case 5:
            polygon({{c.x() + r, c.y()}, {c.x() - r, c.y() - r}, {c.x() - r, c.y() + r}});
            break;
        case 6:
            plus();
            break;
        case 7:
            // 0.8 × 5.5 = 4.4, so the diagonals reach about the same distance from the centre as
            // the + arms.
            cross(r * 0.8);
            break;
        case 8:
            plus();
            cross(r * 0.7);
            break;
        case 9:
            polygon(
                {{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}});
            break;
        case 10:
            // The small dot has no outline, only a black fill of radius 1.5, so it stays a dot at
            // 16 px.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(c, 1.5, 1.5);
            break;
    }
    return QIcon(pm);
}

}  // namespace plotwise
