#include "base/Paths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>

namespace plotwise {

Paths Paths::UnderHome(const QString& home) {
    Paths p;
    QString root = QDir(home).absolutePath();
    p.configDir_ = root + QStringLiteral("/config");
    p.dataDir_ = root + QStringLiteral("/data");
    p.scratchParent_ = root + QStringLiteral("/tmp");
    return p;
}

Paths Paths::FromEnvironment() {
    QString home = qEnvironmentVariable("PLOTWISE_HOME");
    if (!home.isEmpty()) return UnderHome(home);
    Paths p;
    auto xdg = [](const char* var, const QString& fallback) {
        QString v = qEnvironmentVariable(var);
        return v.isEmpty() ? fallback : v;
    };
    QString userHome = QDir::homePath();
    p.configDir_ =
        xdg("XDG_CONFIG_HOME", userHome + QStringLiteral("/.config")) + QStringLiteral("/plotwise");
    p.dataDir_ = xdg("XDG_DATA_HOME", userHome + QStringLiteral("/.local/share")) +
                 QStringLiteral("/plotwise");
    return p;
}

QString Paths::programIni() const {
    return configDir_ + QStringLiteral("/plotwise.ini");
}

QString Paths::instanceDir() const {
    if (!instance_) {
        // A folder of this instance alone, in the temporary folder; where none can be made
        // there, in the program's data folder. Never a fixed name in a shared folder.
        auto* self = const_cast<Paths*>(this);
        for (const QString& parent :
             {scratchParent_.isEmpty() ? QDir::tempPath() : scratchParent_, dataDir_}) {
            QDir().mkpath(parent);
            auto dir = std::make_shared<QTemporaryDir>(parent + QStringLiteral("/plotwise-XXXXXX"));
            if (dir->isValid()) {
                self->instance_ = std::move(dir);
                break;
            }
        }
        // Nowhere writable: the data folder itself, which is this user's own.
        if (!instance_) return dataDir_;
    }
    return instance_->path();
}

QString Paths::defaultFormulaStore() const {
    return instanceDir() + QStringLiteral("/vzorec.ini");
}

QString PrepareRuntimeDir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return {};
    const QString dir =
        QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
    // lstat: a symbolic link planted by somebody else is not followed.
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) return {};
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) return {};
    ::setenv("XDG_RUNTIME_DIR", native.constData(), 1);
    return dir;
}

}  // namespace plotwise
