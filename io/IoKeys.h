#pragma once

#include "base/Settings.h"

#include <vector>

// Settings keys of export and printing.
namespace plotwise::keys {

inline constexpr SettingKey PictureFilterIndex{"Picture_user", "type", SettingType::Integer, true,
                                               u"1"};

// Every key above, for the catalogue of the settings file.
inline std::vector<SettingKey> IoSettingKeys() {
    return {PictureFilterIndex};
}

}  // namespace plotwise::keys
