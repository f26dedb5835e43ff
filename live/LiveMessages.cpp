/*
 * Holds the Czech and English text of every live and batch message, keyed by the LiveMsg value,
 * and looks one up through the shared MessageText for a language code. %1 and %2 mark the places
 * the caller fills in.
 */
#include "live/LiveMessages.h"

namespace plotwise {
namespace {

// Each row holds the enum value as int, the Czech text, then the English text. A LiveMsg added to
// the enum gets its text only from a row here, and both languages should carry the same
// placeholders.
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
    {int(LiveMsg::LiveMissingSettings),
     u"Nejdříve vyplň povinné parametry.\nčíslo 1 řádku s daty...\nčis.sl.pro X grafu\nčis.sl.pro "
     u"Y grafu",
     u"First fill in the required parameters.\nnumber of the first data row...\nX column of the "
     u"graph\nY column of the graph"},
    {int(LiveMsg::LiveDialogTitle), u"Data živého grafu", u"Data of the live graph"},
    {int(LiveMsg::LiveSkippedLines), u"Vynechané řádky: %1 (poslední: %2)",
     u"Lines passed over: %1 (the last: %2)"},
    {int(LiveMsg::LiveFileMissing), u"Soubor %1 zatím neexistuje, čekám na něj.",
     u"The file %1 does not exist yet; waiting for it."},
    {int(LiveMsg::LiveFileRestarted), u"Soubor %1 začal znovu, čtu ho od prvního řádku.",
     u"The file %1 started again; reading it from its first line."},
    {int(LiveMsg::LiveReadError), u"Soubor %1 nejde číst: %2", u"The file %1 cannot be read: %2"},
    {int(LiveMsg::LiveUrlFailed), u"Stažení %1 se nepovedlo: %2", u"Downloading %1 failed: %2"},
    {int(LiveMsg::LiveFromUrl), u"data z URL address", u"data from the URL address"},
    {int(LiveMsg::LiveFilesDropped), u"Živý graf kreslí nejvýš 4 soubory; dalších %1 nečte.",
     u"The live graph draws at most 4 files; the other %1 are not read."},
};

}  // namespace

// The cast matches the first column of kRows. MessageText decides which column a language code
// selects.
QString Msg(LiveMsg id, int languageCode) {
    return MessageText(kRows, int(id), languageCode);
}

}  // namespace plotwise
