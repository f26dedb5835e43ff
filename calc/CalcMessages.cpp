#include "calc/CalcMessages.h"

namespace plotwise {
namespace {

// One row for each of the 22 CalcMsg values, each id once. Rows name their id instead of relying
// on position: MathCurveUnused, which stands before FilterChooseCurve in the enum, is the last row
// here. LimitsLoaded and LimitsSaved carry no placeholder, and the file name goes after their
// text.
constexpr MessageRow kRows[] = {
    {int(CalcMsg::FormulaNotUnderstood),
     u"Vzorec %1 nelze vyhodnotit. Výraz má tvar =s1+s2, =s1*2 nebo =2/s1: sloupec nebo "
     u"konstanta, jeden operátor + - * /, sloupec nebo konstanta (aspoň jeden sloupec).",
     u"The formula %1 cannot be evaluated. An expression has the form =s1+s2, =s1*2 or =2/s1: "
     u"a column or a constant, one operator + - * /, a column or a constant (at least one "
     u"column)."},
    {int(CalcMsg::PolynomialDegree), u"Stupeň polynomu musí být 0 až 6.",
     u"The polynomial degree must be 0 to 6."},
    {int(CalcMsg::LimitsFull), u"Lze zobrazit pouze 4soubory mezí,vymaž meze v okně zobrazení !",
     u"Only 4 limits files can be shown; remove limits in the display window!"},
    {int(CalcMsg::LimitsOpenTitle), u"Otevři meze", u"Open limits"},
    {int(CalcMsg::LimitsSaveTitle), u"Ulož meze", u"Save limits"},
    {int(CalcMsg::LimitsLoaded), u"Načteny meze: ", u"Limits loaded: "},
    {int(CalcMsg::LimitsSaved), u"uloženo do ... ", u"saved to ... "},
    {int(CalcMsg::LimitsReadError), u"Meze %1 nelze načíst: %2",
     u"The limits %1 cannot be read: %2"},
    {int(CalcMsg::LimitsSaveError), u"Meze nelze uložit do %1: %2",
     u"The limits cannot be saved to %1: %2"},
    {int(CalcMsg::LimitsNoPoint),
     u"Soubor mezí %1 nedává žádný bod. Za řádkem popisu má každý řádek X, tabulátor, Y "
     u"(a případně tabulátor a druhé Y); místo tabulátoru může být ; nebo dvě mezery.",
     u"The limits file %1 gives no point. After the description line each line holds X, a tab, "
     u"Y (and optionally a tab and a second Y); ; or two spaces may stand for the tab."},
    {int(CalcMsg::LimitsBadX), u"Meze %1: %2 řádků bez platné hodnoty X vynecháno",
     u"Limits %1: %2 lines without a valid X left out"},
    {int(CalcMsg::LimitsNotShown),
     u"Pozor: %1 řádků souboru tabulka neukazuje (víc než 50 bodů, řádky bez tabulátoru nebo s "
     u"víc než třemi hodnotami); „Ulož meze“ by je nezapsalo.",
     u"Caution: the table does not show %1 lines of the file (more than 50 points, lines without "
     u"a tab or with more than three values); \"Ulož meze\" would not write them."},
    {int(CalcMsg::LimitsOverwriteLossy),
     u"Tabulka neukazuje %1 řádků souboru %2; uložením do něj se ztratí. Přesto uložit?",
     u"The table does not show %1 lines of the file %2; saving over it loses them. Save anyway?"},
    {int(CalcMsg::MathReadError), u"Soubor %1 nelze přečíst: %2",
     u"The file %1 cannot be read: %2"},
    {int(CalcMsg::MathStopped), u"Přerušeno klávesou Esc: nic nespočteno.",
     u"Stopped by Esc: nothing computed."},
    {int(CalcMsg::MathNoValues),
     u"Křivka %1 nemá v řádcích %2 žádnou hodnotu (prázdné nebo nečíselné Y či X, filtr řádků).",
     u"The curve %1 has no value in lines %2 (empty or non-numeric Y or X, row filter)."},
    {int(CalcMsg::MathComputed), u"%1 hodnot z řádků %2", u"%1 values from lines %2"},
    {int(CalcMsg::MathCutError), u"Úsek nelze uložit do %1: %2",
     u"The stretch cannot be saved to %1: %2"},
    {int(CalcMsg::MathNoGraph), u"Nejdříve vytvoř graf: výpočet čte křivky posledního grafu.",
     u"Build the graph first: the computation reads the curves of the last graph."},
    {int(CalcMsg::FilterChooseCurve), u"Vyber křivku a zadej konstantu gama",
     u"Select the curve and enter the constant gamma"},
    {int(CalcMsg::FilterExportError), u"Export filtrace nelze uložit do %1: %2",
     u"The filter export cannot be saved to %1: %2"},
    {int(CalcMsg::MathCurveUnused), u"Křivka Y%1 v posledním grafu není.",
     u"The curve Y%1 is not in the last graph."},
};

}  // namespace

// MessageText picks the text from kRows by id and languageCode; the placeholders come back
// unfilled.
QString Msg(CalcMsg id, int languageCode) {
    return MessageText(kRows, int(id), languageCode);
}

}  // namespace plotwise
