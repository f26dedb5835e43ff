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
    // Data cells can be typed into (formulas); the header row and column 0 cannot.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

Q_SIGNALS:
    void cellEdited(int column, int row);

private:
    DataTable& table_;
    bool frozenOnly_;
};

}  // namespace plotwise
