#include "data/LineReader.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>
#include <string>
#include <vector>

namespace plotwise {
namespace {

std::vector<std::string> ReadAll(const QString& path, LineReader::Limits limits = {}) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    LineReader reader(f, limits);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line))
        lines.emplace_back(line);
    return lines;
}

TEST(LineReader, LineEnds) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lone cr", "a\rb\rc", {"a", "b", "c"}},
        {"no final break", "a\nb", {"a", "b"}},
        {"empty lines", "\n\na\n", {"", "", "a"}},
        {"empty file", "", {}},
        {"mixed", "a\r\n\rb\nc\r", {"a", "", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(test::WriteFile(dir, QString::fromLatin1(c.name), c.bytes)), c.lines);
    }
}

TEST(LineReader, CrLfSplitAcrossBlocks) {
    // Lines of many sizes so that some CR LF pairs fall on the 256 KiB block boundary.
    QTemporaryDir dir;
    QByteArray bytes;
    std::vector<std::string> expected;
    for (int i = 0; bytes.size() < 3 * 256 * 1024; ++i) {
        std::string line(static_cast<std::size_t>(i % 997), static_cast<char>('a' + i % 26));
        expected.push_back(line);
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        bytes.append("\r\n");
    }
    EXPECT_EQ(ReadAll(test::WriteFile(dir, "big", bytes)), expected);
}

TEST(LineReader, BoundsForFilesWithoutLineBreaks) {
    QTemporaryDir dir;
    QByteArray huge(5 * 1024 * 1024, 'x');
    huge.append("\nshort\n");
    QString path = test::WriteFile(dir, "huge", huge);

    // A long line is cut, the rest of it skipped, and the next line still comes.
    auto lines = ReadAll(path, {.maxLineBytes = 1000, .byteBudget = -1});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 1000u);
    EXPECT_EQ(lines[1], "short");

    // With a budget the reader stops once it is used up.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    LineReader reader(f, {.maxLineBytes = 1000, .byteBudget = 1024 * 1024});
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_TRUE(reader.lineWasCut());
    EXPECT_FALSE(reader.next(line));
    EXPECT_TRUE(reader.budgetReached());
    EXPECT_LE(reader.bytesConsumed(), 1024 * 1024);
}

// A CR as the last byte of a block and its LF as the first of the next: one line end, for
// next() and for skip().
TEST(LineReader, CrLfAcrossTheBlockEndOnceInNextAndSkip) {
    QTemporaryDir dir;
    QByteArray bytes(256 * 1024 - 1, 'a');
    bytes += "\r\nb\r\n\nc";
    const QString path = test::WriteFile(dir, "edge", bytes);
    ASSERT_EQ(bytes.indexOf('\r'), 256 * 1024 - 1);
    const std::vector<std::string> all = ReadAll(path);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1], "b");
    EXPECT_EQ(all[2], "");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    LineReader reader(f);
    std::size_t passed = 0;
    std::size_t empty = 0;
    std::string_view line;
    while (passed < 3) {  // skip stops where the data at hand end; next() reads on
        const std::size_t n = reader.skip(3 - passed, -1, empty);
        passed += n;
        if (n == 0) {
            ASSERT_TRUE(reader.next(line));
            empty += line.empty() ? 1 : 0;
            ++passed;
        }
    }
    EXPECT_EQ(empty, 1u);
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "c");
    EXPECT_FALSE(reader.next(line));
}

// Skipped lines must be exactly the lines next() would have read: random text of letters, CRs
// and LFs over several blocks, read with runs of skips between single lines, and with a bound
// that a skip must not pass.
TEST(LineReader, SkipPassesOverTheLinesNextWouldRead) {
    QTemporaryDir dir;
    std::mt19937 random(7);
    QByteArray bytes;
    while (bytes.size() < 900 * 1024) {
        const unsigned r = random() % 100;
        bytes.append(r < 6    ? '\r'
                     : r < 10 ? '\n'
                     : r < 11 ? '\0'
                              : static_cast<char>('a' + r % 26));
        if (r == 99) bytes.append(QByteArray(static_cast<qsizetype>(random() % 300), 'z'));
    }
    const QString path = test::WriteFile(dir, "random", bytes);
    struct Line {
        std::string text;
        qint64 start;
    };
    std::vector<Line> all;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        LineReader reader(f);
        std::string_view line;
        while (reader.next(line))
            all.push_back({std::string(line), reader.lineStart()});
    }
    ASSERT_GT(all.size(), 20000u);

    for (std::size_t run : {1u, 3u, 19u, 400u}) {
        SCOPED_TRACE(run);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        LineReader reader(f);
        const qint64 bound = bytes.size() / 2;
        std::size_t at = 0;  // index of the next line
        std::string_view line;
        while (true) {
            std::size_t empty = 0;
            const std::size_t passed = reader.skip(run, at < all.size() / 3 ? -1 : bound, empty);
            ASSERT_LE(at + passed, all.size());
            std::size_t expectEmpty = 0;
            for (std::size_t i = at; i < at + passed; ++i) {
                expectEmpty += all[i].text.empty() ? 1 : 0;
                if (at >= all.size() / 3) {
                    ASSERT_LT(all[i].start, bound);
                }
            }
            ASSERT_EQ(empty, expectEmpty);
            at += passed;
            if (!reader.next(line)) break;
            ASSERT_LT(at, all.size());
            ASSERT_EQ(line, all[at].text) << "line " << at;
            ASSERT_EQ(reader.lineStart(), all[at].start);
            ++at;
        }
        EXPECT_EQ(at, all.size());
    }
}

// The fast way to a line finds the very line start the reader would read next, for any line
// ends, a CR LF split by the 1 MiB block, and a last line without a line end.
TEST(LineReader, FindLineStartAgreesWithTheReader) {
    QTemporaryDir dir;
    QByteArray straddling(1024 * 1024 - 1, 'x');
    straddling += "\r\nnext\r\n\rlast";
    const QByteArray cases[] = {"a\nb\nc", "a\r\nb\r\nc\r\n", "a\rb\rc", "a\r\n\rb\nc\r", "\n\n\n",
                                "",        straddling};
    int n = 0;
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(n);
        QFile f(test::WriteFile(dir, QStringLiteral("f%1").arg(n++), bytes));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        std::vector<qint64> starts;
        {
            LineReader reader(f);
            std::string_view line;
            while (reader.next(line))
                starts.push_back(reader.lineStart());
        }
        for (std::uint64_t k = 0; k <= starts.size() + 1; ++k) {
            SCOPED_TRACE(k);
            const LinePosition p = FindLineStart(f, 0, k);
            EXPECT_FALSE(p.failed);
            if (k < starts.size()) {
                EXPECT_EQ(p.lines, k);
                EXPECT_EQ(p.position, starts[k]);
                // Counted on from a line start, the same place.
                if (k > 0) {
                    const LinePosition q = FindLineStart(f, starts[1], k - 1);
                    EXPECT_EQ(q.position, starts[k]);
                }
            } else {
                EXPECT_EQ(p.lines, starts.size());
                EXPECT_EQ(p.position, bytes.size());
            }
        }
    }
}

}  // namespace
}  // namespace plotwise
