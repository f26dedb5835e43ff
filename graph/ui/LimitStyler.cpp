/*
 * Keeps the limit series of the chart matched to LimitSlots. Slot k, counted from 1, owns the two
 * series listed in kLimitSeries. The constructor makes every such series an inactive line outside
 * the legend. It connects the slots' change signals and applies the current look. SetLines hands a
 * slot's lines to its series and activates them. A path change on a slot that has not been taken
 * clears its series. Each handler queues a replot rather than drawing at once.
 */
#include "graph/ui/LimitStyler.h"

#include "calc/LimitsFile.h"
#include "graph/chart/ChartAdapter.h"

namespace plotwise {
namespace {

// k is 1-based and not range-checked here; callers pass 1 to kLimitSlotCount.
std::array<int, 2> SeriesOf(int k) {
    const LimitSeriesPair& p = kLimitSeries[static_cast<std::size_t>(k - 1)];
    return {p.first, p.second};
}

}  // namespace

LimitStyler::LimitStyler(LimitSlots& limitSlots, ChartAdapter& chart, QObject* parent)
    : QObject(parent), limits_(limitSlots), chart_(chart) {
    for (int k = 1; k <= kLimitSlotCount; ++k) {
        for (int slot : SeriesOf(k)) {
            chart_.setKind(slot, SeriesKind::Line);
            chart_.setShowInLegend(slot, false);
            chart_.setActive(slot, false);
        }
    }
    // A path change may free the slot; pathChanged decides from taken(k) whether the lines go.
    connect(&limits_, &LimitSlots::pathChanged, this, [this](int k) { pathChanged(k); });
    connect(&limits_, &LimitSlots::slotLookChanged, this, [this](int k) {
        applySlotLook(k);
        chart_.queueReplot();
    });
    connect(&limits_, &LimitSlots::lookChanged, this, [this] {
        applyLook();
        chart_.queueReplot();
    });
    ApplyAll();
}

void LimitStyler::ApplyAll() {
    for (int k = 1; k <= kLimitSlotCount; ++k)
        applySlotLook(k);
    applyLook();
    chart_.queueReplot();
}

void LimitStyler::SetLines(int k, LimitLines&& lines) {
    // Out-of-range slot numbers are ignored, and the given lines are left untouched.
    if (k < 1 || k > kLimitSlotCount) return;
    const auto series = SeriesOf(k);
    LargeVector<CurvePoint>* parts[2] = {&lines.first, &lines.second};
    for (std::size_t i = 0; i < 2; ++i) {
        // After handing over the data, the LimitLines arrays are emptied, so the caller's object
        // ends empty. The true flag is passed the same way for both lines.
        chart_.setPoints(series[i], parts[i]->data(), parts[i]->size(), true);
        *parts[i] = {};
        chart_.setDateTimeX(series[i], lines.dateTimeX);
        chart_.setActive(series[i], true);
    }
    // Applies the slot's colour and axis side again, so the newly active series match the slot.
    applySlotLook(k);
    chart_.queueReplot();
}

void LimitStyler::pathChanged(int k) {
    if (limits_.taken(k)) return;  // the lines come with SetLines
    for (int slot : SeriesOf(k)) {
        chart_.clear(slot);
        chart_.setActive(slot, false);
    }
    chart_.queueReplot();
}

void LimitStyler::applySlotLook(int k) {
    for (int slot : SeriesOf(k)) {
        chart_.setColour(slot, limits_.colour(k));
        chart_.setPointerOutline(slot, limits_.colour(k));
        // A slot on the secondary axis draws both its lines against the right axis; otherwise they
        // use the left axis.
        chart_.setValueAxis(slot, limits_.secondary(k) ? AxisId::Right : AxisId::Left);
    }
}

// The shared look goes to the series of every slot, taken or not, so a slot filled later already
// has it.
void LimitStyler::applyLook() {
    const LimitLook& look = limits_.look();
    for (int k = 1; k <= kLimitSlotCount; ++k) {
        for (int slot : SeriesOf(k)) {
            chart_.setLineWidth(slot, look.width);
            chart_.setLineStyle(slot, look.lineStyle);
            chart_.setPointerVisible(slot, look.points);
            chart_.setPointerSize(slot, look.pointSize);
        }
    }
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_LimitStyler.cpp"
