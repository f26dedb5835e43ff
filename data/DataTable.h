#pragma once

#include "data/Assignment.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace plotwise {

// One of the two preview tables: text cells, row 0 holds the column numbers, column 0 the line
// numbers, row r holds line r of the data file. Reads outside the table give "", writes outside
// it are ignored (a preview load writes line 50 into a 50-row table, formulas read "s150").
class DataTable : public QObject {
    Q_OBJECT
public:
    static constexpr int kColumns = 100;  // column 0 and data columns 1 ... 99
    static constexpr int kNamedColumns = 99;
    static constexpr int kResetRows = 50;  // row 0 and data rows 1 ... 49
    static constexpr int kDefaultColumnWidth = 64;
    static constexpr int kRowHeight = 20;
    static constexpr int kAutoSizeRows = 50;  // rows 0 ... 49 decide widths and used columns

    explicit DataTable(int number, QObject* parent = nullptr);

    int number() const { return number_; }  // 1 or 2

    int rowCount() const { return rowCount_; }
    void setRowCount(int rows);
    int columnCount() const { return columnCount_; }

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    int fixedRows() const { return fixedRows_; }
    // Table gets F fixed rows (rows 0 ... F-1); a value it cannot take is ignored.
    bool freezeHeaderRows(int f);

    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);

    // ResetTable: empty, 100 columns x 50 rows, column numbers in row 0, widths 64, row 0 fixed.
    void reset();

    // The last non-empty column of the last row among rows 0 ... 49 that has a non-empty cell
    // in columns 1 ... 99 (99 when only the header row has text).
    int computeUsedColumnCount() const;
    // The longest text (first one on a tie) among rows 0 ... 49 of the column.
    QString longestText(int column) const;

    // Header texts of the data file, columns 1 ... 99 (index 0 unused).
    QStringList columnNames;
    int usedColumnCount = 0;  // set by AutoSizeColumns
    int lineCount = 0;        // lines read by the last load

    // The assignment marks the views paint over the header row and column 0.
    const TableMarks& marks() const { return marks_; }
    void setMarks(const TableMarks& marks);
    bool inBulkUpdate() const { return bulk_ > 0; }

    // Many writes without a signal each: the views are told once, at the end.
    void beginBulkUpdate() { ++bulk_; }
    void endBulkUpdate();
    // beginBulkUpdate for as long as it lives.
    class BulkUpdate {
    public:
        explicit BulkUpdate(DataTable& t) : t_(t) { t_.beginBulkUpdate(); }
        ~BulkUpdate() { t_.endBulkUpdate(); }
        BulkUpdate(const BulkUpdate&) = delete;
        BulkUpdate& operator=(const BulkUpdate&) = delete;

    private:
        DataTable& t_;
    };

Q_SIGNALS:
    void contentReset();  // shape and cells changed: views reload
    void cellChanged(int column, int row);
    void fixedRowsChanged(int fixedRows);
    void columnWidthChanged(int column, int width);
    void marksChanged();

private:
    void notifyReset();

    int number_;
    int rowCount_ = kResetRows;
    int columnCount_ = kColumns;
    int fixedRows_ = 1;
    std::vector<std::vector<QString>> rows_;  // a row holds only the columns written
    std::vector<int> widths_;
    TableMarks marks_;
    int bulk_ = 0;
    bool bulkDirty_ = false;
};

}  // namespace plotwise
