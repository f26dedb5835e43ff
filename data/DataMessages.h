#pragma once

#include "base/Messages.h"

namespace plotwise {

// Messages of opening and reading data files.
enum class DataMsg {
    FileLocked,         // a data file cannot be opened or read
    FileNotFound,       // %1 = file name
    SpreadsheetNotYet,  // %1 = file name
    OpenDialogTitle1,
    OpenDialogTitle2,
};

QString Msg(DataMsg id, int languageCode);

// A data file that could not be read: the designed text (FileLocked), then the file's path and
// the system's reason, so a vanished or unreadable file is not taken for a locked one.
QString FileErrorText(int languageCode, const QString& path, const QString& reason);

}  // namespace plotwise
