#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Numbers as text, always with the decimal comma, whatever the system locale says.
namespace plotwise {

// The user-typed number conversion: spaces around, an optional sign, digits with an optional
// decimal comma, an optional exponent. No thousands separator, no decimal point.
std::optional<double> TryStrToFloat(QStringView text);
std::optional<int> TryStrToInt(QStringView text);

// As above, but a text that does not convert raises ConversionError with the platform text
// "'%s' is not a valid floating point value" / "'%s' is not a valid integer value".
double StrToFloat(const QString& text);
int StrToInt(const QString& text);

// The general number form: up to 15 significant digits, plain notation for
// 1e-5 <= |v| < 1e15 and exponent notation ("1,5E-7", "1E20") outside it.
QString FloatToStr(double value);

// printf-like "%<width>.<decimals>f" with a decimal comma: "%8.3f", "%10.3f", "%14.8f".
QString FormatFixed(double value, int width, int decimals);

}  // namespace plotwise
