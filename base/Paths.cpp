#include "base/Paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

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

}  // namespace plotwise
