#pragma once

#include "data/ValueRules.h"

#include <QString>
#include <optional>
#include <utility>

// The texts of the live chart's axis window: limits as the window shows and reads them, and the
// moving X window ("posun X osy").
namespace plotwise {

// "%8.2f" with the decimal comma (blanks in front dropped), or the date-time text of a date-time
// axis.
QString LiveAxisText(double value, bool dateTime, const DateFormatState& format);
// A typed limit back as a number; nothing when it does not read.
std::optional<double> ReadLiveAxisText(const QString& text, bool dateTime,
                                       const DateFormatState& format);
// The X range that ends at the last X and reaches back by the shift ("5", or a time such as
// "0:5:0" for a date-time axis); nothing when the shift does not read or is not above 0.
std::optional<std::pair<double, double>> LiveShiftWindow(double lastX, const QString& shift,
                                                         bool dateTime,
                                                         const DateFormatState& format);

}  // namespace plotwise
