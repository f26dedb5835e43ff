/*
 * Exercises the main window TfrmSGraf end to end through the MainWindowTest fixture. Each test
 * starts a window with Start() and drives it by setting fields in state_ or on named controls
 * found with Control<>. It then checks the data tables, the chart, the status-bar panels and
 * values in the settings store. Message boxes are caught by a MessageBoxCatcher that is armed
 * before the action, and its seen count, caption and text are checked afterwards. Many tests also
 * confirm that afterwards the busy window is hidden, the override cursor is gone and
 * state_.longRunActive is false, whether the run succeeded, was refused or threw. Data comes from
 * example fixtures or from temporary files written by the test itself.
 */
#include "app/ui/TfrmSGraf.h"

#include "base/ui/BusyRun.h"
#include "base/ui/TfrmPracuji.h"
#include "data/DataTable.h"
#include "data/ui/DataGrid.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

namespace plotwise {
namespace {

// Opening the first example must fill table 1, find its first data row and turn to the preview
// page; opening the second example then fills table 2 without disturbing what file 1 set.
TEST_F(MainWindowTest, OpensExamplesIntoBothTables) {
    auto w = Start();
    EXPECT_TRUE(state_.startupComplete);
    ASSERT_EQ(Control<QTabWidget>(*w, "PageControl1")->count(), 4);
    EXPECT_EQ(Control<QTabWidget>(*w, "PageControl1")->tabText(0),
              QStringLiteral("Náhled / Editace"));
    EXPECT_EQ(Control<QTabWidget>(*w, "PageControl1")->tabText(3), QStringLiteral("Živý graf"));
    EXPECT_EQ(Control<QTabWidget>(*w, "PageControl1")->currentIndex(),
              1);  // no stored page: "Graf"

    state_.fileName1 = test::Fixture("../examples/teplota.txt");
    w->ChooseAndOpenDataFile(1, true);
    DataTable& t1 = w->table(1);
    // cell() takes column then row: row 1 holds the file's first line and column 0 is a numbering
    // column, which is why cell(0, 49) reads 49.
    EXPECT_EQ(t1.cell(0, 0), QStringLiteral("Pořadí dat"));
    EXPECT_EQ(t1.cell(1, 1), QStringLiteral("Čas"));
    EXPECT_EQ(t1.cell(2, 2), QStringLiteral("°C"));
    // The cell keeps the file's decimal comma as text; the same comma is what ends up in
    // state_.decimalMark further down.
    EXPECT_EQ(t1.cell(2, 3), QStringLiteral("21,43"));
    EXPECT_EQ(t1.cell(0, 49), QStringLiteral("49"));
    EXPECT_EQ(t1.columnNames.value(2), QStringLiteral("Teplota"));
    // The detected first data row is 3, and rows 0 to 2 above it become the table's three fixed
    // rows.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), QStringLiteral("3"));
    EXPECT_EQ(t1.fixedRows(), 3);
    EXPECT_EQ(t1.usedColumnCount, 4);
    EXPECT_GT(t1.columnWidth(1), 0);
    // Loading a file turns to page 0, away from the default page 1 checked before the open.
    EXPECT_EQ(Control<QTabWidget>(*w, "PageControl1")->currentIndex(), 0);
    // Panel 1 describes file 1: a fixed prefix at the start and the file's size in kilobytes at
    // the end.
    EXPECT_TRUE(
        Control<QLabel>(*w, "StatusBar1Panel1")->text().startsWith(QStringLiteral("sb1> ")));
    EXPECT_TRUE(
        Control<QLabel>(*w, "StatusBar1Panel1")->text().endsWith(QStringLiteral("  | 5 kB")));
    EXPECT_TRUE(
        Control<QLabel>(*w, "StatusBar1Panel3")->text().isEmpty());  // the busy text is gone again
    EXPECT_FALSE(w->frmPracuji->isVisible());
    EXPECT_EQ(state_.decimalMark, QStringLiteral(","));
    // The formula store lies next to the data file, with the same base name and the extension
    // .ini.
    EXPECT_TRUE(state_.formulaStorePath.endsWith(QStringLiteral("examples/teplota.ini")));
    // The folder of the opened file is remembered in a section whose name ends in the fixture's
    // computer suffix TESTPC.
    EXPECT_EQ(Ini().readString("Last setting_userTESTPC", "open path", {}),
              QFileInfo(state_.fileName1).absolutePath());

    state_.fileName2 = test::Fixture("../examples/zdroj_datum.txt");
    w->ChooseAndOpenDataFile(2, true);
    DataTable& t2 = w->table(2);
    EXPECT_EQ(t2.cell(0, 0), QString());                      // table 2 keeps its corner empty
    EXPECT_EQ(t2.cell(1, 1), QStringLiteral("Datum a čas"));  // a Windows-1250 file
    EXPECT_EQ(t2.cell(1, 3), QStringLiteral("12.03.2024 10:15:00"));
    EXPECT_TRUE(
        Control<QLabel>(*w, "StatusBar1Panel2")->text().startsWith(QStringLiteral("sb2> ")));
    // The first data row found for file 1 stays.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), QStringLiteral("3"));
    // Opening file 2 does not move the formula store; it still follows file 1.
    EXPECT_TRUE(state_.formulaStorePath.endsWith(QStringLiteral("examples/teplota.ini")));

    // The frozen header rows are on screen above the scrolling rows.
    EXPECT_EQ(Control<DataGrid>(*w, "sgridNahled")->frozenView()->model()->rowCount(), 3);
    // The scrolling view hides the rows that the frozen view already shows, up to row 2, so the
    // header is not drawn twice; row 3, the first data row, stays visible.
    EXPECT_TRUE(Control<DataGrid>(*w, "sgridNahled")->mainView()->isRowHidden(2));
    EXPECT_FALSE(Control<DataGrid>(*w, "sgridNahled")->mainView()->isRowHidden(3));
}

// A failed open of file 1 must report once and leave the loaded table, the busy window, the cursor
// and the long-run flag as they were before.
TEST_F(MainWindowTest, UnreadableFileShowsTheMessageAndKeepsTheTable) {
    auto w = Start();
    QTemporaryDir dir;
    // A good file is opened first so there is a table to keep; its cell (2, 2) is the 2 from the
    // second line.
    state_.fileName1 = test::WriteFile(dir, "a.txt", "x;y\n1;2\n");
    w->ChooseAndOpenDataFile(1, true);
    ASSERT_EQ(w->table(1).cell(2, 2), QStringLiteral("2"));

    MessageBoxCatcher catcher;
    catcher.arm();
    state_.fileName1 = dir.filePath("gone.txt");
    // OpenDataFile is called directly, with no file choice, on a name that does not exist.
    w->OpenDataFile(1);
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_EQ(catcher.caption, QStringLiteral("Chyba"));
    // The text is a fixed sentence, a blank line, the path in native separators and then the
    // reason given by the system.
    EXPECT_EQ(catcher.text,
              QStringLiteral("Soubor je již otevřen jiným programem. Prosím ukončete jej a "
                             "zkuste znova.\n\n") +
                  QDir::toNativeSeparators(state_.fileName1) +
                  QStringLiteral("\nNo such file or directory"));
    EXPECT_EQ(w->table(1).cell(2, 2), QStringLiteral("2"));
    EXPECT_FALSE(w->frmPracuji->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(state_.longRunActive);
}

// X column 1 holds '19-Sep-03', which the reader takes as neither a number nor a date, so curve Y1
// gets no point. One message names the curve, the column, the value and the row, and panel 4 keeps
// a short note.
TEST_F(MainWindowTest, ACurveWithoutPointsSaysWhyOnceAndInTheStatusBar) {
    auto w = Start();
    QTemporaryDir dir;
    state_.fileName1 = test::WriteFile(dir, "msft.csv", "Date,Open\n19-Sep-03,25.1\n");
    w->ChooseAndOpenDataFile(1, true);
    Control<QLineEdit>(*w, "labedt1radekDat")->setText(QStringLiteral("2"));
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
    MessageBoxCatcher catcher;
    catcher.arm();
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_EQ(catcher.text, QStringLiteral("Tyto křivky nemají žádný bod:\n\nY1 (sloupec 2): "
                                           "hodnota '19-Sep-03' ve sloupci X 1 není číslo ani "
                                           "datum (řádek 2)"));
    auto* panel = Control<QLabel>(*w, "StatusBar1Panel4");
    EXPECT_EQ(panel->text(), QStringLiteral("Bez bodů: Y1"));

    // A build that gives points takes the note away and asks nothing.
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("0"));
    Control<QPushButton>(*w, "bbtnGraf")->click();
    // No new box appears: seen still counts only the first one.
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_EQ(panel->text(), QString());
    // Column 0 is the numbering column, so the single data row now gives one point.
    EXPECT_EQ(w->chart().count(CurveSeries(1)), 1u);
}

// A recent-file entry whose file is gone must give one not-found message and leave file 1 and its
// table in place.
TEST_F(MainWindowTest, MissingRecentFileChangesNothing) {
    QTemporaryDir dir;
    auto w = Start();
    state_.fileName1 = test::WriteFile(dir, "a.txt", "x;y\n1;2\n");
    w->ChooseAndOpenDataFile(1, true);
    // The recent entry for file 1, in the section with user1 in its name, is pointed at a file
    // that does not exist.
    Ini().writeString("Last setting_user1TESTPC", "Open File", dir.filePath("vanished.txt"));

    MessageBoxCatcher catcher;
    catcher.arm();
    w->OpenRecentFile(1);
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_EQ(catcher.text,
              QStringLiteral("Soubor %1 nenalezen !").arg(dir.filePath("vanished.txt")));
    EXPECT_EQ(w->table(1).cell(2, 2), QStringLiteral("2"));
    EXPECT_EQ(state_.fileName1, dir.filePath("a.txt"));
}

// A start argument opens file 1. Dropped files go to table 2 while file 1 has a name and
// Always1File is off, and to table 1 once state_.alwaysOpenFile1 is set.
TEST_F(MainWindowTest, DataFileArgumentAndDroppedFiles) {
    QTemporaryDir dir;
    QString a = test::WriteFile(dir, "a.txt", "A;B\n1;2\n");
    const QString part(120, u'd');
    // Three folders of 120 characters plus the file name give a path far over 255 characters, to
    // show that long paths are kept whole.
    QString longName = part + u'/' + part + u'/' + part + QStringLiteral("/b.txt");  // > 255
    QString b = test::WriteFile(dir, longName, "C;D\n3;4\n");
    QString c = test::WriteFile(dir, "c.txt", "E;F\n5;6\n");
    ASSERT_GT(b.size(), 360);
    // Always1File is written as false before the window starts; the same choice is turned on later
    // through state_.alwaysOpenFile1.
    Ini().writeBool("Fileopen" + state_.computerSuffix, "Always1File", false);

    auto w = Start({a});
    EXPECT_EQ(w->table(1).cell(1, 1), QStringLiteral("A"));
    w->OpenDroppedFiles({b, c});  // file 1 has a name: both go to table 2, c replacing b
    EXPECT_EQ(w->table(1).cell(1, 1), QStringLiteral("A"));
    EXPECT_EQ(w->table(2).cell(1, 1), QStringLiteral("E"));
    w->OpenDroppedFiles({b});
    EXPECT_EQ(state_.fileName2, b);  // the whole path
    EXPECT_EQ(w->table(2).cell(1, 1), QStringLiteral("C"));

    state_.alwaysOpenFile1 = true;
    w->OpenDroppedFiles({c});
    EXPECT_EQ(w->table(1).cell(1, 1), QStringLiteral("E"));
}

// Two start arguments are taken as a graph call. Converting an empty value to an integer fails, so
// the call is dropped after one message and startup still completes with no data file.
TEST_F(MainWindowTest, BadGraphCallIsSkippedAndStartupCompletes) {
    MessageBoxCatcher catcher;
    catcher.arm();
    auto w = Start({"a.txt", "b.txt"});  // two files dropped on the program's icon
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_EQ(catcher.text, QStringLiteral("'' is not a valid integer value"));
    EXPECT_TRUE(state_.startupComplete);
    EXPECT_FALSE(state_.graphCallPending);
    EXPECT_TRUE(state_.fileName1.isEmpty());
}

// A graph call of 58 arguments names the data file, the columns, the first data row and four
// limits files, and the window fills its fields from them.
TEST_F(MainWindowTest, GraphCallFillsFilesAndFields) {
    QTemporaryDir dir;
    QString a = test::WriteFile(dir, "a.txt", "t;u;i\n0;1;2\n1;2;3\n");
    QStringList args;
    // Every position starts as 0 and only the ones this test needs are set afterwards; the checks
    // below show which fields they reach.
    for (int p = 1; p <= 58; ++p)
        args << QStringLiteral("0");
    args[0] = a;
    args[1] = QStringLiteral("-");
    args[2] = QStringLiteral("1");
    args[3] = QStringLiteral("2");
    args[5] = QStringLiteral("3");
    args[19] = QStringLiteral("2");
    args[44] = QStringLiteral("-");
    // Limits files 1 ... 4: "-" for none; file 2 lands in slot 2.
    const QString mez = test::WriteFile(dir, "m.mez", "popis\r\n0\t1\t2\r\n1\t1\t2\r\n");
    // Positions 53 to 56 are limits files 1 to 4. Only 54 gets a file, which must end up in slot 2
    // and in no other slot.
    args[53] = args[55] = args[56] = QStringLiteral("-");
    args[54] = mez;
    auto w = Start(args);
    EXPECT_EQ(w->limits().paths(), (std::array<QString, 4>{QString(), mez, QString(), QString()}));
    EXPECT_EQ(w->chart().count(10), 2u);
    EXPECT_EQ(w->table(1).cell(2, 1), QStringLiteral("u"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSX")->text(), QStringLiteral("1"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY")->text(), QStringLiteral("2"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY2")->text(), QStringLiteral("3"));
    // The call's first data row stands; the automatic one does not overwrite it.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), QStringLiteral("2"));
    EXPECT_TRUE(state_.startupComplete);
}

// Closing the window writes the page, size, position, separator and language to the settings, and
// a second window built on the same settings must read them back.
TEST_F(MainWindowTest, WindowStateRoundTripsThroughTheSettingsFile) {
    {
        auto w = Start();
        Control<QTabWidget>(*w, "PageControl1")->setCurrentIndex(2);
        w->resize(900, 640);
        state_.manualSeparatorText = QStringLiteral(";\t");
        state_.languageCode = 2;
    }  // destroyed: settings written
    const QString s = QStringLiteral("TESTPC");
    EXPECT_EQ(Ini().readInteger("nastaveni_user" + s, "page", -1), 2);
    EXPECT_EQ(Ini().readInteger("size_user" + s, "width", -1), 900);
    EXPECT_EQ(Ini().readInteger("size_user" + s, "height", -1), 640);
    // The separator ';\t' is stored as the codes of its characters, 59 for ';' and 9 for tab,
    // joined by a comma.
    EXPECT_EQ(Ini().readString("User_" + s, "Separated Mark", {}), QStringLiteral("59,9"));
    EXPECT_EQ(Ini().readInteger("Language", "CZEN", -1), 2);
    EXPECT_EQ(Ini().readInteger("nastaveni", "hpanel", -1), 5);
    EXPECT_TRUE(Ini().valueExists("Position_user" + s, "Left"));

    // The fresh AppState shares only the paths and the computer suffix with the first, so every
    // value checked below must come from the settings file.
    AppState again;
    again.paths = state_.paths;
    again.computerSuffix = s;
    TfrmSGraf w2(again);
    // The window is built without the fixture's Start, so its secondary windows are created here
    // before it is shown.
    w2.CreateSecondaryWindows();
    w2.show();
    // Pending events are handled so the shown window settles before its page and size are checked.
    QApplication::processEvents();
    EXPECT_EQ(Control<QTabWidget>(w2, "PageControl1")->currentIndex(), 2);
    EXPECT_EQ(w2.size(), QSize(900, 640));
    EXPECT_EQ(again.manualSeparatorText, QStringLiteral(";\t"));
    EXPECT_EQ(again.languageCode, 2);
}

// Without a manual separator the line splits only at ';'. Clicking chbxROD turns on the typed
// separator '|', reopens the file with it and stores the choice in the settings.
TEST_F(MainWindowTest, ManualSeparatorReloadsTheFiles) {
    QTemporaryDir dir;
    auto w = Start();
    state_.fileName1 = test::WriteFile(dir, "a.txt", "1|2;3\n");
    w->ChooseAndOpenDataFile(1, true);
    EXPECT_EQ(w->table(1).cell(1, 1), QStringLiteral("1|2"));
    state_.manualSeparatorText = QStringLiteral("|");
    Control<QCheckBox>(*w, "chbxROD")->click();
    EXPECT_TRUE(state_.manualSeparatorActive);
    EXPECT_EQ(w->table(1).cell(1, 1), QStringLiteral("1"));
    EXPECT_EQ(w->table(1).cell(2, 1), QStringLiteral("2;3"));
    EXPECT_TRUE(Ini().readBool("User_TESTPC", "Separated Data", false));
}

// BusyRun works as a scope guard. Building it shows the busy window, the status text and a wait
// cursor. Its end hides them again and clears state_.longRunActive, even when the scope is left by
// an exception.
TEST_F(MainWindowTest, BusyRunAlwaysRestoresAndRefusesASecondRun) {
    auto w = Start();
    try {
        BusyRun busy(state_, w->frmPracuji, Control<QLabel>(*w, "StatusBar1Panel3"), true);
        ASSERT_TRUE(busy.started());
        EXPECT_TRUE(w->frmPracuji->isVisible());
        EXPECT_EQ(Control<QLabel>(*w, "StatusBar1Panel3")->text(),
                  QStringLiteral("ČEKEJ PRACUJI..."));
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        // A second BusyRun while the first is active does not start, so runs cannot nest.
        BusyRun second(state_, w->frmPracuji, Control<QLabel>(*w, "StatusBar1Panel3"), true);
        EXPECT_FALSE(second.started());
        // Esc in the busy window asks the run to stop.
        QTest::keyClick(w->frmPracuji, Qt::Key_Escape);
        // After Esc, keepGoing returns false; the busy window's label shows its argument, here
        // 2000.
        EXPECT_FALSE(busy.keepGoing(2000));
        EXPECT_EQ(w->frmPracuji->Label1->text(), QStringLiteral("2000"));
        // Leaving by an exception checks that the destructor, not normal code after the run,
        // restores the window, the cursor and the flag.
        throw std::runtime_error("the run fails");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(w->frmPracuji->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Control<QLabel>(*w, "StatusBar1Panel3")->text().isEmpty());
    EXPECT_FALSE(state_.longRunActive);
}

}  // namespace
}  // namespace plotwise

#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"

#include <QDir>
#include <cmath>

namespace plotwise {
namespace {

// The graph page with several curves in different styles. With PLOTWISE_SCREENSHOT set to a
// folder, the page is also saved there as graf.png for a look by eye.
TEST_F(MainWindowTest, GraphPageDrawsCurvesInTheirStyles) {
    // Five curves are drawn, one per chart type: curve 1 is thick and shows points, curve 3 uses
    // line style 1 and curve 5 sits on the secondary axis. The checks read these settings back
    // from the chart.
    auto w = Start();
    w->resize(1200, 800);
    Control<QTabWidget>(*w, "PageControl1")->setCurrentIndex(1);
    ChartAdapter& chart = w->chart();
    CurveStyleModel& styles = w->curveStyles();
    const int types[] = {kChartNormal, kChartPoints, kChartStairs, kChartArea, kChartBar};
    for (int k = 1; k <= 5; ++k) {
        PointBuffer b;
        for (int i = 0; i <= 40; ++i) {
            // Each curve has 41 points from x = 0 to 10 in steps of 0.25. Curves 1 to 3 sit at a
            // level of 4k, curve 4 at 2 and curve 5 at 1, plus a sine of their own frequency; for
            // curve 1 at x = 0, y is 4.0.
            double x = i * 0.25;
            b.append(x, (k == 4   ? 2.0
                         : k == 5 ? 1.0
                                  : 4.0 * k) +
                            1.5 * std::sin(x * (0.5 + 0.3 * k)));
        }
        // CurveSeries maps a curve number to its chart slot. Data, activity and legend are set on
        // the slot, and the style on the curve number.
        const int slot = CurveSeries(k);
        chart.setData(slot, std::move(b), true);
        chart.setActive(slot, true);
        chart.setShowInLegend(slot, true);
        styles.setChartType(k, types[k - 1]);
        styles.setWidth(k, k == 1 ? 3 : 1);
    }
    styles.setLineStyle(3, 1);
    styles.setPointsShown(1, true);
    styles.setPointStyle(1, 1);
    styles.setSecondaryAxis(5, true);
    styles.setBackground(0xFFFFFF, 0xF0E0D0);
    // The axes are fitted and the chart redrawn before the kinds, the axis and the styles are read
    // back.
    chart.fitAutomaticAxes();
    chart.replot();
    EXPECT_EQ(chart.kind(CurveSeries(2)), SeriesKind::Point);
    EXPECT_EQ(chart.kind(CurveSeries(5)), SeriesKind::Bar);
    // The right axis is visible because curve 5 was put on the secondary axis.
    EXPECT_TRUE(chart.axisVisible(AxisId::Right));
    EXPECT_EQ(chart.lineWidth(CurveSeries(1)), 3);
    EXPECT_EQ(chart.lineStyle(CurveSeries(3)), 1);
    // The curve's colour from the settings defaults reaches the chart.
    EXPECT_EQ(chart.colour(CurveSeries(1)), 255u);

    // The window is grabbed only when PLOTWISE_SCREENSHOT is set; events run first so the picture
    // shows the finished drawing.
    QString folder = qEnvironmentVariable("PLOTWISE_SCREENSHOT");
    if (!folder.isEmpty()) {
        QApplication::processEvents();
        w->grab().save(QDir(folder).filePath(QStringLiteral("graf.png")));
    }
}

}  // namespace
}  // namespace plotwise

namespace plotwise {
namespace {

// Columns 1 to 4 of the example are drawn as X, Y1, Y2 and Y9. Y3 gets no column, so it stays
// empty and inactive.
TEST_F(MainWindowTest, BuildGraphDrawsTheTypedColumns) {
    auto w = Start();
    state_.fileName1 = test::Fixture("../examples/teplota.txt");
    w->ChooseAndOpenDataFile(1, true);
    ASSERT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), QStringLiteral("3"));
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
    Control<QLineEdit>(*w, "labedtCSY2")->setText(QStringLiteral("3"));
    Control<QLineEdit>(*w, "labedtCSY9")->setText(QStringLiteral("4"));  // Y9
    Control<QPushButton>(*w, "bbtnGraf")->click();
    ChartAdapter& chart = w->chart();
    EXPECT_EQ(chart.count(CurveSeries(1)), 240u);
    EXPECT_EQ(chart.count(CurveSeries(2)), 240u);
    EXPECT_EQ(chart.count(CurveSeries(9)), 240u);
    EXPECT_EQ(chart.count(CurveSeries(3)), 0u);
    // The second point has x = 5, and the first y is 21.43, read from the text '21,43' with the
    // file's decimal comma.
    EXPECT_DOUBLE_EQ(chart.xAt(CurveSeries(1), 1), 5);
    EXPECT_DOUBLE_EQ(chart.yAt(CurveSeries(1), 0), 21.43);
    EXPECT_TRUE(chart.active(CurveSeries(9)));
    EXPECT_FALSE(chart.active(CurveSeries(3)));
    // The names come from the line above the first data row: here the units line.
    EXPECT_EQ(chart.title(CurveSeries(1)), QStringLiteral("°C"));
    EXPECT_EQ(chart.title(CurveSeries(9)), QStringLiteral("hPa"));
    // The X axis title is the X column's unit after a line break. The left title joins the units
    // of the Y columns with commas, and labedtOsaY holds the same text.
    EXPECT_EQ(chart.axisTitle(AxisId::Bottom), QStringLiteral("\ns"));
    EXPECT_EQ(chart.axisTitle(AxisId::Left), QStringLiteral("°C,%,hPa\n\n"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtOsaY")->text(), QStringLiteral("°C,%,hPa"));
    // Panel 3 reports the 240 points read.
    EXPECT_EQ(Control<QLabel>(*w, "StatusBar1Panel3")->text(), QStringLiteral("i Dat: 240 / 0"));
    EXPECT_TRUE(chart.legendTitle().startsWith(QStringLiteral("Zdroj dat: teplota.txt  ")));
    EXPECT_TRUE(Control<ChartWidget>(*w, "Chart1")->legend->visible());
    EXPECT_EQ(Control<QTabWidget>(*w, "PageControl1")->currentIndex(), 1);
    EXPECT_FALSE(w->frmPracuji->isVisible());
    EXPECT_TRUE(chart.footText().isEmpty());  // a small file: no fast mode

    // A file of 10 MB with 7 used columns is read every second line ("Rychlý režim").
    state_.fileSizeMiB = 10;
    w->table(1).usedColumnCount = 7;
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(w->sampleStepText, QStringLiteral("2"));
    EXPECT_EQ(chart.footText(), QStringLiteral("Rychlý režim"));
    EXPECT_EQ(chart.count(CurveSeries(1)), 120u);
    EXPECT_DOUBLE_EQ(chart.xAt(CurveSeries(1), 0), 5);  // lines 4, 6, ...
    // Unchecking Autrychlreim1 stops the automatic step: the step goes back to 1, the foot text
    // disappears and all 240 points return.
    Control<QAction>(*w, "Autrychlreim1")->setChecked(false);
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(w->sampleStepText, QStringLiteral("1"));
    EXPECT_TRUE(chart.footText().isEmpty());
    EXPECT_EQ(chart.count(CurveSeries(1)), 240u);

    // The first point of curve 1 came from line 3 of the file.
    ASSERT_FALSE(w->curveSourceLines(1).empty());
    EXPECT_EQ(w->curveSourceLines(1).front(), 3u);
}

// A file large enough to be read on two cores draws every line, and the busy window goes away.
TEST_F(MainWindowTest, BuildGraphOfALargeFileDrawsEveryLine) {
    QTemporaryDir dir;
    QByteArray text = "n;a;b\n";
    // The file has 600000 lines of a counter, a value with a decimal comma and a long digit
    // string; for example, the second line of the file is '1;1,125;10000000000000'.
    constexpr int kLines = 600000;
    text.reserve(kLines * 30);
    for (int i = 1; i <= kLines; ++i) {
        text += QByteArray::number(i) + ";" + QByteArray::number(i % 1000) + ",125;" +
                QByteArray::number(i) + "0000000000000\n";
    }
    // 17 << 20 is 17 MiB, or 17,825,792 bytes.
    ASSERT_GE(text.size(), qsizetype{17} << 20);  // more than the two-core threshold
    auto w = Start();
    state_.fileName1 = test::WriteFile(dir, "large.txt", text);
    w->ChooseAndOpenDataFile(1, true);
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
    Control<QLineEdit>(*w, "labedtCSY2")->setText(QStringLiteral("3"));
    // The automatic step is switched off so that every line is read, not every second one.
    Control<QAction>(*w, "Autrychlreim1")->setChecked(false);
    Control<QPushButton>(*w, "bbtnGraf")->click();
    ChartAdapter& chart = w->chart();
    ASSERT_EQ(chart.count(CurveSeries(1)), std::size_t{kLines});
    ASSERT_EQ(chart.count(CurveSeries(2)), std::size_t{kLines});
    // keysRise confirms that the x values of curve 1 come in rising order, so the parts read on
    // the two cores were joined in file order.
    EXPECT_TRUE(chart.keysRise(CurveSeries(1)));
    for (int i : {0, kLines / 2, kLines - 1}) {
        EXPECT_DOUBLE_EQ(chart.xAt(CurveSeries(1), i), i + 1);
        EXPECT_DOUBLE_EQ(chart.yAt(CurveSeries(1), i), (i + 1) % 1000 + 0.125);
        EXPECT_EQ(w->curveSourceLines(2)[static_cast<std::size_t>(i)],
                  static_cast<std::uint32_t>(i + 2));
    }
    EXPECT_EQ(Control<QLabel>(*w, "StatusBar1Panel3")->text(),
              QStringLiteral("i Dat: %1 / 0").arg(kLines));
    EXPECT_FALSE(w->frmPracuji->isVisible());
    EXPECT_FALSE(state_.longRunActive);
}

// Each case sets the first row, the last row, the sample step and the Y column. Invalid cases must
// be refused with one message before anything is read, and the last case must draw.
TEST_F(MainWindowTest, RowsColumnsAndSampleStepAreCheckedBeforeAnythingIsRead) {
    auto w = Start();
    state_.fileName1 = test::Fixture("../examples/teplota.txt");
    w->ChooseAndOpenDataFile(1, true);
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QAction>(*w, "Autrychlreim1")->setChecked(false);
    struct Case {
        const char* first;
        const char* last;
        const char* step;
        const char* y;
        const char* message;  // empty: the graph is drawn
    };
    const Case cases[] = {
        {"3", "0", "", "2", "'' is not a valid integer value"},
        {"-2", "2147483647", "1", "2", "'-2' is not a valid row number (0 or more)"},
        {"3", "-1", "1", "2", "'-1' is not a valid row number (0 or more)"},
        {"3", "0", "1", "9999", "column 9999: at most 255 columns"},
        {"3", "0", "1", "2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Curve 1 is cleared first so that its point count reflects only this click.
        w->chart().clear(CurveSeries(1));
        Control<QLineEdit>(*w, "labedt1radekDat")->setText(QString::fromUtf8(c.first));
        Control<QLineEdit>(*w, "labedtDoRadku")->setText(QString::fromUtf8(c.last));
        w->sampleStepText = QString::fromUtf8(c.step);
        Control<QLineEdit>(*w, "labedtCSY")->setText(QString::fromUtf8(c.y));
        MessageBoxCatcher catcher;
        // Only a case that expects a message arms the catcher; for the valid case its text must
        // stay empty.
        if (*c.message) catcher.arm();
        Control<QPushButton>(*w, "bbtnGraf")->click();
        EXPECT_EQ(catcher.text, QString::fromUtf8(c.message));
        // Points appear exactly when no message is expected.
        EXPECT_EQ(w->chart().count(CurveSeries(1)) > 0, !*c.message);
        EXPECT_FALSE(state_.longRunActive);
    }
}

// The file is removed between the open and the build, so the build's own open fails and its
// message names the path and the system's reason.
TEST_F(MainWindowTest, AFileThatVanishedBeforeTheBuildIsNamedWithTheReason) {
    QTemporaryDir dir;
    auto w = Start();
    state_.fileName1 = test::WriteFile(dir, "a.txt", "x;y\n1;2\n3;4\n");
    w->ChooseAndOpenDataFile(1, true);
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
    ASSERT_TRUE(QFile::remove(state_.fileName1));
    MessageBoxCatcher catcher;
    catcher.arm();
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_TRUE(catcher.text.startsWith(QStringLiteral("Soubor je již otevřen jiným programem.")));
    EXPECT_TRUE(catcher.text.contains(QDir::toNativeSeparators(state_.fileName1)));
    EXPECT_TRUE(catcher.text.contains(QStringLiteral("No such file or directory")));
    EXPECT_EQ(catcher.caption, QStringLiteral("Chyba"));
}

// A FIFO given as the start argument must be refused. Opening it for reading would wait for a
// writer, so reaching these checks at all shows that no such wait happened.
TEST_F(MainWindowTest, APipeGivenAsTheDataFileIsRefusedWithoutWaiting) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.txt");
    // mkfifo creates the named pipe with read and write rights for the owner only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    MessageBoxCatcher catcher;
    catcher.arm();
    auto w = Start({pipe});  // opened while the window is created, before it shows
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_TRUE(catcher.text.contains(QDir::toNativeSeparators(pipe)));
    EXPECT_TRUE(catcher.text.contains(QStringLiteral("is not a regular file")));
    EXPECT_TRUE(state_.startupComplete);
}

// A build refused for lack of an X column must not change the file 1 entries. A later successful
// build stores the file name and the X and Y columns.
TEST_F(MainWindowTest, ARefusedBuildLeavesTheRememberedSettingsAlone) {
    QTemporaryDir dir;
    auto w = Start();
    state_.fileName1 = test::WriteFile(dir, "a.txt", "x;y\n1;2\n3;4\n");
    w->ChooseAndOpenDataFile(1, true);
    const QString slot = QStringLiteral("Last setting_user1TESTPC");
    // Whatever the open stored, if anything, is kept to compare with after the refused build.
    const QString before = Ini().readString(slot, QStringLiteral("Open File"), QString());
    MessageBoxCatcher catcher;
    catcher.arm();
    Control<QPushButton>(*w, "bbtnGraf")->click();  // no X column yet
    EXPECT_EQ(catcher.caption, QStringLiteral("CHYBA"));
    EXPECT_EQ(Ini().readString(slot, QStringLiteral("Open File"), QString()), before);

    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(Ini().readString(slot, QStringLiteral("Open File"), QString()), state_.fileName1);
    EXPECT_EQ(Ini().readString(slot, QStringLiteral("xsl"), QString()), QStringLiteral("1"));
    EXPECT_EQ(Ini().readString(slot, QStringLiteral("ysl"), QString()), QStringLiteral("2"));
}

TEST_F(MainWindowTest, SettingsThatCannotBeSavedAreReportedReadably) {
    // A file stands where the settings folder would be: no save can work. The first failure is
    // reported once (the store calls the handler once; see IniFileTest).
    test::WriteFile(*home_, QStringLiteral("config"), "not a folder");
    // The paths and the program settings are rebuilt under the fixture's home, so the settings
    // file lies below the blocking file.
    state_.paths = Paths::UnderHome(home_->path());
    state_.programIni = std::make_unique<IniFile>(state_.paths.programIni());
    MessageBoxCatcher catcher;
    catcher.arm();
    auto w = Start();
    Ini().writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("1"));
    // The report arrives through the event loop, so events run for at most 40 rounds of 50 ms,
    // stopping as soon as the box is seen.
    for (int i = 0; i < 40 && catcher.seen == 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_TRUE(catcher.text.startsWith(QStringLiteral("Nastavení nelze uložit: ")));
    EXPECT_TRUE(catcher.text.contains(state_.paths.programIni()));
    QLabel* panel = Control<QLabel>(*w, "StatusBar1Panel4");
    // Panel 4 shows a short note and carries the full message as its tooltip.
    EXPECT_EQ(panel->text(), QStringLiteral("Nastavení nelze uložit"));
    EXPECT_EQ(panel->toolTip(), catcher.text);
}

TEST_F(MainWindowTest, PagesAndPanelsOwnTheirParts) {
    auto w = Start();
    // The live and batch pages hold their own fields; the styler of the graph page belongs to
    // it.
    EXPECT_NE(Control(*w, "tsZivyGraf")->findChild<QWidget*>("chartZive"), nullptr);
    EXPECT_NE(Control(*w, "tsHromadneGrafy")->findChild<QWidget*>("labedtCSY16HG"), nullptr);
    EXPECT_NE(Control(*w, "tsGraf")->findChild<CurveStyler*>(), nullptr);
}

// Three refusals in turn: no data file, a Y2 column that is not a number, and a sample step of 0.
TEST_F(MainWindowTest, BuildGraphRefusesBadFieldsAndMissingFiles) {
    auto w = Start();
    MessageBoxCatcher catcher;
    catcher.arm();
    Control<QPushButton>(*w, "bbtnGraf")->click();  // no data file
    EXPECT_EQ(catcher.text, QStringLiteral("Nejdříve načti soubor s daty."));
    EXPECT_EQ(catcher.caption, QStringLiteral("INFO"));

    state_.fileName1 = test::Fixture("../examples/teplota.txt");
    w->ChooseAndOpenDataFile(1, true);
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY2")->setText(QStringLiteral("x"));
    catcher.arm();
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(catcher.text, QStringLiteral("'x' is not a valid integer value"));
    EXPECT_EQ(w->chart().count(CurveSeries(1)), 0u);  // nothing was read

    Control<QLineEdit>(*w, "labedtCSY2")->setText(QString());
    Control<QAction>(*w, "Autrychlreim1")
        ->setChecked(false);  // the automatic step would replace the typed one
    w->sampleStepText = QStringLiteral("0");
    catcher.arm();
    Control<QPushButton>(*w, "bbtnGraf")->click();
    // seen counts three boxes over the three refused clicks.
    EXPECT_EQ(catcher.seen, 3);
    EXPECT_TRUE(catcher.text.contains(QStringLiteral("'0'")));
    EXPECT_FALSE(state_.longRunActive);
}

}  // namespace
}  // namespace plotwise
