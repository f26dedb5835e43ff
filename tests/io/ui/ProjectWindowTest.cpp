/*
 * Checks three things about projects. A project saved from the main window reopens in a fresh
 * window as the same graph. A failed open or save leaves the data, the window and the settings
 * file untouched. A project given as the only start argument opens with no dialog. The fixture
 * opens the example data with X column 1, Y columns 2 to 4 and first data row 3. chooseProjectFile
 * is the hook the project menu actions call, with a save flag and a starting folder. StoredColour
 * reads a curve colour from the user's settings, so a test can show that opening a project leaves
 * it alone.
 */
#include "app/ui/TfrmSGraf.h"
#include "base/ui/ColourToQt.h"
#include "data/DataTable.h"
#include "graph/chart/ChartAdapter.h"
#include "io/ProjectFile.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

class ProjectWindowTest : public MainWindowTest {
protected:
    // Three Y curves, so curve 3 exists to be hidden and the Y4 field stays empty.
    std::unique_ptr<TfrmSGraf> StartWithGraph() {
        return MainWindowTest::StartWithGraph("../examples/teplota.txt", u"1"_s,
                                              {u"2"_s, u"3"_s, u"4"_s}, u"3"_s);
    }
    // Absolute path of the example file; the project stores and restores this form.
    static QString Example() {
        return QFileInfo(test::Fixture("../examples/teplota.txt")).absoluteFilePath();
    }
    // The default none tells a missing key apart from a stored colour.
    QString StoredColour(int k) {
        return Ini().readString(u"Graph_userTESTPC"_s, u"S%1Color"_s.arg(k), u"none"_s);
    }
    // Status bar panel that names the open or saved project.
    QString Panel4(const TfrmSGraf& w) { return Control<QLabel>(w, "StatusBar1Panel4")->text(); }

    QTemporaryDir dir_;
};

// A graph with two axes, a hidden curve, fixed and automatic axes, a title, limits and a look;
// saved; reopened in a fresh window by the menu: the same graph.
TEST_F(ProjectWindowTest, AProjectRebuildsTheSameGraph) {
    const QString project = dir_.filePath(u"sklep.pwp"_s);
    // A limits file with CRLF lines: a header line and two rows of three tab-separated values.
    const QString mez =
        test::WriteFile(dir_, u"meze.mez"_s, "popis\r\n0\t18\t26\r\n1200\t18\t26\r\n");
    {
        // The first window lives only in this block, so it is destroyed before the project is
        // opened in a fresh one.
        auto w = StartWithGraph();
        ChartAdapter& c = w->chart();
        CurveStyleModel& styles = w->curveStyles();
        styles.setSecondaryAxis(2, true);
        styles.setWidth(1, 3);
        styles.setChartType(2, kChartPoints);
        styles.setPointSize(2, 7);
        // Curve 3 is hidden; the reopened window must keep it hidden and must not take its axis
        // title.
        c.setActive(CurveSeries(3), false);
        c.setRange(AxisId::Left, 10, 30);
        c.setIncrement(AxisId::Left, 2.5);
        c.setInverted(AxisId::Bottom, true);
        c.setLabelFont(AxisId::Left, FontWithStyle(c.labelFont(AxisId::Left), 12, FontBold),
                       0x0000FF);
        c.setTitleText(u"Sklep\nzima"_s);
        w->chooseLimitsFile = [&] { return mez; };
        // Meze1 loads the limits file through chooseLimitsFile into the first slot.
        Control<QAction>(*w, "Meze1")->trigger();
        w->limits().setSecondary(1, true);
        // The look of the project is not the user's: the open must not store it.
        w->chooseProjectFile = [&](bool save, const QString& folder) {
            EXPECT_TRUE(save);
            EXPECT_TRUE(QFileInfo(folder).isDir());
            EXPECT_TRUE(folder.endsWith(u"/projekty"_s));
            return project;
        };
        Control<QAction>(*w, "Uloprojekt1")->trigger();
        EXPECT_TRUE(Panel4(*w).contains(u"sklep.pwp"_s));
    }
    ASSERT_TRUE(QFileInfo(project).isFile());
    // Read after the save, so any later change could only come from the open.
    const QString colourBefore = StoredColour(1);

    // A window started with no arguments, so everything checked below comes from the project.
    auto w = Start();
    w->chooseProjectFile = [&](bool save, const QString&) {
        EXPECT_FALSE(save);
        return project;
    };
    Control<QAction>(*w, "Oteviprojekt1")->trigger();
    ChartAdapter& c = w->chart();
    EXPECT_EQ(state_.fileName1, Example());
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSX")->text(), u"1"_s);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY3")->text(), u"4"_s);
    // Only three Y columns were set, so the fourth field stays empty.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY4")->text(), QString());
    EXPECT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), u"3"_s);
    EXPECT_GT(c.count(CurveSeries(1)), 100u);
    EXPECT_GT(c.count(CurveSeries(3)), 100u);
    EXPECT_TRUE(c.active(CurveSeries(1)));
    EXPECT_FALSE(c.active(CurveSeries(3)));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtOsaY")->text(), u"°C"_s);  // not the hidden "%"
    // The secondary axis flag of curve 2 puts it on the right axis.
    EXPECT_EQ(c.valueAxis(CurveSeries(2)), AxisId::Right);
    EXPECT_EQ(w->curveStyles().curve(1).width, 3);
    EXPECT_EQ(w->curveStyles().curve(2).chartType, kChartPoints);
    EXPECT_EQ(w->curveStyles().curve(2).pointSize, 7);
    // Bottom was never ranged and stays automatic; setRange made the left axis fixed.
    EXPECT_TRUE(c.automatic(AxisId::Bottom));
    EXPECT_FALSE(c.automatic(AxisId::Left));
    EXPECT_DOUBLE_EQ(c.minimum(AxisId::Left), 10);
    EXPECT_DOUBLE_EQ(c.maximum(AxisId::Left), 30);
    EXPECT_DOUBLE_EQ(c.increment(AxisId::Left), 2.5);
    EXPECT_TRUE(c.inverted(AxisId::Bottom));
    EXPECT_EQ(c.labelFont(AxisId::Left).pointSize(), 12);
    EXPECT_TRUE(c.labelFont(AxisId::Left).bold());
    EXPECT_EQ(c.labelColour(AxisId::Left), 0x0000FFu);
    EXPECT_EQ(c.titleText(), u"Sklep\nzima"_s);
    // The one limits file was in the first slot; the other three stay empty.
    EXPECT_EQ(w->limits().paths(), (std::array<QString, 4>{mez, QString(), QString(), QString()}));
    EXPECT_TRUE(w->limits().secondary(1));
    // The loading flag is cleared once the open ends.
    EXPECT_FALSE(w->projectLoading());
    EXPECT_EQ(Panel4(*w), u"proj - sklep.pwp"_s);
    EXPECT_EQ(StoredColour(1), colourBefore);

    // Saved beside a picture with no dialog; the next menu save asks again.
    int asked = 0;
    w->chooseProjectFile = [&](bool, const QString&) {
        ++asked;
        return QString();
    };
    // A picture path gives the project the same base name with .pwp beside it, and
    // chooseProjectFile is not called.
    w->SaveProjectAs(dir_.filePath(u"tisk.png"_s));
    EXPECT_EQ(asked, 0);
    const ProjectState beside = ReadProject(dir_.filePath(u"tisk.pwp"_s));
    EXPECT_EQ(beside.file1, Example());
    // axes[1] holds the left axis values set on the first window.
    EXPECT_EQ(beside.axes[1], (ProjectAxis{10, 30, 2.5, c.minorTicks(AxisId::Left)}));
    // The picture save did not set a project name, so the menu save asks again.
    Control<QAction>(*w, "Uloprojekt1")->trigger();
    EXPECT_EQ(asked, 1);
}

// A project whose data file is gone, or that is no project at all, changes nothing.
TEST_F(ProjectWindowTest, AFailedOpenChangesNothing) {
    auto w = StartWithGraph();
    ProjectState moved;
    moved.file1 = dir_.filePath(u"přesunuto.txt"_s);
    moved.xColumn = 2;
    // file1 names a file that does not exist in the folder.
    ASSERT_TRUE(WriteProject(dir_.filePath(u"moved.pwp"_s), moved));
    // Projects that graph building would refuse: a column beyond 255, a spreadsheet.
    ProjectState wide;
    wide.file1 = Example();
    wide.xColumn = 1;
    wide.yColumn[0] = 300;
    ASSERT_TRUE(WriteProject(dir_.filePath(u"wide.pwp"_s), wide));
    ProjectState sheet = wide;
    sheet.yColumn[0] = 2;
    sheet.file1 = test::WriteFile(dir_, u"sešit.xlsx"_s, "PK");
    ASSERT_TRUE(WriteProject(dir_.filePath(u"sheet.pwp"_s), sheet));
    // Snapshot of the data file name, a table cell, the point count and the settings bytes. Every
    // failed open must leave all four unchanged.
    const QString file1 = state_.fileName1;
    const QString cell = w->table(1).cell(2, 3);
    const std::size_t points = w->chart().count(CurveSeries(1));
    const QByteArray settings = test::ReadFile(state_.paths.programIni());
    struct Case {
        QString project;
        QString message;
    } cases[] = {
        {dir_.filePath(u"moved.pwp"_s), u"Soubor %1 nenalezen."_s.arg(moved.file1)},
        {dir_.filePath(u"none.pwp"_s),
         u"Projekt %1 nelze přečíst."_s.arg(dir_.filePath(u"none.pwp"_s))},
        {dir_.path(), u"Projekt %1 nelze přečíst."_s.arg(dir_.path())},
        {dir_.filePath(u"wide.pwp"_s),
         u"Projekt %1 nelze otevřít: ysl = 300 je mimo rozsah 0 … 255."_s.arg(
             dir_.filePath(u"wide.pwp"_s))},
        {test::WriteFile(dir_, u"empty.pwp"_s, ""),
         u"Projekt %1 nelze přečíst."_s.arg(dir_.filePath(u"empty.pwp"_s))},
        {dir_.filePath(u"sheet.pwp"_s), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project.toStdString());
        // c is captured by reference and used by the trigger within the same iteration.
        w->chooseProjectFile = [&](bool, const QString&) { return c.project; };
        MessageBoxCatcher box;
        box.arm();
        Control<QAction>(*w, "Oteviprojekt1")->trigger();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(box.text.startsWith(u"Projekt %1 nelze přečíst.\n"_s.arg(c.project)));
        } else {
            EXPECT_EQ(box.text, c.message);
        }
        EXPECT_EQ(box.caption, u"Projekt - otevření"_s);
        EXPECT_EQ(state_.fileName1, file1);
        EXPECT_EQ(w->table(1).cell(2, 3), cell);
        EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSX")->text(), u"1"_s);
        EXPECT_EQ(w->chart().count(CurveSeries(1)), points);
        EXPECT_FALSE(w->projectLoading());
        // The settings file is byte for byte as it was, so a failed open wrote nothing.
        EXPECT_EQ(test::ReadFile(state_.paths.programIni()), settings);
    }

    // A save that cannot be written says so and names the file.
    const QString blocker = test::WriteFile(dir_, u"soubor"_s, "x");
    // A regular file used as a folder, so the project cannot be written there.
    w->chooseProjectFile = [&](bool, const QString&) { return blocker + u"/graf.pwp"_s; };
    MessageBoxCatcher box;
    box.arm();
    Control<QAction>(*w, "Uloprojekt1")->trigger();
    // The message starts with the full path that was tried; the reason after it is not fixed.
    EXPECT_TRUE(box.text.startsWith(u"Projekt %1/graf.pwp nelze uložit: "_s.arg(blocker)))
        << box.text.toStdString();
}

// The only argument a project: opened at start with no dialog, a curve from "soubor 2" as the
// project says, though only file 1 is named.
TEST_F(ProjectWindowTest, AProjectAsTheOnlyArgumentOpensAtStart) {
    ProjectState p;
    p.file1 = Example();
    p.xColumn = 1;
    p.yColumn[0] = 2;
    p.yColumn[1] = 3;
    // ySource[1] = 1 takes curve 2 from the second data file, which no argument names, so it has
    // no points.
    p.ySource[1] = 1;
    p.firstRow = 3;
    p.curves[0].colour = 0x00FF00;
    p.yColumn[2] = 4;
    p.curves[2].shown = false;
    // axes[0] is the bottom axis here, fixed at 100 to 400.
    p.axes[0] = {100, 400, 0, 0};
    p.labels[0] = ProjectLabel{};
    p.labels[0]->text = u"popisek"_s;
    const QString project = dir_.filePath(u"start.pwp"_s);
    ASSERT_TRUE(WriteProject(project, p));

    MessageBoxCatcher box;  // curve 2 has no points: the build says so
    box.arm();
    // The project path is the only start argument, and no chooseProjectFile hook is set.
    auto w = Start({project});
    EXPECT_TRUE(box.text.contains(u"Y2"_s)) << box.text.toStdString();
    ChartAdapter& c = w->chart();
    EXPECT_EQ(state_.fileName1, Example());
    EXPECT_GT(c.count(CurveSeries(1)), 100u);
    EXPECT_EQ(c.colour(CurveSeries(1)), 0x00FF00u);
    EXPECT_FALSE(c.active(CurveSeries(3)));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtOsaY")->text(), u"°C,%"_s);  // not curve 3
    // The curve 2 source combo shows the second file, as the project says.
    EXPECT_EQ(Control<QComboBox>(*w, "chbxYsoub2")->currentIndex(), 1);
    EXPECT_EQ(c.count(CurveSeries(2)), 0u);  // table 2 holds nothing
    EXPECT_FALSE(c.automatic(AxisId::Bottom));
    EXPECT_DOUBLE_EQ(c.minimum(AxisId::Bottom), 100);
    EXPECT_DOUBLE_EQ(c.maximum(AxisId::Bottom), 400);
    // The label is on the chart, and goes with the next save.
    EXPECT_TRUE(w->labelShown(1));
    const QString again = dir_.filePath(u"again.pwp"_s);
    w->chooseProjectFile = [&](bool, const QString&) { return again; };
    Control<QAction>(*w, "Uloprojekt1")->trigger();
    const ProjectState back = ReadProject(again);
    // ASSERT, since the next line reads the optional's value.
    ASSERT_TRUE(back.labels[0]);
    EXPECT_EQ(back.labels[0]->text, u"popisek"_s);
}

}  // namespace
}  // namespace plotwise
