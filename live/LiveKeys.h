#pragma once

#include "base/Settings.h"

#include <vector>

// Settings keys of live and batch graphs.
namespace plotwise::keys {

// Position for program windows started by this one (written, never read back).
inline constexpr SettingKey ChildWindowLeft{"Position", "Left", SettingType::Integer, false, u"0"};
inline constexpr SettingKey ChildWindowTop{"Position", "Top", SettingType::Integer, false, u"0"};

// Every key above, for the catalogue of the settings file.
inline std::vector<SettingKey> LiveSettingKeys() {
    return {ChildWindowLeft, ChildWindowTop};
}

}  // namespace plotwise::keys
