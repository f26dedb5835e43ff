#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// Cutting a stretch of lines out of a data file into a file of its own ("ODDĚLIT"): the header
// lines, then the stretch, each byte as it stands in the data file (line ends included).
namespace plotwise {

struct CutRequest {
    QString source;
    QString target;
    std::uint32_t headerLines = 0;  // lines 1 … headerLines go first
    std::uint32_t fromLine = 0;     // then lines fromLine … toLine (line numbers of the file)
    std::uint32_t toLine = 0;
    // Every 1000 lines or so with the lines passed; false stops (nothing is written).
    std::function<bool(int lines)> progress;
};

struct CutOutcome {
    bool written = false;
    bool stopped = false;
    QString error;         // why nothing was written (refused, unreadable, unwritable)
    int linesWritten = 0;  // of the stretch, the header lines not counted
};

// The target is written in one atomic save: a failure leaves no file behind and an older file
// of that name as it was. Refuses a stretch that is empty (toLine < fromLine), starts before
// line 1 or lies within the header lines. A file shorter than the stretch gives what it has; one
// that ends before it is refused.
CutOutcome CutLines(const CutRequest& request);

// The name of the cut: the data file's name with "_cut" appended ("teplota.csv_cut").
QString CutFileName(const QString& dataFile);

// The file tools' form: the f − 1 header lines, then the data lines from + 1 … to counted from
// the first data row f. Refuses f < 2, from < 1 and to <= from.
CutOutcome CutDataFile(const QString& source, const QString& target, int from, int to, int f,
                       const std::function<bool(int lines)>& progress = {});

}  // namespace plotwise
