/*
 * Holds back the curve tab's editor changes: press stores a snapshot of the editors, release
 * compares the current values with it and lists each differing field once, in a fixed order. A
 * release without a preceding press lists nothing.
 */
#include "graph/CurveEditPause.h"

namespace plotwise {

void CurveEditPause::press(const PausedValues& current) {
    active_ = true;
    recorded_ = current;
}

std::vector<PausedField> CurveEditPause::release(const PausedValues& current) {
    std::vector<PausedField> changed;
    // The pause turns off before the comparison, so a second release right after gives an empty
    // list.
    if (!active_) return changed;
    active_ = false;
    const PausedValues& r = recorded_;
    if (current.width != r.width) changed.push_back(PausedField::Width);
    if (current.lineStyle != r.lineStyle) changed.push_back(PausedField::LineStyle);
    if (current.chartType != r.chartType) changed.push_back(PausedField::ChartType);
    if (current.pointsShown != r.pointsShown) changed.push_back(PausedField::PointsShown);
    if (current.pointSize != r.pointSize) changed.push_back(PausedField::PointSize);
    if (current.paletteColour != r.paletteColour) changed.push_back(PausedField::PaletteColour);
    return changed;
}

}  // namespace plotwise
