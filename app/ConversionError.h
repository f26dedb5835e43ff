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

}  // namespace plotwise
