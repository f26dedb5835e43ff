#include "calc/MathModule.h"
#include "data/FileCut.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

using namespace plotwise;
using plotwise::test::Fixture;
using plotwise::test::ReadFile;
using plotwise::test::WriteFile;

namespace {

// The log relative error: the number of correct significant digits (15 for an exact match).
double Lre(double value, double certified) {
    const double error =
        certified == 0 ? std::abs(value) : std::abs((value - certified) / certified);
    return error == 0 ? 15.0 : std::min(15.0, -std::log10(error));
}

// A request for a tab file with a header line: X in column 1, Y in column 2, data from line 2.
MathRequest TabRequest(const QString& path, std::uint32_t from, std::uint32_t to) {
    MathRequest r;
    r.file = path;
    r.firstDataLine = 2;
    r.fromLine = from;
    r.toLine = to;
    r.xColumn = 1;
    r.yColumn = 2;
    return r;
}

// x and y of each line as "x\ty" with a decimal comma.
QByteArray TabLines(const std::vector<std::pair<std::string, std::string>>& rows) {
    QByteArray bytes = "x\ty\n";
    for (const auto& [x, y] : rows)
        bytes += QByteArray::fromStdString(x) + '\t' + QByteArray::fromStdString(y) + '\n';
    bytes.replace('.', ',');
    return bytes;
}

MathResults ComputeFile(const QString& path, int lines, int degree, MathRange* range = nullptr) {
    MathRange read = ReadMathRange(TabRequest(path, 2, static_cast<std::uint32_t>(lines + 1)));
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    MathResults m = ComputeResults(read.points, false, degree);
    if (range) *range = std::move(read);
    return m;
}

}  // namespace

// Which lines a computation uses and what it makes of them, one case per row.
TEST(MathModule, ReadsTheStretchItIsGiven) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        std::function<void(MathRequest&)> adjust;
        std::vector<double> x, y;
        bool dateTime = false;
    };
    const QByteArray ten = "x\ty\n1\t10\n2\t20\n3\t30\n4\t40\n5\t50\n6\t60\n7\t70\n8\t80\n9\t90\n";
    const std::vector<Case> cases = {
        // Data from line 2 (F = 2), points 3 … 7 without source lines: lines 4 … 8.
        {"range",
         ten,
         [](MathRequest& r) {
             const LineStretch s = PickedLines({}, 3, 7, 2);
             r.fromLine = s.from;
             r.toLine = s.to;
         },
         {3, 4, 5, 6, 7},
         {30, 40, 50, 60, 70}},
        // A status text left of Y is never converted; a line whose Y is missing or text gives
        // no value, as it gives no point on the chart.
        {"text column",
         "stav\tx\ty\nOK\t1\t5\nchyba\t2\t\nOK\t3\tNaN\nOK\t4\tabc\nOK\t5\t7\n",
         [](MathRequest& r) {
             r.xColumn = 2;
             r.yColumn = 3;
             r.toLine = 6;
         },
         {1, 5},
         {5, 7}},
        // Data order: the data line's number is X.
        {"data order",
         ten,
         [](MathRequest& r) {
             r.xColumn = 0;
             r.fromLine = 5;
             r.toLine = 6;
         },
         {4, 5},
         {40, 50}},
        // The row filter as the last graph had it.
        {"row filter",
         "x\ty\tk\n1\t10\t1\n2\t20\t2\n3\t30\t1\n",
         [](MathRequest& r) {
             r.rowFilter = {true, 3, 1.0, 0.1};
             r.toLine = 4;
         },
         {1, 3},
         {10, 30}},
        // A ";" file serves Y9 as graph building does.
        {"semicolon Y9",
         "a;b;c;d;e;f;g;h;i;j\n1;0;0;0;0;0;0;0;0;4,5\n2;0;0;0;0;0;0;0;0;5,5\n",
         [](MathRequest& r) {
             r.separator = SeparatorKind::Semicolon;
             r.curve = 9;
             r.yColumn = 10;
             r.toLine = 3;
         },
         {1, 2},
         {4.5, 5.5}},
        // Lines cut at blanks serve only Y1 … Y8.
        {"space rule Y9",
         "1 2 3 4 5 6 7 8 9 10\n1 2 3 4 5 6 7 8 9 10\n",
         [](MathRequest& r) {
             r.spaceRule = true;
             r.curve = 9;
             r.yColumn = 10;
             r.firstDataLine = 1;
             r.fromLine = 1;
             r.toLine = 2;
         },
         {},
         {}},
        {"space rule Y2",
         "1  2\n3   4\n",
         [](MathRequest& r) {
             r.spaceRule = true;
             r.curve = 2;
             r.firstDataLine = 1;
             r.fromLine = 1;
             r.toLine = 2;
         },
         {1, 3},
         {2, 4}},
        // A CSV file by its name: comma fields, point decimals.
        {"csv",
         "x,y\n1,2.5\n2,3.5\n",
         [](MathRequest& r) {
             r.separator = SeparatorKind::Comma;
             r.toLine = 3;
         },
         {1, 2},
         {2.5, 3.5}},
        // Date-time X with its time in another column.
        {"date and time",
         "d\tt\ty\n01.03.2024\t10:00:00\t1\n01.03.2024\t10:00:30\t2\n",
         [](MathRequest& r) {
             r.timeColumn = 2;
             r.yColumn = 3;
             r.toLine = 3;
         },
         {45352.0 + 10.0 / 24, 45352.0 + 10.0 / 24 + 30.0 / 86400},
         {1, 2},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name =
            QString::fromLatin1(c.name).replace(u' ', u'_') +
            (std::string(c.name) == "csv" ? QStringLiteral(".csv") : QStringLiteral(".txt"));
        MathRequest r = TabRequest(WriteFile(dir, name, c.bytes), 2, 10);
        c.adjust(r);
        const MathRange m = ReadMathRange(r);
        ASSERT_TRUE(m.error.isEmpty()) << m.error.toStdString();
        EXPECT_EQ(m.dateTimeSeen, c.dateTime);
        ASSERT_EQ(m.points.count(), static_cast<int>(c.y.size()));
        for (std::size_t i = 0; i < c.y.size(); ++i) {
            EXPECT_NEAR(m.points.x[i], c.x[i], 1e-9) << i;
            EXPECT_DOUBLE_EQ(m.points.y[i], c.y[i]) << i;
        }
    }
}

TEST(MathModule, PickedPointsMapToTheirOwnLines) {
    // Every third line read (sample step 3) and a line without a point: the points' own lines.
    const std::vector<std::uint32_t> lines = {2, 5, 11, 14};
    const LineStretch s = PickedLines(lines, 2, 3, 2);
    EXPECT_EQ(s.from, 5u);
    EXPECT_EQ(s.to, 11u);
    // Reversed and beyond the curve: the last point's line.
    const LineStretch beyond = PickedLines(lines, 99, 3, 2);
    EXPECT_EQ(beyond.from, 11u);
    EXPECT_EQ(beyond.to, 14u);
}

TEST(MathModule, MissingFileIsAnErrorNotAnEmptyResult) {
    const MathRange m = ReadMathRange(TabRequest(QStringLiteral("/nonexistent/data.txt"), 2, 5));
    EXPECT_FALSE(m.error.isEmpty());
    EXPECT_EQ(m.points.count(), 0);
}

TEST(MathModule, StatisticsAreTrueValues) {
    // Values beyond the old start limits are reported as they are.
    const std::vector<double> x = {1, 2, 3};
    const std::vector<double> high = {2e8, 2e8, 2e8};
    const RangeStatistics h = ComputeStatistics(x, high);
    EXPECT_EQ(h.yMin, 2e8);
    const std::vector<double> low = {-2e5, -3e5, -2e5};
    const RangeStatistics l = ComputeStatistics(x, low);
    EXPECT_EQ(l.yMax, -2e5);
    EXPECT_EQ(l.yMin, -3e5);
    EXPECT_EQ(l.xAtYMin, 2);

    // Ten thousand values near 1e9: the mean keeps its decimals.
    std::vector<double> xs, ys;
    for (int i = 0; i < 100000; ++i) {
        xs.push_back(i);
        ys.push_back(i % 2 ? 1e9 + 0.1 : 1e9 + 0.3);
    }
    const RangeStatistics big = ComputeStatistics(xs, ys);
    MathResults m;
    m.statistics = big;
    EXPECT_EQ(ResultTexts(m, {})[4][1], QStringLiteral("1000000000,200"));

    EXPECT_EQ(Median(std::vector<double>{3, 1, 2}), 2);
    EXPECT_EQ(Median(std::vector<double>{4, 1, 3, 2}), 2.5);
    EXPECT_TRUE(std::isnan(Median({})));

    const std::vector<double> mx = {10, 20, 30, 40}, my = {1, 2, 3, 4};
    const std::vector<CurvePoint> average = MovingAverage(mx, my, 3);
    ASSERT_EQ(average.size(), 2u);
    EXPECT_EQ(average[0].key, 30);
    EXPECT_EQ(average[0].value, 2);
    EXPECT_EQ(average[1].key, 40);
    EXPECT_EQ(average[1].value, 3);
    EXPECT_TRUE(MovingAverage(mx, my, 5).empty());
}

// A failed step never leaves a number of an earlier run: it and the steps after it show "—".
TEST(MathModule, FailedStepsClearWhatFollows) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        bool dateTime;
        bool regression, polynomial;
        const char* rate;
        const char* r2;
    };
    const std::vector<Case> cases = {
        {"no values", {}, {}, false, false, false, "—", "—"},
        {"one X value", {5, 5, 5}, {1, 2, 3}, false, false, false, "—", "—"},
        {"flat Y", {1, 2, 3}, {4, 4, 4}, false, true, true, "     0,000", "    0,00000000"},
        {"two points, degree 2",
         {1, 2},
         {1, 3},
         false,
         true,
         false,
         "     2,000",
         "    1,00000000"},
        // 86400 a day is 1 a second.
        {"date-time rate",
         {45000, 45001},
         {0, 86400},
         true,
         true,
         false,
         "     1,000",
         "    1,00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FitPoints p;
        for (std::size_t i = 0; i < c.x.size(); ++i)
            p.add(c.x[i], c.y[i]);
        const MathResults m = ComputeResults(p, c.dateTime, 2);
        const ResultCells cells = ResultTexts(m, {});
        EXPECT_EQ(cells[6][1], QString::fromUtf8(c.rate));
        EXPECT_EQ(cells[9][2], QString::fromUtf8(c.r2));
        EXPECT_EQ(m.regression.has_value(), c.regression);
        EXPECT_EQ(m.polynomial.has_value(), c.polynomial);
        if (!c.regression) {
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(cells[9][static_cast<std::size_t>(col)], kNoValueText);
            EXPECT_EQ(cells[5][1], kNoValueText);
            EXPECT_EQ(cells[1][2], kNoValueText);
        }
        const PolynomialCells poly = PolynomialTexts(m.polynomial, 2);
        EXPECT_EQ(poly[0][1] == kNoValueText, !c.polynomial);
        EXPECT_EQ(poly[3][0], QStringLiteral("a0"));
    }
}

TEST(MathModule, ResultSeriesPoints) {
    FitPoints p;
    for (int i = 0; i < 5; ++i)
        p.add(i, 2.0 * i + 1.0);
    const MathResults m = ComputeResults(p, false, 2);
    const auto regression = ResultPoints(ResultShown::Regression, m, p, 2, 0, 0);
    ASSERT_EQ(regression.size(), 2u);
    EXPECT_NEAR(regression[1].value, 9.0, 1e-12);
    const auto polynomial = ResultPoints(ResultShown::Polynomial, m, p, 2, 0, 0);
    ASSERT_EQ(polynomial.size(), 2001u);
    EXPECT_NEAR(polynomial.back().key, 4.0, 1e-12);
    EXPECT_NEAR(polynomial[1000].value, 5.0, 1e-9);
    EXPECT_EQ(ResultPoints(ResultShown::MovingAverage, m, p, 3, 0, 0).size(), 3u);
    const auto mean = ResultPoints(ResultShown::Mean, m, p, 2, -10, 10);
    ASSERT_EQ(mean.size(), 2u);
    EXPECT_EQ(mean[0].key, -10);
    EXPECT_EQ(mean[1].value, 5);
    EXPECT_TRUE(ResultPoints(ResultShown::Nothing, m, p, 2, 0, 0).empty());
    EXPECT_EQ(ResultName(ResultShown::MovingAverage), QStringLiteral("kl.prumer"));
}

TEST(MathModule, Texts) {
    EXPECT_EQ(PolynomialEquation(2), QStringLiteral("y = a2*x^2 + a1*x + a0"));
    EXPECT_EQ(PolynomialEquation(6),
              QStringLiteral("y = a6*x^6 + a5*x^5 + a4*x^4 + a3*x^3 + a2*x^2 + a1*x + a0"));
    // Along the calendar: 31 January to 1 March 2024 is one month and one day.
    const double jan31 = 45322, mar1 = 45352;
    EXPECT_EQ(DateSpanText(jan31, mar1 + 0.5), QStringLiteral("0rok 1měs 1dni 12:00:00"));
    EXPECT_EQ(DateSpanText(45000.25, 45000.25 + 366 + 1.0 / 24),
              QStringLiteral("1rok 0měs 0dni 01:00:00"));
    MathResults m;
    m.statistics = {2, 1.5, 45000.5, 2.5, 45001.0, 45000.5, 45001.0, 2.0};
    m.dateTimeX = true;
    m.xRangeKnown = true;
    DateFormatState iso{DateOrder::YearMonthDay, '-'};
    const ResultCells c = ResultTexts(m, iso);
    EXPECT_EQ(c[1][1], QStringLiteral("     1,500 (2023-03-15 12:00:00)"));
    EXPECT_EQ(c[3][2], QStringLiteral("0rok 0měs 0dni 12:00:00"));
    EXPECT_EQ(c[10][2], QStringLiteral("corel.coef.R^2"));
}

// The reference data sets of the statistical reference collection, through the whole path:
// written with a decimal comma, read back, fitted and shown.
TEST(MathModule, ReferenceRegressionNorris) {
    MathRange range;
    const MathResults m = ComputeFile(Fixture("calc/fixtures/norris.txt"), 36, 2, &range);
    ASSERT_EQ(range.points.count(), 36);
    ASSERT_TRUE(m.regression);
    EXPECT_GE(Lre(m.regression->a, -0.262323073774029), 12.0);
    EXPECT_GE(Lre(m.regression->b, 1.00211681802045), 12.0);
    EXPECT_GE(Lre(m.regression->r * m.regression->r, 0.999993745883712), 12.0);
    const ResultCells c = ResultTexts(m, {});
    EXPECT_EQ(c[9][0].trimmed(), QStringLiteral("-0,26232307"));
    EXPECT_EQ(c[9][1].trimmed(), QStringLiteral("1,00211682"));
    EXPECT_EQ(c[9][2].trimmed(), QStringLiteral("0,99999375"));
}

TEST(MathModule, ReferencePolynomialsWampler) {
    QTemporaryDir dir;
    // Wampler1: y = 1 + x + … + x^5; Wampler2: y = 1 + 0,1x + … + 0,00001x^5, x = 0 … 20.
    // Both exact in decimal; every coefficient is certified.
    std::vector<std::pair<std::string, std::string>> w1, w2;
    for (long long x = 0; x <= 20; ++x) {
        long long y1 = 0, y2 = 0, power = 1;
        for (int k = 0; k <= 5; ++k) {
            y1 += power;
            y2 += power * static_cast<long long>(std::pow(10, 5 - k));  // y2 × 100000
            power *= x;
        }
        w1.push_back({std::to_string(x), std::to_string(y1)});
        const std::string digits = std::to_string(y2);
        w2.push_back({std::to_string(x), digits.substr(0, digits.size() - 5) + "." +
                                             digits.substr(digits.size() - 5)});
    }
    const MathResults m1 = ComputeFile(WriteFile(dir, "w1.txt", TabLines(w1)), 21, 5);
    const MathResults m2 = ComputeFile(WriteFile(dir, "w2.txt", TabLines(w2)), 21, 5);
    ASSERT_TRUE(m1.polynomial && m2.polynomial);
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(Lre(m1.polynomial->polynomial.coefficients[static_cast<std::size_t>(k)], 1.0),
                  8.0);
        EXPECT_GE(Lre(m2.polynomial->polynomial.coefficients[static_cast<std::size_t>(k)],
                      std::pow(10.0, -k)),
                  11.0);
    }
    EXPECT_GE(Lre(m1.polynomial->correlation, 1.0), 12.0);
}

TEST(MathModule, ReferenceMeansNumAcc) {
    QTemporaryDir dir;
    struct Set {
        const char* name;
        std::string first, low, high;
        int pairs;
        double mean;
    };
    const std::vector<Set> sets = {
        {"NumAcc1", "10000002", "10000001", "10000003", 1, 10000002.0},
        {"NumAcc2", "1.2", "1.1", "1.3", 500, 1.2},
        {"NumAcc3", "1000000.2", "1000000.1", "1000000.3", 500, 1000000.2},
        {"NumAcc4", "10000000.2", "10000000.1", "10000000.3", 500, 10000000.2},
    };
    for (const Set& s : sets) {
        SCOPED_TRACE(s.name);
        std::vector<std::pair<std::string, std::string>> rows = {{"1", s.first}};
        for (int i = 0; i < s.pairs; ++i) {
            rows.push_back({std::to_string(2 * i + 2), s.low});
            rows.push_back({std::to_string(2 * i + 3), s.high});
        }
        const MathResults m =
            ComputeFile(WriteFile(dir, QString::fromLatin1(s.name), TabLines(rows)),
                        static_cast<int>(rows.size()), 2);
        EXPECT_GE(Lre(m.statistics.mean, s.mean), 14.0);
    }
}

// Cutting keeps every byte: the header lines, then the stretch with its own line ends.
TEST(FileCut, CopiesTheStretchAsItIs) {
    QTemporaryDir dir;
    const QByteArray crlf = "hlava\r\nx\ty\r\n1\t1\r\n2\t2\r\n3\t3\r\n4\t4\r\n5\t5";
    const QString source = WriteFile(dir, "data.txt", crlf);
    struct Case {
        std::uint32_t header, from, to;
        QByteArray expected;
        int lines;
    };
    const std::vector<Case> cases = {
        {2, 4, 5, "hlava\r\nx\ty\r\n2\t2\r\n3\t3\r\n", 2},
        {2, 6, 99, "hlava\r\nx\ty\r\n4\t4\r\n5\t5", 2},  // to the end, no last line end
        {0, 3, 3, "1\t1\r\n", 1},
    };
    for (const Case& c : cases) {
        CutRequest r;
        r.source = source;
        r.target = CutFileName(source);
        r.headerLines = c.header;
        r.fromLine = c.from;
        r.toLine = c.to;
        const CutOutcome out = CutLines(r);
        ASSERT_TRUE(out.written) << out.error.toStdString();
        EXPECT_EQ(out.linesWritten, c.lines);
        EXPECT_EQ(ReadFile(r.target), c.expected);
    }
    EXPECT_TRUE(CutFileName(source).endsWith(QStringLiteral("data.txt_cut")));

    // The file tools' form: F = 2, OD = 3, DO = 5 gives data lines 4 … 5.
    const QString plain = WriteFile(dir, "plain.txt", "x\n1\n2\n3\n4\n5\n6\n");
    const QString target = dir.filePath(QStringLiteral("plain_cut"));
    ASSERT_TRUE(CutDataFile(plain, target, 3, 5, 2).written);
    EXPECT_EQ(ReadFile(target), QByteArray("x\n4\n5\n"));
}

TEST(FileCut, RefusalsAndFailuresWriteNothing) {
    QTemporaryDir dir;
    const QString source = WriteFile(dir, "data.txt", "x\n1\n2\n3\n");
    const QString target = dir.filePath(QStringLiteral("cut"));
    // F < 2, OD < 1, DO <= OD.
    for (auto [from, to, f] : {std::tuple{1, 3, 1}, {0, 3, 2}, {3, 3, 2}}) {
        const CutOutcome out = CutDataFile(source, target, from, to, f);
        EXPECT_FALSE(out.written);
        EXPECT_FALSE(out.error.isEmpty());
    }
    CutRequest past;
    past.source = source;
    past.target = target;
    past.headerLines = 1;
    past.fromLine = 9;
    past.toLine = 12;
    EXPECT_FALSE(CutLines(past).written);  // the file ends before the stretch
    EXPECT_FALSE(QFileInfo::exists(target));

    // A folder that does not exist: no file, the reason given.
    CutRequest r = past;
    r.fromLine = 2;
    r.toLine = 3;
    r.target = dir.filePath(QStringLiteral("no/such/folder/cut"));
    const CutOutcome out = CutLines(r);
    EXPECT_FALSE(out.written);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.target));
}
