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

// Every ";" becomes a line break (titles typed on one line, kept in settings and calls).
QString SemicolonsToLineBreaks(const QString& text);

}  // namespace plotwise
