/*
 * Builds, on its first call, one list of the setting keys of all eight subsystems in a fixed order
 * (App first, Live last), and returns a read-only view of that list.
 */
#include "app/SettingsCatalogue.h"

#include "app/AppKeys.h"
#include "calc/CalcKeys.h"
#include "data/DataKeys.h"
#include "graph/AxisKeys.h"
#include "graph/GraphKeys.h"
#include "io/IoKeys.h"
#include "live/LiveKeys.h"
#include "net/NetKeys.h"

#include <vector>

namespace plotwise {

std::span<const SettingKey> AllSettingKeys() {
    // A function-local static is filled once, and thread-safely under C++ rules, so the returned
    // span stays valid until the program exits.
    static const std::vector<SettingKey> all = [] {
        std::vector<SettingKey> joined;
        for (const std::vector<SettingKey>& part :
             {keys::AppSettingKeys(), keys::NetSettingKeys(), keys::DataSettingKeys(),
              keys::CalcSettingKeys(), keys::GraphSettingKeys(), keys::AxisSettingKeys(),
              keys::IoSettingKeys(), keys::LiveSettingKeys()}) {
            joined.insert(joined.end(), part.begin(), part.end());
        }
        return joined;
    }();
    return all;
}

}  // namespace plotwise
