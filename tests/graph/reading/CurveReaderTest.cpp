/*
 * Tests of ReadCurveData, ReadComparisonData, FastModeStep, LargeVector with TrimUnused, and the
 * block bounds noted for each curve. Most cases are table rows: BaseRequest builds a request with
 * first row 2 from fixture files and the row's adjust, and ExpectCase checks keys, values and
 * source lines of the listed curves or strips, the per-file data counts, and that every curve and
 * strip not listed stays empty. Each row is read twice, once as one sequential pass and once with
 * parallelFromBytes 0 so that files are split into two halves. Further tests cover dates and
 * times, column names, files that change or are missing, progress and stopping, and a generated
 * set of files whose split reading must equal the sequential one field by field.
 */
#include "graph/reading/CurveReader.h"

#include "base/Counts.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <functional>
#include <vector>

using namespace plotwise;
using plotwise::test::Fixture;
using plotwise::test::WriteFile;
using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

QString GraphFixture(const char* name) {
    // Fixture names are looked up under graph/fixtures.
    return Fixture((std::string("graph/fixtures/") + name).c_str());
}

// What one curve (curve > 0) or logic strip (curve < 0: strip −curve) must hold. Curves and strips
// that a case does not list must stay empty.
struct CurveExpect {
    int curve;
    std::vector<double> keys;
    std::vector<double> values;
    // File line numbers the points came from, header line included, so the first data line after a
    // one-line header is 2.
    std::vector<std::uint32_t> lines;
};

struct ReadCase {
    const char* name;
    const char* file1;  // fixture name, nullptr: no data file 1
    const char* file2;
    std::function<void(ReadRequest&)> adjust;
    std::vector<CurveExpect> expect;
    // Expected result.dataCounts: one count for file 1, then one for file 2.
    std::array<int, 2> counts;
};

std::vector<double> Keys(const CurveResult& c) {
    std::vector<double> out;
    for (const CurvePoint& p : c.points)
        out.push_back(p.key);
    return out;
}
std::vector<double> Values(const CurveResult& c) {
    std::vector<double> out;
    for (const CurvePoint& p : c.points)
        out.push_back(p.value);
    return out;
}

// Inclusive of to; Range(50, 130, 10) gives the nine values 50, 60, ... 130.
std::vector<double> Range(double from, double to, double step = 1) {
    std::vector<double> out;
    for (double v = from; v <= to; v += step)
        out.push_back(v);
    return out;
}
// Same inclusive range for line numbers; Lines(5, 13) gives nine lines, matching Range(50, 130,
// 10).
std::vector<std::uint32_t> Lines(std::uint32_t from, std::uint32_t to, std::uint32_t step = 1) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t v = from; v <= to; v += step)
        out.push_back(v);
    return out;
}

// First row 2 is set before adjust, so a case may still move it.
ReadRequest BaseRequest(const ReadCase& c) {
    ReadRequest r;
    if (c.file1) r.file1 = GraphFixture(c.file1);
    if (c.file2) r.file2 = GraphFixture(c.file2);
    r.assignment.firstRow = 2;
    if (c.adjust) c.adjust(r);
    return r;
}

class CurveReaderCases : public ::testing::TestWithParam<ReadCase> {};

// Every read in the table must succeed and run to the end; errorDetail is printed if a file
// failed.
void ExpectCase(const ReadCase& c, const ReadResult& result) {
    EXPECT_EQ(result.failedFile, 0) << result.errorDetail.toStdString();
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.dataCounts, c.counts);
    std::array<bool, kCurveCount> curveListed{};
    std::array<bool, kLogicStripCount> stripListed{};
    for (const CurveExpect& e : c.expect) {
        const bool strip = e.curve < 0;
        // Curve 7 maps to curves[6]; curve -3 maps to strips[2].
        const int index = (strip ? -e.curve : e.curve) - 1;
        const CurveResult& got = strip ? result.strips[static_cast<std::size_t>(index)]
                                       : result.curves[static_cast<std::size_t>(index)];
        if (strip) {
            stripListed[static_cast<std::size_t>(index)] = true;
        } else {
            curveListed[static_cast<std::size_t>(index)] = true;
        }
        SCOPED_TRACE((strip ? "strip " : "curve ") + std::to_string(index + 1));
        EXPECT_THAT(Keys(got), ElementsAreArray(e.keys));
        EXPECT_THAT(Values(got), ElementsAreArray(e.values));
        EXPECT_THAT(got.sourceLines, ElementsAreArray(e.lines));
    }
    // Any curve the case did not list must have no points, so a value sent to the wrong curve is
    // caught.
    for (int k = 0; k < kCurveCount; ++k) {
        if (!curveListed[static_cast<std::size_t>(k)]) {
            EXPECT_TRUE(result.curves[static_cast<std::size_t>(k)].points.empty())
                << "curve " << k + 1;
        }
    }
    for (int j = 0; j < kLogicStripCount; ++j) {
        if (!stripListed[static_cast<std::size_t>(j)]) {
            EXPECT_TRUE(result.strips[static_cast<std::size_t>(j)].points.empty())
                << "strip " << j + 1;
        }
    }
}

TEST_P(CurveReaderCases, GivesTheExpectedPoints) {
    ExpectCase(GetParam(), ReadCurveData(BaseRequest(GetParam())));
}

// Large files are read in two halves side by side; the fixtures are read that way too.
TEST_P(CurveReaderCases, GivesTheSamePointsInTwoHalves) {
    ReadRequest r = BaseRequest(GetParam());
    // Zero bytes as the split limit makes every splittable file go the two-halves way.
    r.parallelFromBytes = 0;
    ExpectCase(GetParam(), ReadCurveData(r));
}

// lines12.txt: header "cislo;a;b", then file line n (2 ... 13) holds "n;10n;n,5".
const ReadCase kCases[] = {
    {"F3_HeaderIsLine2_DataOrderStartsAt1",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.firstRow = 3;
         r.assignment.yColumn[0] = 1;
     },
     {{1, Range(1, 11), Range(3, 13), Lines(3, 13)}},
     {11, 0}},
    {"F1_ReadsLikeF2",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.firstRow = 1;
         r.assignment.yColumn[0] = 1;
     },
     {{1, Range(1, 12), Range(2, 13), Lines(2, 13)}},
     {12, 0}},
    {"F2_T10_StopsAtCounter8",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.lastRow = 10;
         r.assignment.yColumn[0] = 1;
     },
     {{1, Range(1, 7), Range(2, 8), Lines(2, 8)}},
     {8, 0}},
    {"LastRowBelowFirstRowReadsToTheEnd",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.firstRow = 5;
         r.assignment.lastRow = 3;
         r.assignment.xColumn = 1;
         r.assignment.yColumn[0] = 2;
     },
     {{1, Range(5, 13), Range(50, 130, 10), Lines(5, 13)}},
     {9, 0}},
    {"SampleStep3_DataOrderMultiplesOf3",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.sampleStep = 3;
         r.assignment.yColumn[0] = 1;
     },
     {{1, {3, 6, 9, 12}, {4, 7, 10, 13}, {4, 7, 10, 13}}},
     {12, 0}},
    {"SampleStepWithXColumnKeepsSourceLines",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.sampleStep = 5;
         r.assignment.xColumn = 2;
         r.assignment.yColumn[1] = 3;
     },
     {{2, {60, 110}, {6.5, 11.5}, {6, 11}}},
     {12, 0}},
    {"OffsetAndMultiplier",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.lastRow = 5;
         r.assignment.xColumn = 1;
         r.assignment.yColumn[6] = 3;
         r.assignment.xOffset[6] = 100;
         r.assignment.multiplier[6] = 2;
     },
     {{7, {102, 103}, {5, 7}, {2, 3}}},
     {3, 0}},
    {"RowFilterWithinTolerance",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.yColumn[0] = 1;
         r.assignment.rowFilter = {true, 2, 50, 15};
     },
     {{1, {3, 4, 5}, {4, 5, 6}, {4, 5, 6}}},
     {12, 0}},
    {"FixedRows3_SkipsFMinusKAfterHeader",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.fixedRows1 = 3;
         r.assignment.firstRow = 5;
         r.assignment.yColumn[0] = 1;
     },
     {{1, Range(1, 9), Range(5, 13), Lines(5, 13)}},
     {9, 0}},
    {"StripsOnlyForTabFiles",
     "lines12.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.lastRow = 5;
         r.assignment.yColumn[0] = 1;
         // A strip column is set on this semicolon file, yet no strip is listed, so ExpectCase
         // requires every strip to stay empty.
         r.assignment.stripColumn[0] = 2;
     },
     {{1, {1, 2}, {2, 3}, {2, 3}}},
     {3, 0}},
    // sixteen.txt: X and the curves 1 ... 16 in columns 2 ... 17; line 3 has NULL for curve 3,
    // line 4 "abc" for curve 5.
    {"NullSkipsOneCurve_AbcEndsTheLine",
     "sixteen.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.xColumn = 1;
         // Curve k + 1 reads column k + 2, so curve 1 is column 2 and curve 16 column 17.
         for (int k = 0; k < kCurveCount; ++k)
             r.assignment.yColumn[static_cast<std::size_t>(k)] = k + 2;
     },
     {{1, {1, 2, 3}, {1, 1, 1}, {2, 3, 4}},
      {2, {1, 2, 3}, {2, 2, 2}, {2, 3, 4}},
      {3, {1, 3}, {3, 3}, {2, 4}},
      {4, {1, 2, 3}, {4, 4, 4}, {2, 3, 4}},
      {5, {1, 2}, {5, 5}, {2, 3}},
      {6, {1, 2}, {6, 6}, {2, 3}},
      {7, {1, 2}, {7, 7}, {2, 3}},
      {8, {1, 2}, {8, 8}, {2, 3}},
      {9, {1, 2}, {9, 9}, {2, 3}},
      {10, {1, 2}, {10, 10}, {2, 3}},
      {11, {1, 2}, {11, 11}, {2, 3}},
      {12, {1, 2}, {12, 12}, {2, 3}},
      {13, {1, 2}, {13, 13}, {2, 3}},
      {14, {1, 2}, {14, 14}, {2, 3}},
      {15, {1, 2}, {15, 15}, {2, 3}},
      {16, {1, 2}, {16, 16}, {2, 3}}},
     {3, 0}},
    // second.txt: "a;x2;y" with the lines "7;100;1" and "8;200;2".
    {"CurveFromFile2UsesItsXColumn",
     "lines12.txt",
     "second.txt",
     [](ReadRequest& r) {
         r.assignment.lastRow = 5;
         r.assignment.xColumn = 1;
         r.assignment.xColumnFile2 = 2;
         r.assignment.yColumn[0] = 2;
         r.assignment.yColumn[2] = 3;
         // Y3 comes from file 2, whose X is column 2, so its keys are 100 and 200 while Y1 keeps
         // file 1's keys.
         r.assignment.ySource[2] = 2;
     },
     {{1, {2, 3}, {20, 30}, {2, 3}}, {3, {100, 200}, {1, 2}, {2, 3}}},
     {3, 2}},
    {"File2CountsFromOneAgain",
     "lines12.txt",
     "second.txt",
     [](ReadRequest& r) {
         r.assignment.lastRow = 5;
         r.assignment.yColumn[0] = 1;
         r.assignment.yColumn[1] = 3;
         // Without an X column, file 2's keys restart at 1 instead of going on from file 1.
         r.assignment.ySource[1] = 2;
     },
     {{1, {1, 2}, {2, 3}, {2, 3}}, {2, {1, 2}, {1, 2}, {2, 3}}},
     {3, 2}},
    {"CsvFileSplitsByComma",
     "values.csv",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.xColumn = 1;
         r.assignment.yColumn[0] = 2;
     },
     {{1, {1, 2}, {2.5, 3.25}, {2, 3}}},
     {2, 0}},
    {"SameTextWithoutCsvNameHasNoSeparator",
     "values_csv.txt",
     nullptr,
     [](ReadRequest& r) {
         // Both lines count as data, yet no curve gets a point, since the case lists none.
         r.assignment.xColumn = 1;
         r.assignment.yColumn[0] = 2;
     },
     {},
     {2, 0}},
    // spaced.txt: two-space separated; "NULL" and "NAN" fail to convert under this rule.
    {"SpaceRuleIgnoresOffsetsAndCurvesAbove8",
     "spaced.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.xColumn = 1;
         r.assignment.yColumn[0] = 2;
         r.assignment.yColumn[1] = 3;
         r.assignment.yColumn[8] = 2;
         r.assignment.xOffset[0] = 5;
         // X shift 5 and multiplier 2 on Y1 leave its points unchanged (10, 20, 30), Y9 gets
         // nothing, and Y2 only the line whose value converts.
         r.assignment.multiplier[0] = 2;
     },
     {{1, {1, 2, 3}, {10, 20, 30}, {2, 3, 4}}, {2, {2}, {5.5}, {3}}},
     {3, 0}},
    {"HeaderWithoutSeparatorUsesSpaceRule",
     "noseparator.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.xColumn = 1;
         r.assignment.yColumn[0] = 2;
     },
     {{1, {1, 2}, {5, 6}, {2, 3}}},
     {2, 0}},
    {"EmptyLinesCountApart",
     "gaps.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.xColumn = 1;
         r.assignment.yColumn[0] = 2;
     },
     {{1, {1, 3}, {1, 3}, {2, 4}}},
     {2, 0}},
    {"TabFileFeedsStripsAfterCurve1",
     "dates.txt",
     nullptr,
     [](ReadRequest& r) {
         r.assignment.yColumn[0] = 3;
         // With no X column, the shift 10 turns data order 1 and 2 into keys 11 and 12; strip 3
         // reads the same column and gets the same points.
         r.assignment.xOffset[0] = 10;
         r.assignment.stripColumn[2] = 3;
     },
     {{1, {11, 12}, {1, 0}, {2, 3}}, {-3, {11, 12}, {1, 0}, {2, 3}}},
     {2, 0}},
};

// Each instance is named by the case's name field.
INSTANTIATE_TEST_SUITE_P(CurveReader, CurveReaderCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

ReadRequest Request(const char* file1, int xColumn, int yColumn) {
    ReadRequest r;
    r.file1 = GraphFixture(file1);
    r.assignment.firstRow = 2;
    r.assignment.xColumn = xColumn;
    r.assignment.yColumn[0] = yColumn;
    return r;
}

// The click actions refuse a multiplier or X shift that the reading would not apply.
TEST(CurveReader, SaysWhetherACurveTookItsMultiplierAndOffset) {
    // The space-separated fixture reports the multiplier and shift as not applied, the semicolon
    // one as applied.
    for (const auto& [file, applied] : {std::pair{"spaced.txt", false}, {"sixteen.txt", true}}) {
        ReadRequest r;
        r.file1 = GraphFixture(file);
        r.assignment.firstRow = 2;
        r.assignment.xColumn = 1;
        r.assignment.yColumn[0] = 2;
        const ReadResult result = ReadCurveData(r);
        ASSERT_FALSE(result.curves[0].points.empty()) << file;
        EXPECT_EQ(result.curves[0].factorsApplied, applied) << file;
    }
}

TEST(CurveReader, TimeOf24HoursOrMoreSwitchesToDataOrderAndLabelsThePoint) {
    // hours.txt: 23:00, 25:30, 26:00, 10:00
    for (qint64 parallelFrom : {qint64{1} << 40, qint64{0}}) {
        SCOPED_TRACE(parallelFrom);
        ReadRequest r = Request("hours.txt", 1, 2);
        r.parallelFromBytes = parallelFrom;
        ReadResult result = ReadCurveData(r);
        const CurveResult& c = result.curves[0];
        // 23:00 is 23/24 of a day; from 25:30 on the keys fall back to data order 2, 3, 4, and the
        // texts of points 1 and 2 are kept as labels.
        EXPECT_THAT(Keys(c), ElementsAre(DoubleEq(23.0 / 24.0), 2, 3, 4));
        EXPECT_THAT(Values(c), ElementsAre(1, 2, 3, 4));
        EXPECT_THAT(c.labels, ElementsAre(std::pair<const std::uint32_t, QString>(1, "25:30"),
                                          std::pair<const std::uint32_t, QString>(2, "26:00")));
        EXPECT_TRUE(result.xSwitchedToDataOrder);
        EXPECT_TRUE(result.pointLabelSeen);
        EXPECT_EQ(result.firstXColumn, 1);
        EXPECT_TRUE(c.dateTime);
    }
}

TEST(CurveReader, DateAndTimeColumnsJoinIntoDayNumbers) {
    ReadRequest r = Request("dates.txt", 1, 3);
    r.assignment.timeColumn = 2;
    ReadResult result = ReadCurveData(r);
    const CurveResult& c = result.curves[0];
    // DayNumber's result is dereferenced; the time column adds its hours as a fraction of a day,
    // 10:00 being 10/24.
    EXPECT_THAT(Keys(c), ElementsAre(DoubleEq(*DayNumber(2024, 3, 12) + 10.0 / 24.0),
                                     DoubleEq(*DayNumber(2024, 3, 13) + 12.0 / 24.0)));
    EXPECT_TRUE(c.dateTime);
    EXPECT_TRUE(c.keysRise);
    EXPECT_TRUE(c.labels.empty());
    EXPECT_EQ(result.context.dateFormat.order, DateOrder::DayMonthYear);

    // Without the time column only the date counts.
    r.assignment.timeColumn = 0;
    EXPECT_THAT(Keys(ReadCurveData(r).curves[0]),
                ElementsAre(*DayNumber(2024, 3, 12), *DayNumber(2024, 3, 13)));
}

TEST(CurveReader, ColumnNamesComeFromTheHeaderLine) {
    // X column 0, Y1 column 1; file 2's header has one column only.
    ReadRequest r = Request("lines12.txt", 0, 1);
    r.file2 = GraphFixture("noseparator.txt");
    ReadResult result = ReadCurveData(r);
    EXPECT_EQ(result.columnNames[0], QStringList({"cislo", "a", "b"}));
    EXPECT_EQ(result.columnNames[1], QStringList({"hodnoty"}));
    r.assignment.firstRow = 4;
    EXPECT_EQ(ReadCurveData(r).columnNames[0], QStringList({"3", "30", "3,5"}));
}

TEST(CurveReader, QuotedColumnNamesLoseTheirQuotes) {
    QTemporaryDir dir;
    ReadRequest r;
    r.file1 = WriteFile(dir, "quoted.csv", "\"time\",\"power\",speed\n0.0,1206.3,1500\n");
    r.assignment.firstRow = 2;
    r.assignment.xColumn = 1;
    r.assignment.yColumn[0] = 2;
    // Quotes around names are dropped; the unquoted name stays as written.
    EXPECT_EQ(ReadCurveData(r).columnNames[0], QStringList({"time", "power", "speed"}));
}

TEST(CurveReader, ACsvFileAlignedWithSpacesIsSplitByTheSpaceRule) {
    // Gaps of two, four and one space: every line keeps its three columns.
    QTemporaryDir dir;
    ReadRequest r;
    r.file1 = WriteFile(dir, "aligned.csv",
                        "t    a    b\n1    10   100\n2  20  200\n3 30 300\n4        40    400\n");
    r.assignment.firstRow = 2;
    r.assignment.xColumn = 1;
    r.assignment.yColumn[0] = 2;
    r.assignment.yColumn[1] = 3;
    const ReadResult result = ReadCurveData(r);
    EXPECT_THAT(Keys(result.curves[0]), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(Values(result.curves[0]), ElementsAre(10, 20, 30, 40));
    EXPECT_THAT(Values(result.curves[1]), ElementsAre(100, 200, 300, 400));
}

TEST(CurveReader, AFileThatChangesWhileItIsReadIsReported) {
    QTemporaryDir dir;
    QByteArray lines = "x;y\n";
    for (int i = 1; i <= 5000; ++i)
        lines += QByteArray::number(i) + ";" + QByteArray::number(2 * i) + "\n";
    ReadRequest r;
    r.file1 = WriteFile(dir, "growing.txt", lines);
    r.assignment.firstRow = 2;
    r.assignment.xColumn = 1;
    r.assignment.yColumn[0] = 2;
    // A first read of the unchanged file reports no changed file.
    EXPECT_EQ(ReadCurveData(r).changedFile, 0);

    // A logger appends while the graph is read.
    bool appended = false;
    // The callback appends one line the first time it is called and lets the reading go on.
    r.progress = [&](int) {
        if (!appended) {
            QFile f(r.file1);
            appended = f.open(QIODevice::Append) && f.write("5001;10002\n") > 0;
        }
        return true;
    };
    const ReadResult result = ReadCurveData(r);
    ASSERT_TRUE(appended);
    // The appended file is reported as changed, not as failed, and the points read so far are
    // kept.
    EXPECT_EQ(result.changedFile, 1);
    EXPECT_EQ(result.failedFile, 0);
    EXPECT_GE(result.curves[0].points.size(), 5000u);
}

TEST(CurveReader, FallingXClearsKeysRiseAndFailedXGivesNoPoint) {
    // falling.txt: X 1, 3, 2, then "abc" (no point) and a line whose Y fails.
    ReadResult result = ReadCurveData(Request("falling.txt", 1, 2));
    const CurveResult& c = result.curves[0];
    EXPECT_THAT(Keys(c), ElementsAre(1, 3, 2));
    EXPECT_THAT(c.sourceLines, ElementsAre(2, 3, 4));
    // X 1, 3, 2 falls once, which is enough to clear keysRise.
    EXPECT_FALSE(c.keysRise);
    EXPECT_EQ(c.file, 1);
    EXPECT_EQ(result.context.decimalMark, DecimalMark::Comma);
}

TEST(CurveReader, MissingFile2KeepsFile1) {
    ReadRequest r = Request("lines12.txt", 0, 1);
    r.file2 = GraphFixture("does_not_exist.txt");
    ReadResult result = ReadCurveData(r);
    // File 2's failure is reported while file 1's twelve points and count are kept.
    EXPECT_EQ(result.failedFile, 2);
    EXPECT_FALSE(result.errorDetail.isEmpty());
    EXPECT_EQ(result.curves[0].points.size(), 12u);
    EXPECT_EQ(result.dataCounts, (std::array<int, 2>{12, 0}));
}

TEST(CurveReader, MissingFile1EndsBeforeFile2) {
    ReadRequest r = Request("does_not_exist.txt", 0, 1);
    r.file2 = GraphFixture("second.txt");
    // Y1 asks for file 2, but file 1 failed first, so nothing of file 2 is read, not even its
    // column names.
    r.assignment.ySource[0] = 2;
    ReadResult result = ReadCurveData(r);
    EXPECT_EQ(result.failedFile, 1);
    EXPECT_TRUE(result.curves[0].points.empty());
    EXPECT_TRUE(result.columnNames[1].isEmpty());
}

TEST(CurveReader, ProgressEvery2000LinesCanStop) {
    QTemporaryDir dir;
    QByteArray text = "x;y\n";
    for (int i = 1; i <= 5000; ++i)
        text += QByteArray::number(i) + ";1\n";
    ReadRequest r;
    r.file1 = WriteFile(dir, "long.txt", text);
    // File 2 is the same file, so a read that went on past the stop would raise the second count.
    r.file2 = r.file1;
    r.assignment.firstRow = 2;
    r.assignment.yColumn[0] = 2;
    std::vector<int> calls;
    // Progress is reported every 2000 lines; returning false on the second call stops after 4000
    // lines.
    r.progress = [&](int lines) {
        calls.push_back(lines);
        return calls.size() < 2;
    };
    ReadResult result = ReadCurveData(r);
    EXPECT_THAT(calls, ElementsAre(2000, 4000));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.curves[0].points.size(), 4000u);
    // File 2 is never reached, so its count stays 0.
    EXPECT_EQ(result.dataCounts, (std::array<int, 2>{4000, 0}));
}

TEST(CurveReader, ALineOfHundredsOfMegabytesKeepsCallingProgressAndCanStop) {
    // Two data lines, then 200 MiB without a line break (a sparse file of NUL bytes).
    QTemporaryDir dir;
    ReadRequest r;
    r.file1 = WriteFile(dir, "unbroken.txt", "x;y\n1;2\n2;3\n");
    {
        QFile f(r.file1);
        // 200 << 20 bytes is 200 MiB; resize fills the tail with NUL bytes, so no line break
        // follows "2;3".
        ASSERT_TRUE(f.resize(200 << 20));
    }
    r.assignment.firstRow = 2;
    r.assignment.xColumn = 1;
    r.assignment.yColumn[0] = 2;
    int calls = 0;
    r.progress = [&](int) {
        ++calls;
        return true;
    };
    ReadResult result = ReadCurveData(r);
    // Progress keeps coming at least ten times inside the long unbroken tail.
    EXPECT_GE(calls, 10);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.failedFile, 0);
    EXPECT_EQ(result.curves[0].points.size(), 2u);

    // Esc during the long line ends the build there.
    calls = 0;
    // The third call returns false and the read stops there, during the long line.
    r.progress = [&](int) { return ++calls < 3; };
    result = ReadCurveData(r);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(result.stopped);
}

struct FastCase {
    qint64 size;
    int columns;
    int step;
};

class FastModeCases : public ::testing::TestWithParam<FastCase> {};

// FastModeStep maps a file size and a column count to a step; the rows below show rounding half to
// even.
TEST_P(FastModeCases, StepFromSizeAndColumns) {
    EXPECT_EQ(FastModeStep(GetParam().size, GetParam().columns), GetParam().step);
}

// Sizes in the rows below are multiples of one mebibyte.
constexpr qint64 kMiB = 1024 * 1024;
INSTANTIATE_TEST_SUITE_P(
    FastMode, FastModeCases,
    ::testing::Values(FastCase{10 * kMiB, 7, 2},              // threshold 4,851 MiB
                      FastCase{10 * kMiB, 0, 0},              // nothing loaded: no threshold
                      FastCase{4 * kMiB, 7, 1},               // below the threshold
                      FastCase{693 * kMiB, 1000, 1},          // exactly the threshold
                      FastCase{693 * kMiB * 5 / 2, 1000, 2},  // 2,5 rounds to even
                      FastCase{693 * kMiB * 7 / 2, 1000, 4},  // 3,5 rounds to even
                      FastCase{693 * kMiB * 5 / 2 + 1, 1000, 3}, FastCase{0, 3, 1}));

}  // namespace

namespace plotwise {
namespace {

// "Porovnání": every line finds its own separator, the limit is the last row itself, empty lines
// count, and later comparison files add to the same curves.
TEST(ComparisonRead, FindsTheSeparatorPerLineAndAppendsFiles) {
    QTemporaryDir dir;
    const QString a = WriteFile(dir, QStringLiteral("a.csv"),
                                "x;y;z\n"
                                "1;10;100\n"
                                "2\t20\t200\n"
                                "\n"
                                "3  30  300\n"
                                "4,5;40;400\n"
                                "5;50;500\n");
    const QString b = WriteFile(dir, QStringLiteral("b.txt"), "x;y;z\n7;70;700\n8;80;800\n");
    ReadRequest r;
    r.file1 = a;
    r.assignment.firstRow = 2;
    r.assignment.lastRow = 6;  // stops when the counter reaches 6: lines 2 ... 6 of the file
    r.assignment.xColumn = 1;
    r.assignment.yColumn[0] = 2;
    r.assignment.yColumn[8] = 3;  // Y9: not fed by space-rule lines
    r.assignment.multiplier[0] = 2;
    ReadResult result;
    // Index 0 starts a comparison afresh in result.
    ReadComparisonData(r, 0, result);
    const CurveResult& y1 = result.curves[0];
    // ";" line, tab line, the space-rule line (no multiplier), "4,5" read with a decimal comma.
    EXPECT_EQ(Keys(y1), (std::vector<double>{1, 2, 3, 4.5}));
    // Multiplier 2 gives 20, 40 and 80, while the space-rule line keeps its 30.
    EXPECT_EQ(Values(y1), (std::vector<double>{20, 40, 30, 80}));
    // Y9 has keys 1, 2 and 4.5: the space-rule line with X 3 gives it no point.
    EXPECT_EQ(Keys(result.curves[8]), (std::vector<double>{1, 2, 4.5}));
    EXPECT_EQ(result.dataCounts[0], 6);  // the empty line counts too
    EXPECT_EQ(result.columnNames[0].value(1), QStringLiteral("y"));

    // The next comparison file adds its points to the same curves.
    r.file1 = b;
    r.assignment.lastRow = 0;
    // Index 1 appends file b's points after those of file a.
    ReadComparisonData(r, 1, result);
    EXPECT_EQ(Keys(result.curves[0]), (std::vector<double>{1, 2, 3, 4.5, 7, 8}));
    // The count is that of the last file read, b's two lines.
    EXPECT_EQ(result.dataCounts[0], 2);

    // A new comparison starts over; without a comparison file nothing is read.
    ReadComparisonData(r, 0, result);
    EXPECT_EQ(Keys(result.curves[0]), (std::vector<double>{7, 8}));
    // Only file1 is used as a comparison file; file2 alone gives nothing.
    r.file1.clear();
    r.file2 = b;
    ReadComparisonData(r, 0, result);
    EXPECT_TRUE(result.curves[0].points.empty());
}

}  // namespace
}  // namespace plotwise

#include "base/LargeBlock.h"

#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>

namespace plotwise {
namespace {

TEST(LargeBlock, BigArraysWorkAndAreReused) {
    // About 5 MiB of points, enough to come from a large block rather than the heap.
    const std::size_t n = (std::size_t{5} << 20) / sizeof(CurvePoint);  // 5 MiB
    const CurvePoint* first = nullptr;
    {
        LargeVector<CurvePoint> a(n, CurvePoint{1.5, -2});
        first = a.data();
        EXPECT_EQ(a[n - 1].key, 1.5);
        // Pushing past the full size moves the data into a larger block while keeping the old
        // values.
        a.push_back({3, 4});  // grows into a new block
        EXPECT_EQ(a.back().value, 4);
        EXPECT_EQ(a[0].value, -2);
    }
    // The next array of that size gets a freed block back.
    LargeVector<CurvePoint> b(n);
    // After a is destroyed, an array of the same size gets the same address back.
    EXPECT_EQ(b.data(), first);
    b[n - 1] = {7, 8};
    EXPECT_EQ(b[n - 1].key, 7);
    LargeVector<std::uint32_t> small(10, 3u);  // small arrays come from the heap
    EXPECT_EQ(small[9], 3u);
}

// An estimate far above what was read: a large array stays where it is and gives its unused
// pages back (nothing is copied), a small one shrinks.
TEST(LargeBlock, TrimmingGivesUnusedPagesBackWithoutMoving) {
    const std::size_t n = (std::size_t{8} << 20) / sizeof(CurvePoint);  // 8 MiB
    // Writing every element makes every page of the block resident before the trim.
    LargeVector<CurvePoint> big(n, CurvePoint{1, 2});                   // every page written
    big.resize(n / 4);
    const CurvePoint* where = big.data();
    // The trim keeps the address and the first n / 4 points.
    TrimUnused(big);
    EXPECT_EQ(big.data(), where);
    EXPECT_EQ(big.back().value, 2);
    const long page = sysconf(_SC_PAGESIZE);
    // Round the end of the used part up to a page boundary: with 4096-byte pages an end at 0x1234
    // gives 0x2000.
    const auto tailStart = (reinterpret_cast<std::uintptr_t>(big.data() + big.size()) +
                            static_cast<std::uintptr_t>(page) - 1) &
                           ~static_cast<std::uintptr_t>(page - 1);
    // Whole pages between that boundary and the old end of n points; only these must have been
    // given back.
    const std::size_t tailPages = (reinterpret_cast<std::uintptr_t>(big.data() + n) - tailStart) /
                                  static_cast<std::size_t>(page);
    std::vector<unsigned char> resident(tailPages);
    // mincore sets bit 0 of each entry when that page is resident.
    ASSERT_EQ(mincore(reinterpret_cast<void*>(tailStart),
                      tailPages * static_cast<std::size_t>(page), resident.data()),
              0);
    EXPECT_EQ(
        std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }), 0);
    // Growing back to n needs no move, and the kept data are still in place.
    big.resize(n);  // the room is still there
    big[n - 1] = {5, 6};
    EXPECT_EQ(big[n - 1].value, 6);
    EXPECT_EQ(big[0].value, 2);

    LargeVector<std::uint32_t> small(100000, 3u);
    small.resize(10);
    TrimUnused(small);
    // The small array's capacity shrinks from 100000 to under 2000.
    EXPECT_LT(small.capacity(), 2000u);
    EXPECT_EQ(small[9], 3u);
}

}  // namespace
}  // namespace plotwise

namespace plotwise {
namespace {

// The bounds of each block of points, noted while the lanes read (across the seam of two halves,
// after points moved to close a gap), must be those of the points as they ended up.
void ExpectBlockBoundsOfThePoints(const CurveResult& c) {
    // The expected bounds are computed afresh with NoteBlockBounds over all points, block by
    // block.
    const std::size_t n = c.points.size();
    ASSERT_EQ(c.blockBounds.size(), BlockCount(n));
    std::vector<ValueBounds> expected(BlockCount(n));
    ASSERT_TRUE(NoteBlockBounds(c.points.data(), n, expected.data(), 0, expected.size()));
    for (std::size_t b = 0; b < expected.size(); ++b) {
        // Comparing bit patterns makes NaN and negative zero compare exactly, unlike ==.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(c.blockBounds[b].lowest),
                  std::bit_cast<std::uint64_t>(expected[b].lowest))
            << "block " << b << " of " << expected.size();
        ASSERT_EQ(std::bit_cast<std::uint64_t>(c.blockBounds[b].highest),
                  std::bit_cast<std::uint64_t>(expected[b].highest))
            << "block " << b << " of " << expected.size();
    }
}

// Everything a reading gives, compared field by field; with withLines false, a has no data
// lines. The value bounds must be those of the points.
void ExpectSameResult(const ReadResult& a, const ReadResult& b, bool withLines = true) {
    // Both curves must match point by point and their bounds must equal those recomputed from x's
    // values.
    auto sameCurve = [withLines](const CurveResult& x, const CurveResult& y,
                                 const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(x.points.size(), y.points.size());
        ValueBounds bounds;
        for (std::size_t i = 0; i < x.points.size(); ++i) {
            ASSERT_EQ(x.points[i].key, y.points[i].key) << "point " << i;
            ASSERT_EQ(x.points[i].value, y.points[i].value) << "point " << i;
            bounds.add(x.points[i].value);
        }
        EXPECT_EQ(x.bounds.found(), bounds.found());
        if (bounds.found()) {
            EXPECT_EQ(x.bounds.lowest, bounds.lowest);
            EXPECT_EQ(x.bounds.highest, bounds.highest);
            EXPECT_EQ(y.bounds.lowest, bounds.lowest);
            EXPECT_EQ(y.bounds.highest, bounds.highest);
        }
        if (withLines) {
            EXPECT_TRUE(std::equal(x.sourceLines.begin(), x.sourceLines.end(),
                                   y.sourceLines.begin(), y.sourceLines.end()));
        } else {
            // Without data lines the first result must hold no source lines at all.
            EXPECT_TRUE(x.sourceLines.empty());
        }
        EXPECT_EQ(x.labels, y.labels);
        EXPECT_EQ(x.dateTime, y.dateTime);
        EXPECT_EQ(x.keysRise, y.keysRise);
        EXPECT_EQ(x.file, y.file);
        ExpectBlockBoundsOfThePoints(x);
        ExpectBlockBoundsOfThePoints(y);
    };
    for (int k = 0; k < kCurveCount; ++k)
        sameCurve(a.curves[k], b.curves[k], "curve " + std::to_string(k + 1));
    for (int j = 0; j < kLogicStripCount; ++j)
        sameCurve(a.strips[j], b.strips[j], "strip " + std::to_string(j + 1));
    EXPECT_EQ(a.dataCounts, b.dataCounts);
    EXPECT_EQ(a.columnNames, b.columnNames);
    EXPECT_EQ(a.firstXColumn, b.firstXColumn);
    EXPECT_EQ(a.xSwitchedToDataOrder, b.xSwitchedToDataOrder);
    EXPECT_EQ(a.pointLabelSeen, b.pointLabelSeen);
    EXPECT_EQ(a.stopped, b.stopped);
    EXPECT_EQ(a.failedFile, b.failedFile);
    EXPECT_EQ(a.context.decimalMark, b.context.decimalMark);
    EXPECT_EQ(a.context.dateFormat, b.context.dateFormat);
}

// Generated files whose second half must come out exactly as when read line by line: line
// ends of all kinds, missing and unreadable values, a date format or a 24-hour time that comes
// late, and line lengths that fool the size estimate.
struct HalvesCase {
    const char* name;
    std::function<QByteArray()> text;
};

QByteArray MixedFile(int lines) {
    QByteArray t = "t;a;b;c\n";
    // Line ends rotate every seven lines through \n, \r\n and \r.
    const char* ends[] = {"\n", "\r\n", "\r"};
    for (int i = 1; i <= lines; ++i) {
        // The second field joins i % 97 and i % 10 with a comma, a value with a decimal comma.
        QByteArray line = QByteArray::number(i) + ";" + QByteArray::number(i % 97) + "," +
                          QByteArray::number(i % 10);
        line += i % 13 == 0 ? ";NULL" : ";" + QByteArray::number(i * 3);
        line += i % 29 == 0 ? ";x1" : ";-" + QByteArray::number(i % 7) + ",25";
        // Every 41st line is empty and every 53rd has two fields only, overriding the NULL and x1
        // values set above.
        if (i % 41 == 0) line = "";
        if (i % 53 == 0) line = QByteArray::number(i) + ";1";  // a short line
        t += line + ends[(i / 7) % 3];
    }
    return t;
}

// Dates change from "dd.mm.yyyy" to "yyyy-mm-dd" at the given line.
QByteArray DateFormatChangeFile(int atLine) {
    QByteArray t = "cas\ta\tb\tc\n";
    for (int i = 1; i <= 4000; ++i) {
        const QByteArray day = QByteArray::number(1 + i / 200).rightJustified(2, '0');
        const QByteArray time = QByteArray::number(i / 60 % 24) + ":" +
                                QByteArray::number(i % 60).rightJustified(2, '0');
        t += (i < atLine ? day + ".03.2024 " : "2024-03-" + day + " ") + time + "\t" +
             QByteArray::number(i) + "\t1\t2\n";
    }
    return t;
}

// Times of day, one of them 24 hours or more at the given line; column 3 misses a value now
// and then, so that the labels of its points move when the halves are joined.
QByteArray LongHourFile(int atLine) {
    QByteArray t = "cas\ta\tb\tc\n";
    for (int i = 1; i <= 4000; ++i) {
        // Every other line's hour is (i / 60) % 24, so only atLine holds an hour of 24 or more.
        const int hour = i == atLine ? 25 : (i / 60) % 24;
        t += QByteArray::number(hour) + ":" + QByteArray::number(i % 60).rightJustified(2, '0') +
             "\t" + QByteArray::number(i) + (i % 13 == 0 ? "\tNULL" : "\t1") + "\t2\n";
    }
    return t;
}

// Long lines first, then short ones: the estimate from the first block is far too low.
QByteArray LongThenShortFile(int longLines, int shortLines) {
    QByteArray t = "t;a;b;c\n";
    for (int i = 1; i <= longLines; ++i)
        t += QByteArray::number(i) + ";" + QByteArray(180, '7') + ";2;3\n";
    for (int i = 1; i <= shortLines; ++i)
        t += QByteArray::number(longLines + i) + ";1;2;3\n";
    return t;
}

class TwoHalvesCases : public ::testing::TestWithParam<HalvesCase> {};

TEST_P(TwoHalvesCases, GiveWhatLineByLineReadingGives) {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "data.txt", GetParam().text());
    struct Variant {
        int xColumn, step, firstRow, lastRow;
        bool filter;
    };
    // X column, step, first and last row and the row filter, varied so the split must hold in each
    // mode.
    const Variant variants[] = {
        {1, 1, 2, 0, false},    {0, 1, 2, 0, false},    {1, 3, 2, 0, false},
        {1, 1, 5, 4500, false}, {1, 7, 2, 1700, false}, {1, 1, 2, 0, true},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(testing::Message()
                     << "x " << v.xColumn << " step " << v.step << " rows " << v.firstRow << "-"
                     << v.lastRow << " filter " << v.filter);
        ReadRequest r;
        r.file1 = path;
        // One file serves as both files, so it is read twice per call.
        r.file2 = path;  // read twice: curve 7 and the strip come from file 2
        r.assignment.yColumn[6] = 3;
        r.assignment.ySource[6] = 2;
        r.assignment.stripColumn[0] = 4;  // tab files only
        // The row filter is switched on only in the last variant.
        r.assignment.rowFilter = {v.filter, 2, 40, 20};
        r.assignment.xColumn = v.xColumn;
        r.assignment.sampleStep = v.step;
        r.assignment.firstRow = v.firstRow;
        r.assignment.lastRow = v.lastRow;
        r.assignment.yColumn[0] = 2;
        r.assignment.yColumn[1] = 3;
        r.assignment.yColumn[4] = 4;
        r.assignment.xOffset[1] = 0.5;
        r.assignment.multiplier[4] = -2;
        // 2^40 bytes keeps every file whole: the sequential reference; 0 below splits it.
        r.parallelFromBytes = qint64{1} << 40;
        const ReadResult lineByLine = ReadCurveData(r);
        r.parallelFromBytes = 0;
        ExpectSameResult(ReadCurveData(r), lineByLine);
        // A picture needs no data lines: the same points without them, both ways of reading.
        r.keepSourceLines = false;
        ExpectSameResult(ReadCurveData(r), lineByLine, false);
        r.parallelFromBytes = qint64{1} << 40;
        ExpectSameResult(ReadCurveData(r), lineByLine, false);
    }
}

const HalvesCase kHalvesCases[] = {
    {"MixedLineEndsMissingAndBadValues", [] { return MixedFile(6000); }},
    {"MixedLineEndsOverSeveralBlocks", [] { return MixedFile(40000); }},
    {"DateFormatChangesInTheFirstHalf", [] { return DateFormatChangeFile(1000); }},
    {"DateFormatChangesInTheSecondHalf", [] { return DateFormatChangeFile(3000); }},
    {"HourOf24InTheFirstHalf", [] { return LongHourFile(1000); }},
    {"HourOf24InTheSecondHalf", [] { return LongHourFile(3000); }},
    {"EstimateTooLowForBothHalves", [] { return LongThenShortFile(1500, 60000); }},
    {"EstimateTooLowForTheSecondHalf", [] { return LongThenShortFile(3000, 40000); }},
};

INSTANTIATE_TEST_SUITE_P(CurveReader, TwoHalvesCases, ::testing::ValuesIn(kHalvesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A comparison file adds its points after the last block of the one before, which then grows.
TEST(ComparisonRead, BlockBoundsCoverTheFilesOneAfterTheOther) {
    QTemporaryDir dir;
    // Y values are (i × 37) % 101 − 50, spread over −50 ... 50 so the block bounds vary.
    const auto file = [&](const char* name, int lines, int from) {
        QByteArray text = "x;y\n";
        for (int i = 0; i < lines; ++i)
            text +=
                QByteArray::number(from + i) + ';' + QByteArray::number((i * 37) % 101 - 50) + '\n';
        return WriteFile(dir, QString::fromLatin1(name), text);
    };
    ReadRequest r;
    r.assignment.firstRow = 2;
    r.assignment.xColumn = 1;
    r.assignment.yColumn[0] = 2;
    ReadResult result;
    r.file1 = file("a.txt", 150, 0);
    ReadComparisonData(r, 0, result);
    ExpectBlockBoundsOfThePoints(result.curves[0]);
    r.file1 = file("b.txt", 90, 1000);
    ReadComparisonData(r, 1, result);
    // 150 points of a.txt, then 90 of b.txt after them.
    ASSERT_EQ(result.curves[0].points.size(), 240u);
    ExpectBlockBoundsOfThePoints(result.curves[0]);
}

TEST(CurveReader, StopWhileReadingInTwoHalvesKeepsTheFirstLines) {
    QTemporaryDir dir;
    ReadRequest r;
    r.file1 = WriteFile(dir, "data.txt", MixedFile(6000));
    r.assignment.firstRow = 2;
    r.assignment.xColumn = 1;
    r.assignment.yColumn[0] = 2;
    const ReadResult whole = ReadCurveData(r);
    r.parallelFromBytes = 0;
    int calls = 0;
    // The first progress call already stops the read.
    r.progress = [&](int) { return ++calls < 1; };
    const ReadResult stopped = ReadCurveData(r);
    EXPECT_TRUE(stopped.stopped);
    const CurveResult& part = stopped.curves[0];
    ASSERT_FALSE(part.points.empty());
    ASSERT_LT(part.points.size(), whole.curves[0].points.size());
    // Every point kept after the stop must match the start of the full read, key and source line
    // alike.
    for (std::size_t i = 0; i < part.points.size(); ++i) {
        ASSERT_EQ(part.points[i].key, whole.curves[0].points[i].key);
        ASSERT_EQ(part.sourceLines[i], whole.curves[0].sourceLines[i]);
    }
}

}  // namespace
}  // namespace plotwise
