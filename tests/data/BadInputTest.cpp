// Files made of random pieces of what data files contain (separators, quotes, line ends, digits,
// letters, bytes that are not text): loading and reading them must never crash, and what comes
// out must stay consistent.
#include "base/Counts.h"
#include "data/DataLoader.h"
#include "data/DataTable.h"
#include "graph/reading/CurveReader.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>

namespace plotwise {
namespace {

QByteArray RandomFile(std::mt19937& rng, int pieces) {
    static const char* const kPieces[] = {
        ";",    "\t",         "  ",       " ",     ",",          "\"",
        "\n",   "\r\n",       "\r",       "0",     "12",         "-3,5",
        "1.25", "1e5",        "E",        "NULL",  "nan",        "abc",
        "Čas",  "12.03.2024", "10:15:30", "25:30", "2024-03-12", "12/03/2024 08:00",
        "\xE8", "\xB0",       "\xFF\xFE", "|",     ":",          ".",
        "-",    "+",          "\0",
    };
    // The number of entries in kPieces.
    constexpr int kCount = sizeof(kPieces) / sizeof(kPieces[0]);
    std::uniform_int_distribution<int> pick(0, kCount - 1);
    QByteArray out;
    for (int i = 0; i < pieces; ++i) {
        const char* p = kPieces[pick(rng)];
        // The "\0" entry is an empty C string to append(p), which would add nothing, so the NUL
        // byte is appended explicitly.
        if (*p == '\0') {
            out.append('\0');
        } else {
            out.append(p);
        }
    }
    return out;
}

TEST(BadInput, RandomFilesNeverBreakLoadingOrReading) {
    QTemporaryDir dir;
    // A fixed seed makes every run write the same files, so a failing round can be repeated.
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<int> column(0, 6);
    // File sizes grow with the round: 50 pieces in round 0, 3030 in round 149.
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        // Every third round uses the .csv suffix, so both suffixes get exercised.
        const QString name = round % 3 == 0 ? QStringLiteral("f%1.csv").arg(round)
                                            : QStringLiteral("f%1.txt").arg(round);
        const QString path = test::WriteFile(dir, name, RandomFile(rng, 50 + round * 20));

        DataTable table(1);
        LoadState state;
        LoadRequest load;
        load.fileName = path;
        // A manual "|" separator is used every fifth round, and a full load every fourth.
        load.manualActive = round % 5 == 0;
        load.manualText = QStringLiteral("|");
        load.fullPreview = round % 4 == 0;
        LoadResult loaded = LoadDataFile(load, table, state);
        ASSERT_TRUE(loaded.ok);
        // The detected first data row can never lie past the lines that were read.
        EXPECT_LE(state.detectedFirstDataRow, loaded.lineCount);
        if (!load.fullPreview) {
            EXPECT_LE(loaded.lineCount, kPreviewLines);
        }

        ReadRequest read;
        read.file1 = path;
        // On even rounds the same file also serves as file 2.
        read.file2 = round % 2 == 0 ? path : QString();
        read.manualSeparatorActive = load.manualActive;
        read.manualSeparatorText = load.manualText;
        read.fixedRows1 = 1 + round % 3;
        CurveAssignment& a = read.assignment;
        // Rows, steps and columns cycle with the round, and columns run from 0 to 6, so some point
        // past the fields a file has.
        a.firstRow = round % 4;
        a.lastRow = round % 7 == 0 ? 5 : 0;
        a.xColumn = column(rng);
        a.xColumnFile2 = column(rng);
        a.sampleStep = 1 + round % 3;
        a.timeColumn = round % 6 == 0 ? 2 : 0;
        a.stripColumn[0] = column(rng);
        for (int k = 0; k < kCurveCount; ++k) {
            a.yColumn[static_cast<std::size_t>(k)] = column(rng);
            // Curves alternate between sources 1 and 2.
            a.ySource[static_cast<std::size_t>(k)] = 1 + k % 2;
        }
        a.rowFilter.on = round % 9 == 0;
        a.rowFilter.column = 2;
        a.rowFilter.tolerance = 100;
        ReadResult r = ReadCurveData(read);
        // Garbage content must never count as a failed file; only opening can fail.
        EXPECT_EQ(r.failedFile, 0);
        for (const CurveResult& c : r.curves) {
            // Each point keeps the source line it came from, so the two lists stay equal in
            // length.
            EXPECT_EQ(c.points.size(), c.sourceLines.size());
            for (const auto& [index, label] : c.labels)
                EXPECT_LT(index, c.points.size());
        }
        ReadResult compared;
        // Both comparison indices write into the same result.
        ReadComparisonData(read, 0, compared);
        ReadComparisonData(read, 1, compared);
        for (const CurveResult& c : compared.curves) {
            EXPECT_EQ(c.points.size(), c.sourceLines.size());
        }
    }
}

}  // namespace
}  // namespace plotwise
