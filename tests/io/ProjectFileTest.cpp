/*
 * Checks WriteProject and ReadProject on a ProjectState. One test writes a fully set state and
 * reads it back field by field; another reads an older Windows-1250 fixture by the designed rules.
 * Others cover defaults for a missing or empty file, multi-line texts cut to one line, a save that
 * replaces the project whole, a save blocked by another instance's lock, and ProjectFileName.
 * FullProject supplies non-default values and ExpectSameProject compares what the reader restores.
 * Axis and legend titles are written but not read back, so they are checked through IniFile
 * directly.
 */
#include "io/ProjectFile.h"

#include "base/IniFile.h"
#include "base/Settings.h"
#include "graph/CurveStyleModel.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QLockFile>
#include <QTemporaryDir>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

// Two lists match when they have the same length and every pair agrees on key and value; the
// four-iterator std::equal returns false on a length difference.
bool SamePoints(const std::vector<CurvePoint>& a, const std::vector<CurvePoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](CurvePoint p, CurvePoint q) {
        return p.key == q.key && p.value == q.value;
    });
}

// Everything the reader reads, compared field by field.
void ExpectSameProject(const ProjectState& a, const ProjectState& b) {
    EXPECT_EQ(a.logicColumns, b.logicColumns);
    EXPECT_EQ(a.file1, b.file1);
    EXPECT_EQ(a.xColumn, b.xColumn);
    EXPECT_EQ(a.yColumn, b.yColumn);
    EXPECT_EQ(a.ySource, b.ySource);
    EXPECT_EQ(a.firstRow, b.firstRow);
    EXPECT_EQ(a.lastRow, b.lastRow);
    EXPECT_EQ(a.axes, b.axes);
    EXPECT_EQ(a.secondary, b.secondary);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.subtitle, b.subtitle);
    EXPECT_EQ(a.limitFiles, b.limitFiles);
    EXPECT_EQ(a.curves, b.curves);
    EXPECT_EQ(a.highlightValue, b.highlightValue);
    EXPECT_EQ(a.highlightOn, b.highlightOn);
    EXPECT_EQ(a.limitSecondary, b.limitSecondary);
    EXPECT_EQ(a.labelFonts, b.labelFonts);
    EXPECT_EQ(a.titleFonts, b.titleFonts);
    EXPECT_EQ(a.inverted, b.inverted);
    EXPECT_EQ(a.logarithmic, b.logarithmic);
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.arrows, b.arrows);
    EXPECT_TRUE(SamePoints(a.marksMain, b.marksMain));
    EXPECT_TRUE(SamePoints(a.marksSecondary, b.marksSecondary));
    EXPECT_EQ(a.magnifier, b.magnifier);
}

// Values differ per curve so that a field written under the wrong key or index shows up. For curve
// k, yColumn is k + 2; curves 1, 4, 7, … (k % 3 == 1) read the second file; curves 3, 7, 11, 15 (k
// % 4 == 3) use the secondary axis.
ProjectState FullProject() {
    ProjectState s;
    s.logicColumns = {3, 0, 5, 0, 0, 0, 0, 12};
    // Non-ASCII paths and titles check the text encoding in both directions.
    s.file1 = u"/data/měření/teplota 1.txt"_s;
    s.xColumn = 1;
    for (int k = 0; k < kCurveCount; ++k) {
        s.yColumn[k] = k + 2;
        s.ySource[k] = k % 3 == 1 ? 1 : 0;
        s.secondary[k] = k % 4 == 3;
        s.legendTitles[k] = u"křivka %1"_s.arg(k + 1);
        ProjectCurveLook& c = s.curves[k];
        // Curve index 5 takes a system colour, which the file stores as a negative number; the
        // others get 0x010203 × (k + 1), a distinct value for each curve.
        c.colour = k == 5 ? SystemColour(29) : 0x010203u * static_cast<unsigned>(k + 1);
        c.pointStyle = k % 11;
        c.pointsShown = k % 2 == 0;
        c.pointSize = 1 + k % 10;
        c.chartType = k % 6;
        c.width = 1 + k % 10;
        c.shown = k != 2 && k != 12;
    }
    s.firstRow = 4;
    s.lastRow = 2000;
    // A tiny negative minimum, a many-digit maximum and fractional limits check that numbers keep
    // their value through the decimal-comma text form.
    s.axes = {ProjectAxis{0, 0, 0.25, 4}, ProjectAxis{-1.5e-7, 1234.5678901234, 100, 0},
              ProjectAxis{45424.34375, 45425.5, 0, 9}};
    s.axisTitles = {u"čas"_s, u"teplota"_s, u"vlhkost"_s};
    // A semicolon inside the title must survive as plain text.
    s.title = u"Sklep;zima"_s;
    s.subtitle = u"hodnoty z čidla"_s;
    s.limitFiles = {u"/data/horní.mez"_s, QString(), u"/data/dolní.mez"_s, QString()};
    // The highlight value is kept as text with its decimal comma, not converted.
    s.highlightValue = u"21,5"_s;
    s.highlightOn = true;
    s.limitSecondary = {false, true, false, true};
    s.labelFonts = {ProjectFont{10, 255, FontBold, 238}, ProjectFont{},
                    ProjectFont{7, SystemColour(8), FontItalic | FontUnderline, 0}};
    s.titleFonts = {ProjectFont{}, ProjectFont{14, 0x00FF00, FontBold | FontItalic, 238},
                    ProjectFont{9, 0, FontStrikeOut, 255}};
    s.inverted = {true, false, true};
    s.logarithmic = {false, true, false};
    s.labels[0] = ProjectLabel{
        1.5, 3, 10, 12, u"Maximum ř"_s, true, ProjectFont{12, 255, FontBold, 238}, 0x00FFFF};
    s.labels[1] = ProjectLabel{};
    s.labels[1]->text = u"druhý"_s;
    s.arrows[1] = ProjectArrow{2, 4, 1, 1, 5, 0x0000FF};
    for (int i = 1; i <= 300; ++i)  // more than one byte counts
        s.marksMain.push_back({i * 0.5, -i * 1.25});
    // Exponent forms at both extremes for the secondary-axis marks.
    s.marksSecondary = {{7, 8}, {-1e-7, 3e20}};
    s.magnifier = ProjectMagnifier{1, 2, 3, 4, 300, 200, 10, 20};
    return s;
}

TEST(ProjectFile, WhatIsWrittenReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"graf.pwp"_s);
    const ProjectState s = FullProject();
    QString error;
    ASSERT_TRUE(WriteProject(path, s, &error)) << error.toStdString();
    const ProjectState back = ReadProject(path);
    ExpectSameProject(back, s);
    // Written, not read on open: graph building names the axes and curves.
    const IniFile ini(path);
    EXPECT_EQ(ini.readString(u"soubor"_s, u"txtosay2"_s, {}), u"vlhkost"_s);
    EXPECT_EQ(ini.readString(u"soubor"_s, u"legend16"_s, {}), u"křivka 16"_s);
    EXPECT_EQ(ini.readString(u"Graf_prv"_s, u"pop1kulroh"_s, {}), u"1"_s);
    // The 300th main mark is stored under its own index: key 300 × 0.5 = 150.
    EXPECT_EQ(ini.readString(u"Graf_prv"_s, u"Pockrizek"_s, {}), u"302"_s);
    EXPECT_EQ(ini.readString(u"Graf_prv"_s, u"krizekX21_300"_s, {}), u"150"_s);
    // Curve 6's system colour appears as a negative number, the form the older fixture uses too.
    EXPECT_EQ(ini.readString(u"Graph_user"_s, u"S6Color"_s, {}), u"-16777187"_s);
    // Numbers are written with a decimal comma and an upper-case exponent, so -1.5e-7 becomes
    // "-1,5E-7".
    EXPECT_EQ(ini.readString(u"soubor"_s, u"yminos"_s, {}), u"-1,5E-7"_s);

    // The designed order of the sections and of the keys of "soubor".
    EXPECT_EQ(ini.sections(), QStringList({u"binar"_s, u"soubor"_s, u"Graph_user"_s, u"Graph_osa"_s,
                                           u"Graf_prv"_s}));
    // The expected key order of "soubor" is built in the same order the writer emits it: curves
    // 1–8 first, then the axes, titles and limits, then curves 9–16 appended.
    QStringList order = {u"1"_s, u"xsl"_s, u"ysl"_s, u"ysoubl"_s};
    for (int k = 2; k <= 8; ++k)
        order << u"ysl%1"_s.arg(k) << u"ysoub%1"_s.arg(k);
    order << u"rdk_1"_s << u"Dordk"_s;
    for (const char* a : {"x", "y", "y2"})
        for (const char* n : {"minos", "maxos", "incr", "mincnt"})
            order << QString::fromLatin1(a) + QString::fromLatin1(n);
    for (int k = 1; k <= 8; ++k)
        order << u"y%1HVosa"_s.arg(k);
    order << u"txtosax"_s << u"txtosay"_s << u"txtosay2"_s << u"title"_s << u"podtitle"_s;
    for (int k = 1; k <= 8; ++k)
        order << u"legend%1"_s.arg(k);
    for (int k = 1; k <= 4; ++k)
        order << u"mez%1"_s.arg(k);
    for (int k = 9; k <= 16; ++k)
        order << u"ysl%1"_s.arg(k) << u"ysoub%1"_s.arg(k);
    for (int k = 9; k <= 16; ++k)
        order << u"y%1HVosa"_s.arg(k);
    for (int k = 9; k <= 16; ++k)
        order << u"legend%1"_s.arg(k);
    EXPECT_EQ(ini.readSection(u"soubor"_s), order);
    const QStringList look = ini.readSection(u"Graph_user"_s);
    // 16 leading keys, five per curve, two highlight keys, 16 legend keys and four more: 118 in
    // all. Legend keys are numbered by list position, so position 113 is "legend28", not
    // "legend15".
    ASSERT_EQ(look.size(), 16 + 16 * 5 + 2 + 16 + 4);
    EXPECT_EQ(look.mid(16, 5), QStringList({u"tvarS1bod"_s, u"S1bod"_s, u"S1bodSize"_s,
                                            u"S1typGraf"_s, u"S1WidthColor"_s}));
    EXPECT_EQ(look.mid(96, 4), QStringList({u"highlight value"_s, u"highlight ON/OFF"_s,
                                            u"legend0"_s, u"legend1"_s}));
    EXPECT_EQ(look.at(113), u"legend28"_s);
    const QStringList axes = ini.readSection(u"Graph_osa"_s);
    EXPECT_EQ(axes.mid(0, 8), QStringList({u"xFontSize"_s, u"xFontColor"_s, u"xFontStyle"_s,
                                           u"xCharset"_s, u"xtitleFontSize"_s, u"xtitleFontColor"_s,
                                           u"xtitleFontStyle"_s, u"xtitleCharset"_s}));
    EXPECT_EQ(axes.last(), u"Y2osaLog"_s);
}

// A file of the older program, in Windows-1250, with the value forms a hand or another
// version may leave.
TEST(ProjectFile, ReadsAnOlderFileByTheDesignedRules) {
    // The fixture exercises the reader's tolerance: hand-edited value forms, missing keys and a
    // legacy encoding.
    const ProjectState s = ReadProject(test::Fixture("io/fixtures/projekt-1250.pwp"));
    EXPECT_EQ(s.logicColumns[0], 3);
    EXPECT_EQ(s.file1, u"/data/měření/teplota.txt"_s);
    EXPECT_EQ(s.xColumn, 1);
    EXPECT_EQ(s.yColumn[0], 2);
    EXPECT_EQ(s.yColumn[1], 4);
    EXPECT_EQ(s.ySource[1], 1);
    EXPECT_EQ(s.yColumn[2], 0);
    EXPECT_EQ(s.firstRow, 3);
    EXPECT_EQ(s.axes[0], (ProjectAxis{0, 0, 0.5, 4}));
    // "0.5" and "x" do not convert with the decimal comma: the defaults.
    EXPECT_EQ(s.axes[1], (ProjectAxis{-1.5e-5, 25.75, 0, 0}));
    // Only "V" means the secondary axis.
    EXPECT_FALSE(s.secondary[0]);
    EXPECT_TRUE(s.secondary[1]);
    EXPECT_FALSE(s.secondary[2]);
    EXPECT_EQ(s.title, u"Teplota č. 1;sklep"_s);
    EXPECT_EQ(s.limitFiles[0], u"/data/meze/horní.mez"_s);
    EXPECT_TRUE(s.limitFiles[1].isEmpty());

    EXPECT_EQ(s.curves[0].colour, SystemColour(29));  // -16777187
    const ProjectCurveLook c2 = s.curves[1];
    EXPECT_EQ(c2.colour, 255u);
    EXPECT_TRUE(c2.pointsShown);  // "2": any non-zero value
    EXPECT_EQ(c2.pointSize, 6);
    EXPECT_EQ(c2.pointStyle, 3);
    EXPECT_EQ(c2.chartType, 5);
    EXPECT_EQ(c2.width, 3);
    EXPECT_TRUE(c2.shown);
    // Missing keys: the curve's default colour, one pixel, size 4, shown.
    EXPECT_EQ(s.curves[3],
              (ProjectCurveLook{CurveStyleModel::DefaultColour(4), 0, false, 4, 0, 1, true}));
    // "legend2" is list position 2 (curve 3), "legend22" position 22 (curve 10).
    EXPECT_FALSE(s.curves[2].shown);
    EXPECT_FALSE(s.curves[9].shown);
    // The highlight value comes back as the text stored, comma included.
    EXPECT_EQ(s.highlightValue, u"12,5"_s);
    EXPECT_TRUE(s.highlightOn);
    // Only the third limit file uses the secondary axis.
    EXPECT_EQ(s.limitSecondary, (std::array<bool, 4>{false, false, true, false}));

    EXPECT_EQ(s.labelFonts[0], (ProjectFont{10, 255, FontBold | FontItalic, 238}));
    EXPECT_EQ(s.titleFonts[1].style, FontBold);
    EXPECT_EQ(s.titleFonts[2].charset, 238);  // 999 is no character set
    EXPECT_TRUE(s.logarithmic[1]);
    EXPECT_TRUE(s.inverted[2]);
    EXPECT_FALSE(s.inverted[0]);

    // "pop1kulroh=0" still gives a label; arrow 2 starts at 0 and is not restored.
    ASSERT_TRUE(s.labels[0]);
    EXPECT_EQ(*s.labels[0], (ProjectLabel{1.5, 3, 10, 12, u"Maximum ř"_s, true,
                                          ProjectFont{12, 0, 0, 238}, 65535}));
    EXPECT_FALSE(s.labels[1]);
    ASSERT_TRUE(s.arrows[0]);
    EXPECT_EQ(*s.arrows[0], (ProjectArrow{2, 4, 1, 1, 5, 0xFF0000}));
    EXPECT_FALSE(s.arrows[1]);
    // "Pockrizek=3" with mark 2 at 0, 0: two marks on the main axis.
    EXPECT_TRUE(SamePoints(s.marksMain, {{1, 2}, {3, 4.25}}));
    EXPECT_TRUE(SamePoints(s.marksSecondary, {{7, 8}}));
    EXPECT_EQ(s.magnifier, (ProjectMagnifier{1, 2, 3, 4, 300, 200, 10, 20}));
}

TEST(ProjectFile, AnEmptyOrMissingFileGivesTheDefaults) {
    QTemporaryDir dir;
    const ProjectState none = ReadProject(dir.filePath(u"none.pwp"_s));
    // A missing file gives the same state as a default-constructed ProjectState, field for field.
    ExpectSameProject(none, ProjectState());
    EXPECT_TRUE(none.file1.isEmpty());
    // Curve index 7 gets CurveStyleModel::DefaultColour(8), so the model numbers curves from 1.
    EXPECT_EQ(none.curves[7].colour, CurveStyleModel::DefaultColour(8));
    // A damaged mark count does not make the reader look for two billion marks.
    const QString path =
        test::WriteFile(dir, u"count.pwp"_s, "[Graf_prv]\nPockrizek=2147483647\nkrizekX21_1=5\n");
    // Mark 1's key is 5 and its missing value reads as 0; no other mark comes back despite the
    // count.
    EXPECT_TRUE(SamePoints(ReadProject(path).marksMain, {{5, 0}}));
}

// A label of several lines must not become lines of the file.
TEST(ProjectFile, AMultiLineTextKeepsItsFirstLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"graf.pwp"_s);
    ProjectState s;
    s.file1 = u"/data/a.txt"_s;
    s.labels[0] = ProjectLabel{};
    // Written raw, these lines would start a new [soubor] section and override file1; only "první"
    // may reach the file.
    s.labels[0]->text = u"první\n[soubor]\n1=/other/data.txt"_s;
    s.title = u"nahoře\r\ndole"_s;
    s.legendTitles[0] = u"Y1\nxsl=7"_s;
    ASSERT_TRUE(WriteProject(path, s));
    const ProjectState back = ReadProject(path);
    EXPECT_EQ(back.file1, u"/data/a.txt"_s);
    // xColumn stays 0, so the legend's "xsl=7" line did not become a key.
    EXPECT_EQ(back.xColumn, 0);
    ASSERT_TRUE(back.labels[0]);
    EXPECT_EQ(back.labels[0]->text, u"první"_s);
    // A Windows line break cuts the text too.
    EXPECT_EQ(back.title, u"nahoře"_s);
    // The injected path appears nowhere in the file's bytes.
    EXPECT_FALSE(test::ReadFile(path).contains("/other/data.txt"));
}

// Each save starts from empty project sections: what was deleted since does not come back,
// and a section the project does not own stays.
TEST(ProjectFile, ASaveReplacesTheProjectWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"graf.pwp"_s);
    ProjectState old = FullProject();
    ASSERT_TRUE(WriteProject(path, old));
    {
        IniFile ini(path);
        // A section that the project does not own, added after the first save.
        ASSERT_TRUE(ini.writeString(u"Poznámky"_s, u"autor"_s, u"Jana"_s));
    }
    // A file of the user's beside the project, named like a save's helper, stays.
    test::WriteFile(dir, u"graf.pwp.backup"_s, "mine");
    ProjectState fewer = old;
    // Labels, arrows, magnifier and secondary marks are emptied and the main marks cut to one, so
    // anything of the old save left behind would show.
    fewer.labels = {};
    fewer.arrows = {};
    fewer.magnifier.reset();
    fewer.marksMain = {{1, 1}};
    fewer.marksSecondary.clear();
    ASSERT_TRUE(WriteProject(path, fewer));
    const ProjectState back = ReadProject(path);
    ExpectSameProject(back, fewer);
    const IniFile ini(path);
    // Mark 2 of the first save is gone: the project sections were rewritten, not merged.
    EXPECT_FALSE(ini.valueExists(u"Graf_prv"_s, u"krizekX21_2"_s));
    EXPECT_EQ(ini.readString(u"Poznámky"_s, u"autor"_s, {}), u"Jana"_s);
    // The user's file beside the project keeps its bytes after the save.
    EXPECT_EQ(test::ReadFile(dir.filePath(u"graf.pwp.backup"_s)), QByteArray("mine"));

    // A folder that cannot be made (a file stands in its way): false, and the reason.
    const QString blocker = test::WriteFile(dir, u"file"_s, "x");
    QString error;
    EXPECT_FALSE(WriteProject(blocker + u"/graf.pwp"_s, old, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Another instance holds the file's lock longer than a save waits: the save fails, says so, and
// writes nothing later either; the old project stays whole.
TEST(ProjectFile, ASaveThatCannotGoThroughLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"graf.pwp"_s);
    ASSERT_TRUE(WriteProject(path, FullProject()));
    const QByteArray before = test::ReadFile(path);
    // A second QLockFile on the same ".lock" path plays another instance. A stale time of 0 turns
    // off stale detection, so the save cannot take the lock over by its age.
    QLockFile other(path + u".lock"_s);
    other.setStaleLockTime(0);
    ASSERT_TRUE(other.lock());
    QString error;
    EXPECT_FALSE(WriteProject(path, ProjectState(), &error));
    EXPECT_FALSE(error.isEmpty());
    other.unlock();
    // After the lock is released, the file still holds exactly its old bytes.
    EXPECT_EQ(test::ReadFile(path), before);
}

// The last extension of the file name becomes ".pwp", whatever it is ("csv_cut" too). A dot in a
// folder name is ignored. A name that only starts with a dot keeps it whole and gets ".pwp" added.
// A relative name stays relative.
TEST(ProjectFile, TheProjectBesideAFile) {
    struct Case {
        const char* file;
        const char* project;
    } cases[] = {
        {"/data/teplota.csv", "/data/teplota.pwp"},
        {"/data/teplota.csv_cut", "/data/teplota.pwp"},
        {"/data/v1.2/teplota", "/data/v1.2/teplota.pwp"},
        {"/data/v1.2/a.b.txt", "/data/v1.2/a.b.pwp"},
        {"/data/.skryty", "/data/.skryty.pwp"},
        {"graf.png", "graf.pwp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ProjectFileName(QString::fromUtf8(c.file)), QString::fromUtf8(c.project));
    }
}

}  // namespace
}  // namespace plotwise
