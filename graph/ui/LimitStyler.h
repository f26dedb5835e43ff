#pragma once

#include "graph/LimitSlots.h"

#include <QObject>

namespace plotwise {

class ChartAdapter;
struct LimitLines;

// Keeps the eight limit series of the main chart in step with the limits slots: a slot's two
// lines get its colour and axis side, all eight the shared look, and a freed slot's lines go.
// Limit lines never show in the legend.
class LimitStyler : public QObject {
    Q_OBJECT
public:
    LimitStyler(LimitSlots& limitSlots, ChartAdapter& chart, QObject* parent = nullptr);

    // Hands a file's lines to slot k's two series (the points move, nothing is copied twice).
    void SetLines(int k, LimitLines&& lines);
    void ApplyAll();

private:
    void applySlotLook(int k);
    void applyLook();
    void pathChanged(int k);

    LimitSlots& limits_;
    ChartAdapter& chart_;
};

}  // namespace plotwise
