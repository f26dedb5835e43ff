#pragma once

#include "data/SplitRules.h"

#include <QString>
#include <functional>

namespace plotwise {

class DataTable;

inline constexpr int kPreviewLines = 50;         // lines 1 ... 50 processed, rows 1 ... 49 shown
inline constexpr int kLoadEventInterval = 2000;  // lines between two looks at the event queue
inline constexpr std::size_t kPreviewMaxLineBytes = 64 * 1024;
inline constexpr qint64 kPreviewByteBudget = 16 * 1024 * 1024;

struct LoadRequest {
    QString fileName;
    bool fullPreview = false;  // the whole file, not only the first lines
    bool manualActive = false;
    QString manualText;
};

// Per-load state of the table-mode line processing.
struct LoadState {
    int detectedFirstDataRow = 0;  // in and out: found once, survives loads of table 2
    int lineCount = 0;
    int separatedLineCount = 0;
    bool namesCaptured = false;
    bool lastLineHasPoint = false;  // the last processed line (its fields) holds a "."
};

struct LoadResult {
    bool ok = true;         // false: the file could not be opened or read
    QString errorDetail;    // the system's reason when !ok
    bool stopped = false;   // StopRequested ended the load
    bool cutShort = false;  // a line was too long or the preview budget ran out
    int lineCount = 0;
    int separatedLineCount = 0;
    QString decimalMark;  // "." or ","
    qint64 fileSize = -1;
};

// Processes line r of a file in table mode (separator, split, first data row, column names,
// cells). Shared with the reloads of the table editing commands.
void ProcessTableLine(const QString& line, int r, const SplitSettings& split, DataTable& table,
                      LoadState& state);

// Reads the named file into the table (already reset by the caller). progress(lineCount) is
// called every kLoadEventInterval lines; returning false stops the load, keeping what was read.
LoadResult LoadDataFile(const LoadRequest& request, DataTable& table, LoadState& state,
                        const std::function<bool(int)>& progress = {});

// "  | 12 MB", "  | 3 kB", "  | 512 B" (1 kB = 1024 bytes, rounded half to even).
QString SizeText(qint64 bytes);

// The formula store of a data file: its path with the extension replaced by ".ini". A data
// file that is itself an ".ini" file keeps its name and gets ".ini" appended, so typing a
// formula can never write into the data.
QString FormulaStorePath(const QString& dataFile);

}  // namespace plotwise
