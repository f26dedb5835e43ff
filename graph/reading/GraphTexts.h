#pragma once

#include "base/Counts.h"
#include "graph/reading/CurveReader.h"

#include <QString>
#include <QStringList>
#include <array>

// Names that graph building gives the curves, the axes and the data source.
namespace plotwise {

struct CurveTitles {
    std::array<QString, kCurveCount> legend;  // empty for a curve without a column
    QString defaultYTitle;                    // the used curves' column names joined by ","
    QString xTitle;  // the X column's name, or "pořadí dat" (set when the curves reach the chart)
};

// Legend titles from the column names of each curve's source file; the default Y title joins
// them with "," (curve 1 from file 1 starts it without a comma).
CurveTitles SetCurveTitles(const CurveAssignment& a, const std::array<QStringList, 2>& columnNames);

// With both data files named, each used curve's title gets "_sb1" or "_sb2".
void MarkCurveSources(CurveTitles& titles, const CurveAssignment& a, bool bothFilesNamed);

// The data source line: "Zdroj dat: sb1> a.txt , sb2> b.txt", or one file's name with the first
// ten characters of its modification date in the short date format. Empty when switched off.
QString DataSourceText(bool enabled, int languageCode, const QString& file1, const QString& file2,
                       const QString& file1Date, const QString& file2Date);

// Why assigned curves got no point, one line a curve, in the interface language (2: English,
// else Czech), e.g. "Y1 (sloupec 2): hodnota '19-Sep-03' není číslo ani datum (řádek 2)": the
// first field that did not convert (an X field names its column), no data lines at all, a
// column without values, lines the row filter left out, or Y9 … Y16 of a file split by spaces.
// Empty when every assigned curve has points. For a read that ended normally.
QStringList EmptyCurveTexts(const CurveAssignment& a, const ReadResult& r, int languageCode);

// Every ";" becomes a line break (titles typed on one line, kept in settings and calls).
QString SemicolonsToLineBreaks(const QString& text);

}  // namespace plotwise
