#pragma once

#include "base/Messages.h"

namespace plotwise {

// Messages of command lines, batch files and exports.
enum class IoMsg {
    CallNeedsSettings,   // the graph call needs a data file, a first row, X and Y1
    GraphCallExplained,  // above the line in the remote-call window; %1 the program's name
    LiveCallExplained,   // the same for the live graph's call
    BatchDialogTitle,
    BatchWriteError,    // %1 file, %2 reason
    BatchSaved,         // %1 script, %2 companion
    KeepBackground,     // "Ponechat barvu pozadí ?"
    BackgroundCaption,  // "Barva pozadí"
    PictureDialogTitle,
    PictureSaved,       // %1 file
    PictureNotSaved,    // %1 file, %2 reason
    NoDataFileForName,  // an unattended picture needs a data file to be named after
    ProjectSaveTitle,
    ProjectOpenTitle,
    ProjectCaption,      // "Projekt - otevření"
    ProjectDataMissing,  // %1 the data file named by the project
    ProjectUnreadable,   // %1 the project file
    ProjectNotSaved,     // %1 file, %2 reason
    ProjectSaved,        // %1 file
    ProjectFolderError,  // %1 folder
    ProjectNeedsData,    // a project names a data file: none is open
    ProjectBadValue,     // %1 project, %2 key, %3 value, %4 lowest, %5 highest
};

QString Msg(IoMsg id, int languageCode);

}  // namespace plotwise
