/*
 * Holds the message rows shared by every window; MessageText finds a text by a linear scan over
 * any row table, and Msg runs it over these rows.
 */
#include "base/Messages.h"

namespace plotwise {
namespace {

constexpr MessageRow kRows[] = {
    {int(MsgId::ErrorCaption), u"Chyba", u"Error"},
    {int(MsgId::Working), u"ČEKEJ PRACUJI...", u"WAIT, WORKING..."},
    {int(MsgId::EscToStop), u"klávesa ESC - přerušit", u"ESC key - stop"},
    {int(MsgId::BusyCaption), u"Pracuji...", u"Working..."},
    {int(MsgId::SettingsNotWritable), u"Nastavení nelze uložit: %1",
     u"Settings cannot be saved: %1"},
    {int(MsgId::SettingsNotWritableShort), u"Nastavení nelze uložit", u"Settings cannot be saved"},
};

}  // namespace

QString MessageText(std::span<const MessageRow> rows, int id, int languageCode) {
    for (const MessageRow& r : rows) {
        // The first row with the id wins; only code 2 selects the English text.
        if (r.id == id) return QString::fromUtf16(languageCode == 2 ? r.english : r.czech);
    }
    return {};
}

QString Msg(MsgId id, int languageCode) {
    return MessageText(kRows, int(id), languageCode);
}

}  // namespace plotwise
