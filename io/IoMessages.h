#pragma once

#include "base/Messages.h"

namespace plotwise {

// Messages of command lines, batch files and exports.
enum class IoMsg {
    CallNeedsSettings,   // the graph call needs a data file, a first row, X and Y1
    GraphCallExplained,  // above the line in the remote-call window; %1 the program's name
    BatchDialogTitle,
    BatchWriteError,    // %1 file, %2 reason
    BatchSaved,         // %1 script, %2 companion
    KeepBackground,     // "Ponechat barvu pozadí ?"
    BackgroundCaption,  // "Barva pozadí"
    PictureDialogTitle,
    PictureSaved,       // %1 file
    PictureNotSaved,    // %1 file, %2 reason
    NoDataFileForName,  // an unattended picture needs a data file to be named after
};

QString Msg(IoMsg id, int languageCode);

}  // namespace plotwise
