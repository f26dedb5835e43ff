/*
 * Checks reading and editing of limit files. ReadLimitFile turns lines into two point lines, the
 * first from X and Y1 and the second from X and Y2, with a status, a bad-X count and an error
 * text. ParseLimitEditorText and LimitEditorText move the same text to and from a table of
 * three-field rows. Reading cases write bytes into a temporary file; editor cases compare bytes
 * and the counts of what the table cannot hold.
 */
#include "calc/LimitsFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

namespace plotwise {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Flattens a point line into pairs so EXPECT_EQ can compare and print it.
Points PointsOf(const LargeVector<CurvePoint>& line) {
    Points out;
    for (const CurvePoint& p : line)
        out.emplace_back(p.key, p.value);
    return out;
}

// The QTemporaryDir removes its folder on return, so the file must be fully read before the result
// leaves.
LimitFileResult ReadText(const QByteArray& bytes) {
    QTemporaryDir dir;
    return ReadLimitFile(test::WriteFile(dir, QStringLiteral("m.mez"), bytes));
}

TEST(LimitsFile, ReadsEachSeparatorValueAndLineEnd) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // The first line of a file is always the description and never gives a point, even when it
        // is numeric.
        Points first;
        Points second;
        bool dateTimeX = false;
        // Count of lines skipped because X is neither a number nor a date-time.
        qint64 badX = 0;
    } cases[] = {
        {"tab, two and three fields",
         "popis X\tpopis Y\tpopis Y\r\n1\t5\r\n2\t6\t8\r\n",
         {{1, 5}, {2, 6}},
         {{2, 8}}},
        {"semicolons", "d\r\n1;5;7\r\n", {{1, 5}}, {{1, 7}}},
        {"two spaces", "d\n1  5  7\n", {{1, 5}}, {{1, 7}}},
        {"TAB wins over ;", "d\n1\t5;6\t7\n", {}, {{1, 7}}, false, 0},
        {"Y1 empty, Y2 set", "d\n3\t\t9\n", {}, {{3, 9}}},
        {"missing values", "d\n1\tNULL\tnan\n2\t\t\n", {}, {}},
        {"decimal comma and point", "d\n1,5\t2,25\n2.5\t3.75\n", {{1.5, 2.25}, {2.5, 3.75}}, {}},
        {"date-time X", "d\n12.05.2024 08:00\t5\n", {{45424 + 8.0 / 24, 5}}, {}, true},
        {"a numeric first line is still the description", "1\t100\n2\t200\n", {{2, 200}}, {}},
        {"a bad X skips its line", "d\nabc\t5\n1\t6\n", {{1, 6}}, {}, false, 1},
        {"an hour of 25 is neither a time nor a number", "d\n25:00\t5\n", {}, {}, false, 1},
        {"falling X is sorted, equal X keep their order",
         "d\n3\t1\n2\t2\n2\t3\n1\t4\n",
         {{1, 4}, {2, 2}, {2, 3}, {3, 1}},
         {}},
        {"mixed X order", "d\n2\t1\n1\t2\n3\t3\n1\t4\n", {{1, 2}, {1, 4}, {2, 1}, {3, 3}}, {}},
        {"Windows-1250 description", "popis \xe8\x61s\tteplota\r\n1\t2\r\n", {{1, 2}}, {}},
        {"lone CR line ends", "d\r1\t2\r3\t4\r", {{1, 2}, {3, 4}}, {}},
        {"empty file", "", {}, {}},
        {"description only", "popis X\tpopis Y\r\n", {}, {}},
        {"five fields: the rest is ignored", "d\n1\t2\t3\t4\t5\n", {{1, 2}}, {{1, 3}}},
        {"X alone gives no point", "d\n7\n", {}, {}},
    };
    // A TAB outranks ";", so "5;6" is one field that is no number and only the second line gets a
    // point; falling X comes back sorted with equal X kept in file order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LimitFileResult r = ReadText(c.bytes);
        ASSERT_EQ(r.status, LimitReadStatus::Ok);
        ASSERT_EQ(PointsOf(r.lines.first).size(), c.first.size());
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            // Keys are compared with a tolerance because a date-time X is a day number plus a
            // fraction of the day, as 8/24 for 08:00.
            EXPECT_NEAR(r.lines.first[i].key, c.first[i].first, 1e-9) << i;
            EXPECT_DOUBLE_EQ(r.lines.first[i].value, c.first[i].second) << i;
        }
        EXPECT_EQ(PointsOf(r.lines.second), c.second);
        EXPECT_EQ(r.lines.dateTimeX, c.dateTimeX);
        EXPECT_EQ(r.badXLines, c.badX);
    }
}

TEST(LimitsFile, AMissingFileIsAnErrorWithItsReason) {
    const LimitFileResult r = ReadLimitFile(QStringLiteral("/nonexistent/folder/m.mez"));
    EXPECT_EQ(r.status, LimitReadStatus::IoError);
    EXPECT_FALSE(r.errorText.isEmpty());
    EXPECT_TRUE(r.lines.first.empty());
}

TEST(LimitsFile, StoppingKeepsNothing) {
    QByteArray bytes = "d\n";
    for (int i = 0; i < 5000; ++i)
        bytes += QByteArray::number(i) + "\t1\n";
    QTemporaryDir dir;
    const QString path = test::WriteFile(dir, QStringLiteral("m.mez"), bytes);
    qint64 calls = 0;
    // The callback gets the count of lines read so far and returns whether to go on; the second
    // report already has 2000 lines or more, and stopping drops every point read before it.
    const LimitFileResult r = ReadLimitFile(path, [&](qint64 lines) {
        ++calls;
        return lines < 2000;
    });
    EXPECT_EQ(r.status, LimitReadStatus::Stopped);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(r.lines.first.empty());
}

TEST(LimitsEditorText, WritesTheDescriptionAndEveryRowWithAnX) {
    std::vector<LimitEditorRow> rows = {
        {"popis X", "popis Y", "popis Y"},
        {"1", "10", "20"},
        {"2", "11", "21"},
        {"3", "12", "22"},
        {"", "99", "99"},  // no X: not written
        {"4", "", ""},     // X alone: "X" and a TAB
        {"5", "13", ""},   // no second Y
    };
    // Every line ends in CRLF and empty trailing Y fields are dropped, but an X alone still keeps
    // one TAB.
    EXPECT_EQ(LimitEditorText(rows),
              QByteArray("popis X\tpopis Y\tpopis Y\r\n1\t10\t20\r\n2\t11\t21\r\n3\t12\t22\r\n"
                         "4\t\r\n5\t13\r\n"));
}

TEST(LimitsEditorText, LoadThenSaveGivesTheSameBytes) {
    const QByteArray file = "popis X\tmin\tmax\r\n0\t1,5\t3\r\n10\t2\r\n20\t\r\n";
    // 51 caps the rows the table keeps, the description row included.
    const LimitEditorLoad load = ParseLimitEditorText(file, 51);
    EXPECT_FALSE(load.lossy());
    EXPECT_EQ(LimitEditorText(load.rows), file);
}

TEST(LimitsEditorText, SaysWhatTheTableCannotShow) {
    // Sixty-four lines in all: "1;5;7" and "2  6" have no TAB and stay unsplit, "3\t1\t2\t3" has a
    // field too many, and the 13 lines past the 51-row cap are hidden.
    QByteArray file = "popis\tY\tY\n1;5;7\n2  6\n3\t1\t2\t3\n";
    for (int i = 0; i < 60; ++i)
        file += QByteArray::number(i) + "\t1\n";
    const LimitEditorLoad load = ParseLimitEditorText(file, 51);
    ASSERT_EQ(load.rows.size(), 51u);
    EXPECT_EQ(load.rows[1][0], QString());  // a line without a TAB goes whole into Y1
    EXPECT_EQ(load.rows[1][1], QStringLiteral("1;5;7"));
    EXPECT_EQ(load.unsplitLines, 2);
    EXPECT_EQ(load.extraFieldLines, 1);
    EXPECT_EQ(load.hiddenLines, 64 - 51);
    EXPECT_TRUE(load.lossy());
}

}  // namespace
}  // namespace plotwise
