#pragma once

#include "base/Counts.h"
#include "graph/reading/CurveReader.h"
#include "io/GraphCall.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// Batch graphs: one column assignment over many data files of the same layout, each file in a
// program window of its own ("Vytvoř GRAFY") or all of them in one chart ("Porovnání").
namespace plotwise {

// The fields of the "Hromadné grafy" page, as typed.
struct BatchAssignment {
    QString firstRow;
    QString lastRow = QStringLiteral("0");
    QString xColumn;
    int xSource = 0;  // 0 "soubor 1", 1 "soubor 2"
    std::array<QString, kCurveCount> y;
    std::array<int, kCurveCount> ySource{};
};

// How far each further file's curves move in a comparison: the highest curve number in use, so
// a gap in the assignment (Y1 and Y3) never puts two files on one curve; 0 when none is used.
int ComparisonShift(const std::array<int, kCurveCount>& columns);
// The columns moved by places towards higher curve numbers; what passes Y16 is lost, the freed
// curves get 0.
std::array<int, kCurveCount> ShiftCurveColumns(const std::array<int, kCurveCount>& columns,
                                               int places);

// A comparison of files: file k's curves on their own curve numbers (shifted by k times the
// shift), data file 2 read once with the first file, files whose curves would all land beyond
// Y16 not read at all. The assignment's columns and sources are those of file 0. Each file is
// read by its own rules (decimal mark, date order), two files at a time; the result holds the
// line counts of all files together and the column names of the first. A file that cannot be
// read keeps its curves empty and untitled; the others are read all the same.
struct Comparison {
    CurveAssignment drawn;                    // every curve a file was read into
    std::array<QString, kCurveCount> titles;  // the file name of each curve drawn
    int filesRead = 0;
    QStringList failedNames;    // the files that could not be read (their curves stay empty)
    QStringList failedDetails;  // ... and why
};
Comparison ReadComparison(const ReadRequest& request, const QStringList& files, ReadResult& result,
                          const ParseContext& context = {});

// The graph call that opens file's graph in a window of its own: this page's columns, sources
// and rows, automatic axes with 3 minor ticks, and from main the axis sides, titles, legend
// titles and limits (main is the call of the main window's current graph). Empty Y fields
// pass "0".
GraphCallSpec BatchGraphCall(const BatchAssignment& b, const GraphCallSpec& main,
                             const QString& file);

// Where the i-th started window is asked to open (i = 0, 1 ...): 30 pixels further right and
// down each.
QPoint ChildWindowPosition(QPoint mainWindow, int i);

}  // namespace plotwise
