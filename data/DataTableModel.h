#pragma once

#include <QAbstractTableModel>

namespace plotwise {

class DataTable;

// A table view's window onto a DataTable. With a row limit it shows only the first rows
// (the frozen header rows of the grid).
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataTableModel(DataTable& table, bool frozenRowsOnly, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    DataTable& table_;
    bool frozenOnly_;
};

}  // namespace plotwise
