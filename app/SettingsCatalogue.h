#pragma once

#include "base/Settings.h"

#include <span>

namespace plotwise {

// Every key of the settings file, each once: the keys each subsystem declares in its own
// <Name>Keys.h, joined in one list (settings tests walk it; nothing reads the file through it).
std::span<const SettingKey> AllSettingKeys();

}  // namespace plotwise
