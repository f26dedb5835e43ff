/*
 * Drives the main window's curve filter, its export and the row filter through their widgets. Each
 * test writes a twenty-line file, assigns it so that curves Y1 and Y2 both read column 2, and
 * draws the graph. It also swaps the yes/no prompt for a queue of canned answers that records
 * every question asked. Expected filtered values come from a fresh FilterChannel fed the raw
 * column in order, so a match means the window also filtered from a fresh channel state.
 */
#include "app/ui/TfrmSGraf.h"
#include "base/IniFile.h"
#include "calc/FilterChannel.h"
#include "calc/ui/TfrmFiltrovani.h"
#include "calc/ui/TfrmMatematika.h"
#include "graph/chart/ChartAdapter.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>

using namespace plotwise;

namespace {

class FilterWindowTest : public MainWindowTest {
protected:
    // x = 1 … 20; column 2 alternates 0 and 10, column 3 is x.
    std::unique_ptr<TfrmSGraf> StartWithNoise() {
        QByteArray bytes = "x\tsum\tx2\n";
        for (int i = 1; i <= 20; ++i)
            bytes += QByteArray::number(i) + '\t' + (i % 2 ? "0" : "10") + '\t' +
                     QByteArray::number(i) + '\n';
        path_ = test::WriteFile(dir_, QStringLiteral("sum.txt"), bytes);
        auto w = Start();
        w->resize(1000, 750);
        // Both Y curves get column 2, so one can be filtered while the other still shows the same
        // data as read.
        OpenAndAssign(*w, path_, QStringLiteral("2"), QStringLiteral("1"),
                      {QStringLiteral("2"), QStringLiteral("2")});
        Control<QPushButton>(*w, "bbtnGraf")->click();
        QApplication::processEvents();
        // Installed only after the first graph, so prompts raised while starting are not recorded;
        // each question is stored as "caption|text".
        w->askYesNo = [this](const QString& caption, const QString& text) {
            asked_ << caption + u'|' + text;
            // Answers are used in order, and once the queue is empty every further question is
            // answered no.
            return answers_.isEmpty() ? false : answers_.takeFirst();
        };
        return w;
    }
    static std::vector<double> Ys(TfrmSGraf& w, int k) {
        std::vector<double> y;
        // Reads the points of curve k in the chart's own order, so a comparison with Raw or
        // Filtered also checks the point count.
        for (std::size_t i = 0; i < w.chart().count(CurveSeries(k)); ++i)
            y.push_back(w.chart().yAt(CurveSeries(k), i));
        return y;
    }
    static std::vector<double> Raw() {
        std::vector<double> y;
        for (int i = 1; i <= 20; ++i)
            y.push_back(i % 2 ? 0 : 10);
        return y;
    }
    static std::vector<double> Filtered(double k) {
        FilterChannel c;
        std::vector<double> y;
        for (double v : Raw())
            y.push_back(FilterStep(c, v, k));
        return y;
    }
    IniFile& Settings() { return *state_.programIni; }

    // Lives as long as the fixture, so the data file stays on disk for every window started in one
    // test.
    QTemporaryDir dir_;
    QString path_;
    QStringList asked_;
    QList<bool> answers_;
};

TEST_F(FilterWindowTest, FiltrujFiltersTheChosenCurveBesideItsRawCopy) {
    auto w = StartWithNoise();
    TfrmMatematika* m = w->frmMatematika;
    m->show();
    QToolButton* last = Control<QToolButton>(*w, "sbtnFiltr");
    // The last-filter button stays disabled until a filter has been run and remembered.
    EXPECT_FALSE(last->isEnabled());

    // No curve chosen.
    MessageBoxCatcher info;
    info.arm();
    m->ChooseCurve(0);
    m->bbtnFiltruj->click();
    EXPECT_EQ(info.caption, QStringLiteral("Info"));
    EXPECT_EQ(info.text, QStringLiteral("Vyber křivku a zadej konstantu gama"));

    // Y1 and Y2 read the same column: Y1 filtered, Y2 as read.
    Control<QRadioButton>(*w, "rgrpKrivkaY1")->setChecked(true);
    EXPECT_TRUE(m->gbxFiltrace->title().startsWith(u"FILTRACE "));
    m->leGama->setText(QStringLiteral("0,5"));
    // Return in the gamma field runs the filter just as the Filtruj button does.
    QTest::keyClick(m->leGama, Qt::Key_Return);
    EXPECT_EQ(Ys(*w, 1), Filtered(0.5));
    EXPECT_EQ(Ys(*w, 2), Raw());
    EXPECT_TRUE(last->isEnabled());
    EXPECT_EQ(last->toolTip(), QStringLiteral("Poslední filtrace\nkřivka=y1\ngama=0,5"));
    // The constant is kept per curve in the main window, apart from the chart values.
    EXPECT_EQ(w->filterConstant(1), 0.5);

    // A graph built the usual way draws every curve as read; the constant stays.
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(Ys(*w, 1), Raw());
    EXPECT_EQ(w->filterConstant(1), 0.5);

    // The last filter: up reads the curve unfiltered, down filtered again.
    last->setChecked(false);
    // The handler is called directly with each state; up shows 0 as gamma and the raw curve, down
    // restores 0,5 and the filtered curve.
    w->sbtnFiltrClick(false);
    EXPECT_EQ(m->leGama->text(), QStringLiteral("0"));
    EXPECT_EQ(Ys(*w, 1), Raw());
    w->sbtnFiltrClick(true);
    EXPECT_EQ(m->leGama->text(), QStringLiteral("0,5"));
    EXPECT_EQ(Ys(*w, 1), Filtered(0.5));

    // A gamma of 1 or more filters with 0,999; "0" writes no settings.
    m->leGama->setText(QStringLiteral("7"));
    m->bbtnFiltruj->click();
    // The value actually used is written back into the field, so the user sees the limit that was
    // applied.
    EXPECT_EQ(m->leGama->text(), QStringLiteral("0,999"));
    EXPECT_EQ(Ys(*w, 1), Filtered(0.999));
    m->leGama->setText(QStringLiteral("0"));
    m->bbtnFiltruj->click();
    EXPECT_EQ(Ys(*w, 1), Raw());
    // Gamma 0 leaves the curve raw and does not replace the remembered last filter, so the tooltip
    // keeps 0,999.
    EXPECT_EQ(last->toolTip(), QStringLiteral("Poslední filtrace\nkřivka=y1\ngama=0,999"));

    // The next start finds the last filter in the settings.
    auto next = StartWithNoise();
    EXPECT_TRUE(Control<QToolButton>(*next, "sbtnFiltr")->isEnabled());

    // A data file that is gone: the message, and nothing left busy.
    QFile::remove(path_);
    MessageBoxCatcher gone;
    gone.arm();
    m->bbtnFiltruj->click();
    EXPECT_EQ(gone.seen, 1);
    EXPECT_FALSE(state_.longRunActive);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FilterWindowTest, ExportWritesTheFilteredColumnBesideTheData) {
    auto w = StartWithNoise();
    TfrmMatematika* m = w->frmMatematika;
    m->show();
    m->ChooseCurve(1);
    m->leGama->setText(QStringLiteral("0,5"));
    m->bbtnFiltruj->click();
    // First question yes (export to the file), second question no.
    answers_ = {true, false};
    m->bbtnFiltrExport->click();
    ASSERT_EQ(asked_.size(), 2);
    EXPECT_TRUE(asked_[0].startsWith(u"Export filtrace|Exportovat do souboru \n("));
    // The export goes to the data path with F appended: each line keeps the original columns and
    // adds the filtered value at width 7 with three decimals.
    const QList<QByteArray> lines = test::ReadFile(path_ + u'F').split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("x\tsum\tx2\t"));
    EXPECT_TRUE(lines[0].endsWith("_Filtr0,5"));
    EXPECT_EQ(lines[1], QByteArray("1\t0\t1\t  0.000"));
    EXPECT_EQ(lines[2], QByteArray("2\t10\t2\t  2.500"));
}

TEST_F(FilterWindowTest, RowFilterIsTakenWholeOrNotAtAll) {
    auto w = StartWithNoise();
    Control<QToolButton>(*w, "hbFiltruj")->click();
    TfrmFiltrovani* f = w->frmFiltrovani;
    EXPECT_TRUE(f->isVisible());
    f->lecissloupce->setText(QStringLiteral("3"));
    f->lehodnota->setText(QStringLiteral("abc"));
    f->leplusmin->setText(QStringLiteral("2"));
    MessageBoxCatcher error;
    error.arm();
    f->BitBtn1->click();
    // An unparsable value leaves the filter off and the window open, so the user can correct it.
    EXPECT_EQ(error.text, QStringLiteral("'abc' is not a valid floating point value"));
    EXPECT_FALSE(w->rowFilter().on);
    EXPECT_TRUE(f->isVisible());

    // Column 3 within 2 of 10: lines x = 8 … 12.
    f->lehodnota->setText(QStringLiteral("10"));
    f->BitBtn1->click();
    EXPECT_TRUE(w->rowFilter().on);
    EXPECT_FALSE(f->isVisible());
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(w->chart().count(CurveSeries(1)), 5u);

    // Switched off: every line again.
    f->bbtnFiltrVyp->click();
    EXPECT_FALSE(w->rowFilter().on);
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(w->chart().count(CurveSeries(1)), 20u);

    // The sample step of the next graph.
    f->leNvzorek->setText(QStringLiteral("4"));
    // BitBtn2 only stores the step text; it takes effect at the next graph.
    f->BitBtn2->click();
    EXPECT_EQ(w->sampleStepText, QStringLiteral("4"));
}

}  // namespace
