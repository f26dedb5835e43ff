/*
 * Keeps the Czech and English texts of data-file messages in one table keyed by DataMsg. Msg looks
 * a text up by id and language through MessageText, and FileErrorText builds the full read-error
 * text on top of Msg.
 */
#include "data/DataMessages.h"

#include <QDir>

namespace plotwise {
namespace {

// Each row gives the id as an int, then the Czech and the English text. Callers fill "%1" with the
// file name.
constexpr MessageRow kRows[] = {
    {int(DataMsg::FileLocked),
     u"Soubor je již otevřen jiným programem. Prosím ukončete jej a zkuste znova.",
     u"File is already opened by another program. Please close it and try again."},
    {int(DataMsg::FileNotFound), u"Soubor %1 nenalezen !", u"File %1 not found !"},
    {int(DataMsg::SpreadsheetNotYet),
     u"Soubor %1 je sešit tabulkového procesoru. Import sešitů zatím není k dispozici; "
     u"uložte jej prosím jako text (CSV) a otevřete znovu.",
     u"File %1 is a spreadsheet workbook. Spreadsheet import is not available yet; "
     u"please save it as text (CSV) and open it again."},
    {int(DataMsg::OpenDialogTitle1), u"Otevři soubor 1", u"File open 1"},
    {int(DataMsg::OpenDialogTitle2), u"Otevři soubor 2", u"File open 2"},
};

}  // namespace

QString Msg(DataMsg id, int languageCode) {
    return MessageText(kRows, int(id), languageCode);
}

QString FileErrorText(int languageCode, const QString& path, const QString& reason) {
    // The path is shown with the platform's separators, between the fixed text and the system's
    // reason.
    return Msg(DataMsg::FileLocked, languageCode) + QStringLiteral("\n\n") +
           QDir::toNativeSeparators(path) + u'\n' + reason;
}

}  // namespace plotwise
