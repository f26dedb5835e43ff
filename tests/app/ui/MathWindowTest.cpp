#include "app/ui/TfrmSGraf.h"
#include "calc/ui/TfrmMatematika.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest/QTest>

using namespace plotwise;

namespace {

class MathWindowTest : public MainWindowTest {
protected:
    // Line n holds x = n and y = 10 n, line 10 has no value; every third line is drawn, so the
    // points come from lines 4, 7, 13, 16, … and the stretch between two points holds lines
    // the chart never showed.
    std::unique_ptr<TfrmSGraf> StartWithSampledFile() {
        QByteArray bytes = "x\ty\r\n";
        for (int n = 2; n <= 40; ++n)
            bytes += QByteArray::number(n) + '\t' +
                     (n == 10 ? QByteArray("NULL") : QByteArray::number(10 * n)) + "\r\n";
        path_ = test::WriteFile(dir_, QStringLiteral("mereni.txt"), bytes);
        auto w = Start();
        w->resize(1000, 750);
        OpenAndAssign(*w, path_, QStringLiteral("2"), QStringLiteral("1"), {QStringLiteral("2")});
        Control<QAction>(*w, "Autrychlreim1")->setChecked(false);
        w->sampleStepText = QStringLiteral("3");
        Control<QPushButton>(*w, "bbtnGraf")->click();
        QApplication::processEvents();
        return w;
    }
    static QString Cell(TfrmSGraf& w, const char* grid, int row, int column) {
        const QTableWidgetItem* item = Control<QTableWidget>(w, grid)->item(row, column);
        return item ? item->text() : QString();
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(MathWindowTest, PickComputeShowAndCut) {
    auto w = StartWithSampledFile();
    ASSERT_EQ(w->curveSourceLines(1)[1], 7u);
    ASSERT_EQ(w->curveSourceLines(1)[2], 13u);
    TfrmMatematika* m = w->frmMatematika;
    // A graph resets the range to the whole file.
    EXPECT_EQ(m->labedtpozOD->text(), QStringLiteral("1"));
    EXPECT_EQ(m->labedtpozDO->text(), QStringLiteral("39"));
    EXPECT_FALSE(m->rgrpZobraz->isEnabled());

    Control<QAction>(*w, "Matematickmodul1")->trigger();
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(Control<QToolButton>(*w, "SpeedButton1")->isChecked());
    // Nothing chosen yet: the designed message.
    MessageBoxCatcher info;
    info.arm();
    m->ChooseCurve(0);
    m->bbtnVypocti->click();
    EXPECT_EQ(info.caption, QStringLiteral("I N F O"));
    EXPECT_EQ(info.text, QStringLiteral("Zadej POZICI OD >> DO a zvol křivku"));

    // Points 2 … 3 are lines 7 … 13: every line between them counts, line 10 has no value.
    Control<QRadioButton>(*w, "rgrpKrivkaY1")->setChecked(true);
    m->labedtpozOD->setText(QStringLiteral("2"));
    m->labedtpozDO->setText(QStringLiteral("3"));
    m->bbtnVypocti->click();
    EXPECT_EQ(Cell(*w, "sgrdMatika", 1, 1), QStringLiteral("    70,000 (     7,000)"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 2, 1), QStringLiteral("   130,000 (    13,000)"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 4, 1), QStringLiteral("   100,000"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 5, 1), QStringLiteral("   100,000"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 6, 1), QStringLiteral("    10,000"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 3, 2), QStringLiteral("     6,000"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 9, 1).trimmed(), QStringLiteral("10,00000000"));
    EXPECT_EQ(Cell(*w, "sgrdpolynom", 0, 0), QStringLiteral("correl (R)"));
    EXPECT_EQ(Control<QLabel>(*m, "StatusBar1")->text(), QStringLiteral("6 hodnot z řádků 7 … 13"));
    // Ctrl+C copies the current cell.
    m->sgrdMatika->setCurrentCell(4, 1);
    QTest::keyClick(m->sgrdMatika, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("   100,000"));
    EXPECT_EQ(m->StatusBar1->text(), QStringLiteral(" Zkopírováno do schránky"));
    m->TimeStBar->setInterval(0);
    m->TimeStBar->start();
    QTest::qWait(20);
    EXPECT_TRUE(m->StatusBar1->text().isEmpty());
    EXPECT_TRUE(m->rgrpZobraz->isEnabled());

    // What the result series shows.
    ChartAdapter& c = w->chart();
    const int result = 13;
    struct Choice {
        int button;
        std::size_t points;
    };
    for (const Choice& choice :
         {Choice{1, 2}, Choice{2, 2001}, Choice{3, 5}, Choice{4, 2}, Choice{0, 0}}) {
        SCOPED_TRACE(choice.button);
        Control<QRadioButton>(*w, QStringLiteral("rgrpZobraz%1").arg(choice.button).toUtf8())
            ->click();
        EXPECT_EQ(c.count(result), choice.points);
        EXPECT_EQ(c.active(result), choice.points > 0);
    }
    // A longer period recomputes the moving average.
    Control<QRadioButton>(*w, "rgrpZobraz3")->click();
    EXPECT_TRUE(m->SpinEdit1->isVisible());
    m->SpinEdit1->setValue(4);
    EXPECT_EQ(c.count(result), 3u);
    EXPECT_EQ(m->resultName(), QStringLiteral("kl.prumer"));

    // Another degree fits the same points again.
    Control<QRadioButton>(*w, "rgrpZobraz2")->click();
    m->polStupen->setCurrentIndex(1);
    EXPECT_EQ(Control<QLabel>(*m, "labPolynom")->text(),
              QStringLiteral("y = a3*x^3 + a2*x^2 + a1*x + a0"));
    EXPECT_EQ(Cell(*w, "sgrdpolynom", 1, 0), QStringLiteral("a3"));
    EXPECT_EQ(c.count(result), 2001u);

    // The stretch into a file of its own, which becomes data file 1 of a new graph.
    m->bbtnSeparate->click();
    const QString cut = path_ + QStringLiteral("_cut");
    QByteArray expected = "x\ty\r\n";
    for (int n = 7; n <= 13; ++n)
        expected += QByteArray::number(n) + '\t' +
                    (n == 10 ? QByteArray("NULL") : QByteArray::number(10 * n)) + "\r\n";
    EXPECT_EQ(test::ReadFile(cut), expected);
    EXPECT_EQ(state_.fileName1, cut);
    EXPECT_TRUE(Control<QLabel>(*w, "StatusBar1Panel4")->text().endsWith(u"mereni.txt_cut"));
    EXPECT_FALSE(m->isVisible());
    EXPECT_FALSE(Control<QToolButton>(*w, "SpeedButton1")->isChecked());
    EXPECT_EQ(c.count(CurveSeries(1)), 2u);  // lines 4 and 7 of the cut: 90 and 120
    EXPECT_EQ(m->labedtpozDO->text(), QStringLiteral("7"));
}

// A curve of data file 2 is computed from file 2, with file 2's lines.
TEST_F(MathWindowTest, ACurveOfFileTwoReadsFileTwo) {
    auto w = StartWithSampledFile();
    const QString second =
        test::WriteFile(dir_, QStringLiteral("druhy.txt"), "x\ty\n1\t5\n2\t7\n3\t9\n");
    state_.fileName2 = second;
    w->OpenDataFile(2);
    Control<QLineEdit>(*w, "labedtCSY2")->setText(QStringLiteral("2"));
    Control<QComboBox>(*w, "chbxYsoub2")->setCurrentIndex(1);
    w->sampleStepText = QStringLiteral("1");
    Control<QPushButton>(*w, "bbtnGraf")->click();
    TfrmMatematika* m = w->frmMatematika;
    m->show();
    m->ChooseCurve(2);
    m->SetRange(1, 3);
    m->bbtnVypocti->click();
    EXPECT_EQ(Cell(*w, "sgrdMatika", 4, 1), QStringLiteral("     7,000"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 2, 1), QStringLiteral("     9,000 (     3,000)"));
}

// The same stretch must never show numbers of an earlier computation.
TEST_F(MathWindowTest, ARangeWithoutValuesClearsTheEarlierResults) {
    auto w = StartWithSampledFile();
    TfrmMatematika* m = w->frmMatematika;
    m->show();
    m->ChooseCurve(1);
    m->SetRange(1, 5);
    m->bbtnVypocti->click();
    ASSERT_EQ(Cell(*w, "sgrdMatika", 4, 1).trimmed(), QStringLiteral("116,000"));
    // A range of one point: one X value, so no rate and nothing after it.
    m->SetRange(3, 3);
    m->bbtnVypocti->click();
    EXPECT_EQ(Cell(*w, "sgrdMatika", 4, 1).trimmed(), QStringLiteral("130,000"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 6, 1), QStringLiteral("—"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 9, 0), QStringLiteral("—"));
    EXPECT_EQ(Cell(*w, "sgrdMatika", 5, 1), QStringLiteral("—"));
    EXPECT_EQ(Cell(*w, "sgrdpolynom", 0, 1), QStringLiteral("—"));
    // Esc hides the window and releases the button.
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_FALSE(m->isVisible());
    EXPECT_FALSE(Control<QToolButton>(*w, "SpeedButton1")->isChecked());
}

}  // namespace
