#pragma once

// A text label on the chart: a rectangle between two positions in axis units, square or with
// rounded corners, filled or transparent, with or without a frame, holding lines of text in a
// font and colour. It scales and scrolls with the axes, and is clipped to the plot.

#include "graph/chart/ChartAdapter.h"

#include <qcustomplot.h>

namespace plotwise {

class LabelItem : public QCPAbstractItem {
    Q_OBJECT
public:
    explicit LabelItem(QCustomPlot* plot);

    void setLook(const LabelLook& look);
    const LabelLook& look() const { return look_; }

    // The chart's own selection is not used: the program finds labels by their rectangle.
    double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details) const override;

    QCPItemPosition* const topLeft;
    QCPItemPosition* const bottomRight;

protected:
    void draw(QCPPainter* painter) override;

private:
    LabelLook look_;
};

}  // namespace plotwise
