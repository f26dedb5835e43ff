/*
 * Declares the main window's and panels' settings keys as compile-time constants. Each key gives
 * its section, key name, type, whether the computer's suffix is added to its section, and its
 * default as it stands in the file. AppSettingKeys collects all thirteen into one vector for the
 * catalogue.
 */
#pragma once

#include "base/Settings.h"

#include <vector>

// Settings keys of the main window: position, size, start page, panels, language.
namespace plotwise::keys {

// "Position_user", "size_user", "nastaveni_user", "nastaveni": main window and panels.
inline constexpr SettingKey PositionLeft{"Position_user", "Left", SettingType::Integer, true,
                                         u"30"};
// The section's suffixed flag is true, so each computer keeps its own position.
inline constexpr SettingKey PositionTop{"Position_user", "Top", SettingType::Integer, true, u"30"};
inline constexpr SettingKey SizeWidth{"size_user", "width", SettingType::Integer, true, u"1000"};
// This default height of 750 differs from the 768 used by StoredWindowHeight below.
inline constexpr SettingKey SizeHeight{"size_user", "height", SettingType::Integer, true, u"750"};
inline constexpr SettingKey StartPage{"nastaveni_user", "page", SettingType::Integer, true, u"1"};
inline constexpr SettingKey DarkMode{"nastaveni_user", "darkmode", SettingType::Boolean, true,
                                     u"0"};
inline constexpr SettingKey DarkModeAuto{"nastaveni_user", "darkmodeAUT", SettingType::Boolean,
                                         true, u"0"};
inline constexpr SettingKey SidePanel{"nastaveni_user", "ppanel", SettingType::Boolean, true, u"1"};
inline constexpr SettingKey StoredWindowWidth{"nastaveni_user", "rozmerW", SettingType::Integer,
                                              true, u"1000"};
inline constexpr SettingKey StoredWindowHeight{"nastaveni_user", "rozmerH", SettingType::Integer,
                                               true, u"768"};
// Not suffixed, so every computer sharing the file reads the same panel height.
inline constexpr SettingKey UpperPanelHeight{"nastaveni", "hpanel", SettingType::Integer, false,
                                             u"5"};
inline constexpr SettingKey TipAtStart{"nastaveni", "podpora", SettingType::Boolean, false, u"1"};
// The Language default of 1 selects the Czech texts, because Msg picks English only for code 2.
inline constexpr SettingKey Language{"Language", "CZEN", SettingType::Integer, false, u"1"};

// Every key above, for the catalogue of the settings file.
inline std::vector<SettingKey> AppSettingKeys() {
    // The order follows the declarations above; adding a key means listing it here as well.
    return {PositionLeft,     PositionTop,  SizeWidth, SizeHeight,        StartPage,
            DarkMode,         DarkModeAuto, SidePanel, StoredWindowWidth, StoredWindowHeight,
            UpperPanelHeight, TipAtStart,   Language};
}

}  // namespace plotwise::keys
