/*
 * Checks the picture-file helpers. NameWithExtension adds the chosen format's extension unless the
 * typed name already holds it. PictureFormatFromIndex turns a list index into a format.
 * AutomaticNameStem takes a stem from the first non-empty data path. ClaimNumberedName reserves
 * the next free numbered name by creating that file. PdfOfPicture's output is checked with the
 * external poppler tools. Each test works on its own temporary folder.
 */
#include "io/PictureFiles.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace plotwise {
namespace {

// The table fixes the extension rule. The format's extension found anywhere in the name, in any
// letter case, keeps the name as typed, so "graf.jpg.old" and "graf.JPG" stay unchanged. Another
// format's extension does not count, so ".pdf" goes after ".png".
TEST(PictureFiles, NamesAndExtensions) {
    struct Case {
        const char* typed;
        PictureFormat format;
        const char* saved;
    } cases[] = {
        {"/tmp/graf", PictureFormat::Jpeg, "/tmp/graf.jpg"},
        {"/tmp/graf.jpg", PictureFormat::Jpeg, "/tmp/graf.jpg"},
        {"/tmp/graf.jpg.old", PictureFormat::Jpeg, "/tmp/graf.jpg.old"},  // holds it somewhere
        {"/tmp/graf.JPG", PictureFormat::Jpeg, "/tmp/graf.JPG"},
        {"/tmp/graf.png", PictureFormat::Pdf, "/tmp/graf.png.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameWithExtension(QString::fromUtf8(c.typed), c.format), c.saved) << c.typed;
    // Index 3 gives Png and index 0 gives Jpeg; an index outside the list, such as 9, falls back
    // to Jpeg instead of failing.
    EXPECT_EQ(PictureFormatFromIndex(3), PictureFormat::Png);
    EXPECT_EQ(PictureFormatFromIndex(0), PictureFormat::Jpeg);
    EXPECT_EQ(PictureFormatFromIndex(9), PictureFormat::Jpeg);
    // When the first path is present it wins: its folder and its name without the extension form
    // the stem, so "/d/teplota.txt" gives "/d/teplota".
    EXPECT_EQ(AutomaticNameStem(QStringLiteral("/d/teplota.txt"), QStringLiteral("/e/b.csv")),
              QStringLiteral("/d/teplota"));
    // With the first path empty the second one is used; with both empty the stem is empty.
    EXPECT_EQ(AutomaticNameStem(QString(), QStringLiteral("/e/b.csv")), QStringLiteral("/e/b"));
    EXPECT_EQ(AutomaticNameStem(QString(), QString()), QString());
}

// Numbering starts at 1 after the bare stem; "teplota.png" and "teplota1.png" are taken here, so
// the first claim yields "teplota2.png".
TEST(PictureFiles, NumberedNamesAreClaimedOneByOne) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("teplota"));
    test::WriteFile(dir, QStringLiteral("teplota.png"), "old");
    test::WriteFile(dir, QStringLiteral("teplota1.png"), "old");
    QString error;
    const QString first = ClaimNumberedName(stem, QStringLiteral(".png"), &error);
    EXPECT_EQ(first, stem + QStringLiteral("2.png"));
    // Claimed (the file exists), so the next one is another.
    EXPECT_EQ(ClaimNumberedName(stem, QStringLiteral(".png"), &error),
              stem + QStringLiteral("3.png"));
    // Claiming never touches the files already there: the bare name still holds its old bytes.
    EXPECT_EQ(test::ReadFile(stem + QStringLiteral(".png")), QByteArray("old"));

    // A regular file used as a folder makes the path impossible, so the claim returns an empty
    // name and fills the error text, and an atomic write below it returns false.
    const QString blocker = test::WriteFile(dir, QStringLiteral("file"), "x");
    EXPECT_TRUE(ClaimNumberedName(blocker + QStringLiteral("/x"), QStringLiteral(".png"), &error)
                    .isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(WriteFileAtomically(blocker + QStringLiteral("/x.png"), "data", &error));
}

// A 640 x 480 picture gives one page of 640 x 480 units, and its pixels come back unchanged
// (lossless) when another program renders the page.
TEST(PictureFiles, PdfOfAPictureIsOnePageOfItsSizeAndLossless) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) are not installed";
    }
    // Each pixel is three bytes (red, green, blue), rows from the top, so the buffer holds 640 ×
    // 480 × 3 = 921600 bytes.
    const int w = 640, h = 480;
    QByteArray rgb(w * h * 3, '\0');
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            char* p = rgb.data() + (y * w + x) * 3;
            p[0] = static_cast<char>(x < w / 2 ? 200 : 10);  // left half reddish
            p[1] = static_cast<char>(y < h / 2 ? 30 : 220);  // bottom half greenish
            p[2] = static_cast<char>(77);
        }
    }
    QTemporaryDir dir;
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("graf.pdf"));
    ASSERT_TRUE(WriteFileAtomically(pdf, PdfOfPicture(w, h, rgb), &error));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo gives the page size in points. 640 x 480 pts means one unit per pixel, which is why
    // a 72 dpi render gives back 640 × 480 pixels.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+640 x 480 pts"))))
        << text.toStdString();

    // Rendered at 72 dpi the page is the picture again: sample a pixel of each quarter.
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), pdf,
                                              dir.filePath(QStringLiteral("p"))});
    ASSERT_TRUE(render.waitForFinished(20000));
    const QByteArray ppm = test::ReadFile(dir.filePath(QStringLiteral("p-1.ppm")));
    ASSERT_TRUE(ppm.startsWith("P6\n640 480\n255\n"));
    // The first "255\n" is the header's last line, already checked above, so the pixel bytes begin
    // right after it.
    const QByteArray pixels = ppm.mid(ppm.indexOf("255\n") + 4);
    auto at = [&](int x, int y) {
        const char* p = pixels.constData() + (y * w + x) * 3;
        return std::array<int, 3>{uchar(p[0]), uchar(p[1]), uchar(p[2])};
    };
    // (10, 10) lies in the top-left quarter (red 200, green 30) and (630, 470) in the bottom-right
    // (red 10, green 220), with blue 77 in both; exact equality means nothing was lost in the
    // encoding.
    EXPECT_EQ(at(10, 10), (std::array<int, 3>{200, 30, 77}));
    EXPECT_EQ(at(630, 470), (std::array<int, 3>{10, 220, 77}));
}

}  // namespace
}  // namespace plotwise
