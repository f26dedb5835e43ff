/*
 * Small file helpers for tests. WriteFile creates missing parent folders and returns an empty path
 * when the file cannot be opened. ReadFile returns empty bytes for a missing or unreadable file,
 * so absence reads like emptiness. Fixture builds paths under the source tree's tests folder.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace plotwise::test {

// Writes bytes to a file in dir and returns its path.
inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return path;
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline QString Fixture(const char* relative) {
    return QStringLiteral(PLOTWISE_SOURCE_DIR "/tests/") + QString::fromUtf8(relative);
}

}  // namespace plotwise::test
