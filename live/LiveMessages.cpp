#include "live/LiveMessages.h"

namespace plotwise {
namespace {

constexpr MessageRow kRows[] = {
    {int(LiveMsg::BatchNoFiles), u"Nejdříve vyber data (VYBER DATA).",
     u"First choose the data files (VYBER DATA)."},
    {int(LiveMsg::BatchManyWindows),
     u"Otevře se %1 oken programu, jedno pro každý soubor. Pokračovat?",
     u"%1 program windows will open, one for each file. Go on?"},
    {int(LiveMsg::BatchStartFailed), u"Program %1 se pro soubor %2 nespustil.",
     u"The program %1 did not start for the file %2."},
    {int(LiveMsg::BatchDialogTitle), u"Vyber data", u"Choose the data files"},
    {int(LiveMsg::BatchWindowsStarted), u"Spuštěno oken: %1", u"Windows started: %1"},
};

}  // namespace

QString Msg(LiveMsg id, int languageCode) {
    return MessageText(kRows, int(id), languageCode);
}

}  // namespace plotwise
