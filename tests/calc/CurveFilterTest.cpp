/*
 * Checks the curve filter's input and export helpers. ReadGamma and ParseRowFilter turn typed text
 * with a decimal comma into values, or throw ConversionError. LastFilterHint builds the hint text,
 * and ExportFilteredCurve rewrites a data file with one more column. Export cases write a source
 * file into a temporary folder, fill a FilterExportRequest from it and compare the target's bytes
 * exactly, while ExportValueText is checked against std::to_chars.
 */
#include "base/ConversionError.h"
#include "base/TextCodec.h"
#include "calc/CurveFilter.h"
#include "calc/FilterExport.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <charconv>
#include <optional>
#include <vector>

using namespace plotwise;
using plotwise::test::ReadFile;
using plotwise::test::WriteFile;

TEST(CurveFilter, GammaAsTyped) {
    struct Case {
        const char* typed;
        std::optional<double> constant;  // nothing: a conversion error
        const char* shown;
    };
    // ReadGamma rewrites the text it is given: values above 0.999 become 0.999 and values below 0
    // become 0, so "1,5" shows "0,999" and "-0,2" shows "0". A refused text is left as typed, and
    // only a decimal comma is accepted, so "0.9" throws.
    const Case cases[] = {
        {"0,9", 0.9, "0,9"},    {"1,5", 0.999, "0,999"},
        {"1", 0.999, "0,999"},  {"-0,2", 0.0, "0"},
        {"0", 0.0, "0"},        {"abc", std::nullopt, "abc"},
        {"", std::nullopt, ""}, {"0.9", std::nullopt, "0.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString text = QString::fromUtf8(c.typed);
        if (c.constant) {
            EXPECT_DOUBLE_EQ(ReadGamma(text), *c.constant);
        } else {
            EXPECT_THROW(ReadGamma(text), ConversionError);
        }
        EXPECT_EQ(text, QString::fromUtf8(c.shown));
    }
    // The first argument is shown one higher as the curve (2 gives y3, 0 gives y1), the last one
    // picks the wording, and the gamma text is copied as given.
    EXPECT_EQ(LastFilterHint(2, QStringLiteral("0,9"), 1),
              QStringLiteral("Poslední filtrace\nkřivka=y3\ngama=0,9"));
    EXPECT_EQ(LastFilterHint(0, QStringLiteral("0,5"), 2),
              QStringLiteral("Last filter\ncurve=y1\ngama=0,5"));
}

// The row filter's fields are all converted before anything is taken.
TEST(CurveFilter, RowFilterFields) {
    // A tolerance of 0 is replaced by 1e-8, and a negative one is taken by its size (-2 gives 2).
    const RowFilter f =
        ParseRowFilter(QStringLiteral("44"), QStringLiteral("1,5"), QStringLiteral("0"));
    EXPECT_TRUE(f.on);
    EXPECT_EQ(f.column, 44);
    EXPECT_EQ(f.value, 1.5);
    EXPECT_EQ(f.tolerance, 0.00000001);
    EXPECT_EQ(
        ParseRowFilter(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("-2")).tolerance,
        2.0);
    // Each row is column, value and tolerance; one bad field refuses the whole filter: a column of
    // 0 or 300, text in the column or value, or an empty tolerance.
    const char* refused[][3] = {
        {"300", "1", "1"}, {"0", "1", "1"}, {"3", "abc", "1"}, {"3", "1", ""}, {"x", "1", "1"}};
    for (const auto& fields : refused) {
        SCOPED_TRACE(fields[0]);
        EXPECT_THROW(ParseRowFilter(QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]),
                                    QString::fromUtf8(fields[2])),
                     ConversionError);
    }
}

namespace {

// One export: source bytes, filtered points, each point's one-based source line in the same order,
// the separator to append with, and the exact target bytes.
struct ExportCase {
    const char* name;
    QByteArray input;
    std::vector<CurvePoint> points;
    std::vector<std::uint32_t> lines;
    SeparatorKind separator;
    QByteArray expected;
};

}  // namespace

// The file again, each line's bytes and line end kept, with one more column.
TEST(FilterExport, AddsOneColumnAndKeepsEveryByte) {
    QTemporaryDir dir;
    const std::vector<ExportCase> cases = {
        {"tab",
         "cas\tTeplota\n1\t21,5\n2\t22\n",
         {{1, 21.5}, {2, 21.75}},
         {2, 3},
         SeparatorKind::Tab,
         "cas\tTeplota\tTeplota_Filtr0,9\n1\t21,5\t 21.500\n2\t22\t 21.750\n"},
        {"crlf and a line without a point",
         "cas\tTeplota\r\n1\t21,5\r\n2\tNULL\r\n3\t-4\r\n",
         {{1, 21.5}, {3, -1234.5678}},
         {2, 4},
         SeparatorKind::Tab,
         "cas\tTeplota\tTeplota_Filtr0,9\r\n1\t21,5\t 21.500\r\n2\tNULL\t\r\n3\t-4\t-1234.568\r\n"},
        {"semicolon, empty line, no last line end",
         "a;b\n1;2\n\n2;3",
         {{1, 2}, {2, 3}},
         {2, 4},
         SeparatorKind::Semicolon,
         "a;b;Teplota_Filtr0,9\n1;2;  2.000\n\n2;3;  3.000"},
        {"comma",
         "a,b\r1,2\r",
         {{1, 2}},
         {2},
         SeparatorKind::Comma,
         "a,b,Teplota_Filtr0,9\r1,2,  2.000\r"},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        FilterExportRequest r;
        r.source = WriteFile(dir, QString::fromLatin1(c.name) + QStringLiteral(".csv"), c.input);
        r.target = FilteredFileName(r.source);
        r.points = c.points;
        r.sourceLines = c.lines;
        r.firstDataLine = 2;
        r.separator = c.separator;
        r.title = QStringLiteral("Teplota_Filtr0,9");
        const FilterExportOutcome out = ExportFilteredCurve(r);
        ASSERT_TRUE(out.written) << out.error.toStdString();
        EXPECT_EQ(out.values, static_cast<int>(c.points.size()));
        const QByteArray written = ReadFile(r.target);
        EXPECT_EQ(written, c.expected);
        EXPECT_TRUE(r.target.endsWith(QStringLiteral(".csvF")));
    }
}

TEST(FilterExport, TitleInTheFilesEncodingAndNoFileOnFailure) {
    QTemporaryDir dir;
    // A Windows-1250 file stays one: "á" is the byte 0xE1.
    FilterExportRequest r;
    r.source = WriteFile(dir, QStringLiteral("cp.txt"), "cas\tTeplot\xE1\n1\t2\n");
    r.target = FilteredFileName(r.source);
    const std::vector<CurvePoint> points = {{1, 2}};
    const std::vector<std::uint32_t> lines = {2};
    r.points = points;
    r.sourceLines = lines;
    r.firstDataLine = 2;
    r.title = QStringLiteral("Teplotá_Filtr0,5");
    ASSERT_TRUE(ExportFilteredCurve(r).written);
    EXPECT_EQ(ReadFile(r.target),
              QByteArray("cas\tTeplot\xE1\tTeplot\xE1_Filtr0,5\n1\t2\t  2.000\n"));

    // A target in a folder that does not exist must fail with a reason and leave no file.
    r.target = dir.filePath(QStringLiteral("missing/folder/cpF"));
    const FilterExportOutcome out = ExportFilteredCurve(r);
    EXPECT_FALSE(out.written);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.target));
}

// The quick form of the value text agrees with exact "%7.3f" rounding, ties and signs included.
TEST(FilterExport, ValueTextAgreesWithExactRounding) {
    std::vector<double> values = {0,       -0.0,          21.5,    -1234.5678, 0.0005,
                                  0.0015,  2.0625,        -2.0625, -0.0004,    1e15,
                                  -9.9995, 123456789.125, 1e300,   0.000499,   999.9995};
    // A 64-bit linear congruential generator with a fixed seed keeps the run repeatable; >> 11
    // keeps the top 53 bits. Dividing by 8 gives values exact in three decimals, dividing by 997
    // gives values that must round, and odd steps flip the sign.
    std::uint64_t state = 42;
    for (int i = 0; i < 100000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double v = static_cast<double>(static_cast<std::int64_t>(state >> 11) % 2000000000) /
                         (i % 3 == 0 ? 8.0 : 997.0);
        values.push_back(i % 2 ? -v : v);
    }
    for (double v : values) {
        // 400 bytes hold the longest case: 1e300 in fixed notation is 301 digits, then the point
        // and three decimals.
        char exact[400];
        const auto r = std::to_chars(exact, exact + sizeof exact, v, std::chars_format::fixed, 3);
        QByteArray expected(exact, static_cast<qsizetype>(r.ptr - exact));
        // Pad to seven characters as "%7.3f" does; longer texts stay whole.
        if (expected.size() < 7) expected.prepend(QByteArray(7 - expected.size(), ' '));
        ASSERT_EQ(ExportValueText(v), expected) << v;
    }
}
