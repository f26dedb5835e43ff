/*
 * Keeps each message's Czech and English text side by side in one constant table. Msg finds a row
 * by a linear scan on the id, and the language code picks the column. Texts keep their "%1"
 * placeholders for the caller to fill with QString::arg.
 */
#include "app/Messages.h"

namespace plotwise {
namespace {

struct Row {
    MsgId id;
    const char16_t* czech;
    const char16_t* english;
};

// Rows may stand in any order, because lookup compares ids rather than positions. Each MsgId value
// currently has a row.
constexpr Row kRows[] = {
    {MsgId::FileLocked,
     u"Soubor je již otevřen jiným programem. Prosím ukončete jej a zkuste znova.",
     u"File is already opened by another program. Please close it and try again."},
    {MsgId::ErrorCaption, u"Chyba", u"Error"},
    {MsgId::FileNotFound, u"Soubor %1 nenalezen !", u"File %1 not found !"},
    {MsgId::Working, u"ČEKEJ PRACUJI...", u"WAIT, WORKING..."},
    {MsgId::EscToStop, u"klávesa ESC - přerušit", u"ESC key - stop"},
    {MsgId::BusyCaption, u"Pracuji...", u"Working..."},
    {MsgId::SpreadsheetNotYet,
     u"Soubor %1 je sešit tabulkového procesoru. Import sešitů zatím není k dispozici; "
     u"uložte jej prosím jako text (CSV) a otevřete znovu.",
     u"File %1 is a spreadsheet workbook. Spreadsheet import is not available yet; "
     u"please save it as text (CSV) and open it again."},
    {MsgId::SettingsNotWritable, u"Nastavení nelze uložit: %1", u"Settings cannot be saved: %1"},
    {MsgId::OpenDialogTitle1, u"Otevři soubor 1", u"File open 1"},
    {MsgId::OpenDialogTitle2, u"Otevři soubor 2", u"File open 2"},
    {MsgId::FormulaNotUnderstood,
     u"Vzorec %1 nelze vyhodnotit. Výraz má tvar =s1+s2, =s1*2 nebo =2/s1: sloupec nebo "
     u"konstanta, jeden operátor + - * /, sloupec nebo konstanta (aspoň jeden sloupec).",
     u"The formula %1 cannot be evaluated. An expression has the form =s1+s2, =s1*2 or =2/s1: "
     u"a column or a constant, one operator + - * /, a column or a constant (at least one "
     u"column)."},
    {MsgId::PolynomialDegree, u"Stupeň polynomu musí být 0 až 6.",
     u"The polynomial degree must be 0 to 6."},
};

}  // namespace

QString Msg(MsgId id, int languageCode) {
    for (const Row& r : kRows) {
        // Only code 2 selects English; 0, 1, 3 or any other code selects Czech. The text is copied
        // out of the static UTF-16 literal.
        if (r.id == id) return QString::fromUtf16(languageCode == 2 ? r.english : r.czech);
    }
    // Reached only for an id that has no row, such as an integer cast to MsgId outside the enum;
    // the caller then gets an empty QString.
    return {};
}

}  // namespace plotwise
