/*
 * QSaveFile replaces the target only after open, a full-length write and commit all succeed; a
 * short write counts as failure.
 */
#include "base/AtomicFile.h"

#include <QSaveFile>

namespace plotwise {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
    if (error) *error = f.errorString();
    return false;
}

}  // namespace plotwise
