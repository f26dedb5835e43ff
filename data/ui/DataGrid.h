// DataGrid: a preview table on screen (sgridNahled, sgridNahled2).
#pragma once

#include <QWidget>

class QTableView;

namespace plotwise {

class DataTable;
class DataTableModel;

// A preview table on screen: the rows frozen by FreezeHeaderRows stay on top while the rest
// scrolls below them; both parts scroll sideways together. Rows are 20 pixels high.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    DataGrid(DataTable& table, const QString& objectName, QWidget* parent = nullptr);

    DataTable& table() const { return table_; }
    QTableView* mainView() const { return main_; }
    QTableView* frozenView() const { return frozen_; }

    // The height the window's proportions give the grid; it may shrink below it.
    void setPreferredHeight(int height);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Column widths of the table by the texts of rows 0 ... 49; returns UsedColumnCount.
    int autoSizeColumns();

Q_SIGNALS:
    // A left click on cell (column, row) of the table, with the keys held at the time.
    void cellClicked(int column, int row, Qt::KeyboardModifiers keys);
    // The context menu asked for over cell (column, row); -1, -1 outside the cells.
    void cellMenuRequested(int column, int row, const QPoint& globalPos);
    // The user typed a new text into cell (column, row).
    void cellEdited(int column, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFixedRows();
    void applyWidths();

    DataTable& table_;
    DataTableModel* mainModel_;
    DataTableModel* frozenModel_;
    QTableView* frozen_;
    QTableView* main_;
    int hiddenRows_ = 0;
    int preferredHeight_ = 240;
};

}  // namespace plotwise
