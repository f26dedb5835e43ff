/*
 * Adapts a DataTable to Qt's table-model interface. Counts and cell text come straight from the
 * table, and the table's signals are passed on as model resets or single-cell change notices. With
 * frozenRowsOnly set, the model exposes only the table's fixed rows.
 */
#include "data/DataTableModel.h"

#include "data/DataTable.h"

#include <QApplication>
#include <QPalette>

namespace plotwise {

DataTableModel::DataTableModel(DataTable& table, bool frozenRowsOnly, QObject* parent)
    : QAbstractTableModel(parent), table_(table), frozenOnly_(frozenRowsOnly) {
    connect(&table_, &DataTable::contentReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&table_, &DataTable::cellChanged, this, [this](int c, int r) {
        // A change in a row this model does not show, such as a lower row in the frozen-only
        // model, is not reported.
        if (r < rowCount()) Q_EMIT dataChanged(index(r, c), index(r, c));
    });
    // The fixed-row count sets both the frozen model's row count and which rows are shaded, so the
    // whole model resets.
    connect(&table_, &DataTable::fixedRowsChanged, this, [this](int) {
        beginResetModel();
        endResetModel();
    });
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // min keeps the frozen model within the table: 3 fixed rows over a 2-row table give 2.
    return frozenOnly_ ? std::min(table_.fixedRows(), table_.rowCount()) : table_.rowCount();
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return table_.cell(index.column(), index.row());
        case Qt::BackgroundRole:
            // Fixed rows get the palette's button brush in either kind of model, not only the
            // frozen one.
            if (index.row() < table_.fixedRows()) return QApplication::palette().button();
            return {};
        default:
            return {};
    }
}

}  // namespace plotwise
