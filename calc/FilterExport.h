#pragma once

#include "data/CurvePoint.h"
#include "data/SplitRules.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>

// The export of a filtered curve: its data file again with the curve's values as one more
// column ("<data file>F").
namespace plotwise {

struct FilterExportRequest {
    QString source;  // the curve's own data file
    QString target;  // FilteredFileName(source)
    std::span<const CurvePoint> points;
    std::span<const std::uint32_t> sourceLines;    // the line each point came from, rising
    std::uint32_t firstDataLine = 1;               // the lines before it get the title
    SeparatorKind separator = SeparatorKind::Tab;  // as graph building cut the file
    bool manualSeparatorActive = false;
    QString manualSeparatorText;
    QString title;  // legend title + "_Filtr" + the gamma text
    // Every 1000 lines or so with the lines written; false stops (nothing is written).
    std::function<bool(int lines)> progress;
};

struct FilterExportOutcome {
    bool written = false;
    bool stopped = false;
    QString error;
    int values = 0;  // lines that got a value
};

// Each line's bytes as they are, then the file's separator and: the title on a header line,
// the value of the point that came from that line ("%7.3f" with a decimal point) on a data
// line, nothing after the separator on a data line without a point; empty lines stay empty;
// each line keeps its own line end. The title is written in the file's encoding (UTF-8 or
// Windows-1250). One atomic save: a failure leaves no file.
FilterExportOutcome ExportFilteredCurve(const FilterExportRequest& request);

// " 21.500": three decimals, a decimal point, at least 7 characters.
QByteArray ExportValueText(double value);
// The same into `out`, which has room for kValueTextRoom characters (the largest double has 309
// digits before the point); returns the characters written.
inline constexpr std::size_t kValueTextRoom = 400;
std::size_t ExportValueText(double value, char* out);
// "teplota.txt" → "teplota.txtF".
QString FilteredFileName(const QString& dataFile);

}  // namespace plotwise
