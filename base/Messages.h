#pragma once

#include <QString>
#include <span>

namespace plotwise {

// Message texts in the two interface languages. LanguageCode 2 is English; 1 (and any other
// value, which leaves the designed texts) is Czech. Each subsystem keeps its own message ids
// and rows beside its code (data/DataMessages.h, calc/CalcMessages.h ...) and offers a Msg
// overload for its id type; this file holds the lookup and the texts shared by every window.

// One message in both languages.
struct MessageRow {
    int id;
    const char16_t* czech;
    const char16_t* english;
};

// The text of id in the language; "" for an id the rows do not hold.
QString MessageText(std::span<const MessageRow> rows, int id, int languageCode);

enum class MsgId {
    ErrorCaption,              // caption of error boxes ("Chyba")
    Working,                   // status bar text while a long run is in progress
    EscToStop,                 // label of the busy window
    BusyCaption,               // caption of the busy window
    SettingsNotWritable,       // %1 = file and reason
    SettingsNotWritableShort,  // the same without the file, for the status bar
};

QString Msg(MsgId id, int languageCode);

}  // namespace plotwise
