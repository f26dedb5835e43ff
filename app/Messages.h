#pragma once

#include <QString>

namespace plotwise {

// Message texts in the two interface languages. LanguageCode 2 is English; 1 (and any other
// value, which leaves the designed texts) is Czech.
enum class MsgId {
    FileLocked,           // a data file cannot be opened or read
    ErrorCaption,         // caption of error boxes ("Chyba")
    FileNotFound,         // %1 = file name
    Working,              // status bar text while a long run is in progress
    EscToStop,            // label of the busy window
    BusyCaption,          // caption of the busy window
    SpreadsheetNotYet,    // %1 = file name
    SettingsNotWritable,  // %1 = file and reason
    OpenDialogTitle1,
    OpenDialogTitle2,
    FormulaNotUnderstood,  // %1 = the formula text
    PolynomialDegree,      // "=pol" with a degree outside 0 ... 6
};

QString Msg(MsgId id, int languageCode);

}  // namespace plotwise
