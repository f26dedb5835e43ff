/*
 * Keeps table 1's formulas in an INI file that can be swapped for another data file's store, and
 * picks a store path that never reuses a foreign INI file. FormulaBarText and CellIndicatorText
 * build what the formula bar and the cell indicator show.
 */
#include "calc/FormulaStore.h"

#include "base/IniFile.h"
#include "data/DataLoader.h"

#include <QFile>
#include <QFileInfo>

namespace plotwise {

FormulaStore::FormulaStore(const QString& path) : ini_(std::make_unique<IniFile>(path)) {}

FormulaStore::~FormulaStore() = default;

QString FormulaStore::path() const {
    return ini_->path();
}

void FormulaStore::setPath(const QString& path) {
    // The same path keeps the open IniFile object rather than making a new one.
    if (path != ini_->path()) ini_ = std::make_unique<IniFile>(path);
}

bool FormulaStore::record(int column, int row, const QString& formula) {
    // Row and column are written as decimal numbers, the row as the section and the column as the
    // key.
    return ini_->writeString(QString::number(row), QString::number(column), formula);
}

std::optional<QString> FormulaStore::formula(int column, int row) const {
    return ini_->value(QString::number(row), QString::number(column));
}

namespace {

// A formula store has only sections named by a row number and no keys before its first
// section; any other file belongs to someone else. Read as bytes: only ASCII marks matter.
bool IsFormulaStore(const QString& path) {
    QFile file(path);
    // An unreadable file counts as foreign, so FormulaStoreFor turns to the ".ini"-suffixed name.
    if (!file.open(QIODevice::ReadOnly)) return false;
    bool inSection = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            bool number = false;
            // "[ 12 ]" is accepted; "[-1]" and "[abc]" make the file foreign.
            line.mid(1, line.size() - 2).trimmed().toUInt(&number);
            if (!number) return false;
            inSection = true;
        } else if (!inSection) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString FormulaStoreFor(const QString& dataFile) {
    const QString usual = FormulaStorePath(dataFile);
    // A usual path that does not exist yet is used as it is.
    if (!QFileInfo::exists(usual) || IsFormulaStore(usual)) return usual;
    return dataFile + QStringLiteral(".ini");
}

QString FormulaBarText(const FormulaStore& store, int column, int row, const QString& cellText) {
    std::optional<QString> stored = store.formula(column, row);
    // A stored text without '=' is ignored in favour of the cell's own text.
    if (stored && stored->contains(u'=')) return *stored;
    return cellText;
}

QString CellIndicatorText(int column, int row) {
    return QStringLiteral("s:%1 r:%2").arg(column).arg(row);
}

}  // namespace plotwise
