// The main window's column formulas: a formula typed into a table cell, table 1's formula bar,
// and the regressions drawn on the chart.

#include "app/ui/TfrmSGraf.h"
#include "base/Messages.h"
#include "base/ui/BusyRun.h"
#include "base/ui/TfrmPracuji.h"
#include "calc/FormulaStore.h"
#include "data/DataTable.h"
#include "data/ui/DataGrid.h"
#include "graph/CurveStyleModel.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/reading/CurveReader.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace plotwise {
namespace {

// A regression of table 1 on the main chart: the points on Y1, the fit on Y2, in table order.
class RegressionOnChart : public RegressionChart {
public:
    // Holds the chart by reference, so the adapter must outlive this object; EvaluateFormulaCell
    // creates it once from `*chart_` and keeps it in `regressionChart_`.
    explicit RegressionOnChart(ChartAdapter& chart) : chart_(chart) {}
    void showRegression(const RegressionPlot& plot) override {
        // All eight curve slots Y1 … Y8 are emptied and switched off first, so only the
        // regression's two series remain on the chart.
        for (int k = 1; k <= 8; ++k) {
            chart_.clear(CurveSeries(k));
            chart_.setActive(CurveSeries(k), false);
        }
        put(1, plot.pointsX, plot.pointsY);
        put(2, plot.fitX, plot.fitY);
        // The axes are fitted only after both series are set, so the automatic range covers the
        // points and the fitted line together.
        chart_.fitAutomaticAxes();
        chart_.replot();
    }

private:
    // Pairs x and y by index up to the shorter vector: 5 x values and 4 y values give 4 points,
    // and the fifth x is dropped.
    void put(int k, const std::vector<double>& x, const std::vector<double>& y) {
        std::vector<CurvePoint> points(std::min(x.size(), y.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {x[i], y[i]};
        const int slot = CurveSeries(k);
        chart_.setPoints(slot, points.data(), points.size(), false);
        chart_.setActive(slot, true);
        chart_.setShowInLegend(slot, true);
    }
    ChartAdapter& chart_;
};

}  // namespace

// Needs `sgridNahled` and `sgridNahled2` to exist already, because their signals are connected
// here. The Enter key and the "=" button both commit the bar through edtvzorec1Enter.
QWidget* TfrmSGraf::BuildFormulaBar() {
    formulaStore_ = std::make_unique<FormulaStore>(state_.formulaStorePath);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelVzorec"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    edtbunka1 = new QLineEdit(bar);
    edtbunka1->setObjectName(QStringLiteral("edtbunka1"));
    edtbunka1->setReadOnly(true);
    edtbunka1->setFixedWidth(90);
    edtvzorec1 = new QLineEdit(bar);
    edtvzorec1->setObjectName(QStringLiteral("edtvzorec1"));
    edtvzorec1->setPlaceholderText(
        QStringLiteral("Pro výpočet zadej = s1 +s2  (sloupec 1 + sloupec 2)"));
    bbVzorec1 = new QToolButton(bar);
    bbVzorec1->setObjectName(QStringLiteral("bbVzorec1"));
    bbVzorec1->setText(QStringLiteral("="));
    row->addWidget(edtbunka1);
    row->addWidget(edtvzorec1, 1);
    row->addWidget(bbVzorec1);
    connect(edtvzorec1, &QLineEdit::returnPressed, this, [this] { edtvzorec1Enter(); });
    connect(bbVzorec1, &QToolButton::clicked, this, [this] { edtvzorec1Enter(); });

    sgridNahled->setToolTip(QStringLiteral("Pro výpočet zadej = s1 +s2  (sloupec 1 + sloupec 2)"));
    sgridNahled2->setToolTip(QStringLiteral("Pro výpočet zadej = s1 +s2"));
    // `t` is captured by value, so the first lambda always works on table 1 and the second on
    // table 2.
    int t = 1;
    for (DataGrid* grid : {sgridNahled, sgridNahled2}) {
        connect(grid, &DataGrid::cellEdited, this, [this, t](int c, int r) {
            // Any edit in table 1 refreshes the bar for the remembered current cell, which can
            // differ from the edited one.
            if (t == 1) ShowFormulaBar(formulaCell_.x(), formulaCell_.y());
            // Plain values stay as typed; only formula text is evaluated.
            if (!IsFormulaText(table(t).cell(c, r))) return;
            // Out of the editor's commit first: the run can show the busy window and messages.
            QTimer::singleShot(0, this, [this, t, c, r] { EvaluateFormulaCell(t, c, r); });
        });
        ++t;
    }
    // The bar follows table 1's current cell, however it moved (click, arrow keys, Enter).
    for (QTableView* view : {sgridNahled->mainView(), sgridNahled->frozenView()}) {
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& i) {
                    // An invalid index, as when the current cell is cleared, leaves the bar
                    // unchanged.
                    if (i.isValid()) ShowFormulaBar(i.column(), i.row());
                });
    }
    return bar;
}

// Returns before the bar is built or for negative coordinates. The cell is stored in
// `formulaCell_`, which edtvzorec1Enter and the refresh after each evaluation both use.
void TfrmSGraf::ShowFormulaBar(int column, int row) {
    if (!edtvzorec1 || column < 0 || row < 0) return;
    formulaCell_ = {column, row};
    // The path is set again on every call, so a changed `state_.formulaStorePath` takes effect
    // without rebuilding the store.
    formulaStore_->setPath(state_.formulaStorePath);
    edtvzorec1->setText(FormulaBarText(*formulaStore_, column, row, table1_->cell(column, row)));
    edtbunka1->setText(CellIndicatorText(column, row));
}

void TfrmSGraf::edtvzorec1Enter() {
    const QString text = edtvzorec1->text();
    // An empty bar is ignored, so a cell cannot be cleared from here.
    if (text.isEmpty()) return;
    const QPoint cell = formulaCell_;
    if (cell.x() < 1 || cell.y() < 1) return;  // no cell of table 1 chosen yet
    // The text is stored in the cell first, and EvaluateFormulaCell then reads it back from the
    // table.
    table1_->setCell(cell.x(), cell.y(), text);
    if (IsFormulaText(text)) EvaluateFormulaCell(1, cell.x(), cell.y());
}

void TfrmSGraf::EvaluateFormulaCell(int t, int column, int row) {
    DataTable& tab = table(t);
    // The text is read again here because the deferred call from cellEdited can run after the cell
    // changed.
    const QString text = tab.cell(column, row);
    if (!IsFormulaText(text)) return;
    formulaStore_->setPath(state_.formulaStorePath);
    FormulaRun run;
    {
        BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
        // If the busy run cannot start, nothing is evaluated and no message appears.
        if (!busy.started()) return;
        FormulaContext context;
        // Only table 1 gets the formula memory, the store and the regression chart; table 2
        // formulas run without them.
        if (t == 1) {
            if (!regressionChart_) regressionChart_ = std::make_unique<RegressionOnChart>(*chart_);
            context.memory = &formulaMemory_;
            context.store = formulaStore_.get();
            context.chart = regressionChart_.get();
        }
        context.languageCode = state_.languageCode;
        run = RunColumnFormula(tab, column, row, text, context,
                               [&busy](int r) { return busy.keepGoing(r); });
    }
    if (run.widenColumn >= 0) {
        const QFontMetrics fm((t == 1 ? sgridNahled : sgridNahled2)->mainView()->font());
        // The column only grows, to the text width plus 5 pixels: width 60 with text 80 pixels
        // wide becomes 85, and width 100 stays 100.
        tab.setColumnWidth(run.widenColumn, std::max(tab.columnWidth(run.widenColumn),
                                                     fm.horizontalAdvance(run.widenText) + 5));
    }
    if (!run.message.isEmpty()) {
        ShowError(run.message, Msg(MsgId::ErrorCaption, state_.languageCode));
    }
    // The bar is redrawn so it shows the cell's new state after the run.
    if (t == 1) ShowFormulaBar(formulaCell_.x(), formulaCell_.y());
}

}  // namespace plotwise
