#pragma once

#include "base/Settings.h"

#include <vector>

// Settings keys of calculations: limits and the last filter.
namespace plotwise::keys {

// The last limits file.
inline constexpr SettingKey LastLimitsFile{"Last setting_user", "Meze", SettingType::Text, true,
                                           u""};

// Last filter of the math module.
inline constexpr SettingKey LastFilterCurve{"Posl.Filtrace_", "krivka", SettingType::Integer, true,
                                            u"-1"};
inline constexpr SettingKey LastFilterGamma{"Posl.Filtrace_", "gama", SettingType::Text, true,
                                            u"0"};

// Every key above, for the catalogue of the settings file.
inline std::vector<SettingKey> CalcSettingKeys() {
    return {LastLimitsFile, LastFilterCurve, LastFilterGamma};
}

}  // namespace plotwise::keys
