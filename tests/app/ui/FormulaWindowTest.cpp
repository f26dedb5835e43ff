#include "app/ui/TfrmSGraf.h"
#include "calc/FormulaStore.h"
#include "data/DataTable.h"
#include "data/ui/DataGrid.h"
#include "graph/chart/ChartAdapter.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

namespace plotwise {
namespace {

class FormulaWindowTest : public MainWindowTest {
protected:
    // Types text into cell (column, row) of table t as the user does: through the view.
    static void Type(TfrmSGraf& w, int t, int column, int row, const QString& text) {
        QTableView* view =
            (t == 1 ? Control<DataGrid>(w, "sgridNahled") : Control<DataGrid>(w, "sgridNahled2"))
                ->mainView();
        const QModelIndex cell = view->model()->index(row, column);
        view->setCurrentIndex(cell);
        view->model()->setData(cell, text, Qt::EditRole);
        QApplication::processEvents();  // the formula runs after the editor has closed
    }
};

TEST_F(FormulaWindowTest, RegressionTypedIntoTable1WritesTheEquationAndDrawsTheFit) {
    // A copy of the example: its formula store is written beside it.
    QTemporaryDir dir;
    const QString data = test::WriteFile(dir, "teplota.txt",
                                         test::ReadFile(test::Fixture("../examples/teplota.txt")));
    auto w = Start();
    state_.fileName1 = data;
    w->ChooseAndOpenDataFile(1, true);
    DataTable& t1 = w->table(1);

    Type(*w, 1, 6, 3, QStringLiteral("=reg(s1,s2)"));
    EXPECT_TRUE(t1.cell(6, 3).startsWith(QStringLiteral("y= "))) << t1.cell(6, 3).toStdString();
    EXPECT_TRUE(t1.cell(6, 4).startsWith(QStringLiteral("r^2= ")));
    ChartAdapter& chart = w->chart();
    EXPECT_EQ(chart.count(CurveSeries(1)), 47u);  // rows 3 ... 49 of the preview
    EXPECT_EQ(chart.count(CurveSeries(2)), 47u);
    EXPECT_TRUE(chart.active(CurveSeries(2)));
    // The formula bar shows what was typed, kept in the data file's formula store.
    EXPECT_EQ(Control<QLineEdit>(*w, "edtvzorec1")->text(), QStringLiteral("=reg(s1,s2)"));
    EXPECT_EQ(Control<QLineEdit>(*w, "edtbunka1")->text(), QStringLiteral("s:6 r:3"));
    EXPECT_TRUE(w->formulaStore().path().endsWith(QStringLiteral("teplota.ini")));
    EXPECT_EQ(w->formulaStore().formula(6, 3), QStringLiteral("=reg(s1,s2)"));

    // The formula bar puts its text into the chosen cell of table 1 and runs it.
    w->AssignByClick(1, 7, 3, Qt::NoModifier);
    Control<QLineEdit>(*w, "edtvzorec1")->setText(QStringLiteral("=10-s2"));
    w->edtvzorec1Enter();
    EXPECT_EQ(t1.cell(7, 3), QStringLiteral("-11,43"));
    EXPECT_EQ(t1.cell(7, 4), QStringLiteral("-11,67"));
    // Moved on with the keys, the bar shows and fills the new current cell.
    QTableView* view = Control<DataGrid>(*w, "sgridNahled")->mainView();
    view->setCurrentIndex(view->model()->index(3, 8));
    EXPECT_EQ(Control<QLineEdit>(*w, "edtbunka1")->text(), QStringLiteral("s:8 r:3"));
    Control<QLineEdit>(*w, "edtvzorec1")->setText(QStringLiteral("=s2*2"));
    w->edtvzorec1Enter();
    EXPECT_EQ(t1.cell(8, 3), QStringLiteral("42,86"));
    EXPECT_EQ(t1.cell(7, 3), QStringLiteral("-11,43"));

    // Table 2 computes too; a refused formula shows its message and changes nothing.
    state_.fileName2 = data;
    w->ChooseAndOpenDataFile(2, true);
    Type(*w, 2, 6, 3, QStringLiteral("=s2*2"));
    EXPECT_EQ(w->table(2).cell(6, 3), QStringLiteral("42,86"));
    MessageBoxCatcher catcher;
    catcher.arm();
    Type(*w, 2, 7, 3, QStringLiteral("=s1+s2*2"));
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_EQ(w->table(2).cell(7, 4), QString());
}

}  // namespace
}  // namespace plotwise
