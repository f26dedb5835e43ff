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
    LiveMissingSettings,  // START without the first data row or the X column
    LiveDialogTitle,      // the open dialog of the live graph's data files
    LiveSkippedLines,     // %1 lines passed over, %2 the last of them
    LiveFileMissing,      // %1 the file
    LiveFileRestarted,    // %1 the file, read again from its first line
    LiveReadError,        // %1 the file, %2 why
    LiveUrlFailed,        // %1 the address, %2 why
    LiveFromUrl,          // the label beside an address
    LiveFilesDropped,     // %1 the number of files chosen beyond the four read
};

QString Msg(LiveMsg id, int languageCode);

}  // namespace plotwise
