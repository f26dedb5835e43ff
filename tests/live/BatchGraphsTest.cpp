#include "live/BatchGraphs.h"

#include "io/RemoteCall.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;
using Columns = std::array<int, kCurveCount>;

Columns Cols(std::initializer_list<std::pair<int, int>> curveColumn) {
    Columns c{};
    for (auto [curve, column] : curveColumn)
        c[static_cast<std::size_t>(curve - 1)] = column;
    return c;
}

TEST(BatchGraphs, ComparisonShiftsByTheHighestCurveInUse) {
    struct Case {
        Columns columns;
        int shift;
        int by;
        Columns shifted;
    } cases[] = {
        {Cols({{1, 2}}), 1, 2, Cols({{3, 2}})},
        {Cols({{1, 2}, {2, 3}}), 2, 2, Cols({{3, 2}, {4, 3}})},
        // A gap: shifted by 3, so file 1 never lands on Y3 of file 0.
        {Cols({{1, 2}, {3, 4}}), 3, 3, Cols({{4, 2}, {6, 4}})},
        // Past Y16 is lost.
        {Cols({{1, 2}, {8, 5}}), 8, 10, Cols({{11, 2}})},
        {Columns{}, 0, 1, Columns{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComparisonShift(c.columns), c.shift);
        EXPECT_EQ(ShiftCurveColumns(c.columns, c.by), c.shifted);
    }
    EXPECT_EQ(ChildWindowPosition(QPoint(100, 50), 2), QPoint(190, 140));
}

ReadRequest Request(Columns columns, Columns sources = {}) {
    ReadRequest r;
    r.assignment.xColumn = 1;
    r.assignment.firstRow = 2;
    r.assignment.yColumn = columns;
    for (std::size_t i = 0; i < sources.size(); ++i)
        r.assignment.ySource[i] = sources[i] == 0 ? 1 : sources[i];
    return r;
}

QStringList Files() {
    return {test::Fixture("live/fixtures/cmp_a.txt"), test::Fixture("live/fixtures/cmp_b.txt"),
            test::Fixture("live/fixtures/cmp_c.txt")};
}

// First value of curve k (1 ...) and its point count.
std::pair<double, std::size_t> Curve(const ReadResult& r, int k) {
    const CurveResult& c = r.curves[static_cast<std::size_t>(k - 1)];
    return {c.points.empty() ? -1 : c.points.data()[0].value, c.points.size()};
}

TEST(BatchGraphs, EachFileGetsItsOwnCurvesAndTitles) {
    {  // Y1 only: a, b, c on Y1, Y2, Y3, each with its own lines.
        ReadResult r;
        const Comparison c = ReadComparison(Request(Cols({{1, 2}})), Files(), r);
        EXPECT_EQ(c.filesRead, 3);
        EXPECT_EQ(Curve(r, 1), (std::pair<double, std::size_t>{1, 3}));
        EXPECT_EQ(Curve(r, 2), (std::pair<double, std::size_t>{101, 4}));
        EXPECT_EQ(Curve(r, 3), (std::pair<double, std::size_t>{201, 5}));
        EXPECT_EQ(c.titles[0], u"cmp_a.txt"_s);
        EXPECT_EQ(c.titles[2], u"cmp_c.txt"_s);
        EXPECT_TRUE(c.titles[3].isEmpty());
        EXPECT_EQ(c.drawn.yColumn, Cols({{1, 2}, {2, 2}, {3, 2}}));
    }
    {  // Y1 and Y3: no file's curve is drawn over another's.
        ReadResult r;
        const Comparison c = ReadComparison(Request(Cols({{1, 2}, {3, 3}})), Files(), r);
        EXPECT_EQ(Curve(r, 3), (std::pair<double, std::size_t>{10, 3}));   // a, column 3
        EXPECT_EQ(Curve(r, 4), (std::pair<double, std::size_t>{101, 4}));  // b, column 2
        EXPECT_EQ(Curve(r, 6), (std::pair<double, std::size_t>{110, 4}));  // b, column 3
        EXPECT_EQ(Curve(r, 9), (std::pair<double, std::size_t>{210, 5}));  // c, column 3
        EXPECT_EQ(Curve(r, 2).second, 0u);
        EXPECT_EQ(c.titles[5], u"cmp_b.txt"_s);
        EXPECT_TRUE(c.titles[4].isEmpty());
    }
    {  // A curve of data file 2 is read once, with the first file.
        ReadRequest request = Request(Cols({{1, 2}, {2, 2}}), Cols({{2, 2}}));
        request.file2 = test::Fixture("live/fixtures/cmp_file2.txt");
        ReadResult r;
        ReadComparison(request, Files(), r);
        EXPECT_EQ(Curve(r, 2), (std::pair<double, std::size_t>{7, 2}));
        EXPECT_EQ(Curve(r, 3), (std::pair<double, std::size_t>{101, 4}));
        EXPECT_EQ(Curve(r, 4).second, 0u);  // file b's "soubor 2" curve: not read again
    }
    {  // A file that cannot be read is named and keeps its curve empty; the others are read.
        QStringList files = Files();
        files.insert(1, test::Fixture("live/fixtures/missing.txt"));
        ReadResult r;
        const Comparison c = ReadComparison(Request(Cols({{1, 2}})), files, r);
        EXPECT_EQ(r.failedFile, 1);
        EXPECT_EQ(c.failedNames, QStringList{files[1]});
        EXPECT_EQ(Curve(r, 1).second, 3u);
        EXPECT_EQ(Curve(r, 2).second, 0u);
        EXPECT_TRUE(c.titles[1].isEmpty());
        EXPECT_EQ(c.drawn.yColumn[1], 0);
        EXPECT_EQ(Curve(r, 4).second, 5u);  // c, after the missing file
    }
    {  // Twenty files, Y1: sixteen are read, the rest would land beyond Y16.
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty << Files()[i % 3];
        ReadResult r;
        const Comparison c = ReadComparison(Request(Cols({{1, 2}})), twenty, r);
        EXPECT_EQ(c.filesRead, 16);
        EXPECT_EQ(Curve(r, 16).second, 3u);  // file 15 is a
    }
}

// "Vytvoř GRAFY": the call a started window gets reads back as this page's assignment, with the
// main window's sides and titles, awkward texts and empty positions kept.
TEST(BatchGraphs, TheWindowCallCarriesThePageAndTheMainTitles) {
    BatchAssignment b;
    b.firstRow = QString();  // as typed, even empty
    b.lastRow = u"0"_s;
    b.xColumn = u"1"_s;
    b.y[0] = u"2"_s;
    b.y[9] = u"5"_s;
    b.ySource[9] = 1;
    GraphCallSpec main;
    main.xTitle = u"čas \"$(touch x)\""_s;
    main.yTitle = u"it's"_s;
    main.y2Title = u"-"_s;
    main.secondaryAxis[1] = true;
    main.batchPath = u"-"_s;
    main.leftAxis = {10, 20, 5, 1};
    const QString file = u"/data/měření 1.txt"_s;
    const QStringList args = ComposeGraphCall(BatchGraphCall(b, main, file));
    ASSERT_EQ(args.size(), kGraphCallPositions);
    EXPECT_EQ(args[0], file);
    EXPECT_EQ(args[19], QString());  // the empty first row is still a position
    EXPECT_EQ(args[57], u"-"_s);
    const GraphCallSpec back = ParseGraphCall(args);
    EXPECT_EQ(back.file1, file);
    EXPECT_EQ(back.xColumn, u"1"_s);
    EXPECT_EQ(back.yColumn[0], u"2"_s);
    EXPECT_EQ(back.yColumn[9], u"5"_s);
    EXPECT_EQ(back.ySource[9], 1);
    EXPECT_EQ(args[72], u"0"_s);  // an empty field passes 0 (Y16, position 73)
    EXPECT_TRUE(back.leftAxis.automatic());
    EXPECT_EQ(back.leftAxis.minorTicks, 3);
    EXPECT_TRUE(back.secondaryAxis[1]);
    EXPECT_EQ(back.xTitle, main.xTitle);
    EXPECT_EQ(back.yTitle, main.yTitle);
}

}  // namespace
}  // namespace plotwise
