/*
 * Checks how remote calls are composed and read. CallNumber formats axis limits. CompanionPath
 * finds the ".ini" beside a script. ComposeGraphCall builds a fixed-length argument list that
 * BatchScript writes as a shell script and ParseGraphCall reads back. The live graph call is
 * composed, classified by ClassifyCommandLine and parsed. Companion settings make a round trip
 * through WriteBatchSettings and ReadBatchSettings, with defaults for what the file lacks.
 */
#include "io/RemoteCall.h"

#include "app/CommandLine.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace plotwise {
namespace {

// Numbers are right-aligned to nine characters with a decimal comma and three decimals. Small
// values get more decimals, still nine wide (0.00035 gives "  0,00035"). A longer number such as
// 123456,250 overflows the width instead of being cut.
TEST(RemoteCall, AxisNumbersKeepTheirValue) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "    0,000"},     // an automatic axis
        {12.5, "   12,500"},  // "%9.3f" with a decimal comma
        {-3, "   -3,000"},      {123456.25, "123456,250"},
        {0.0001, "   0,0001"},  // three decimals would give 0
        {0.00035, "  0,00035"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CallNumber(c.value), QString::fromLatin1(c.text));
    }
    // A date-time limit keeps its seconds.
    const double day = 45424 + (8 * 3600 + 15 * 60 + 7) / 86400.0;
    // A tolerance of 1e-8 day is 1e-8 × 86 400 000 ms ≈ 0.86 ms.
    EXPECT_NEAR(CallNumber(day).replace(u',', u'.').toDouble(), day, 1e-8);  // below a millisecond
}

TEST(RemoteCall, CompanionBesideTheScript) {
    // The script's extension is replaced by ".ini" whatever its letter case.
    EXPECT_EQ(CompanionPath(QStringLiteral("/home/u/grafy/teplota.sh")),
              QStringLiteral("/home/u/grafy/teplota.ini"));
    EXPECT_EQ(CompanionPath(QStringLiteral("C:/grafy/teplota.BAT")),
              QStringLiteral("C:/grafy/teplota.ini"));
    // "-", a bare ".sh" and an unknown extension such as ".shx" give no companion.
    EXPECT_FALSE(CompanionPath(QStringLiteral("-")));
    EXPECT_FALSE(CompanionPath(QStringLiteral(".sh")));
    EXPECT_FALSE(CompanionPath(QStringLiteral("graf.shx")));
}

// Composed, written as a script, run by the shell: the program receives exactly the positions,
// whatever the titles hold, and nothing in them runs.
TEST(RemoteCall, AScriptGivesTheProgramEveryPositionUnchanged) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.bin"));
    const QString pwned = dir.filePath(QStringLiteral("pwned"));
    // A stand-in for the program that writes its arguments NUL-separated.
    const QString program = test::WriteFile(dir, QStringLiteral("my program"),
                                            "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$ARGS_OUT\"\n");
    // The shell must be able to run the program; its name contains a space to check the script's
    // quoting.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);

    GraphCallSpec g;
    g.file1 = dir.filePath(QStringLiteral("měření 1.txt"));
    g.xColumn = QStringLiteral("1");
    g.yColumn[0] = QStringLiteral("2");
    g.ySource[0] = 0;
    g.yColumn[2] = QStringLiteral("5");
    g.ySource[2] = 1;
    g.yColumn[12] = QStringLiteral("7");
    g.ySource[12] = 0;
    g.firstRow = QStringLiteral("3");
    // Row "0" and the unset curves travel as "0", which the parser reads as "leave the field".
    g.lastRow = QStringLiteral("0");
    g.leftAxis = {-5, 40.5, 5, 4};
    g.rightAxis = {0.0001, 0.0004, 0, 0};
    g.secondaryAxis[2] = true;
    g.secondaryAxis[12] = true;
    g.xTitle = QStringLiteral("čas \"s\"");
    // The titles hold shell command substitution, backticks and a single quote; if any of it ran,
    // the marker file would appear.
    g.yTitle = QStringLiteral("$(touch ") + pwned + QStringLiteral(")");
    g.y2Title = QStringLiteral("`touch ") + pwned + QStringLiteral("`; it's");
    g.chartTitle = QStringLiteral("Teplota °C;druhý řádek");
    g.legendTitles[0] = QStringLiteral("  spaces  ");
    g.limitsFiles[1] = dir.filePath(QStringLiteral("meze 2.mez"));
    const QString script = dir.filePath(QStringLiteral("graf.sh"));
    g.batchPath = script;

    const QStringList composed = ComposeGraphCall(g);
    // The list always has kGraphCallPositions entries, whichever fields are set.
    ASSERT_EQ(composed.size(), kGraphCallPositions);
    test::WriteFile(dir, QStringLiteral("graf.sh"), BatchScript(program, composed));

    QProcess sh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program reads ARGS_OUT to know where to write its arguments.
    env.insert(QStringLiteral("ARGS_OUT"), out);
    sh.setProcessEnvironment(env);
    sh.start(QStringLiteral("/bin/sh"), {script});
    ASSERT_TRUE(sh.waitForFinished(10000));
    ASSERT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(pwned));

    QByteArray bytes = test::ReadFile(out);
    // printf writes a NUL after every argument, so the last byte is NUL. Chopping it before
    // splitting avoids a trailing empty entry, while empty arguments between NULs survive.
    ASSERT_TRUE(bytes.endsWith('\0'));
    bytes.chop(1);
    QStringList received;
    for (const QByteArray& arg : bytes.split('\0'))
        received << QString::fromUtf8(arg);
    // Equality with the composed list shows the quoting kept spaces, quotes and the title's
    // special characters intact.
    ASSERT_EQ(received, composed);

    const GraphCallSpec back = ParseGraphCall(received);
    EXPECT_EQ(back.file1, g.file1);
    EXPECT_EQ(back.file2, QString());  // "-"
    EXPECT_EQ(back.xColumn, g.xColumn);
    EXPECT_EQ(back.yColumn[0], g.yColumn[0]);
    EXPECT_EQ(back.yColumn[1], std::nullopt);  // "0": leave the field
    EXPECT_EQ(back.yColumn[2], g.yColumn[2]);
    EXPECT_EQ(back.ySource[2], 1);
    EXPECT_EQ(back.yColumn[12], g.yColumn[12]);
    EXPECT_EQ(back.firstRow, g.firstRow);
    // The bottom axis was never set, so it travels as zeros and reads back as automatic.
    EXPECT_TRUE(back.bottomAxis.automatic());
    EXPECT_DOUBLE_EQ(back.leftAxis.minimum, -5);
    EXPECT_DOUBLE_EQ(back.leftAxis.maximum, 40.5);
    EXPECT_EQ(back.leftAxis.minorTicks, 4);
    EXPECT_DOUBLE_EQ(back.rightAxis.maximum, 0.0004);
    EXPECT_EQ(back.secondaryAxis, g.secondaryAxis);
    EXPECT_EQ(back.xTitle, g.xTitle);
    EXPECT_EQ(back.yTitle, g.yTitle);
    EXPECT_EQ(back.y2Title, g.y2Title);
    EXPECT_EQ(back.chartTitle, g.chartTitle);
    EXPECT_EQ(back.legendTitles[0], g.legendTitles[0]);
    EXPECT_EQ(back.legendTitles[1], QStringLiteral("-"));  // empty titles travel as "-"
    EXPECT_EQ(back.limitsFiles, g.limitsFiles);
    EXPECT_EQ(back.batchPath, script);
}

TEST(RemoteCall, LiveGraphCallRoundTrip) {
    LiveCallInputs in;
    in.source = QStringLiteral("http://logger.local/data.txt?a=1&b=2");
    in.firstRow = QStringLiteral("2");
    in.xColumn = QStringLiteral("1");
    in.yColumn = {QStringLiteral("3"), QString(), QStringLiteral("5"), QString()};
    in.intervalSeconds = QStringLiteral("10");
    const QStringList call = ComposeLiveGraphCall(in);
    // A live call has 14 positions. The last six are "0", the axis fields, which parse to no axis
    // change.
    ASSERT_EQ(call.size(), 14);
    EXPECT_EQ(ClassifyCommandLine(call), CommandLineForm::LiveGraphCall);
    EXPECT_EQ(call.mid(8), QStringList(6, QStringLiteral("0")));
    const LiveGraphCallSpec back = ParseLiveGraphCall(call);
    EXPECT_EQ(back.source, in.source);
    EXPECT_EQ(back.yColumn[0], QStringLiteral("3"));
    EXPECT_EQ(back.yColumn[1], std::nullopt);  // "0": leave the field
    EXPECT_EQ(back.yColumn[2], QStringLiteral("5"));
    EXPECT_EQ(back.intervalSeconds, 10);
    EXPECT_FALSE(back.xAxis);  // the live chart's axes stay as they are
    EXPECT_FALSE(back.yAxis);
}

TEST(RemoteCall, CompanionSettingsRoundTripAndDefaultForWhatIsMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graf.ini"));
    BatchSettings s;
    s.colour[0] = 0x0000FF;
    s.colour[15] = 0xFF000008;  // a system colour, stored negative
    s.width[3] = 4;
    s.points[5] = true;
    s.pointSize[5] = 7;
    s.legendOn = false;
    s.curveShown[9] = false;
    s.logicColumns[1] = 6;
    s.limitSecondary[2] = true;
    s.clipboard = true;
    QString error;
    ASSERT_TRUE(WriteBatchSettings(path, s, &error)) << error.toStdString();
    const QByteArray text = test::ReadFile(path);
    EXPECT_TRUE(text.startsWith("[Graph_user]"));
    EXPECT_TRUE(text.contains("S16Color=-16777208"));
    EXPECT_TRUE(text.contains("legend22=0"));  // curve Y10 sits at list position 22
    EXPECT_FALSE(text.contains("obrazek"));    // never written; a user may add it

    BatchSettings defaults;
    // A distinctive default colour shows which colours came from the file and which from the
    // defaults.
    defaults.colour.fill(0x123456);
    const BatchSettings back = ReadBatchSettings(path, defaults);
    EXPECT_EQ(back.colour, s.colour);
    EXPECT_EQ(back.width, s.width);
    EXPECT_EQ(back.points, s.points);
    EXPECT_EQ(back.pointSize, s.pointSize);
    EXPECT_EQ(back.legendOn, false);
    EXPECT_EQ(back.curveShown, s.curveShown);
    EXPECT_EQ(back.logicColumns, s.logicColumns);
    EXPECT_EQ(back.limitSecondary, s.limitSecondary);
    EXPECT_TRUE(back.clipboard);

    // With no file, every colour comes from the defaults passed in, while width 1, point size 4,
    // legend on, curves shown and no picture are the reader's own defaults.
    const BatchSettings none = ReadBatchSettings(dir.filePath(QStringLiteral("no.ini")), defaults);
    EXPECT_EQ(none.colour[7], 0x123456u);
    EXPECT_EQ(none.width[7], 1);
    EXPECT_EQ(none.pointSize[7], 4);
    EXPECT_TRUE(none.legendOn);
    EXPECT_TRUE(none.curveShown[7]);
    EXPECT_FALSE(none.picture);

    // A folder that cannot be made (a file stands in its way): no file, and the reason.
    const QString blocker = test::WriteFile(dir, QStringLiteral("file"), "x");
    // A regular file standing where the folder should be makes the write fail with an error text.
    EXPECT_FALSE(WriteBatchSettings(blocker + QStringLiteral("/graf.ini"), s, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace plotwise
