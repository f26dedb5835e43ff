#pragma once

#include <QByteArray>
#include <QString>

namespace plotwise {

// Writes the bytes in one atomic save: the old file stays whole when anything fails; error
// gets the reason.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace plotwise
