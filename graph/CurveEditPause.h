#pragma once

#include <cstdint>
#include <vector>

namespace plotwise {

// The curve tab's editors that the pause button holds back, in the order their changes are
// applied on release.
enum class PausedField { Width, LineStyle, ChartType, PointsShown, PointSize, PaletteColour };

// What the held-back editors show.
struct PausedValues {
    int width = 1;
    int lineStyle = 0;
    int chartType = 0;
    bool pointsShown = false;
    int pointSize = 4;
    std::uint32_t paletteColour = 0;
    bool operator==(const PausedValues&) const = default;
};

// The pause of the curve tab: while it is on, the tab's editors change only themselves.
// Pressing records what they show; releasing tells which of them differ from the record, each
// once, in the order width, line style, chart type, points on/off, point size, palette colour,
// so the tab can run each one's change once.
class CurveEditPause {
public:
    bool active() const { return active_; }
    const PausedValues& recorded() const { return recorded_; }

    // Turns the pause on and records the values; pressing while on records anew.
    void press(const PausedValues& current);
    // Turns the pause off. The fields whose value differs from the record, in apply order;
    // nothing when the pause was not on.
    std::vector<PausedField> release(const PausedValues& current);

private:
    bool active_ = false;
    PausedValues recorded_;
};

}  // namespace plotwise
