#include "calc/FormulaStore.h"

#include "base/IniFile.h"

namespace plotwise {

FormulaStore::FormulaStore(const QString& path) : ini_(std::make_unique<IniFile>(path)) {}

FormulaStore::~FormulaStore() = default;

QString FormulaStore::path() const {
    return ini_->path();
}

void FormulaStore::setPath(const QString& path) {
    if (path != ini_->path()) ini_ = std::make_unique<IniFile>(path);
}

bool FormulaStore::record(int column, int row, const QString& formula) {
    return ini_->writeString(QString::number(row), QString::number(column), formula);
}

std::optional<QString> FormulaStore::formula(int column, int row) const {
    return ini_->value(QString::number(row), QString::number(column));
}

QString FormulaBarText(const FormulaStore& store, int column, int row, const QString& cellText) {
    std::optional<QString> stored = store.formula(column, row);
    if (stored && stored->contains(u'=')) return *stored;
    return cellText;
}

QString CellIndicatorText(int column, int row) {
    return QStringLiteral("s:%1 r:%2").arg(column).arg(row);
}

}  // namespace plotwise
