/*
 * Serves a DataTable to a QTableView, either whole or, for the frozen view, only its first
 * fixedRows rows. Signals from the table become model resets or per-cell dataChanged
 * notifications. Row 0 and column 0 also show the table's marks: header names and colours, and the
 * first data row's colour. Typed text goes back into the table through setData, and cellEdited
 * follows.
 */
#include "data/ui/DataTableModel.h"

#include "base/ui/ColourToQt.h"
#include "data/DataTable.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

namespace plotwise {

DataTableModel::DataTableModel(DataTable& table, bool frozenRowsOnly, QObject* parent)
    : QAbstractTableModel(parent), table_(table), frozenOnly_(frozenRowsOnly) {
    connect(&table_, &DataTable::contentReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&table_, &DataTable::cellChanged, this, [this](int c, int r) {
        // The frozen model does not pass on changes to rows it does not show.
        if (r < rowCount()) Q_EMIT dataChanged(index(r, c), index(r, c));
    });
    connect(&table_, &DataTable::marksChanged, this, [this] {
        // Only the header row and column 0 carry marks.
        if (rowCount() == 0) return;
        // Two ranges are sent because marks live in two places: the whole header row and the whole
        // of column 0.
        Q_EMIT dataChanged(index(0, 0), index(0, columnCount() - 1));
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
    });
    // A change in fixedRows changes the frozen model's row count and the fixed-row background in
    // both models, so both are reset.
    connect(&table_, &DataTable::fixedRowsChanged, this, [this](int) {
        beginResetModel();
        endResetModel();
    });
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: no index has children.
    if (parent.isValid()) return 0;
    return frozenOnly_ ? std::min(table_.fixedRows(), table_.rowCount()) : table_.rowCount();
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int c = index.column();
    const int r = index.row();
    const TableMarks& marks = table_.marks();
    // Marks apply only to row 0, and there only to columns below TableMarks::kColumns.
    const bool marked = r == 0 && c < TableMarks::kColumns;
    switch (role) {
        case Qt::DisplayRole:
            // A header name set in the marks replaces the cell's text on screen. EditRole below
            // still gives the raw cell text.
            if (marked && !marks.headerText[static_cast<std::size_t>(c)].isEmpty()) {
                return marks.headerText[static_cast<std::size_t>(c)];
            }
            return table_.cell(c, r);
        case Qt::EditRole:
            return table_.cell(c, r);
        case Qt::ToolTipRole:
            // The header may show a name instead of the number the fields take.
            if (marked && c > 0) return table_.cell(c, 0);
            return {};
        // Background priority: a header colour other than 0 comes first, then column 0 of the
        // first data row (never row 0), then the palette's button brush for fixed rows.
        case Qt::BackgroundRole:
            if (marked && marks.headerColour[static_cast<std::size_t>(c)] != 0) {
                return QBrush(ToQColor(marks.headerColour[static_cast<std::size_t>(c)]));
            }
            if (c == 0 && r > 0 && r == marks.firstDataRow) return QBrush(ToQColor(kMarkFirstRow));
            if (r < table_.fixedRows()) return QApplication::palette().button();
            return {};
        case Qt::ForegroundRole:
            // Text turns black on every coloured header cell, whatever the palette's text colour.
            if (marked && marks.headerColour[static_cast<std::size_t>(c)] != 0) {
                return QBrush(Qt::black);
            }
            return {};
        default:
            return {};
    }
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only cells with row > 0 and column > 0 are editable. setData refuses the same cells, so the
    // two rules stay in step.
    if (index.isValid() && index.row() > 0 && index.column() > 0) f |= Qt::ItemIsEditable;
    return f;
}

bool DataTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() == 0 || index.column() == 0) {
        return false;
    }
    table_.setCell(index.column(), index.row(), value.toString());
    // The signal goes out after setCell, so its listeners read the new text.
    Q_EMIT cellEdited(index.column(), index.row());
    return true;
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_DataTableModel.cpp"
