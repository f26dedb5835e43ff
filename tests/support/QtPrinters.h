/*
 * Gives googletest readable output for Qt values. QString prints in quotes, QStringList as a
 * braced, comma-separated list of quoted strings, and QByteArray as hex inside bytes(...) so
 * binary content stays visible. The PrintTo overloads route gtest's value printing to these
 * operators.
 */
#pragma once

// Readable Qt values in test failure messages (included into every test source by CMake).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << '"' << s.toStdString() << '"';
}
inline std::ostream& operator<<(std::ostream& os, const QStringList& l) {
    os << '{';
    for (qsizetype i = 0; i < l.size(); ++i)
        os << (i ? ", " : "") << l[i];
    return os << '}';
}
inline std::ostream& operator<<(std::ostream& os, const QByteArray& b) {
    return os << "bytes(" << b.toHex().toStdString() << ')';
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s;
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << l;
}
