/*
 * Holds the Czech and English texts of the command-line, batch, picture and project messages,
 * keyed by IoMsg, and returns one of them in the language asked for. Texts with %1 … %5 are
 * templates that the caller fills.
 */
#include "io/IoMessages.h"

namespace plotwise {
namespace {

// Each row gives the id, then the Czech text, then the English text. Within a row, both texts
// carry the same placeholders, so a caller fills them the same way whatever the language. "\n"
// breaks the dialog text into lines.
constexpr MessageRow kRows[] = {
    {int(IoMsg::CallNeedsSettings),
     u"Nejdříve zadej soubor s daty a nastavení pro graf.\n(1řádek dat, osaX, osaY...)",
     u"First,specify the data file and settings for the chart.\n(1data row, X-axis, Y-axis...)"},
    {int(IoMsg::GraphCallExplained),
     u"Spusťte Plotwise s těmito parametry pro \"graf\".  Můžete volat z vlastního "
     u"programu.\n\nPříklad užití :\n %1 ",
     u"Run Plotwise with these parameters for a \"chart\".  You can start from your own "
     u"program. \n\nExample of use :\n %1 "},
    {int(IoMsg::LiveCallExplained),
     u"Spusťte Plotwise s těmito parametry pro \"živý graf\".  Můžete volat z vlastního "
     u"programu.\n\nPříklad užití :\n %1 ",
     u"Run Plotwise with these parameters for a \"live chart\".  You can start from your own "
     u"program. \n\nExample of use :\n %1 "},
    {int(IoMsg::BatchDialogTitle), u"Ulož dávku (skript), která otevře tento graf",
     u"Save a batch script that opens this graph"},
    {int(IoMsg::BatchWriteError), u"Soubor %1 nelze zapsat: %2",
     u"The file %1 cannot be written: %2"},
    {int(IoMsg::BatchSaved), u"Uloženo: %1 (vzhled v %2)", u"Saved: %1 (look in %2)"},
    {int(IoMsg::KeepBackground), u"Ponechat barvu pozadí ?", u"Keep the background colour?"},
    {int(IoMsg::BackgroundCaption), u"Barva pozadí", u"Background colour"},
    {int(IoMsg::PictureDialogTitle), u"Ulož graf jako obrázek", u"Save the chart as a picture"},
    {int(IoMsg::PictureSaved), u"Obrázek uložen: %1", u"Picture saved: %1"},
    {int(IoMsg::PictureNotSaved), u"Obrázek %1 nelze uložit: %2",
     u"The picture %1 cannot be saved: %2"},
    {int(IoMsg::NoDataFileForName),
     u"Obrázek se pojmenuje podle datového souboru, ale žádný není otevřen; nic se neuložilo.",
     u"The picture is named after the data file, but none is open; nothing was saved."},
    {int(IoMsg::ProjectSaveTitle), u"Ulož projekt", u"Save the project"},
    {int(IoMsg::ProjectOpenTitle), u"Otevři projekt", u"Open a project"},
    {int(IoMsg::ProjectCaption), u"Projekt - otevření", u"Project - open"},
    {int(IoMsg::ProjectDataMissing), u"Soubor %1 nenalezen.", u"File %1 not found."},
    {int(IoMsg::ProjectUnreadable), u"Projekt %1 nelze přečíst.",
     u"The project %1 cannot be read."},
    {int(IoMsg::ProjectNotSaved), u"Projekt %1 nelze uložit: %2",
     u"The project %1 cannot be saved: %2"},
    {int(IoMsg::ProjectSaved), u"Projekt uložen: %1", u"Project saved: %1"},
    {int(IoMsg::ProjectFolderError), u"Složku %1 nelze vytvořit.",
     u"The folder %1 cannot be created."},
    {int(IoMsg::ProjectBadValue), u"Projekt %1 nelze otevřít: %2 = %3 je mimo rozsah %4 … %5.",
     u"The project %1 cannot be opened: %2 = %3 is outside %4 … %5."},
    {int(IoMsg::ProjectNeedsData),
     u"Projekt zapisuje, jak vznikl graf ze souboru s daty; nejdříve načti soubor s daty.",
     u"A project records how a graph was made from a data file; open a data file first."},
};

}  // namespace

// The language code and the id are handed on unchanged to the shared lookup in base/Messages.
QString Msg(IoMsg id, int languageCode) {
    return MessageText(kRows, int(id), languageCode);
}

}  // namespace plotwise
