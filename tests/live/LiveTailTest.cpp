/*
 * Tests LiveTail, which follows a file that another program keeps writing and hands each complete
 * line once to a callback, together with the index of the first line in that batch. Each case
 * starts a tail on a path that does not exist yet, then alternates a file action (Do) with a poll
 * (Poll) and compares the lines and the TailEvent. Numbering starts again at 0 after a truncation,
 * a rewrite or a replacement; on a replacement the old file's unread rest still comes first. A
 * poll can also be given a byte budget, and polling until budgetReached is false must give the
 * same lines as one LineReader pass.
 */
#include "live/LiveTail.h"

#include "data/LineReader.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

namespace plotwise {
namespace {

using Lines = std::vector<std::pair<std::uint64_t, std::string>>;

// What a writing program does to the file between two polls.
enum class Act { Append, Truncate, RenameAndCreate, Delete, Rewrite, CopyTruncate };

// expected holds the lines of the poll after this step, and event is the event reported for it,
// None unless given.
struct Step {
    Act act;
    QByteArray bytes;  // appended, or the new file's contents
    Lines expected;
    TailEvent event = TailEvent::None;
};

// The lambda opens the file anew on each call, so it also creates the file after a rename or a
// truncation.
void Do(const QString& path, const Step& step) {
    auto append = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(bytes);
    };
    switch (step.act) {
        case Act::Append:
            append(step.bytes);
            break;
        case Act::Truncate:
            ASSERT_TRUE(QFile::resize(path, 0));
            append(step.bytes);
            break;
        case Act::RenameAndCreate:
            // An old ".1" is removed first because QFile::rename and QFile::copy do not overwrite
            // an existing target.
            QFile::remove(path + ".1");
            ASSERT_TRUE(QFile::rename(path, path + ".1"));
            append(step.bytes);
            break;
        case Act::Delete:
            ASSERT_TRUE(QFile::remove(path));
            break;
        case Act::Rewrite: {  // same file, new contents written over from its start
            QFile f(path);
            // ReadWrite without Truncate writes over the old bytes from position 0, and longer
            // contents make the file grow.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.write(step.bytes);
            break;
        }
        case Act::CopyTruncate:  // a log rotation that copies the file away and empties it
            QFile::remove(path + ".1");
            ASSERT_TRUE(QFile::copy(path, path + ".1"));
            ASSERT_TRUE(QFile::resize(path, 0));
            append(step.bytes);
            break;
    }
}

// The callback gets one start index for a whole batch, so each line takes the next number by
// incrementing i; -1 as budget is passed through to poll unchanged.
Lines Poll(LiveTail& tail, TailEvent& event, qint64 budget = -1) {
    Lines got;
    event = tail.poll(
                    [&](std::uint64_t i, std::span<const std::string_view> lines) {
                        for (std::string_view line : lines)
                            got.emplace_back(i++, line);
                    },
                    budget)
                .event;
    return got;
}

// Traces: "a\nb" gives only "a", and "b" joins the next write as "bc"; a final "\r" waits in case
// "\n" follows, so "c\rd\r" gives "c" and holds "d" until "e\n"; "\n\r\n" gives two empty lines
// with their own indexes.
TEST(LiveTail, HandsOverEachCompleteLineOnceAsTheFileChanges) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a line waits for its end",
         {{Act::Append, "a\nb", {{0, "a"}}},
          {Act::Append, "", {}},
          {Act::Append, "c\nd\n", {{1, "bc"}, {2, "d"}}}}},
        {"CR then LF in the next write is one line end",
         {{Act::Append, "a\r", {}},
          {Act::Append, "\nb\r\n", {{0, "a"}, {1, "b"}}},
          {Act::Append, "c\rd\r", {{2, "c"}}},
          {Act::Append, "e\n", {{3, "d"}, {4, "e"}}}}},
        {"empty lines keep their index",
         {{Act::Append, "a\n\n\r\nb\n", {{0, "a"}, {1, ""}, {2, ""}, {3, "b"}}}}},
        {"truncated to nothing, then written again",
         {{Act::Append, "1\n2\n", {{0, "1"}, {1, "2"}}},
          {Act::Truncate, "", {}, TailEvent::Truncated},
          {Act::Append, "3\n", {{0, "3"}}}}},
        {"truncated and grown past the read position between two polls",
         {{Act::Append, "first\nsecond\n", {{0, "first"}, {1, "second"}}},
          {Act::Truncate,
           "new one\nnew two\nnew three\n",
           {{0, "new one"}, {1, "new two"}, {2, "new three"}},
           TailEvent::Truncated}}},
        {"rewritten in place, longer than before",
         {{Act::Append, "x 1\nx 2\n", {{0, "x 1"}, {1, "x 2"}}},
          {Act::Rewrite,
           "y 1\ny 2\ny 3\n",
           {{0, "y 1"}, {1, "y 2"}, {2, "y 3"}},
           TailEvent::Truncated}}},
        {"renamed away and created anew: the old file's rest first",
         {{Act::Append, "1\n2", {{0, "1"}}},
          {Act::Append, "\n", {}},  // nothing polled in between: see the next row
          {Act::RenameAndCreate, "new\n", {{1, "2"}, {0, "new"}}, TailEvent::Replaced}}},
        {"copied away and emptied",
         {{Act::Append, "1\n2\n", {{0, "1"}, {1, "2"}}},
          {Act::CopyTruncate, "3\n", {{0, "3"}}, TailEvent::Truncated}}},
        {"deleted, then created again",
         {{Act::Append, "1\n", {{0, "1"}}},
          {Act::Delete, "", {}, TailEvent::Missing},
          {Act::Append, "2\n", {{0, "2"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        LiveTail tail(path);
        TailEvent event;
        // The first poll runs before the file exists, so it reports Missing and hands over
        // nothing.
        EXPECT_TRUE(Poll(tail, event).empty());
        EXPECT_EQ(event, TailEvent::Missing);
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE(s);
            const Step& step = c.steps[s];
            Do(path, step);
            // The row "renamed away" appends its "\n" without a poll, so the old file's second
            // line is complete only in the old file when the new one appears.
            if (step.act == Act::Append && step.bytes == "\n" && step.expected.empty()) continue;
            EXPECT_EQ(Poll(tail, event), step.expected);
            EXPECT_EQ(event, step.event);
        }
    }
}

TEST(LiveTail, LongGarbageIsCutAndPassedOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bin.dat"));
    // The line length limit is 8 bytes: the 22 bytes without a line end are handed over as their
    // first 8, and the rest up to the next line end, "zz\n", is dropped, so "ok" comes with index
    // 1.
    LiveTail tail(path, 8);
    Step first{Act::Append, QByteArray(20, 'x') + "yy", {}};
    Do(path, first);
    TailEvent event;
    EXPECT_EQ(Poll(tail, event), (Lines{{0, "xxxxxxxx"}}));
    Do(path, Step{Act::Append, "zz\nok\n", {}});
    EXPECT_EQ(Poll(tail, event), (Lines{{1, "ok"}}));
}

TEST(LiveTail, CatchUpInBudgetedPollsGivesTheLinesOfOneReaderPass) {
    QTemporaryDir dir;
    QByteArray data;
    // 400000 lines end with CR LF, a lone CR or LF in turn, and the last line has no end at all.
    for (int i = 0; i < 400000; ++i) {
        data += QByteArray::number(i) + "\t" + QByteArray::number(i * 3 % 1000) + ",5";
        data += (i % 7 == 0) ? "\r\n" : (i % 11 == 0 ? "\r" : "\n");
    }
    data += "tail without end";
    const QString path = test::WriteFile(dir, QStringLiteral("big.txt"), data);

    LiveTail tail(path);
    std::vector<std::string> got;
    int polls = 0;
    // polls counts every call, and more than 10 shows that the 256 KiB budget split the file over
    // many polls.
    for (bool more = true; more; ++polls) {
        more = tail.poll(
                       [&](std::uint64_t i, std::span<const std::string_view> lines) {
                           // Each batch must start where the previous one ended, so no line is
                           // lost or handed over twice across polls.
                           EXPECT_EQ(i, got.size());
                           got.insert(got.end(), lines.begin(), lines.end());
                       },
                       256 * 1024)
                   .budgetReached;
    }
    EXPECT_GT(polls, 10);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    LineReader reader(f);
    std::vector<std::string> expected;
    for (std::string_view line; reader.next(line);)
        expected.emplace_back(line);
    expected.pop_back();  // the unfinished last line waits
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace plotwise
