/*
 * Checks the command-line rules against fixed argument lists. The rules covered are how the
 * argument count picks a form, when --version and --help are honoured, and how each position of a
 * graph call and a live graph call maps to fields. The tests also cover the platform texts raised
 * by numbers that do not convert, with comma decimals throughout, and small helpers: version text,
 * computer suffix, window clamping, drop targets and resize layout. Call builds graph-call lists
 * whose numeric positions default to convertible text, so each test changes only the positions it
 * asserts on.
 */
#include "app/CommandLine.h"

#include "base/ConversionError.h"

#include <gtest/gtest.h>

namespace plotwise {
namespace {

// A graph call of n arguments where parameter p holds "p<p>" unless given below.
QStringList Call(int n, std::initializer_list<std::pair<int, const char*>> values = {}) {
    // All 98 positions start as "p1" … "p98", so a field read from position p shows up in the
    // asserts as "p<p>".
    QStringList args;
    for (int p = 1; p <= 98; ++p)
        args << QStringLiteral("p%1").arg(p);
    // Numbers must convert: sources, axes, minor ticks and chart types default to valid texts.
    for (int p : {5, 7, 9, 11, 13, 15, 17, 19})
        args[p - 1] = QStringLiteral("0");
    for (int p = 22; p <= 33; ++p)
        args[p - 1] = QStringLiteral("0");
    for (int p = 60; p <= 74; p += 2)
        args[p - 1] = QStringLiteral("1");
    // Positions 91 to 98 default to empty, which reads as "keep" for the chart types.
    for (int p = 91; p <= 98; ++p)
        args[p - 1] = QString();
    // Overrides come after the defaults, so a test can also set a numeric position to text that
    // does not convert.
    for (auto [p, v] : values)
        args[p - 1] = QString::fromUtf8(v);
    // Truncating last means, for example, Call(14) gives the 14 arguments of the live-graph form.
    return args.mid(0, n);
}

// Only the count and, for one argument, the extension matter: 14 arguments give a live graph call,
// while 2, 13, 15, 58 and 98 all give a graph call.
TEST(CommandLine, FormsByArgumentCount) {
    struct Case {
        QStringList args;
        CommandLineForm form;
    } cases[] = {
        {{}, CommandLineForm::Plain},
        {{"graf.pwp"}, CommandLineForm::ProjectFile},
        {{"data.PWP"}, CommandLineForm::DataFile},  // the extension compares case-sensitively
        {{"data.txt"}, CommandLineForm::DataFile},
        {Call(2), CommandLineForm::GraphCall},
        {Call(13), CommandLineForm::GraphCall},
        {Call(14), CommandLineForm::LiveGraphCall},
        {Call(15), CommandLineForm::GraphCall},
        {Call(58), CommandLineForm::GraphCall},
        {Call(98), CommandLineForm::GraphCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size());
        EXPECT_EQ(ClassifyCommandLine(c.args), c.form);
    }
}

// "--version" is honoured only as the sole argument, because with a second argument it is the
// first position of a graph call.
TEST(CommandLine, VersionAndHelpOnlyAsTheSingleArgument) {
    struct Case {
        QStringList args;
        InfoRequest request;
    } cases[] = {
        {{"--version"}, InfoRequest::Version},
        {{"--help"}, InfoRequest::Help},
        {{"-h"}, InfoRequest::Help},
        {{"./--help"}, InfoRequest::None},        // a data file of that name, given with a path
        {{"--version", "x"}, InfoRequest::None},  // a graph call's first position
        {{}, InfoRequest::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(InfoRequestOf(c.args), c.request);
    }
}

// Positions 59 to 74 alternate column and source for Y9 to Y16, 75 to 82 choose the axis for Y9 to
// Y16, and 83 to 90 hold their legends. "V" means the secondary axis, "-" means no file, and
// values with a decimal comma convert: "1,5E2" gives 150.
TEST(CommandLine, GraphCallMapsEveryPosition) {
    QStringList args = Call(98, {{2, "-"},
                                 {5, "1"},
                                 {7, "0"},
                                 {22, "0"},
                                 {23, "10"},
                                 {24, "2,5"},
                                 {25, "4"},
                                 {26, "-1,5"},
                                 {27, "1,5E2"},
                                 {28, "0,5"},
                                 {29, "1"},
                                 {30, "0"},
                                 {31, "0"},
                                 {34, "V"},
                                 {35, "H"},
                                 {41, "V"},
                                 {45, "Titulek;druhý řádek"},
                                 {54, "-"},
                                 {57, "m4.mez"},
                                 {58, "-"},
                                 {76, "V"},
                                 {91, "2"},
                                 {98, "5"}});
    GraphCallSpec g = ParseGraphCall(args);
    EXPECT_EQ(g.file1, "p1");
    EXPECT_EQ(g.file2, QString());
    EXPECT_EQ(g.xColumn, "p3");
    EXPECT_EQ(g.yColumn[0], QString("p4"));
    EXPECT_EQ(g.ySource[0], 1);
    EXPECT_EQ(g.yColumn[1], QString("p6"));
    EXPECT_EQ(g.ySource[1], 0);
    EXPECT_EQ(g.yColumn[7], QString("p18"));
    EXPECT_EQ(g.yColumn[8], QString("p59"));  // Y9 ... Y16 because N > 59
    EXPECT_EQ(g.ySource[8], 1);
    EXPECT_EQ(g.yColumn[15], QString("p73"));
    EXPECT_EQ(g.firstRow, "p20");
    EXPECT_EQ(g.lastRow, "p21");
    EXPECT_EQ(g.bottomAxis.minimum, 0);
    EXPECT_EQ(g.bottomAxis.maximum, 10);
    EXPECT_FALSE(g.bottomAxis.automatic());
    EXPECT_EQ(g.bottomAxis.increment, 2.5);
    EXPECT_EQ(g.bottomAxis.minorTicks, 4);
    EXPECT_EQ(g.leftAxis.minimum, -1.5);
    EXPECT_EQ(g.leftAxis.maximum, 150);
    EXPECT_TRUE(g.rightAxis.automatic());
    EXPECT_TRUE(g.secondaryAxis[0]);
    EXPECT_FALSE(g.secondaryAxis[1]);  // "H" and anything else mean the main axis
    EXPECT_TRUE(g.secondaryAxis[7]);
    EXPECT_FALSE(g.secondaryAxis[8]);
    EXPECT_TRUE(g.secondaryAxis[9]);  // parameter 76 is Y10
    EXPECT_EQ(g.xTitle, "p42");
    EXPECT_EQ(g.yTitle, "p43");
    EXPECT_EQ(g.y2Title, "p44");
    EXPECT_EQ(g.chartTitle, QString("Titulek;druhý řádek"));
    EXPECT_EQ(g.legendTitles[0], "p46");
    EXPECT_EQ(g.legendTitles[7], "p53");
    EXPECT_EQ(g.legendTitles[8], "p83");
    EXPECT_EQ(g.legendTitles[15], "p90");
    EXPECT_EQ(g.limitsFiles[0], QString());
    EXPECT_EQ(g.limitsFiles[1], "p55");
    EXPECT_EQ(g.limitsFiles[3], "m4.mez");
    EXPECT_EQ(g.batchPath, "-");  // "-" counts as a batch path
    EXPECT_EQ(g.chartType[0], 2);
    EXPECT_FALSE(g.chartType[1].has_value());  // empty: keep
    EXPECT_EQ(g.chartType[7], 5);
}

// Y9's column "0" is dropped, while its source, the default "1" at position 60, is still read.
TEST(CommandLine, ZeroColumnsAndTheNineToSixteenBlock) {
    // Parameter 4 "0" sets Y1 to "0"; parameter 6 "0" leaves Y2 alone.
    GraphCallSpec g = ParseGraphCall(Call(74, {{4, "0"}, {6, "0"}, {59, "0"}}));
    EXPECT_EQ(g.yColumn[0], QString("0"));
    EXPECT_FALSE(g.yColumn[1].has_value());
    EXPECT_FALSE(g.yColumn[8].has_value());
    EXPECT_EQ(g.ySource[8], 1);
    // With 60 arguments the block is read, and its absent sources do not convert.
    EXPECT_THROW(ParseGraphCall(Call(60)), ConversionError);
    // With 59 arguments parameters 59 ... 74 are not read.
    GraphCallSpec h = ParseGraphCall(Call(59, {{59, "7"}}));
    EXPECT_FALSE(h.yColumn[8].has_value());
    EXPECT_FALSE(h.ySource[8].has_value());
    // Parameter 45 "-" keeps the chart title.
    EXPECT_FALSE(ParseGraphCall(Call(58, {{45, "-"}})).chartTitle.has_value());
}

// Decimal points are not accepted: "1.5" fails as a floating-point value, and an absent position
// fails as the empty text "''".
TEST(CommandLine, NumbersThatDoNotConvertRaiseThePlatformText) {
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {Call(58, {{22, "1.5"}}), "'1.5' is not a valid floating point value"},
        {Call(58, {{25, "x"}}), "'x' is not a valid integer value"},
        {Call(58, {{5, "soubor 1"}}), "'soubor 1' is not a valid integer value"},
        {Call(98, {{92, "1,5"}}), "'1,5' is not a valid integer value"},
        // Too few arguments: absent parameters read as empty text.
        {QStringList{"a.txt", "b.txt"}, "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ParseGraphCall(c.args);
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

// Positions 9 and 10 both "0" leave the X axis alone, while positions 11 to 14 give the Y axis as
// "1", a minimum of -10, a maximum of 10 and an increment of 2.5.
TEST(CommandLine, LiveGraphCall) {
    QStringList args = {"http://host/data.txt",
                        "3",
                        "1",
                        "2",
                        "0",
                        "4",
                        "0",
                        "5",
                        "0",
                        "0",
                        "1",
                        "-10",
                        "10",
                        "2,5"};
    LiveGraphCallSpec l = ParseLiveGraphCall(args);
    EXPECT_EQ(l.source, "http://host/data.txt");
    EXPECT_EQ(l.firstRow, "3");
    EXPECT_EQ(l.xColumn, "1");
    EXPECT_EQ(l.yColumn[0], QString("2"));
    EXPECT_FALSE(l.yColumn[1].has_value());
    EXPECT_EQ(l.yColumn[2], QString("4"));
    EXPECT_EQ(l.intervalSeconds, 5);
    EXPECT_FALSE(l.xAxis.has_value());  // 9 and 10 both "0": axis left alone
    ASSERT_TRUE(l.yAxis.has_value());
    EXPECT_EQ(l.yAxis->minimum, -10);
    EXPECT_EQ(l.yAxis->increment, 2.5);
    // Index 7 is position 8, the refresh interval; "0" there means no interval.
    args[7] = "0";
    EXPECT_FALSE(ParseLiveGraphCall(args).intervalSeconds.has_value());
}

// The minor version is written with two digits after a comma. A name of 253 characters gives an
// empty suffix.
TEST(CommandLine, SmallRules) {
    EXPECT_EQ(VersionText(2, 5), "2,05");
    EXPECT_EQ(VersionText(3, 7), "3,07");
    EXPECT_EQ(VersionText(10, 12), "10,12");
    EXPECT_EQ(ComputerSuffixFromName("PC1"), "PC1");
    EXPECT_EQ(ComputerSuffixFromName(QString(253, u'x')), QString());

    struct Pos {
        WindowPosition in;
        WindowPosition out;
    } positions[] = {
        {{5000, 100}, {0, 100}},
        {{100, 1080}, {100, 0}},
        {{-3000, -20}, {0, 0}},
        {{1919, 1079}, {1919, 1079}},
    };
    // Each coordinate outside the 1920 × 1080 screen is set to 0, not to the far edge: 5000 gives
    // 0, 1080 gives 0, and 1919 stays.
    for (const Pos& p : positions) {
        WindowPosition r = ClampWindowPosition(p.in, 0, 0, 1920, 1080);
        EXPECT_EQ(r.left, p.out.left);
        EXPECT_EQ(r.top, p.out.top);
    }

    // Dropped files: the first to table 1, the following to table 2, unless always table 1.
    EXPECT_EQ(DropTargetTable(false, false), 1);
    EXPECT_EQ(DropTargetTable(true, false), 2);
    EXPECT_EQ(DropTargetTable(true, true), 1);

    ResizeLayout l = ComputeResizeLayout(1000, 770);
    EXPECT_EQ(l.statusPanel12Width, 415);
    EXPECT_EQ(l.statusPanel4Width, 100);
    EXPECT_EQ(l.table1Height, 250);
    EXPECT_EQ(l.table2Height, 252);
    EXPECT_EQ(ComputeResizeLayout(1010, 0).statusPanel4Width, 101);
}

}  // namespace
}  // namespace plotwise
