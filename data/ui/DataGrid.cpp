/*
 * Shows a DataTable as two stacked QTableViews over one table: a frozen view whose model holds
 * only the fixed rows, and a main view whose model holds every row but hides the fixed ones. The
 * header rows therefore stay on top while the rest scrolls. The main view's horizontal scroll bar
 * drives the frozen one, so the columns stay lined up. The table's reset, fixed-row and
 * column-width signals are mirrored into both views. An event filter on both viewports turns mouse
 * presses and context-menu requests into signals that carry cell coordinates.
 */
#include "data/ui/DataGrid.h"

#include "data/DataTable.h"
#include "data/ui/DataTableModel.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace plotwise {
namespace {

// Longer texts are measured by their start only: a cell can hold a line of 64 KiB.
constexpr int kMeasuredChars = 500;

// Both views get the same set-up, so rows, default widths and scroll units match between them.
void SetUpView(QTableView* v) {
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // Fixed row heights keep every row at kRowHeight, which the frozen view's height in
    // applyFixedRows counts on.
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(DataTable::kRowHeight);
    // A minimum of 1 pixel leaves no style minimum larger than kRowHeight to raise the rows.
    v->verticalHeader()->setMinimumSectionSize(1);
    v->horizontalHeader()->setDefaultSectionSize(DataTable::kDefaultColumnWidth);
    v->setWordWrap(false);
    // Typing into a cell starts editing it (formulas); a click only selects.
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Per-pixel horizontal scrolling in both views makes a scroll bar value mean the same offset
    // in each, so copying it lines the columns up.
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

}  // namespace

DataGrid::DataGrid(DataTable& table, const QString& objectName, QWidget* parent)
    : QWidget(parent), table_(table) {
    setObjectName(objectName);
    mainModel_ = new DataTableModel(table_, false, this);
    // The second model shows only the first fixedRows rows of the same table; both models read and
    // write table_ directly.
    frozenModel_ = new DataTableModel(table_, true, this);
    frozen_ = new QTableView(this);
    frozen_->setObjectName(objectName + QStringLiteral("Fixed"));
    main_ = new QTableView(this);
    main_->setObjectName(objectName + QStringLiteral("View"));
    SetUpView(frozen_);
    SetUpView(main_);
    frozen_->setModel(frozenModel_);
    // An edit made in either view leaves as the grid's single cellEdited signal.
    for (DataTableModel* m : {mainModel_, frozenModel_})
        connect(m, &DataTableModel::cellEdited, this, &DataGrid::cellEdited);
    main_->setModel(mainModel_);
    // The frozen view shows no scroll bars of its own; its horizontal position comes only from the
    // main view's bar.
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frozen_);
    // The frozen view has a fixed height, so stretch factor 1 gives all the remaining height to
    // the main view.
    layout->addWidget(main_, 1);

    connect(main_->horizontalScrollBar(), &QScrollBar::valueChanged, frozen_->horizontalScrollBar(),
            &QScrollBar::setValue);
    // The models connect to the table first, so the views are up to date when these run.
    connect(&table_, &DataTable::contentReset, this, [this] {
        applyWidths();
        applyFixedRows();
    });
    connect(&table_, &DataTable::fixedRowsChanged, this, [this](int) {
        applyWidths();
        applyFixedRows();
    });
    connect(&table_, &DataTable::columnWidthChanged, this, [this](int c, int w) {
        main_->setColumnWidth(c, w);
        frozen_->setColumnWidth(c, w);
    });
    applyWidths();
    applyFixedRows();
    // Mouse and context-menu events arrive at the viewport, not the view, so the filter goes
    // there. DefaultContextMenu makes Qt deliver the ContextMenu event that the filter catches.
    for (QTableView* v : {frozen_, main_}) {
        v->viewport()->installEventFilter(this);
        v->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
}

// Row and column come straight from the model index. Both views keep table row numbers, because
// the frozen model shows the first rows and the main view only hides rows. A press falls through,
// unconsumed, so the view still selects the cell or starts editing. A context-menu event is always
// consumed, and outside the cells it reports -1, -1.
bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    QTableView* view = watched == frozen_->viewport() ? frozen_
                       : watched == main_->viewport() ? main_
                                                      : nullptr;
    if (view && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QModelIndex i = view->indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && i.isValid()) {
            Q_EMIT cellClicked(i.column(), i.row(), e->modifiers());
        }
    } else if (view && event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        const QModelIndex i = view->indexAt(e->pos());
        Q_EMIT cellMenuRequested(i.isValid() ? i.column() : -1, i.isValid() ? i.row() : -1,
                                 e->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DataGrid::setPreferredHeight(int height) {
    preferredHeight_ = height;
    // updateGeometry makes the layout ask sizeHint again, which now returns the new height.
    updateGeometry();
}

QSize DataGrid::sizeHint() const {
    return {400, preferredHeight_};
}

QSize DataGrid::minimumSizeHint() const {
    // The grid can shrink only down to four rows high.
    return {100, 4 * DataTable::kRowHeight};
}

// Only the rows that can change are walked: up to the larger of the old and new hidden counts,
// plus one, and never past rowCount. For example, with 3 rows hidden before and 1 fixed now, rows
// 0 ... 3 are touched: row 0 is hidden and rows 1 ... 3 are shown again.
void DataGrid::applyFixedRows() {
    const int fixed = std::min(table_.fixedRows(), table_.rowCount());
    const int touched = std::min(table_.rowCount(), std::max(fixed, hiddenRows_) + 1);
    for (int r = 0; r < touched; ++r)
        main_->setRowHidden(r, r < fixed);
    hiddenRows_ = fixed;
    frozen_->setVisible(fixed > 0);
    // The height is one row per fixed row plus one pixel. With no fixed rows the view is hidden
    // anyway.
    frozen_->setFixedHeight(fixed * DataTable::kRowHeight + 1);
    // setValue clamps to the bar's own range, so the frozen bar first takes the main bar's range,
    // then its value.
    frozen_->horizontalScrollBar()->setRange(main_->horizontalScrollBar()->minimum(),
                                             main_->horizontalScrollBar()->maximum());
    frozen_->horizontalScrollBar()->setValue(main_->horizontalScrollBar()->value());
}

void DataGrid::applyWidths() {
    for (int c = 0; c < table_.columnCount(); ++c) {
        main_->setColumnWidth(c, table_.columnWidth(c));
        frozen_->setColumnWidth(c, table_.columnWidth(c));
    }
}

// usedColumnCount is recomputed before measuring. Column 0 keeps its width, and every other column
// of the kColumns gets its measured width. The width is the text's advance plus 16 pixels, never
// below the default. For example, a 120-pixel text gives 136, and a 30-pixel text gives
// kDefaultColumnWidth.
int DataGrid::autoSizeColumns() {
    table_.usedColumnCount = table_.computeUsedColumnCount();
    QFontMetrics fm(main_->font());
    for (int c = 1; c < DataTable::kColumns; ++c) {
        QString text = table_.longestText(c).left(kMeasuredChars);
        int w = std::max(DataTable::kDefaultColumnWidth, fm.horizontalAdvance(text) + 16);
        table_.setColumnWidth(c, w);
    }
    return table_.usedColumnCount;
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_DataGrid.cpp"
