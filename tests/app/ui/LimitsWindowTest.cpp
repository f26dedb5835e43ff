/*
 * Exercises limit files: each file fills one of four slots, and each slot is drawn as a lower and
 * an upper chart series. Slot 1 uses series 8 and 9, slot 2 uses 10 and 11, slot 3 uses 16 and 17,
 * and slot 4 uses 18 and 19. Files are chosen by replacing chooseLimitsFile and then triggering
 * the Meze1 action. The tests then check the slot paths in limits(), the series in the chart, the
 * display window's limits group and the stored settings. Restoring from a recent file, date-time X
 * values and the limits editor are covered as well.
 */
#include "app/ui/TfrmSGraf.h"
#include "calc/ui/TfrmEditMeze.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/ui/TfrmZobrazeni.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTableWidget>

namespace plotwise {
namespace {

class LimitsWindowTest : public MainWindowTest {
protected:
    // Draws the example file with X from column 1 and one curve from column 2.
    std::unique_ptr<TfrmSGraf> StartWithGraph(const char* file = "../examples/teplota.txt") {
        return MainWindowTest::StartWithGraph(file, QStringLiteral("1"), {QStringLiteral("2")});
    }
    // A limits file with a lower and an upper line.
    QString Mez(const QString& name, double low, double high) {
        // Two points at X 0 and 1200 with CRLF line ends; for example, low 18 and high 26 give the
        // lines "0\t18\t26" and "1200\t18\t26".
        const QByteArray text = "popis X\tdolní\thorní\r\n0\t" + QByteArray::number(low) + "\t" +
                                QByteArray::number(high) + "\r\n1200\t" + QByteArray::number(low) +
                                "\t" + QByteArray::number(high) + "\r\n";
        return test::WriteFile(dir_, name, text);
    }
    // "Meze..." answered with path.
    void ChooseLimits(TfrmSGraf& w, const QString& path) {
        // The path is captured by value, so the picker still returns it after the caller's string
        // is gone.
        w.chooseLimitsFile = [path] { return path; };
        Control<QAction>(w, "Meze1")->trigger();
    }

    // Keeps the written limit files on disk for the whole test.
    QTemporaryDir dir_;
};

TEST_F(LimitsWindowTest, FilesFillTheSlotsAndTheGroupShowsThem) {
    auto w = StartWithGraph();
    ChartAdapter& c = w->chart();
    TfrmZobrazeni& z = *w->frmZobrazeni;
    EXPECT_TRUE(z.gbxMeze->isHidden());

    const QString a = Mez(QStringLiteral("a.mez"), 18, 26);
    ChooseLimits(*w, a);
    EXPECT_EQ(w->limits().path(1), a);
    // Slot 1 takes series 8 for the lower line and 9 for the upper, each with both points and kept
    // out of the legend.
    for (int slot : {8, 9}) {
        EXPECT_TRUE(c.active(slot));
        EXPECT_FALSE(c.showInLegend(slot));
        EXPECT_EQ(c.count(slot), 2u);
    }
    EXPECT_DOUBLE_EQ(c.yAt(8, 0), 18);
    EXPECT_DOUBLE_EQ(c.yAt(9, 1), 26);
    EXPECT_FALSE(z.gbxMeze->isHidden());
    EXPECT_EQ(z.chbxMez[0]->text(), QStringLiteral("a.mez"));
    EXPECT_EQ(Ini().readString("Last setting_userTESTPC", "Meze", {}), a);

    // Three more: slots 2, 3 and 4 (Series11/12, 17/18, 19/20).
    for (const char* name : {"b.mez", "c.mez", "d.mez"})
        ChooseLimits(*w, Mez(QString::fromLatin1(name), 10, 30));
    for (int slot : {10, 11, 16, 17, 18, 19})
        EXPECT_EQ(c.count(slot), 2u) << slot;

    // A fifth: the message, and no dialog.
    bool asked = false;
    // Once all four slots are taken, the action must refuse before asking for a file.
    w->chooseLimitsFile = [&] {
        asked = true;
        return QString();
    };
    MessageBoxCatcher box;
    box.arm();
    Control<QAction>(*w, "Meze1")->trigger();
    EXPECT_FALSE(asked);
    EXPECT_EQ(box.text,
              QStringLiteral("Lze zobrazit pouze 4soubory mezí,vymaž meze v okně zobrazení !"));
    EXPECT_EQ(box.caption, QStringLiteral("Info"));

    // "X" of slot 2 empties it; the next file lands there.
    z.BitBtn[1]->click();
    EXPECT_EQ(c.count(10), 0u);
    EXPECT_FALSE(c.active(11));
    EXPECT_TRUE(z.chbxMez[1]->text().isEmpty());
    const QString e = Mez(QStringLiteral("e.mez"), 5, 6);
    ChooseLimits(*w, e);
    EXPECT_EQ(w->limits().path(2), e);
    EXPECT_DOUBLE_EQ(c.yAt(10, 0), 5);

    // "Vymaž meze" hides the group; the next file starts at slot 1 again.
    z.bbtnMezeVymaz->click();
    EXPECT_TRUE(z.gbxMeze->isHidden());
    // Clearing all limits empties all eight series, not only the visible ones.
    for (int slot : {8, 9, 10, 11, 16, 17, 18, 19})
        EXPECT_EQ(c.count(slot), 0u) << slot;
    ChooseLimits(*w, e);
    EXPECT_EQ(w->limits().path(1), e);
    EXPECT_FALSE(z.gbxMeze->isHidden());
}

TEST_F(LimitsWindowTest, TheGroupStylesAllEightLinesAndMovesASlotToTheRightAxis) {
    auto w = StartWithGraph();
    for (const char* name : {"a.mez", "b.mez", "c.mez", "d.mez"})
        ChooseLimits(*w, Mez(QString::fromLatin1(name), 10, 30));
    ChartAdapter& c = w->chart();
    TfrmZobrazeni& z = *w->frmZobrazeni;
    // One style, width and points setting applies to the series of every slot at once.
    z.cbxSTmeze->setCurrentIndex(2);
    z.seMeze->setValue(3);
    z.chbxMezeBody->setChecked(true);
    for (int slot : {8, 9, 10, 11, 16, 17, 18, 19}) {
        EXPECT_EQ(c.lineStyle(slot), 2) << slot;
        EXPECT_EQ(c.lineWidth(slot), 3) << slot;
        EXPECT_TRUE(c.pointerVisible(slot)) << slot;
    }
    EXPECT_EQ(Ini().readString("Graph_userTESTPC", "MezeWidthColor", {}), QStringLiteral("3"));

    // The right-axis box of slot 3 moves both of its series, series 16 and 17, while the other
    // slots stay on the left axis.
    Control<QCheckBox>(z, "chbxmezV3")->setChecked(true);
    EXPECT_EQ(c.valueAxis(16), AxisId::Right);
    EXPECT_EQ(c.valueAxis(17), AxisId::Right);
    EXPECT_EQ(c.valueAxis(8), AxisId::Left);

    // Index 3 is slot 4; the colour is stored in decimal, so 0x00FF00 is saved as 65280.
    z.cbxMeze[3]->setColour(0x00FF00);
    EXPECT_EQ(c.colour(18), 0x00FF00u);
    EXPECT_EQ(c.colour(19), 0x00FF00u);
    EXPECT_EQ(Ini().readString("Graph_userTESTPC", "MezeColor4", {}), QStringLiteral("65280"));
}

// A restore empties all four slots and puts file k into slot k; a gap stays a gap, and a file
// that cannot be read keeps its name, says so, and the rest still loads.
TEST_F(LimitsWindowTest, ARecentFileBringsItsLimitsBackIntoTheirOwnSlots) {
    auto w = StartWithGraph();
    const QString a = Mez(QStringLiteral("a.mez"), 1, 2);
    const QString b = Mez(QStringLiteral("b.mez"), 3, 4);
    // The remembered setting of teplota.txt: slot 1 free, b.mez in slot 2.
    const QString section = QStringLiteral("Last setting_user1TESTPC");
    Ini().writeString(section, QStringLiteral("Open File"),
                      test::Fixture("../examples/teplota.txt"));
    Ini().writeString(section, QStringLiteral("xsl"), QStringLiteral("1"));
    Ini().writeString(section, QStringLiteral("ysl"), QStringLiteral("2"));
    Ini().writeString(section, QStringLiteral("meze2"), b);

    // Four files fill every slot before the restore; slot 2 is on the right axis.
    for (const char* name : {"c.mez", "d.mez", "e.mez", "f.mez"})
        ChooseLimits(*w, Mez(QString::fromLatin1(name), 7, 8));
    // FirstFree returning 0 means that no slot is free.
    ASSERT_EQ(w->limits().FirstFree(), 0);
    // Slot 2 is moved to the right axis before the restore, and the axis choice must survive the
    // reload.
    Control<QCheckBox>(*w->frmZobrazeni, "chbxMezV2")->setChecked(true);

    w->OpenRecentFile(1);
    EXPECT_EQ(w->limits().paths(), (std::array<QString, 4>{QString(), b, QString(), QString()}));
    ChartAdapter& c = w->chart();
    EXPECT_EQ(c.count(8), 0u);
    EXPECT_DOUBLE_EQ(c.yAt(10, 0), 3);
    EXPECT_EQ(c.valueAxis(10), AxisId::Right);
    for (int slot : {16, 17, 18, 19})
        EXPECT_EQ(c.count(slot), 0u) << slot;

    const QString missing = dir_.filePath(QStringLiteral("gone.mez"));
    MessageBoxCatcher box;
    box.arm();
    // The missing file in slot 1 keeps its path and raises exactly one message, while slot 3 still
    // loads and fills series 16.
    w->RestoreLimits({missing, QString(), a, QString()});
    EXPECT_EQ(box.seen, 1);
    EXPECT_TRUE(box.text.contains(missing));
    EXPECT_EQ(w->limits().path(1), missing);
    EXPECT_EQ(w->limits().path(3), a);
    EXPECT_EQ(c.count(16), 2u);
}

TEST_F(LimitsWindowTest, DateTimeLimitsLieOnADateTimeGraph) {
    auto w = StartWithGraph("../examples/zdroj_datum.txt");
    ASSERT_TRUE(w->chart().dateTimeAxis(AxisId::Bottom));
    const QString mez = test::WriteFile(
        dir_, QStringLiteral("napeti.mez"),
        "čas\tmin\tmax\r\n12.03.2024 10:15:00\t229,5\t231\r\n12.03.2024 10:44:50\t229,5\t232\r\n");
    ChooseLimits(*w, mez);
    ChartAdapter& c = w->chart();
    ASSERT_EQ(c.count(8), 2u);
    EXPECT_TRUE(c.dateTimeX(8));
    // The date strings in the limit file are read as the same time values the curve uses, so the
    // first limit point lines up with the first data point.
    EXPECT_NEAR(c.xAt(8, 0), c.xAt(CurveSeries(1), 0), 1e-9);  // the first data point's time
    EXPECT_NEAR(c.xAt(9, 1), c.xAt(CurveSeries(1), c.count(CurveSeries(1)) - 1), 1e-9);
    EXPECT_DOUBLE_EQ(c.yAt(9, 1), 232);
}

TEST_F(LimitsWindowTest, TheEditorLoadsSavesAndShowsLimits) {
    auto w = StartWithGraph();
    Control<QAction>(*w, "Editormez1")->trigger();
    TfrmEditMeze& e = *w->frmEditMeze;
    ASSERT_TRUE(e.isVisible());
    QTableWidget& t = *e.sgrdMeze;
    // Two header rows followed by 50 numbered point rows, 1 through 50.
    EXPECT_EQ(t.rowCount(), 52);
    EXPECT_EQ(t.item(0, 1)->text(), QStringLiteral("osa X"));
    EXPECT_EQ(t.item(51, 0)->text(), QStringLiteral("50"));

    // A file the table cannot show whole: 60 points, a ";" line and a two-space line.
    QByteArray big = "popis X\tpopis Y\tpopis Y\r\n1;5;7\r\n2  6\r\n";
    for (int i = 0; i < 60; ++i)
        big += QByteArray::number(i * 10) + "\t" + QByteArray::number(i) + "\r\n";
    const QString bigPath = test::WriteFile(dir_, QStringLiteral("big.mez"), big);
    e.chooseOpenFile = [&](const QString&) { return bigPath; };
    e.bbtnNactiMeze->click();
    // A line that cannot be split is shown whole in the second column, and its X cell is left
    // empty.
    EXPECT_EQ(t.item(2, 2)->text(), QStringLiteral("1;5;7"));
    EXPECT_TRUE(t.item(2, 1)->text().isEmpty());
    const QString status = e.StatusBar1->currentMessage();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Načteny meze: ") + bigPath));
    // The status bar names the file and warns that rows did not fit into the table.
    EXPECT_TRUE(status.contains(QStringLiteral("Pozor: 14 řádků"))) << status.toStdString();

    // Saving over it asks first; "No" leaves the file whole.
    e.chooseSaveFile = [&](const QString&) { return bigPath; };
    MessageBoxCatcher box;
    box.arm();
    e.bbtnUlozMeze->click();
    EXPECT_EQ(box.seen, 1);
    EXPECT_EQ(test::ReadFile(bigPath), big);

    // A fresh table, typed and saved to a new file: the designed bytes.
    e.ClearTable();
    auto type = [&](int row, int column, const char* text) {
        t.setItem(row, column, new QTableWidgetItem(QString::fromUtf8(text)));
    };
    type(2, 1, "0");
    type(2, 2, "20");
    type(2, 3, "25");
    type(3, 1, "600");
    type(3, 2, "21,5");
    type(4, 1, "1200");
    const QString saved = dir_.filePath(QStringLiteral("new.mez"));
    e.chooseSaveFile = [&](const QString&) { return saved; };
    e.bbtnUlozMeze->click();
    EXPECT_EQ(test::ReadFile(saved),
              QByteArray("popis X\tpopis Y\tpopis Y\r\n0\t20\t25\r\n600\t21,5\r\n1200\t\r\n"));
    EXPECT_EQ(e.StatusBar1->currentMessage(), QStringLiteral("uloženo do ... ") + saved);

    // "Zobraz meze": tab.mez in the data folder, shown in slot 1 in place of what was there.
    ChooseLimits(*w, Mez(QStringLiteral("a.mez"), 1, 2));
    // Writes the table to tab.mez in the data folder and loads it into slot 1, replacing a.mez.
    e.bbtnZobrazMeze->click();
    const QString tab = state_.paths.dataDir() + QStringLiteral("/tab.mez");
    EXPECT_EQ(w->limits().path(1), tab);
    EXPECT_EQ(test::ReadFile(tab), test::ReadFile(saved));
    EXPECT_EQ(w->chart().count(8), 2u);  // 1200 has no Y
    // The upper line has only the first row's 25, since no other row gives a third value.
    EXPECT_EQ(w->chart().count(9), 1u);
    EXPECT_DOUBLE_EQ(w->chart().yAt(8, 1), 21.5);

    e.chbxEditMezBody->setChecked(true);
    // The editor's points box is mirrored onto the display window's box, so the chart follows
    // either one.
    EXPECT_TRUE(w->frmZobrazeni->chbxMezeBody->isChecked());
    EXPECT_TRUE(w->chart().pointerVisible(8));

    // The editor's delete button frees slot 1 and empties its series.
    e.bbtnEditMezSmaz->click();
    EXPECT_FALSE(w->limits().taken(1));
    EXPECT_EQ(w->chart().count(8), 0u);
}

}  // namespace
}  // namespace plotwise
