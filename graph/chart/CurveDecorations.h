#pragma once

// What is drawn over a curve besides its own line: its error bars (a vertical bar of ±e at each
// point) and its points at or below a value in another colour. Both are drawn at most once per
// pixel column, so a curve of millions of points costs one pass over its points in the shown X
// range, and they go into pictures and prints with the chart.

#include "graph/chart/ChartAdapter.h"

#include <qcustomplot.h>

#include <map>
#include <optional>
#include <vector>

namespace plotwise {

class CurveDecorations : public QCPLayerable {
    Q_OBJECT
public:
    CurveDecorations(ChartAdapter& adapter, QCustomPlot* plot);

    // Error e(i) of each point i of the series in `slot` (NaN: no bar), drawn as ±e × factor.
    void setErrorBars(int slot, std::vector<double> errors, double factor);
    void clearErrorBars();
    int errorBarSlot() const { return errorSlot_; }
    // The points of `slot` whose value is at or below `value`, in `colour` (0x00BBGGRR).
    void setValueHighlight(int slot, double value, std::uint32_t colour);
    void clearValueHighlight(int slot);
    bool hasValueHighlight(int slot) const { return highlights_.count(slot) != 0; }

    // How many bars the last drawing drew (one per pixel column at most).
    int lastBarCount() const { return lastBars_; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;
    QRect clipRect() const override;

private:
    struct Highlight {
        double value = 0;
        std::uint32_t colour = 0;
    };
    void drawErrorBars(QCPPainter* painter);
    void drawHighlight(QCPPainter* painter, int slot, const Highlight& h);

    ChartAdapter& adapter_;
    int errorSlot_ = -1;
    std::vector<float> errors_;  // half the memory to stream through at each redraw
    double factor_ = 1;
    std::map<int, Highlight> highlights_;
    int lastBars_ = 0;
};

}  // namespace plotwise
