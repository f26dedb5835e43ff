#include "data/LineReader.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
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

}  // namespace
}  // namespace plotwise
