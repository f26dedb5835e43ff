/*
 * Tests FetchToFile against a local test web server in its "range" and "norange" modes. A grown
 * remote file must be appended to the same local file, changed content must replace it, and an
 * unchanged one must be left alone. Each tested failure must leave the local copy as it was, with
 * no .part file beside it. Each test serves bytes, fetches them into a temporary target, then
 * compares the result code, the local bytes and, for appends, the inode.
 */
#include "net/UrlFetch.h"

#include "support/TestFiles.h"
#include "support/TestWebServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace plotwise {
namespace {

class UrlFetchTest : public ::testing::Test {
protected:
    // Every test fails at once when the server printed no port within its ten-second wait, instead
    // of failing later on each fetch.
    void SetUp() override { ASSERT_TRUE(server_.running()) << "the test web server did not start"; }

    void Serve(const QByteArray& bytes) { server_.serve(bytes); }
    // Each call sends a fresh request to the same target, so the local file carries over from the
    // previous fetch; only the stall case lowers stallSeconds.
    FetchOutcome Fetch(const char* mode, int stallSeconds = 20) {
        FetchRequest r;
        r.url = server_.url(mode);
        r.target = target_;
        r.stallSeconds = stallSeconds;
        return FetchToFile(r);
    }
    QByteArray Local() const { return test::ReadFile(target_); }
    unsigned long long Inode() const {
        struct stat st {};
        // Returns 0 when stat fails, for example before the first fetch has created the file.
        return ::stat(QFile::encodeName(target_).constData(), &st) == 0 ? st.st_ino : 0;
    }
    QByteArray SentLog() const { return server_.sentLog(); }

    test::TestWebServer server_;
    QTemporaryDir local_;
    // local_ is declared before target_, so the temporary folder already exists when its path is
    // taken; reordering these members would break that.
    QString target_ = local_.filePath(QStringLiteral("PWzg.txt"));
};

// The sent log only starts with the range lines because the range pass runs first in the loop; the
// norange lines come after them.
TEST_F(UrlFetchTest, GrowthIsAppendedWithAndWithoutRanges) {
    for (const char* mode : {"range", "norange"}) {
        SCOPED_TRACE(mode);
        // Removing the file makes the norange pass start from nothing as well, so its first fetch
        // is a replace and not an append onto the range pass's file.
        QFile::remove(target_);
        Serve("t\ty\n1\t2\n");
        FetchOutcome first = Fetch(mode);
        EXPECT_EQ(first.result, FetchResult::Replaced) << first.error.toStdString();
        EXPECT_EQ(Local(), "t\ty\n1\t2\n");
        const auto inode = Inode();

        Serve("t\ty\n1\t2\n2\t4\n");
        const FetchOutcome grown = Fetch(mode);
        EXPECT_EQ(grown.result, FetchResult::Appended) << grown.error.toStdString();
        EXPECT_EQ(Local(), "t\ty\n1\t2\n2\t4\n");
        EXPECT_EQ(Inode(), inode);  // the same file: its reader goes on where it was
        // A third fetch with nothing new served must neither append nor replace.
        EXPECT_EQ(Fetch(mode).result, FetchResult::Unchanged);
    }
    // With ranges only the new bytes travel: 8, then 4, then none.
    EXPECT_TRUE(SentLog().startsWith("/range/log.txt 8\n/range/log.txt 4\n/range/log.txt 0\n"))
        << SentLog().toStdString();
}

TEST_F(UrlFetchTest, ChangedContentReplacesTheFile) {
    for (const char* mode : {"range", "norange"}) {
        SCOPED_TRACE(mode);
        Serve("1\t2\n3\t4\n5\t6\n");
        // This fetch's result is not checked; in the norange pass it overwrites the file left by
        // the range pass.
        Fetch(mode);
        Serve("9\t9\n");  // the logger started again: shorter, other bytes
        const FetchOutcome again = Fetch(mode);
        EXPECT_EQ(again.result, FetchResult::Replaced) << again.error.toStdString();
        EXPECT_EQ(Local(), "9\t9\n");
    }
}

TEST_F(UrlFetchTest, AFailedDownloadLeavesTheFileAlone) {
    Serve("1\t2\n");
    ASSERT_EQ(Fetch("range").result, FetchResult::Replaced);
    // The new content is far longer than the local file, so any partly written download would show
    // up in Local().
    Serve(QByteArray("1\t2\n") + QByteArray(200000, 'x'));
    struct Case {
        const char* mode;
        int stallSeconds;
    } cases[] = {{"500", 20}, {"drop", 20}, {"stall", 2}, {"nosuchmode", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        QElapsedTimer timer;
        timer.start();
        const FetchOutcome failed = Fetch(c.mode, c.stallSeconds);
        EXPECT_EQ(failed.result, FetchResult::Failed);
        EXPECT_FALSE(failed.error.isEmpty());
        EXPECT_LT(timer.elapsed(), 15000);
        EXPECT_EQ(Local(), "1\t2\n");
        // Besides the target keeping its bytes, no .part file may remain next to it after a
        // failure.
        EXPECT_FALSE(QFile::exists(target_ + QStringLiteral(".part")));
    }
    // Nothing listens there; and only web and FTP addresses are taken.
    FetchRequest closed;
    // Port 1 on the loopback address is expected to have no listener, so the connection fails.
    closed.url = QStringLiteral("http://127.0.0.1:1/x");
    closed.target = target_;
    EXPECT_EQ(FetchToFile(closed).result, FetchResult::Failed);
    // A file URL must be rejected even though its path exists on the machine.
    closed.url = QStringLiteral("file:///etc/passwd");
    EXPECT_EQ(FetchToFile(closed).result, FetchResult::Failed);
    EXPECT_EQ(Local(), "1\t2\n");
    EXPECT_TRUE(IsFetchableUrl(QStringLiteral("https://example.org/log.txt")));
    EXPECT_FALSE(IsFetchableUrl(QStringLiteral("/data//log.txt")));
    EXPECT_FALSE(IsFetchableUrl(QStringLiteral("file:///etc/passwd")));
}

}  // namespace
}  // namespace plotwise
