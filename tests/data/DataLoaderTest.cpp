/*
 * Tests loading a data file into a DataTable preview and reading curves from the same file with
 * ReadCurveData. A load fills the table's cells and column names and reports counts, the decimal
 * mark and the file size in LoadResult. The first data row it detects goes into a LoadState that
 * the caller owns and that persists across loads. Other tests cover refusing pipes and folders
 * before opening, stopping a full load from a progress callback, capping a file without line
 * breaks, and byte-order marks in UTF-8 and UTF-16. The rest covers SizeText and how a data file's
 * formula store path is chosen.
 */
#include "data/DataLoader.h"

#include "calc/FormulaStore.h"
#include "data/DataTable.h"
#include "graph/reading/CurveReader.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>

namespace plotwise {
namespace {

// Loads a preview, or the whole file when full is set, and passes the caller's LoadState so each
// test can check the detected first data row afterwards.
LoadResult Load(const QString& path, DataTable& table, LoadState& state, bool full = false) {
    LoadRequest r;
    r.fileName = path;
    r.fullPreview = full;
    return LoadDataFile(r, table, state);
}

// Builds count lines, replacing %1 with the line number. For i = 3 the default pattern gives
// "3;3,5;-7": three fields, the second with a decimal comma.
QByteArray NumberedLines(int count, const char* pattern = "%1;%1,5;-7") {
    QByteArray out;
    for (int i = 1; i <= count; ++i)
        out += QString::fromLatin1(pattern).arg(i).toUtf8() + "\n";
    return out;
}

// Row 50 is counted in rowCount, but its column 1 is empty, so only 49 rows show data. Column 0 of
// row 49 holds "49" here.
TEST(DataLoader, PreviewProcessesFiftyLinesAndShowsFortyNine) {
    QTemporaryDir dir;
    DataTable table(1);
    LoadState state;
    LoadResult r = Load(test::WriteFile(dir, "a.txt", NumberedLines(120)), table, state);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lineCount, 50);
    EXPECT_EQ(table.lineCount, 50);
    EXPECT_EQ(r.separatedLineCount, 50);
    EXPECT_EQ(table.rowCount(), 50);
    EXPECT_EQ(table.cell(1, 49), QStringLiteral("49"));
    EXPECT_EQ(table.cell(2, 49), QStringLiteral("49,5"));
    EXPECT_EQ(table.cell(0, 49), QStringLiteral("49"));
    EXPECT_EQ(table.cell(1, 50), QString());
    EXPECT_EQ(state.detectedFirstDataRow, 1);
    // The last processed line is line 50: "50;50,5;-7" has no ".", so the mark is ",".
    EXPECT_EQ(r.decimalMark, QStringLiteral(","));
    // The reported size is that of the whole 120-line file, not of the 50 lines that were
    // processed.
    EXPECT_EQ(r.fileSize, NumberedLines(120).size());
}

// The same header must decode identically from Windows-1250 and from UTF-8 bytes.
TEST(DataLoader, CzechHeadersInBothEncodings) {
    for (const char* name :
         {"data/fixtures/hlavicka_cp1250.txt", "data/fixtures/hlavicka_utf8.txt"}) {
        SCOPED_TRACE(name);
        DataTable table(1);
        LoadState state;
        LoadResult r = Load(test::Fixture(name), table, state);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(state.detectedFirstDataRow, 3);
        EXPECT_EQ(table.columnNames.value(1), QStringLiteral("Čas"));
        EXPECT_EQ(table.columnNames.value(2), QStringLiteral("Teplota"));
        // Row 2 holds the unit line, so data starts at row 3.
        EXPECT_EQ(table.cell(2, 2), QStringLiteral("°C"));
        EXPECT_EQ(table.cell(2, 3), QStringLiteral("21,5"));
        EXPECT_EQ(r.lineCount, 5);
    }
}

TEST(DataLoader, ColumnNamesComeFromTheFirstSeparatedLine) {
    QTemporaryDir dir;
    DataTable table(1);
    LoadState state;
    QByteArray bytes = "Mereni c. 7\nCas\tProud\tNapeti\n0\t1,5\t230\n1\t1,6\t231.5\n";
    LoadResult r = Load(test::WriteFile(dir, "a.txt", bytes), table, state);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(table.cell(1, 1), QStringLiteral("Mereni c. 7"));  // no separator: whole line
    EXPECT_EQ(table.cell(2, 1), QString());
    EXPECT_EQ(table.columnNames.value(1), QStringLiteral("Cas"));
    EXPECT_EQ(table.columnNames.value(3), QStringLiteral("Napeti"));
    EXPECT_EQ(state.detectedFirstDataRow, 3);
    EXPECT_EQ(r.separatedLineCount, 3);
    EXPECT_EQ(r.decimalMark, QStringLiteral("."));  // the last line holds "231.5"
}

TEST(DataLoader, FirstDataRowIsKeptAcrossLoads) {
    // Found once (for file 1), a load of file 2 leaves it alone.
    QTemporaryDir dir;
    DataTable table(2);
    LoadState state;
    // A value other than the usual 1 shows that the load of table 2 does not overwrite it.
    state.detectedFirstDataRow = 7;
    Load(test::WriteFile(dir, "b.txt", "1;2\n"), table, state);
    EXPECT_EQ(state.detectedFirstDataRow, 7);
}

TEST(DataLoader, FailureKeepsWhatTheTableHad) {
    DataTable table(1);
    table.setCell(1, 1, QStringLiteral("before"));
    LoadState state;
    QTemporaryDir dir;
    // Both a missing file and a folder path must fail and leave the earlier cell untouched.
    for (const QString& path : {dir.filePath("missing.txt"), dir.path()}) {
        LoadResult r = Load(path, table, state);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.errorDetail.isEmpty());
        EXPECT_EQ(table.cell(1, 1), QStringLiteral("before"));
    }
}

TEST(DataLoader, WhatIsNotARegularFileIsRefusedBeforeItIsOpened) {
    // Opening a pipe for reading waits for a writer for ever; it must not be opened at all.
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.txt");
    // Creates a FIFO with owner read and write permissions; the rest of the test depends on it, so
    // a failure stops the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    DataTable table(1);
    LoadState state;
    struct Case {
        QString path;
        const char* reason;
    };
    // A missing file reports the system's message, while the other two cases get the loader's own
    // wording.
    for (const Case& c : {Case{pipe, "is not a regular file (a pipe, a device or a socket)"},
                          Case{dir.path(), "is a folder"},
                          Case{dir.filePath("missing.txt"), "No such file or directory"}}) {
        SCOPED_TRACE(c.path.toStdString());
        LoadResult r = Load(c.path, table, state);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorDetail, QString::fromUtf8(c.reason));
        // Reading curves from the same path must fail for file 1 with the same detail text as the
        // preview load.
        ReadRequest read;
        read.file1 = c.path;
        read.assignment.firstRow = 2;
        read.assignment.yColumn[0] = 1;
        const ReadResult built = ReadCurveData(read);
        EXPECT_EQ(built.failedFile, 1);
        EXPECT_EQ(built.errorDetail, QString::fromUtf8(c.reason));
    }
}

TEST(DataLoader, FullLoadStopsWhenAsked) {
    QTemporaryDir dir;
    DataTable table(1);
    LoadState state;
    LoadRequest req;
    req.fileName = test::WriteFile(dir, "a.txt", NumberedLines(5000));
    req.fullPreview = true;
    std::vector<int> calls;
    // The callback gets the line count every 2000 lines. It returns true at 2000 and false at
    // 4000, so the load stops after 4000 lines.
    LoadResult r = LoadDataFile(req, table, state, [&](int lines) {
        calls.push_back(lines);
        return lines < 4000;
    });
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(calls, (std::vector<int>{2000, 4000}));
    EXPECT_EQ(r.lineCount, 4000);
    EXPECT_EQ(table.cell(1, 4000), QStringLiteral("4000"));  // rows read so far stay
    // The kept table has one row more than lineCount here.
    EXPECT_EQ(table.rowCount(), 4001);
}

TEST(DataLoader, FileWithoutLineBreaksIsReadBoundedly) {
    QTemporaryDir dir;
    // 8 MiB with every 997th byte set to i % 251, so most bytes are 0x01.
    QByteArray binary(8 * 1024 * 1024, '\x01');
    for (int i = 0; i < binary.size(); i += 997)
        binary[i] = static_cast<char>(i % 251);
    // Some of those values are the bytes of '\n' or '\r', so they are replaced to keep the whole
    // file one unbroken line.
    binary.replace('\n', '\x02').replace('\r', '\x03');
    DataTable table(1);
    LoadState state;
    LoadResult r = Load(test::WriteFile(dir, "blob.bin", binary), table, state);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_TRUE(r.cutShort);
    // The single line is capped at kPreviewMaxLineBytes but still yields content.
    EXPECT_LE(table.cell(1, 1).size(), static_cast<qsizetype>(kPreviewMaxLineBytes));
    EXPECT_FALSE(table.cell(1, 1).isEmpty());
}

TEST(DataLoader, ByteOrderMarkIsNotPartOfTheFirstField) {
    QTemporaryDir dir;
    DataTable table(1);
    LoadState state;
    // The file starts with the UTF-8 byte-order mark, which must not become part of the first
    // column name.
    Load(test::WriteFile(dir, "a.txt", "\xEF\xBB\xBFNapětí;Proud\n1;2\n"), table, state);
    EXPECT_EQ(table.columnNames.value(1), QStringLiteral("Napětí"));
    EXPECT_EQ(state.detectedFirstDataRow, 2);
}

// Spreadsheets export "Unicode text" as UTF-16 with a byte-order mark.
QByteArray Utf16(const QString& text, bool bigEndian) {
    // The byte-order mark is FE FF for big-endian and FF FE for little-endian.
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : text) {
        // Each QChar is one UTF-16 unit, split into high and low bytes and written in the chosen
        // byte order.
        const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode());
        out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1}
                         : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return out;
}

TEST(DataLoader, Utf16FilesAreReadAsTextInPreviewAndGraph) {
    // CRLF line ends and tab separators, with comma and plain decimals.
    const QString text = QStringLiteral("Čas\tNapětí\r\n1\t2,5\r\n2\t3,25\r\n3\t-1\r\n");
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16 BE" : "UTF-16 LE");
        QTemporaryDir dir;
        const QString path = test::WriteFile(dir, "export.txt", Utf16(text, bigEndian));
        DataTable table(1);
        LoadState state;
        const LoadResult r = Load(path, table, state);
        ASSERT_TRUE(r.ok) << r.errorDetail.toStdString();
        EXPECT_EQ(table.columnNames.value(1), QStringLiteral("Čas"));
        EXPECT_EQ(table.columnNames.value(2), QStringLiteral("Napětí"));
        EXPECT_EQ(table.cell(2, 3), QStringLiteral("3,25"));
        EXPECT_EQ(r.lineCount, 4);
        EXPECT_EQ(state.detectedFirstDataRow, 2);
        // The size is that of the raw bytes, including the byte-order mark.
        EXPECT_EQ(r.fileSize, Utf16(text, bigEndian).size());

        ReadRequest read;
        read.file1 = path;
        read.assignment.firstRow = 2;
        read.assignment.xColumn = 1;
        read.assignment.yColumn[0] = 2;
        ReadResult curves = ReadCurveData(read);
        ASSERT_EQ(curves.failedFile, 0) << curves.errorDetail.toStdString();
        EXPECT_EQ(curves.changedFile, 0);
        ASSERT_EQ(curves.curves[0].points.size(), 3u);
        EXPECT_DOUBLE_EQ(curves.curves[0].points[1].key, 2);
        EXPECT_DOUBLE_EQ(curves.curves[0].points[1].value, 3.25);
        // The names are read for file 1 too, and column 1 is Y here.
        EXPECT_EQ(curves.columnNames[0].value(1), QStringLiteral("Napětí"));

        // A new version of the file is read anew, not from the copy of the old one.
        test::WriteFile(dir, "export.txt",
                        Utf16(text + QStringLiteral("4\t8\r\n5\t9\r\n"), bigEndian));
        // Three original data lines plus two appended ones give 5 points.
        curves = ReadCurveData(read);
        EXPECT_EQ(curves.curves[0].points.size(), 5u);
    }
}

TEST(DataLoader, SizeText) {
    struct Case {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "  | 0 B"},           {1023, "  | 1023 B"},  {1024, "  | 1 kB"},
        {1535, "  | 1 kB"},       {1536, "  | 2 kB"},  // 1,5 rounds half to even
        {2560, "  | 2 kB"},                            // 2,5 too
        {1048575, "  | 1024 kB"}, {1048576, "  | 1 MB"}, {5LL * 1024 * 1024 * 1024, "  | 5120 MB"},
    };
    // Sizes below 1024 are in bytes, then whole kB up to 1048575 (1023.999 kB shows as 1024 kB).
    // There is no unit above MB, so 5 GiB shows as 5120 MB.
    for (const Case& c : cases)
        EXPECT_EQ(SizeText(c.bytes), QString::fromLatin1(c.text));
}

TEST(DataLoader, AForeignIniBesideTheDataFileIsNeverTheFormulaStore) {
    QTemporaryDir dir;
    const QString data = test::WriteFile(dir, "config.txt", "a;b\n1;2\n");
    // With no ini beside it, the store is the data file's name with its suffix replaced by ".ini".
    EXPECT_EQ(FormulaStoreFor(data), dir.filePath("config.ini"));  // no file yet
    struct Case {
        QByteArray ini;
        bool ours;
    };
    // An empty ini or numbered sections count as a formula store. Foreign encoded text, or a key
    // before any section, makes the ini foreign, and the store moves to the data name with ".ini"
    // appended.
    const Case cases[] = {
        {"[3]\n5==s1*2\n", true},
        {"", true},
        {"[General]\nname=\x8Elu\x9D\n", false},  // another program's, in Windows-1250
        {"name=x\n[3]\n5==s1*2\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        const QString ini = test::WriteFile(dir, "config.ini", c.ini);
        EXPECT_EQ(FormulaStoreFor(data), c.ours ? ini : data + QStringLiteral(".ini"));
        EXPECT_EQ(test::ReadFile(ini), c.ini);  // read, never written
    }
}

TEST(DataLoader, FormulaStorePath) {
    struct Case {
        const char* data;
        const char* store;
    } cases[] = {
        {"/d/teplota.csv", "/d/teplota.ini"},
        {"/d/teplota.csv_cut", "/d/teplota.ini"},
        {"/d/noext", "/d/noext.ini"},
        {"/d.v2/data", "/d.v2/data.ini"},
        {"/d/a.b.txt", "/d/a.b.ini"},
        // A data file that is an ".ini" file never becomes its own formula store.
        {"/d/mereni.ini", "/d/mereni.ini.ini"},
        {"/d/MERENI.INI", "/d/MERENI.INI.ini"},
    };
    // The suffix after the file name's last dot is replaced, whatever it is. A dot in a folder
    // name is ignored, and a data file ending in ".ini" in any case gets ".ini" appended.
    for (const Case& c : cases) {
        EXPECT_EQ(FormulaStorePath(QString::fromLatin1(c.data)), QString::fromLatin1(c.store));
    }
}

}  // namespace
}  // namespace plotwise
