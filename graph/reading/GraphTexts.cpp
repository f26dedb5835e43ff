/*
 * Builds the texts shown around a graph from a curve assignment and the reading's result: curve
 * legends and the default Y title, the source-of-data line, and the reasons a wanted curve stayed
 * empty. A language code of 2 picks English; any other code picks Czech. Each function returns new
 * texts, except MarkCurveSources, which appends to the legends of an existing CurveTitles.
 */
#include "graph/reading/GraphTexts.h"

#include <QFileInfo>
#include <algorithm>

namespace plotwise {

// Only curves with a column above 0 get a legend. A column past the end of the file's name list
// gives an empty name, because QStringList::value returns an empty string there.
CurveTitles SetCurveTitles(const CurveAssignment& a, const std::array<QStringList, 2>& names) {
    CurveTitles t;
    for (int k = 0; k < kCurveCount; ++k) {
        const int column = a.yColumn[static_cast<std::size_t>(k)];
        if (column <= 0) continue;
        const int source = a.ySource[static_cast<std::size_t>(k)] == 2 ? 2 : 1;
        const QString name = names[static_cast<std::size_t>(source - 1)].value(column - 1);
        t.legend[static_cast<std::size_t>(k)] = name;
        // Y1 from file 1 sets the title; every other used curve, Y1 from file 2 included, appends
        // a comma and its name. For example, Y1 "T" and Y2 "p" give "T,p".
        if (k == 0 && source == 1) {
            t.defaultYTitle = name;
        } else {
            t.defaultYTitle += u',' + name;
        }
    }
    return t;
}

// With both files named, each used curve's legend gets "_sb1" or "_sb2" for the file it reads; a
// ySource other than 2 counts as file 1.
void MarkCurveSources(CurveTitles& titles, const CurveAssignment& a, bool bothFilesNamed) {
    if (!bothFilesNamed) return;
    for (int k = 0; k < kCurveCount; ++k) {
        if (a.yColumn[static_cast<std::size_t>(k)] <= 0) continue;
        titles.legend[static_cast<std::size_t>(k)] += a.ySource[static_cast<std::size_t>(k)] == 2
                                                          ? QStringLiteral("_sb2")
                                                          : QStringLiteral("_sb1");
    }
}

QString DataSourceText(bool enabled, int languageCode, const QString& file1, const QString& file2,
                       const QString& file1Date, const QString& file2Date) {
    if (!enabled) return {};
    const QString prefix =
        languageCode == 2 ? QStringLiteral("Source of data: ") : QStringLiteral("Zdroj dat: ");
    const QString name1 = QFileInfo(file1).fileName();
    const QString name2 = QFileInfo(file2).fileName();
    // With both files, the names are marked sb1> and sb2> and no dates are shown.
    if (!file1.isEmpty() && !file2.isEmpty()) {
        return prefix + QStringLiteral("sb1> ") + name1 + QStringLiteral(" , sb2> ") + name2;
    }
    // With one file: its name, two spaces, then the first 10 characters of its date text.
    if (!file1.isEmpty()) return prefix + name1 + QStringLiteral("  ") + file1Date.left(10);
    if (!file2.isEmpty()) return prefix + name2 + QStringLiteral("  ") + file2Date.left(10);
    return {};
}

namespace {

// A field as a message quotes it: control characters (a binary file) as "·", at most 40
// characters.
QString QuotedField(const QString& text) {
    // For example, a 45-character field shows its first 40 characters, with each control
    // character, DEL or replacement character as "·", then "…", all inside single quotes.
    constexpr qsizetype kShown = 40;
    QString shown = text.left(kShown);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::ReplacementCharacter) {
            c = u'·';
        }
    }
    if (text.size() > kShown) shown += u'…';
    return u'\'' + shown + u'\'';
}

}  // namespace

// Gives one line for each used curve with no points; its reason is the first of the following
// checks that holds, in order.
QStringList EmptyCurveTexts(const CurveAssignment& a, const ReadResult& r, int languageCode) {
    const bool en = languageCode == 2;
    QStringList lines;
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int column = a.yColumn[i];
        const CurveResult& c = r.curves[i];
        if (column <= 0 || !c.points.empty()) continue;
        const int file = a.ySource[i] == 2 ? 2 : 1;
        const FieldMiss& miss = c.firstMiss;
        QString why;
        if (r.dataCounts[static_cast<std::size_t>(file - 1)] == 0) {
            why = en ? QStringLiteral("data file %1 has no data lines from line %2 on")
                     : QStringLiteral("soubor %1 nemá od řádku %2 žádné datové řádky");
            why = why.arg(file).arg(std::max(a.firstRow, 1));
        } else if (miss.line != 0 && miss.text.trimmed().isEmpty()) {
            // A miss on an empty or blank field is told as a missing value, not as text that
            // failed to convert.
            why = en ? QStringLiteral("column %1 has no value on line %2")
                     : QStringLiteral("sloupec %1 nemá na řádku %2 hodnotu");
            why = why.arg(miss.column).arg(miss.line);
        } else if (miss.line != 0) {
            // Another column's field ends the line for this curve too: that column is named.
            QString where;
            // No column is named when the miss lies in the curve's own Y column.
            if (miss.inX) {
                where =
                    en ? QStringLiteral(" in the X column %1") : QStringLiteral(" ve sloupci X %1");
            } else if (miss.column != column) {
                where = en ? QStringLiteral(" in column %1") : QStringLiteral(" ve sloupci %1");
            }
            if (!where.isEmpty()) where = where.arg(miss.column);
            // Joined, not by arg(): the field may hold "%1" itself.
            why = (en ? QStringLiteral("the value ") : QStringLiteral("hodnota ")) +
                  QuotedField(miss.text) + where +
                  (en ? QStringLiteral(" is neither a number nor a date (line %1)")
                      : QStringLiteral(" není číslo ani datum (řádek %1)"))
                      .arg(miss.line);
        } else if (c.file == 0) {
            why = en ? QStringLiteral("a file split by spaces gives curves Y1 to Y8 only")
                     : QStringLiteral("soubor dělený mezerami dává jen křivky Y1 až Y8");
        } else if (a.rowFilter.on) {
            why = en ? QStringLiteral("no data line passes the row filter")
                     : QStringLiteral("žádný datový řádek neprošel filtrem");
        } else {
            // This is the last case: data lines were read, no field failed to convert and no row
            // filter is on, yet the column gave no values.
            why = en ? QStringLiteral("column %1 holds no values in the data lines")
                     : QStringLiteral("sloupec %1 nemá v datových řádcích žádné hodnoty");
            why = why.arg(column);
        }
        // The reason goes in last, as %3, so no later arg() call searches its text for
        // placeholders.
        lines << (en ? QStringLiteral("Y%1 (column %2): %3")
                     : QStringLiteral("Y%1 (sloupec %2): %3"))
                     .arg(k)
                     .arg(column)
                     .arg(why);
    }
    return lines;
}

// Every ';' becomes a line break in a copy; the given text is left as it is.
QString SemicolonsToLineBreaks(const QString& text) {
    QString t = text;
    t.replace(u';', u'\n');
    return t;
}

}  // namespace plotwise
