#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

namespace plotwise {

// A QString's UTF-16 text as a standard view, and back, without conversion.
inline std::u16string_view View16(QStringView s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}
inline QString ToQString(std::u16string_view v) {
    return QString(reinterpret_cast<const QChar*>(v.data()), static_cast<qsizetype>(v.size()));
}

}  // namespace plotwise
