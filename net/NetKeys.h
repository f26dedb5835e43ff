#pragma once

#include "base/Settings.h"

#include <vector>

// Settings keys of the network features: update notices, support mail, FTP.
namespace plotwise::keys {

inline constexpr SettingKey UpdateNoticesOff{"User_", "InfoUpdate", SettingType::Boolean, true,
                                             u"0"};
inline constexpr SettingKey LastUpdateCheck{"update", "date", SettingType::Number, false, u"0"};
inline constexpr SettingKey SupportEmail{"Podpora", "email", SettingType::Text, false, u""};

// The FTP password ("Pass") is not kept in the clear in this file; its safe storage comes with
// the FTP feature, so it has no entry here.
inline constexpr SettingKey FtpHost{"FTP_", "Host", SettingType::Text, true, u""};
inline constexpr SettingKey FtpUserName{"FTP_", "Username", SettingType::Text, true, u""};
inline constexpr SettingKey FtpPath{"FTP_", "cesta", SettingType::Text, true, u""};

// Every key above, for the catalogue of the settings file.
inline std::vector<SettingKey> NetSettingKeys() {
    return {UpdateNoticesOff, LastUpdateCheck, SupportEmail, FtpHost, FtpUserName, FtpPath};
}

}  // namespace plotwise::keys
