/*
 * Checks that ReadCurveData runs the Y values of each curve that has a filter constant through its
 * own FilterChannel, so that the output matches feeding the same values, in line order, to a fresh
 * channel with FilterStep. Each case starts from a request with first row 2, X in column 1 and Y1
 * in column 2, then changes the assignment, and compares the values of the listed curves and the
 * keys of Y1. A second test makes the reader split a large file and expects the same output as one
 * sequential pass.
 */
#include "calc/FilterChannel.h"
#include "graph/reading/CurveReader.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <vector>

using namespace plotwise;
using plotwise::test::WriteFile;

namespace {

// Point values in stored order, so that they can be compared element by element with a Filtered
// reference.
std::vector<double> Values(const CurveResult& c) {
    std::vector<double> out;
    for (const CurvePoint& p : c.points)
        out.push_back(p.value);
    return out;
}

std::vector<double> Keys(const CurveResult& c) {
    std::vector<double> out;
    for (const CurvePoint& p : c.points)
        out.push_back(p.key);
    return out;
}

// The inputs through a fresh channel, as the filter must give them.
std::vector<double> Filtered(const std::vector<double>& inputs, double k, double factor = 1) {
    // A new channel for each call, so that two references never share filter state, just as two
    // curves must not.
    FilterChannel channel;
    std::vector<double> out;
    // The factor multiplies the filter's output, not its input; with factor 10 a filtered 2 is
    // scaled afterwards.
    for (double x : inputs)
        out.push_back(FilterStep(channel, x, k) * factor);
    return out;
}

}  // namespace

// Each curve filters its own value in a channel of its own, fed by its own file's lines only.
TEST(CurveFilterRead, EachCurveFiltersItsOwnValue) {
    QTemporaryDir dir;
    // Line 5 has no value, line 6 a text that ends the line.
    const QString file1 = WriteFile(dir, QStringLiteral("a.txt"),
                                    "x\ty\tz\n1\t2\t4\n2\t2\t4\n3\t2\t4\n4\tNULL\t4\n5\tabc\t4\n"
                                    "6\t2\t4\n");
    const QString file2 = WriteFile(dir, QStringLiteral("b.txt"), "x\tw\n1\t8\n2\t8\n");
    struct Case {
        const char* name;
        std::function<void(CurveAssignment&)> adjust;
        std::vector<std::vector<double>> values;  // Y1, Y2
        std::vector<double> keysOfY1;
    };
    // One 2 for each of the lines with X 1, 2, 3 and 6.
    const std::vector<double> y = {2, 2, 2, 2};  // the values that give points
    const std::vector<Case> cases = {
        {"0,5 on Y1, 0 on Y2: Y2 as read",
         [](CurveAssignment& a) {
             a.yColumn[1] = 2;
             a.filterConstant[0] = 0.5;
         },
         {Filtered(y, 0.5), y},
         {1, 2, 3, 6}},
        {"one column, the constant on Y2 only: Y1 as read",
         [](CurveAssignment& a) {
             a.yColumn[1] = 2;
             a.filterConstant[1] = 0.9;
         },
         {y, Filtered(y, 0.9)},
         {1, 2, 3, 6}},
        {"two constants on one column: each its own",
         [](CurveAssignment& a) {
             a.yColumn[1] = 2;
             a.filterConstant[0] = 0.5;
             a.filterConstant[1] = 0.9;
         },
         {Filtered(y, 0.5), Filtered(y, 0.9)},
         {1, 2, 3, 6}},
        {"X from the filtered column stays as read",
         [](CurveAssignment& a) {
             // X now comes from column 2, so the keys are the unfiltered 2s, while the same
             // column's Y is filtered.
             a.xColumn = 2;
             a.filterConstant[0] = 0.5;
         },
         {Filtered(y, 0.5)},
         {2, 2, 2, 2}},
        {"the multiplier applies to the filtered value",
         [](CurveAssignment& a) {
             a.multiplier[0] = 10;
             a.filterConstant[0] = 0.5;
         },
         {Filtered(y, 0.5, 10)},
         {1, 2, 3, 6}},
        {"every second line: the filter sees the lines read",
         [](CurveAssignment& a) {
             // With step 2 only the lines with X 2, 4 and 6 are read, so the filter gets three 4s
             // from column 3.
             a.sampleStep = 2;
             a.yColumn[0] = 3;
             a.filterConstant[0] = 0.5;
         },
         {Filtered({4, 4, 4}, 0.5)},
         {2, 4, 6}},
        {"a curve of file 2 starts from its own first value",
         [](CurveAssignment& a) {
             a.yColumn[1] = 2;
             // Y2 reads column 2 of file 2, whose values are 8, 8; its filter must start from 8
             // and not carry on from Y1's channel.
             a.ySource[1] = 2;
             a.filterConstant[0] = 0.5;
             a.filterConstant[1] = 0.5;
         },
         {Filtered(y, 0.5), Filtered({8, 8}, 0.5)},
         {1, 2, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadRequest r;
        r.file1 = file1;
        r.file2 = file2;
        // The base request; each case's adjust runs after it and may override any of these fields.
        r.assignment.firstRow = 2;
        r.assignment.xColumn = 1;
        r.assignment.yColumn[0] = 2;
        c.adjust(r.assignment);
        const ReadResult result = ReadCurveData(r);
        // Only the curves that a case lists are compared; others are not checked.
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            const std::vector<double> got = Values(result.curves[k]);
            ASSERT_EQ(got.size(), c.values[k].size()) << "Y" << k + 1;
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_DOUBLE_EQ(got[i], c.values[k][i]) << "Y" << k + 1 << " point " << i;
        }
        // Y1's keys show which lines gave points, independently of any filtering.
        EXPECT_EQ(Keys(result.curves[0]), c.keysOfY1);
    }
}

// A large file read in two halves side by side would start the second half's channel from 0:
// while a curve is filtered the file is read in one lane.
TEST(CurveFilterRead, AFilteredFileIsReadInOneLane) {
    QTemporaryDir dir;
    QByteArray bytes = "x\ty\n";
    // The values cycle 0, 10, ... 60 so the filter never settles; a channel restarted halfway
    // would give different numbers from that point on.
    for (int i = 1; i <= 100000; ++i)
        bytes += QByteArray::number(i) + '\t' + QByteArray::number(i % 7 * 10) + '\n';
    const QString path = WriteFile(dir, QStringLiteral("big.txt"), bytes);
    std::vector<double> inputs;
    for (int i = 1; i <= 100000; ++i)
        inputs.push_back(i % 7 * 10);
    ReadRequest r;
    r.file1 = path;
    r.parallelFromBytes = 0;  // every file that may be split is split
    r.assignment.firstRow = 2;
    r.assignment.xColumn = 1;
    r.assignment.yColumn[0] = 2;
    // 0.75 is the constant used both by the reader here and by the Filtered reference below.
    r.assignment.filterConstant[0] = 0.75;
    const ReadResult result = ReadCurveData(r);
    EXPECT_EQ(Values(result.curves[0]), Filtered(inputs, 0.75));
}
