#pragma once

// A legend entry with a check box: the box, the curve's legend icon and its name. The box is
// ticked while the curve is visible; a left click on the entry shows or hides the curve and
// redraws the chart.
//
// It is a kind of the chart's plain plottable legend entry, so the legend still finds it by its
// plottable (itemWithPlottable) and removes it with the plottable.

#include <qcustomplot.h>

namespace plotwise {

class LegendCheckItem : public QCPPlottableLegendItem {
    Q_OBJECT
public:
    // The item is not added to the legend; see AddTo().
    LegendCheckItem(QCPLegend* legend, QCPAbstractPlottable* plottable);

    // Puts a check item for the plottable into the legend, in place of the entry it has there
    // (the plain one the chart adds by itself, or an earlier check item), else at the end.
    static LegendCheckItem* AddTo(QCPLegend* legend, QCPAbstractPlottable* plottable);

    // Whether the box is ticked: the plottable is visible.
    bool isChecked() const;
    // Shows a hidden plottable or hides a visible one, tells it by toggled() and asks the chart
    // for a redraw.
    void toggle();

    // Side of the check box in pixels, from the legend's font and icon height.
    int checkBoxSize() const;

    QSize minimumOuterSizeHint() const override;

Q_SIGNALS:
    void toggled(QCPAbstractPlottable* plottable, bool visible);

protected:
    void draw(QCPPainter* painter) override;

private:
    void onLegendClick(QCPLegend* legend, QCPAbstractLegendItem* item, QMouseEvent* event);
    // Pixels from the item's left edge to the legend icon.
    int iconOffset() const;
};

}  // namespace plotwise
