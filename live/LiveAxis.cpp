/*
 * Converts live axis limits between numbers and text, reading them as date-times or as plain
 * numbers depending on the axis, and turns a typed shift into the X range that ends at the last
 * point.
 */
#include "live/LiveAxis.h"

#include "base/NumberText.h"

#include <cmath>

namespace plotwise {

QString LiveAxisText(double value, bool dateTime, const DateFormatState& format) {
    return dateTime ? DateTimeText(value, format) : FormatFixed(value, 8, 2).trimmed();
}

std::optional<double> ReadLiveAxisText(const QString& text, bool dateTime,
                                       const DateFormatState& format) {
    if (dateTime) return DateTimeToDays(format, QStringView(text));
    return TryStrToFloat(text);
}

std::optional<std::pair<double, double>> LiveShiftWindow(double lastX, const QString& shift,
                                                         bool dateTime,
                                                         const DateFormatState& format) {
    const std::optional<double> by = ReadLiveAxisText(shift, dateTime, format);
    // !(*by > 0) also rejects NaN. Example: lastX 100 and shift "5" give 95 to 100.
    if (!by || !(*by > 0) || !std::isfinite(lastX)) return std::nullopt;
    return std::pair(lastX - *by, lastX);
}

}  // namespace plotwise
