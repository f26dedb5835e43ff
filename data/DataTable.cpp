/*
 * Keeps a preview table's cells sparsely: rows_ stores only the rows and columns that were
 * written, while rowCount_ and columnCount_ give the shape that callers see. Changes are reported
 * through signals. During a bulk update, reset-type changes and cell writes only set bulkDirty_,
 * and one contentReset is sent when the outermost update ends. reset() restores the starting
 * shape, header row and widths.
 */
#include "data/DataTable.h"

namespace plotwise {

DataTable::DataTable(int number, QObject* parent) : QObject(parent), number_(number) {
    reset();
}

// At least one row is kept so that header row 0 survives. Shrinking drops stored rows, while
// growing stores nothing.
void DataTable::setRowCount(int rows) {
    if (rows < 1) rows = 1;
    rowCount_ = rows;
    if (static_cast<int>(rows_.size()) > rows) rows_.resize(static_cast<std::size_t>(rows));
    notifyReset();
}

// A cell reads empty if it lies outside the shape, beyond the stored rows or beyond its row's
// stored columns.
QString DataTable::cell(int column, int row) const {
    if (row < 0 || row >= rowCount_ || column < 0 || column >= columnCount_) return {};
    if (row >= static_cast<int>(rows_.size())) return {};
    const auto& r = rows_[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(r.size())) return {};
    return r[static_cast<std::size_t>(column)];
}

void DataTable::setCell(int column, int row, const QString& text) {
    if (row < 0 || row >= rowCount_ || column < 0 || column >= columnCount_) return;
    // Empty text is not stored past the stored part, because such a cell already reads empty. No
    // signal is sent either.
    if (row >= static_cast<int>(rows_.size())) {
        if (text.isEmpty()) return;
        rows_.resize(static_cast<std::size_t>(row) + 1);
    }
    auto& r = rows_[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(r.size())) {
        if (text.isEmpty()) return;
        r.resize(static_cast<std::size_t>(column) + 1);
    }
    r[static_cast<std::size_t>(column)] = text;
    if (bulk_ > 0) {
        bulkDirty_ = true;
    } else {
        Q_EMIT cellChanged(column, row);
    }
}

bool DataTable::freezeHeaderRows(int f) {
    // f runs from 0 to rowCount - 1. The signal is sent even during a bulk update.
    if (f < 0 || f >= rowCount_) return false;
    fixedRows_ = f;
    Q_EMIT fixedRowsChanged(f);
    return true;
}

int DataTable::columnWidth(int column) const {
    // Columns outside widths_ read the default width.
    if (column < 0 || column >= static_cast<int>(widths_.size())) return kDefaultColumnWidth;
    return widths_[static_cast<std::size_t>(column)];
}

void DataTable::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount_) return;
    widths_[static_cast<std::size_t>(column)] = width;
    if (bulk_ == 0) Q_EMIT columnWidthChanged(column, width);
}

void DataTable::reset() {
    fixedRows_ = 0;
    rows_.clear();
    columnCount_ = kColumns;
    widths_.assign(kColumns, kDefaultColumnWidth);
    rowCount_ = kResetRows;
    rows_.resize(1);
    rows_[0].resize(kColumns);
    // Cell 0 of row 0 stays empty, and columns 1 to 99 show their numbers.
    for (int c = 1; c < kColumns; ++c)
        rows_[0][static_cast<std::size_t>(c)] = QString::number(c);
    fixedRows_ = 1;
    notifyReset();  // the views read the fixed rows when they reload
}

int DataTable::computeUsedColumnCount() const {
    int used = 0;
    const int rows = std::min(rowCount_, kAutoSizeRows);
    for (int r = 0; r < rows && r < static_cast<int>(rows_.size()); ++r) {
        const auto& row = rows_[static_cast<std::size_t>(r)];
        for (int c = 1; c < kColumns && c < static_cast<int>(row.size()); ++c) {
            if (!row[static_cast<std::size_t>(c)].isEmpty()) used = c;
        }
    }
    return used;
}

QString DataTable::longestText(int column) const {
    QString best;
    const int rows = std::min(rowCount_, kAutoSizeRows);
    for (int r = 0; r < rows; ++r) {
        QString t = cell(column, r);
        if (t.size() > best.size()) best = t;
    }
    return best;
}

void DataTable::setMarks(const TableMarks& marks) {
    if (marks == marks_) return;
    marks_ = marks;
    Q_EMIT marksChanged();
}

void DataTable::endBulkUpdate() {
    // Nested bulk updates only count down, and only the outermost end sends contentReset, and only
    // when something changed. An end with no open update does nothing.
    if (bulk_ > 0 && --bulk_ == 0 && bulkDirty_) {
        bulkDirty_ = false;
        Q_EMIT contentReset();
    }
}

void DataTable::notifyReset() {
    if (bulk_ > 0) {
        bulkDirty_ = true;
    } else {
        Q_EMIT contentReset();
    }
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_DataTable.cpp"
