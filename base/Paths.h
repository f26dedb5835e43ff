#pragma once

#include <QString>
#include <memory>

class QTemporaryDir;

namespace plotwise {

// Where the program keeps its files. The executable's folder is not writable on Linux:
// - settings:  $XDG_CONFIG_HOME/plotwise/plotwise.ini (~/.config/plotwise/plotwise.ini)
// - data ("projekty" and the like): $XDG_DATA_HOME/plotwise/
// - scratch files (the formula store of the no-file case, temporary exports): a folder of this
//   instance alone, removed at exit.
// PLOTWISE_HOME, when set, puts all of these under that one folder (tests, portable use).
class Paths {
public:
    static Paths FromEnvironment();
    // Everything under one folder, as with PLOTWISE_HOME.
    static Paths UnderHome(const QString& home);

    const QString& configDir() const { return configDir_; }
    const QString& dataDir() const { return dataDir_; }
    QString programIni() const;
    // The per-instance scratch folder, created on first use.
    QString instanceDir() const;
    // "vzorec.ini": the formula store used while no data file is open.
    QString defaultFormulaStore() const;

private:
    QString configDir_;
    QString dataDir_;
    QString scratchParent_;  // empty: the system's temporary folder
    std::shared_ptr<QTemporaryDir> instance_;
};

// Without a desktop session (ssh, cron, containers) XDG_RUNTIME_DIR is unset and Qt warns on
// stderr when it falls back to a folder of its own. Before QApplication starts, this sets it to
// $TMPDIR/runtime-<uid>, created with mode 0700, but only when that folder is a real directory
// owned by this user and closed to others; otherwise the variable stays unset and Qt decides.
// Returns the folder set, or an empty string.
QString PrepareRuntimeDir();

}  // namespace plotwise
