#pragma once

#include "base/Messages.h"

namespace plotwise {

// Messages of live and batch graphs.
enum class LiveMsg {
    BatchNoFiles,         // "Vytvoř GRAFY" or "Porovnání" with no file chosen
    BatchManyWindows,     // %1 the number of windows about to open
    BatchStartFailed,     // %1 the program, %2 the data file
    BatchDialogTitle,     // the open dialog of "VYBER DATA"
    BatchWindowsStarted,  // %1 the number of windows started
};

QString Msg(LiveMsg id, int languageCode);

}  // namespace plotwise
