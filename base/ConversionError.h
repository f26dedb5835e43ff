#pragma once

#include <QString>
#include <stdexcept>

namespace plotwise {

// A number typed by the user that does not convert. Carries the platform's message text
// ("'abc' is not a valid floating point value"); command handlers catch it at their boundary
// and show it in a message box. It never crosses the Qt event loop.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The platform texts for a text that is not a floating point or an integer value.
[[noreturn]] inline void ThrowNotFloat(const QString& text) {
    throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}
[[noreturn]] inline void ThrowNotInteger(const QString& text) {
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

}  // namespace plotwise
