/*
 * Exercises remembered settings kept through Settings in a temporary INI file. SaveLastSetting
 * writes a file's column assignment, first row, axes and titles into slot 1 and moves the previous
 * file's setting to slot 2. ReadRememberedSetting reads a slot back, and ApplyLastSetting copies
 * the parts that return into an Assignment. The default assignment and named profiles round-trip
 * as well: the default loses the column sources, and a profile is one space-separated line.
 * Profile names that would break the INI layout are refused, and names keep their order in the
 * file.
 */
#include "data/RememberedSettings.h"

#include "base/IniFile.h"
#include "base/Settings.h"
#include "data/DataKeys.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace plotwise {
namespace {

class RememberedSettingsTest : public ::testing::Test {
protected:
    // Fills fields away from their defaults, including the last Y slot (15), a logic column and a
    // secondary-axis flag, so a round trip proves that each one is stored.
    RememberedSetting FileWith(const QString& file, const QString& x, int xSource,
                               const QString& y1) {
        RememberedSetting r;
        r.openFile = file;
        r.assignment.x = {x, xSource};
        r.assignment.y[0] = {y1, 0};
        r.assignment.y[15] = {QStringLiteral("9"), 1};
        r.assignment.logicColumns[7] = 12;
        r.firstRow = 3;
        r.rowSpan = 0;
        // Axis fields in order: minimum, maximum, increment text and minor tick count.
        r.axes[1] = {-1.5, 22.25, QStringLiteral("0,5"), 4};
        r.secondaryAxis[2] = true;
        r.legendTitles[0] = QStringLiteral("Teplota [°C]");
        r.chartTitle = QStringLiteral("Zkouška");
        return r;
    }

    // Members are built in declaration order, so the directory exists before ini_ takes a path in
    // it, and ini_ exists before settings_ uses it.
    QTemporaryDir dir_;
    IniFile ini_{dir_.filePath(QStringLiteral("plotwise.ini"))};
    Settings settings_{ini_, QStringLiteral("PC1")};
};

TEST_F(RememberedSettingsTest, SlotsRotateWhenAnotherFileIsSaved) {
    // A setting without an open file is not saved.
    EXPECT_FALSE(SaveLastSetting(settings_, RememberedSetting{}, false));  // no data file
    EXPECT_TRUE(SaveLastSetting(settings_, FileWith("/d/A.txt", "1", 1, "2"), false));
    EXPECT_FALSE(SaveLastSetting(settings_, FileWith("/d/B.txt", "1", 0, "3"), true));  // skip
    // Saving B moves A's setting down to slot 2, with everything in it.
    EXPECT_TRUE(SaveLastSetting(settings_, FileWith("/d/B.txt", "1", 0, "3"), false));
    // Building B again with another column does not touch its remembered setting.
    EXPECT_FALSE(SaveLastSetting(settings_, FileWith("/d/B.txt", "4", 0, "5"), false));

    const RememberedSetting s1 = ReadRememberedSetting(settings_, 1);
    const RememberedSetting s2 = ReadRememberedSetting(settings_, 2);
    EXPECT_EQ(s1.openFile, QStringLiteral("/d/B.txt"));
    EXPECT_EQ(s1.assignment.y[0].column, QStringLiteral("3"));
    EXPECT_EQ(s2.openFile, QStringLiteral("/d/A.txt"));
    // Everything of A came along to slot 2, the X taken from table 2 included.
    EXPECT_EQ(s2.assignment.x, (AssignedColumn{"1", 1}));
    EXPECT_EQ(s2.assignment.y[0].column, QStringLiteral("2"));
    EXPECT_EQ(s2.assignment.y[15], (AssignedColumn{"9", 1}));
    EXPECT_EQ(s2.assignment.logicColumns[7], 12);
    EXPECT_EQ(s2.firstRow, 3);
    EXPECT_DOUBLE_EQ(s2.axes[1].minimum, -1.5);
    EXPECT_DOUBLE_EQ(s2.axes[1].maximum, 22.25);
    EXPECT_EQ(s2.axes[1].increment, QStringLiteral("0,5"));
    EXPECT_EQ(s2.axes[1].minorTicks, 4);
    EXPECT_TRUE(s2.secondaryAxis[2]);
    EXPECT_EQ(s2.legendTitles[0], QStringLiteral("Teplota [°C]"));
    EXPECT_EQ(s2.chartTitle, QStringLiteral("Zkouška"));

    // The file speaks the stored formats: decimal comma, "1"/"0", the X source key.
    const QByteArray text = test::ReadFile(ini_.path());
    // The slot-2 section name ends in "PC1", the name given to Settings.
    EXPECT_TRUE(text.contains("[Last setting_user2PC1]")) << text.constData();
    // -1.5 is written with a decimal comma.
    EXPECT_TRUE(text.contains("LeftAxis.Min=-1,5"));
    EXPECT_TRUE(text.contains("No.XFile=1"));
    EXPECT_TRUE(text.contains("CSY3check=1"));
}

TEST_F(RememberedSettingsTest, LastSettingAppliesRowColumnsAndSources) {
    SaveLastSetting(settings_, FileWith("/d/A.txt", "2", 1, "7"), false);
    Assignment a;
    a.lastRow = QStringLiteral("100");
    a.timeColumn = 5;
    // The first row is stored as the number 3 and comes back as the text "3".
    ApplyLastSetting(ReadRememberedSetting(settings_, 1), a);
    EXPECT_EQ(a.firstRow, QStringLiteral("3"));
    EXPECT_EQ(a.x, (AssignedColumn{"2", 1}));
    EXPECT_EQ(a.y[0], (AssignedColumn{"7", 0}));
    EXPECT_EQ(a.y[15], (AssignedColumn{"9", 1}));
    EXPECT_EQ(a.lastRow, QStringLiteral("100"));  // not part of what comes back
    EXPECT_EQ(a.timeColumn, 5);

    // An empty slot gives "0" and empty fields.
    ApplyLastSetting(ReadRememberedSetting(settings_, 2), a);
    // An empty slot gives first row "0" rather than an empty string.
    EXPECT_EQ(a.firstRow, QStringLiteral("0"));
    EXPECT_EQ(a.x, (AssignedColumn{}));
}

TEST_F(RememberedSettingsTest, DefaultAssignmentRoundTripsWithoutSources) {
    Assignment a;
    a.firstRow = QStringLiteral("2");
    a.x = {QStringLiteral("1"), 1};
    a.y[0] = {QStringLiteral("3"), 1};
    a.y[15].column = QStringLiteral("16");
    SaveDefaultAssignment(settings_, a);
    Assignment b;
    ApplyDefaultAssignment(settings_, b);
    EXPECT_EQ(b.firstRow, QStringLiteral("2"));
    // The source 1 saved for X comes back as 0, because the default assignment keeps columns only.
    EXPECT_EQ(b.x, (AssignedColumn{"1", 0}));
    EXPECT_EQ(b.y[0], (AssignedColumn{"3", 0}));
    EXPECT_EQ(b.y[15].column, QStringLiteral("16"));
    const QStringList lines = DefaultAssignmentLines(settings_);
    // 18 lines: first row, X, then the 16 Y columns, so Y1 is at index 2 and Y16 at index 17.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], QStringLiteral("no1row = 2"));
    EXPECT_EQ(lines[2], QStringLiteral("noYcol = 3"));
    EXPECT_EQ(lines[17], QStringLiteral("noY16col = 16"));
}

TEST_F(RememberedSettingsTest, ProfilesRoundTripWithEmptyFields) {
    Assignment a;
    a.firstRow = QStringLiteral("4");
    a.y[0] = {QStringLiteral("2"), 1};
    a.y[2].column = QStringLiteral(" 1 2 ");  // spaces typed into a field
    const QString line = EncodeProfile(a);
    EXPECT_EQ(line.split(u' ').size(), 35);
    // 35 tokens: the first row, then column and source for X and for each of the 16 Y slots. Empty
    // columns are written as "-", and " 1 2 " loses its spaces to become "12".
    EXPECT_TRUE(line.startsWith(QStringLiteral("4 - 0 2 1 - 0 12 0 - 0"))) << line.toStdString();

    ASSERT_TRUE(settings_.setNamedText(keys::Profile, QStringLiteral("Zdroj A"), line));
    Assignment b;
    b.x.column = QStringLiteral("7");
    b.y[5].column = QStringLiteral("7");
    b.timeColumn = 3;
    // A lookup with "zdroj a" finds the name saved as "Zdroj A".
    ASSERT_TRUE(DecodeProfile(settings_.namedText(keys::Profile, QStringLiteral("zdroj a")), b));
    EXPECT_EQ(b.firstRow, QStringLiteral("4"));
    // Decoding overwrites every column field, so the earlier X and Y6 columns are cleared.
    EXPECT_EQ(b.x, (AssignedColumn{}));
    EXPECT_EQ(b.y[0], (AssignedColumn{"2", 1}));
    EXPECT_EQ(b.y[2].column, QStringLiteral("12"));
    EXPECT_EQ(b.y[5].column, QString());
    EXPECT_EQ(b.timeColumn, 3);  // not part of a profile

    // An empty line changes nothing; a short hand-made line leaves the rest empty.
    Assignment c = b;
    EXPECT_FALSE(DecodeProfile(QString(), c));
    EXPECT_EQ(c, b);
    // Runs of spaces act as one separator. The tokens are 2, 1, 0 and 3, and the missing rest
    // leaves the later fields empty.
    EXPECT_TRUE(DecodeProfile(QStringLiteral("2   1 0  3"), c));
    EXPECT_EQ(c.y[0].column, QStringLiteral("3"));
    EXPECT_EQ(c.y[1].column, QString());
}

TEST_F(RememberedSettingsTest, ProfileNamesThatWouldBreakTheFileAreRefused) {
    // The test expects all of these refused: "=", a leading "[" or ";", a line break, and empty or
    // blank names.
    for (const char* bad : {"a=b", "[sekce", ";komentář", "dva\nřádky", "", "   "}) {
        EXPECT_TRUE(ProfileNameProblem(QString::fromUtf8(bad), 1).has_value()) << bad;
        EXPECT_FALSE(settings_.setNamedText(keys::Profile, QString::fromUtf8(bad), "1"));
    }
    // Brackets and ";" inside a name are accepted, and surrounding spaces are trimmed from the
    // key.
    EXPECT_FALSE(ProfileNameProblem(QStringLiteral("  Měření [A] ; B "), 2).has_value());
    EXPECT_EQ(ProfileKey(QStringLiteral("  Měření ")), QStringLiteral("Měření"));
    EXPECT_TRUE(ProfileNameProblem(QStringLiteral("a=b"), 2)->contains(u"profile name"));
    EXPECT_TRUE(IsProfilePlaceholder(QStringLiteral("Vyber profil - Select Profile")));
    // Names keep their order in the file.
    settings_.setNamedText(keys::Profile, QStringLiteral("B"), "1");
    settings_.setNamedText(keys::Profile, QStringLiteral("A"), "2");
    // Names come back in the order they were added, not sorted.
    EXPECT_EQ(settings_.names(keys::Profile), (QStringList{"B", "A"}));
}

}  // namespace
}  // namespace plotwise
