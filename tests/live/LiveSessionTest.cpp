/*
 * Tests the live plotting path: splitting one log line into fields, a LiveSession that turns newly
 * read lines into curve points and titles, and the text helpers of the live axes. Each session
 * test writes a log into a temporary directory, builds a LiveSession from the paths and a
 * LiveSettings, then calls runPass again and again. Each pass returns only the points added since
 * the previous pass, per curve, plus per-source status such as skipped lines and tail events.
 * Between passes the tests append, truncate or clear, so the assertions rest on the order of
 * writes and runPass calls.
 */
#include "live/LiveSession.h"

#include "live/LiveAxis.h"
#include "live/LiveLines.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

namespace plotwise {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Turns CurvePoint lists into plain (key, value) pairs, so EXPECT_EQ can compare whole curves and
// print them when they differ.
Points Of(const std::vector<CurvePoint>& p) {
    Points out;
    for (const CurvePoint& c : p)
        out.emplace_back(c.key, c.value);
    return out;
}

// Opening in Append mode adds each call's bytes at the end; an ASSERT_TRUE failure here returns
// only from this helper, and the calling test goes on.
void Append(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write(bytes);
}

// Columns are counted from 1 and 0 leaves a column out: with ys {2, 0, 3, 0} curves 0 and 2 are
// active and 1 and 3 are not, and X column 0 numbers the points in data order.
LiveSettings Settings(int firstRow, int x, std::array<int, kLiveCurves> ys, int time = 0) {
    LiveSettings s;
    s.firstRow = firstRow;
    s.xColumn = x;
    s.yColumns = ys;
    s.timeColumn = time;
    return s;
}

// The separator is chosen per line and only its first character cuts, so the rest of it opens the
// next field: "1  2" gives "1" and " 2", "1   2" gives "1", "" and " 2", and the manual "x\t"
// splits "1x\t2" into "1" and "\t2".
TEST(LiveLines, SplitCutsAtTheFirstCharacterOfTheSeparator) {
    SplitSettings manual;
    manual.manualActive = true;
    manual.manualBytes = "x\t";
    struct Case {
        std::string_view line;
        const SplitSettings& settings;
        std::vector<std::string_view> fields;
    } cases[] = {
        {"1  2", SplitSettings{}, {"1", " 2"}},
        {"1   2", SplitSettings{}, {"1", "", " 2"}},
        {"1\t2\t", SplitSettings{}, {"1", "2", ""}},
        {"1;2,5\t3", SplitSettings{}, {"1;2,5", "3"}},  // a tab wins over ";"
        {"1;2,5", SplitSettings{}, {"1", "2,5"}},
        {"17", SplitSettings{}, {"17"}},
        {"1x\t2", manual, {"1", "\t2"}},
    };
    for (const Case& c : cases) {
        Fields8 fields;
        // LiveSeparator looks at the line itself before the split, so each case line can end up
        // with a different separator.
        SplitLiveLine(c.line, LiveSeparator(c.line, c.settings), fields);
        EXPECT_EQ(fields.items, c.fields) << c.line;
    }
}

TEST(LiveSession, PassesReadNewLinesIntoCurves) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));

    // The first data row 5: the header is line 4; ten lines without a final line end.
    QByteArray text = "comment\ncomment\ncomment\nČas\tTeplota\tTlak\n";
    // Rows 5 to 10 hold i, "i,5" and 100 + i; row 10 has no line end, so the first pass yields
    // only rows 5 to 9 and row 10 waits.
    for (int i = 5; i <= 10; ++i)
        text += QByteArray::number(i) + "\t" + QByteArray::number(i) + ",5\t" +
                QByteArray::number(100 + i) + (i < 10 ? "\n" : "");
    Append(path, text);
    LiveSession live({path}, Settings(5, 1, {2, 0, 3, 0}));
    EXPECT_TRUE(live.curveActive(0));
    EXPECT_FALSE(live.curveActive(1));
    LivePassResult pass = live.runPass();
    EXPECT_TRUE(pass.titlesChanged);
    // The expected X title starts with a line break, and the Y axis title joins the active curves'
    // titles with ", " and ends with two line breaks.
    EXPECT_EQ(live.xTitle(), u"\nČas"_qs);
    EXPECT_EQ(live.curveTitle(0), u"Teplota"_qs);
    EXPECT_EQ(live.curveTitle(2), u"Tlak"_qs);
    EXPECT_EQ(live.yAxisTitle(), u"Teplota, Tlak\n\n"_qs);
    // A comma is read as the decimal mark, so "5,5" becomes 5.5.
    EXPECT_EQ(Of(pass.added[0]), (Points{{5, 5.5}, {6, 6.5}, {7, 7.5}, {8, 8.5}, {9, 9.5}}));
    EXPECT_EQ(Of(pass.added[2]).size(), 5u);
    EXPECT_TRUE(pass.added[1].empty());

    // Nothing new: nothing added. Then the last line's end, a bad line, a line without its
    // third field and a missing value.
    EXPECT_TRUE(live.runPass().added[0].empty());
    // Trace: "\n" completes row 10, giving (10, 10.5) and (10, 110); "ERR" is the only line
    // counted as skipped; "11\t11,5" feeds curve 0 but not curve 2; "12\tNaN\t112" feeds curve 2
    // only.
    Append(path, "\nERR\tERR\tERR\n11\t11,5\n12\tNaN\t112\n");
    pass = live.runPass();
    EXPECT_EQ(Of(pass.added[0]), (Points{{10, 10.5}, {11, 11.5}}));
    EXPECT_EQ(Of(pass.added[2]), (Points{{10, 110}, {12, 112}}));
    EXPECT_EQ(pass.sources[0].skippedLines, 1u);
    EXPECT_EQ(pass.sources[0].lastSkipped, u"ERR\tERR\tERR"_qs);

    // A logger that starts its file again: from the first data row, its header again.
    ASSERT_TRUE(QFile::resize(path, 0));
    Append(path, "a\nb\nc\nČas\tT2\tP\n1\t1\t1\n");
    pass = live.runPass();
    EXPECT_EQ(pass.sources[0].event, TailEvent::Truncated);
    EXPECT_EQ(Of(pass.added[0]), (Points{{1, 1}}));
    EXPECT_EQ(live.curveTitle(0), u"T2"_qs);

    // "SMAŽ graf" reads the file from its start again.
    live.clear();
    // clear resets the read position as well as the curves, because the same point comes back from
    // the next pass.
    EXPECT_EQ(Of(live.runPass().added[0]), (Points{{1, 1}}));
}

TEST(LiveSession, EdgeCasesOfTheHeaderTheColumnsAndTheXValue) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray text;
        LiveSettings settings;
        Points curve1;
        QString title1;
    } cases[] = {
        {"two lines: the header and one row",
         "t\ty\n1\t2\n",
         Settings(2, 1, {2, 0, 0, 0}),
         {{1, 2}},
         u"y"_qs},
        {"no header line above row 1",
         "1\t2\n3\t4\n",
         Settings(1, 1, {2, 0, 0, 0}),
         {{1, 2}, {3, 4}},
         QString()},
        {"a header shorter than the data",
         "t\n1\t2\n",
         Settings(2, 1, {2, 0, 0, 0}),
         {{1, 2}},
         QString()},
        {"X column 0: data order",
         "y\n7\n8\n",
         Settings(2, 0, {1, 0, 0, 0}),
         {{1, 7}, {2, 8}},
         u"y"_qs},
        {"decimal point", "1.5;2.25\n", Settings(1, 1, {2, 0, 0, 0}), {{1.5, 2.25}}, QString()},
        {"two-space columns",
         "1  2\n3   4\n",
         Settings(1, 1, {2, 0, 0, 0}),
         {{1, 2}},
         QString()},  // "3", "", " 4": column 2 is empty there
        {"date and time columns",
         "12.05.2024\t08:30:00\t5\n",
         Settings(1, 1, {3, 0, 0, 0}, 2),
         {{45424 + 8.5 / 24, 5}},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, named after the case.
        const QString path = test::WriteFile(dir, QString::fromUtf8(c.name), c.text);
        LiveSession live({path}, c.settings);
        const LivePassResult pass = live.runPass();
        const Points got = Of(pass.added[0]);
        // ASSERT stops the case before the loop could index past the shorter list.
        ASSERT_EQ(got.size(), c.curve1.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // X is compared with a tolerance because the date case produces a fraction of a day; Y
            // values are compared exactly.
            EXPECT_NEAR(got[i].first, c.curve1[i].first, 1e-9);
            EXPECT_EQ(got[i].second, c.curve1[i].second);
        }
        EXPECT_EQ(live.curveTitle(0), c.title1);
        // No case counts a skipped line: the short header and the empty field in the two-space
        // case only leave a title or a point out.
        EXPECT_EQ(pass.sources[0].skippedLines, 0u);
    }
}

TEST(LiveSession, SeveralFilesEachFeedTheirOwnCurveWithTheirOwnHeader) {
    QTemporaryDir dir;
    QStringList paths;
    for (int r = 1; r <= 5; ++r) {
        QByteArray text =
            "# logger " + QByteArray::number(r) + "\nt\tvalue" + QByteArray::number(r) + "\n";
        for (int i = 0; i < r; ++i)
            text += QByteArray::number(i) + "\t" + QByteArray::number(10 * r + i) + "\n";
        paths << test::WriteFile(dir, QStringLiteral("f%1.txt").arg(r), text);
    }
    // Only Y1 filled in: with several files curve r is file r's Y1, and a fifth file is not read.
    LiveSession live(paths, Settings(3, 1, {2, 0, 0, 0}));
    // Five paths are given, but the source count stops at kLiveSources.
    EXPECT_EQ(live.sourceCount(), kLiveSources);
    const LivePassResult pass = live.runPass();
    for (int r = 0; r < kLiveCurves; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(live.curveActive(r));
        EXPECT_EQ(live.curveTitle(r), u"value%1"_qs.arg(r + 1));
        Points expected;
        // Curve r comes from file r + 1, so it expects r + 1 points with values 10 (r + 1) + i.
        for (int i = 0; i <= r; ++i)
            expected.emplace_back(i, 10 * (r + 1) + i);
        EXPECT_EQ(Of(pass.added[static_cast<std::size_t>(r)]), expected);
    }
}

TEST(LiveAxis, LimitTextsAndTheMovingXWindow) {
    const DateFormatState dots;
    // Without date-time, limits are shown with two decimals and a decimal comma: 3.14159 gives
    // "3,14", -1234.5 gives "-1234,50".
    EXPECT_EQ(LiveAxisText(3.14159, false, dots), u"3,14"_qs);
    EXPECT_EQ(LiveAxisText(-1234.5, false, dots), u"-1234,50"_qs);
    const double day = 45424 + 8.5 / 24;  // 12.05.2024 08:30
    EXPECT_EQ(ReadLiveAxisText(LiveAxisText(day, true, dots), true, dots), day);
    EXPECT_EQ(ReadLiveAxisText(u"2,5"_qs, false, dots), 2.5);
    EXPECT_FALSE(ReadLiveAxisText(u"abc"_qs, false, dots).has_value());

    struct Case {
        QString shift;
        bool dateTime;
        std::optional<std::pair<double, double>> window;
    } cases[] = {
        {u"5"_qs, false, std::pair(95.0, 100.0)},
        {u"2,5"_qs, false, std::pair(97.5, 100.0)},
        {u"0:5:0"_qs, true, std::pair(100.0 - 5.0 / 1440, 100.0)},
        {u"0"_qs, false, std::nullopt},
        {u"-5"_qs, false, std::nullopt},
        {u"abc"_qs, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // With a last X of 100, a shift that reads as a positive number gives the window [100 -
        // shift, 100]: "2,5" gives 97.5, and "0:5:0" with date-time gives five minutes, 5/1440 of
        // a day; zero, negative or unreadable text gives no window.
        const auto got = LiveShiftWindow(100, c.shift, c.dateTime, dots);
        ASSERT_EQ(got.has_value(), c.window.has_value()) << c.shift.toStdString();
        if (got) {
            EXPECT_NEAR(got->first, c.window->first, 1e-9);
            // The upper end is compared exactly because it is the last X itself.
            EXPECT_EQ(got->second, c.window->second);
        }
    }
}

}  // namespace
}  // namespace plotwise
