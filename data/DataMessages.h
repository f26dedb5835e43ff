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

}  // namespace plotwise
