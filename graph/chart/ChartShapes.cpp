/*
 * Builds the point shapes, line pens and two drawn elements used for curves, plus the bar width
 * rule. Point and line style indices are turned into the chart library's scatter shapes and Qt pen
 * styles. DepthGraph draws its graph shifted by a fixed depth, and FootElement draws its text on a
 * red box.
 */
#include "graph/chart/ChartShapes.h"

#include "graph/chart/ChartAdapter.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace plotwise {
namespace {

QCPScatterStyle::ScatterShape ShapeOf(int index) {
    switch (index) {
        case 0:
            return QCPScatterStyle::ssSquare;
        case 1:
            return QCPScatterStyle::ssCircle;
        case 2:
            return QCPScatterStyle::ssTriangle;
        case 3:
            return QCPScatterStyle::ssTriangleInverted;
        case 4:
        case 5:
            // Both side triangles are built as custom paths in MakeScatter; ssCustom alone draws
            // nothing useful.
            return QCPScatterStyle::ssCustom;  // triangles pointing left and right
        case 6:
            return QCPScatterStyle::ssPlus;
        case 7:
            return QCPScatterStyle::ssCross;
        case 8:
            return QCPScatterStyle::ssStar;
        case 9:
            return QCPScatterStyle::ssDiamond;
        default:
            return QCPScatterStyle::ssDisc;  // small dot
    }
}

QPainterPath SideTriangle(bool pointsLeft) {
    QPainterPath p;
    // The tip sits at s and the base at -s, so s = -0.5 points left, 0.5 right, within a unit
    // square around the origin.
    const double s = pointsLeft ? -0.5 : 0.5;
    p.moveTo(s, 0);
    p.lineTo(-s, -0.5);
    p.lineTo(-s, 0.5);
    p.closeSubpath();
    return p;
}

}  // namespace

int PenStyleOfLineStyle(int index) {
    switch (index) {
        case 0:
            return Qt::SolidLine;
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        default:
            // -1 for any index outside 0 to 4.
            return -1;
    }
}

QCPScatterStyle MakeScatter(int style, int size, const QColor& outline, const QColor& fill,
                            int penWidth) {
    // Size is clamped to 1 to 10 and mapped to 2*size+1 pixels: size 4 gives 9, size 0 or below
    // gives 3.
    const double pixels = 2.0 * std::clamp(size, 1, 10) + 1;
    if (style == 4 || style == 5) {
        // Style 4 points left and style 5 right; these use a pen of default width, not penWidth.
        QCPScatterStyle s(SideTriangle(style == 4), QPen(outline), QBrush(fill), pixels);
        return s;
    }
    // Style 10 is a fixed 3-pixel dot that ignores size and penWidth.
    if (style == 10) return QCPScatterStyle(QCPScatterStyle::ssDisc, outline, fill, 3);
    return QCPScatterStyle(ShapeOf(style), QPen(outline, penWidth), QBrush(fill), pixels);
}

void DepthGraph::draw(QCPPainter* painter) {
    // Right and up by depth_ (negative y is up on screen); the shift is undone afterwards so later
    // drawing is not moved.
    painter->translate(depth_, -depth_);
    QCPGraph::draw(painter);
    painter->translate(-depth_, depth_);
}

FootElement::FootElement(QCustomPlot* plot, const QString& text) : QCPTextElement(plot, text) {
    setTextColor(Qt::white);
}

void FootElement::draw(QCPPainter* painter) {
    if (!mText.isEmpty()) {
        painter->setFont(mainFont());
        const QRect box = painter->boundingRect(mRect, mTextFlags, mText);
        // The box is the text's bounds padded by 4 pixels left and right and 1 above and below,
        // filled before the text is drawn over it.
        painter->fillRect(box.adjusted(-4, -1, 4, 1), QColor(Qt::red));
    }
    QCPTextElement::draw(painter);
}

// Bars as wide as the usual distance of their X values.
double BarWidth(const QVector<QCPGraphData>& pts) {
    if (pts.size() < 2) return 1;
    std::vector<double> gaps;
    // At most about 1000 gaps are sampled, each averaged over step points: with 5000 points step
    // is 5.
    const qsizetype step = std::max<qsizetype>(1, pts.size() / 1000);
    for (qsizetype i = step; i < pts.size(); i += step) {
        double g = std::abs(pts[i].key - pts[i - step].key) / static_cast<double>(step);
        // Zero gaps (repeated X) are left out so they cannot pull the median to 0.
        if (g > 0) gaps.push_back(g);
    }
    if (gaps.empty()) return 1;
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    // Median gap times 0.8: keys 0, 1, 2, 4 give gaps 1, 1, 2, median 1, width 0.8.
    return gaps[gaps.size() / 2] * 0.8;
}

}  // namespace plotwise
