#pragma once

#include "base/LargeBlock.h"
#include "data/CurvePoint.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <vector>

// Limits files (".mez"): a description line, then points "X TAB Y1 [TAB Y2]" that draw up to
// two reference lines (a lower and an upper limit) over the chart; ";" or two spaces may
// separate a line's fields too. Reading for the chart, and the text of the limits editor.
namespace plotwise {

// The two lines of one file, each sorted by X (points of equal X keep their file order).
struct LimitLines {
    LargeVector<CurvePoint> first;
    LargeVector<CurvePoint> second;
    bool dateTimeX = false;  // at least one X was a date-time (a day number)
};

enum class LimitReadStatus { Ok, IoError, Stopped };

struct LimitFileResult {
    LimitReadStatus status = LimitReadStatus::Ok;
    QString errorText;     // IoError: why the file could not be read
    LimitLines lines;      // empty unless Ok
    qint64 dataLines = 0;  // lines after the description
    qint64 badXLines = 0;  // of those, lines whose X did not convert (no point)
};

// Reads a limits file whole. The reader keeps its own decimal mark and date format: reading
// limits never changes how graph building reads its data. progress(lines) is called every
// 1000 lines; false stops the reading (status Stopped, nothing kept).
LimitFileResult ReadLimitFile(const QString& path,
                              const std::function<bool(qint64 lines)>& progress = {});

// The limits editor's table: row 0 the description, then the points; columns X, Y1, Y2.
using LimitEditorRow = std::array<QString, 3>;

// The file the editor writes (UTF-8, every line ended by CR LF): the description row always,
// then each row whose X is not empty, as "X TAB Y1" when Y2 is empty, else "X TAB Y1 TAB Y2".
QByteArray LimitEditorText(const std::vector<LimitEditorRow>& rows);

struct LimitEditorLoad {
    std::vector<LimitEditorRow> rows;  // at most maxRows, row 0 the description
    int hiddenLines = 0;               // lines beyond the table: not shown
    int unsplitLines = 0;              // point lines without a TAB: whole in Y1, X left empty
    int extraFieldLines = 0;           // lines with more than three fields: the rest is not shown
    // Saving the table over the same file would lose something.
    bool lossy() const { return hiddenLines > 0 || unsplitLines > 0 || extraFieldLines > 0; }
};

// How the editor shows a file: each line split at TABs into X, Y1, Y2; a line without a TAB
// goes whole into Y1. Reads UTF-8, or Windows-1250 when the bytes are not UTF-8.
LimitEditorLoad ParseLimitEditorText(const QByteArray& bytes, int maxRows);

}  // namespace plotwise
