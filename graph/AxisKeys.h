#pragma once

#include "base/Settings.h"
#include "graph/AxisMath.h"
#include "graph/GraphKeys.h"

#include <vector>

// Settings keys of the axes: increments, minor ticks, label spacing, last typed limits.
namespace plotwise::keys {

// Axes: desired increments and minor tick counts as typed (texts), labels separation.
inline constexpr SettingKey AxisUnitX{"AxisUnit", "X", SettingType::Text, false, u"0"};
inline constexpr SettingKey AxisUnitY1{"AxisUnit", "Y1", SettingType::Text, false, u"0"};
inline constexpr SettingKey AxisUnitY2{"AxisUnit", "Y2", SettingType::Text, false, u"0"};
inline constexpr SettingKey AxisMinorX{"AxisUnit", "Xminor", SettingType::Text, false, u"3"};
inline constexpr SettingKey AxisMinorY1{"AxisUnit", "Y1minor", SettingType::Text, false, u"3"};
inline constexpr SettingKey AxisMinorY2{"AxisUnit", "Y2minor", SettingType::Text, false, u"3"};
// Written when the separation changes; start-up does not read them back.
inline constexpr SettingKey AxisLabelSeparationX{"AxisLabel", "X", SettingType::Integer, false,
                                                 u"0"};
inline constexpr SettingKey AxisLabelSeparationY1{"AxisLabel", "Y1", SettingType::Integer, false,
                                                  u"0"};
inline constexpr SettingKey AxisLabelSeparationY2{"AxisLabel", "Y2", SettingType::Integer, false,
                                                  u"0"};

// Last typed axis limits.
inline constexpr SettingKey LastMinX{"Last setting_user", "minX", SettingType::Text, true, u"0"};
inline constexpr SettingKey LastMaxX{"Last setting_user", "maxX", SettingType::Text, true, u"0"};
inline constexpr SettingKey LastMinY{"Last setting_user", "minY", SettingType::Text, true, u"0"};
inline constexpr SettingKey LastMaxY{"Last setting_user", "maxY", SettingType::Text, true, u"0"};

// Every key above, for the catalogue of the settings file.
inline std::vector<SettingKey> AxisSettingKeys() {
    return {AxisUnitX,
            AxisUnitY1,
            AxisUnitY2,
            AxisMinorX,
            AxisMinorY1,
            AxisMinorY2,
            AxisLabelSeparationX,
            AxisLabelSeparationY1,
            AxisLabelSeparationY2,
            LastMinX,
            LastMaxX,
            LastMinY,
            LastMaxY};
}

}  // namespace plotwise::keys

namespace plotwise {

// The settings keys of one axis: desired increment and minor ticks ("AxisUnit"), labels
// separation ("AxisLabel"), grid switch and colour, labels font.
struct AxisSettingKeys {
    const SettingKey& unit;
    const SettingKey& minor;
    const SettingKey& separation;
    const SettingKey& gridVisible;
    const SettingKey& gridColour;
    const keys::FontKeys& font;
};
inline AxisSettingKeys AxisKeysOf(AxisId id) {
    switch (id) {
        case AxisId::Bottom:
            return {keys::AxisUnitX,    keys::AxisMinorX,  keys::AxisLabelSeparationX,
                    keys::XGridVisible, keys::XGridColour, keys::BottomAxisLabelFont};
        case AxisId::Left:
            return {keys::AxisUnitY1,    keys::AxisMinorY1,  keys::AxisLabelSeparationY1,
                    keys::Y1GridVisible, keys::Y1GridColour, keys::LeftAxisLabelFont};
        default:
            return {keys::AxisUnitY2,    keys::AxisMinorY2,  keys::AxisLabelSeparationY2,
                    keys::Y2GridVisible, keys::Y2GridColour, keys::RightAxisLabelFont};
    }
}

}  // namespace plotwise
