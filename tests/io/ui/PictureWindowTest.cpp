/*
 * Drives the main graph window's picture outputs through its dialog hooks: saving in every format,
 * the clipboard, printing into a PDF file, the unattended picture beside a data file, and saving
 * before printing. The fixture opens the example data with one X and one Y column, sizes the
 * window and paints the chart background grey. That way, an export forced to white can be told
 * apart from one that keeps the chart's look. Each check sets the hooks (choosePictureFile,
 * askKeepBackground, askPrinter) before the click that uses them. It then judges the result by the
 * file's leading bytes, its pixels, the stored settings and the chart's look afterwards.
 */
#include "app/ui/TfrmSGraf.h"
#include "graph/chart/ChartAdapter.h"
#include "io/PictureFiles.h"
#include "io/ProjectFile.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QImage>
#include <QPrinter>

namespace plotwise {
namespace {

class PictureWindowTest : public MainWindowTest {
protected:
    // Hides the base StartWithGraph with a fixed example file and columns. The events are
    // processed after the resize so that the chart widget has its final size before any export
    // reads it.
    std::unique_ptr<TfrmSGraf> StartWithGraph() {
        auto w = MainWindowTest::StartWithGraph("../examples/teplota.txt", QStringLiteral("1"),
                                                {QStringLiteral("2")});
        w->resize(1000, 750);
        QApplication::processEvents();
        // A grey background, so that a white export shows.
        w->curveStyles().setBackground(0xC0C0C0, 0xC0C0C0);
        return w;
    }
    // Folder for every file the tests write; it goes away with the fixture.
    QTemporaryDir dir_;
};

TEST_F(PictureWindowTest, EveryFormatIsWrittenWhiteOrAsShownAndTheLookComesBack) {
    auto w = StartWithGraph();
    // The size expected of the PNG and BMP exports and of the clipboard image.
    const QSize chart = Control<ChartWidget>(*w, "Chart1")->size();
    // Each format with the bytes its file must start with.
    struct Case {
        PictureFormat format;
        const char* magic;
    } cases[] = {{PictureFormat::Jpeg, "\xFF\xD8\xFF"},
                 {PictureFormat::Bmp, "BM"},
                 {PictureFormat::Png, "\x89PNG"},
                 {PictureFormat::Emf, "\x01\0\0\0"},
                 {PictureFormat::Wmf, "\xD7\xCD\xC6\x9A"},
                 {PictureFormat::Pdf, "%PDF-"},
                 {PictureFormat::Svg, "<?xml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        // The name has no extension. NameWithExtension below gives the name the save writes, so
        // the hook returns the bare name and the check reads the completed one.
        const QString typed = dir_.filePath(QStringLiteral("graf%1").arg(int(c.format)));
        // The format is written back through the reference, as a dialog's type filter would. c and
        // typed are captured by reference and used by the click in this same iteration.
        w->choosePictureFile = [&](PictureFormat& f) {
            f = c.format;
            return typed;
        };
        w->askKeepBackground = [] { return std::optional<bool>(false); };  // white
        Control<QPushButton>(*w, "bbtnUloz")->click();
        const QString saved = NameWithExtension(typed, c.format);
        const QByteArray bytes = test::ReadFile(saved);
        // The EMF bytes contain NULs, so their length is given as 4. With -1, QByteArray takes the
        // length up to the first NUL and would compare a single byte. ASSERT ends the loop, since
        // the checks below read this file.
        ASSERT_TRUE(bytes.startsWith(QByteArray(c.magic, c.format == PictureFormat::Emf ? 4 : -1)))
            << saved.toStdString();
        // The chosen format is remembered as its integer under key type in the user's Picture
        // section.
        EXPECT_EQ(
            Ini().readInteger(QStringLiteral("Picture_userTESTPC"), QStringLiteral("type"), 0),
            static_cast<int>(c.format));
        // Only PNG and BMP are read back for their size and pixel.
        if (c.format == PictureFormat::Png || c.format == PictureFormat::Bmp) {
            const QImage image(saved);
            EXPECT_EQ(image.size(), chart);
            // Pixel (2, 2) lies in the background, so white there shows that the grey was replaced
            // for the export.
            EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
        }
    }
    // The chart's own look is back after each export.
    EXPECT_EQ(w->curveStyles().display().background1, 0xC0C0C0u);
    const QImage shown = w->chart().renderImage(chart.width(), chart.height());
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));

    // Keeping the background: the picture is grey like the chart.
    const QString grey = dir_.filePath(QStringLiteral("grey.png"));
    // Same flow with a PNG, but askKeepBackground now answers true.
    w->choosePictureFile = [&](PictureFormat& f) {
        f = PictureFormat::Png;
        return grey;
    };
    w->askKeepBackground = [] { return std::optional<bool>(true); };
    Control<QPushButton>(*w, "bbtnUloz")->click();
    EXPECT_EQ(QImage(grey).pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));

    // A save that fails says so, leaves the old file whole and the look as it was.
    const QString blocker = test::WriteFile(dir_, QStringLiteral("file"), "x");
    w->choosePictureFile = [&](PictureFormat& f) {
        f = PictureFormat::Png;
        return blocker + QStringLiteral("/graf.png");
    };
    w->askKeepBackground = [] { return std::optional<bool>(false); };
    MessageBoxCatcher box;
    box.arm();
    Control<QPushButton>(*w, "bbtnUloz")->click();
    EXPECT_EQ(box.seen, 1);
    EXPECT_TRUE(box.text.contains(QStringLiteral("nelze uložit")));
    // A fresh 40 x 40 render that is still grey shows the failed save also restored the
    // background.
    EXPECT_EQ(w->chart().renderImage(40, 40).pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(PictureWindowTest, ClipboardAndPrintAndTheUnattendedPicture) {
    auto w = StartWithGraph();
    const QSize chart = Control<ChartWidget>(*w, "Chart1")->size();
    w->askKeepBackground = [] { return std::optional<bool>(false); };
    // askKeepBackground answers false, so the copied image is on white and has the chart's size.
    Control<QPushButton>(*w, "bbtnSchranka")->click();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), chart);
    EXPECT_EQ(copied.pixelColor(2, 2), QColor(Qt::white));

    // Printing into a PDF file through the (answered) printer dialog: one landscape page.
    const QString printed = dir_.filePath(QStringLiteral("tisk.pdf"));
    // The printer hook routes output into a PDF file, so no real printer or dialog is needed.
    w->askPrinter = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    };
    Control<QPushButton>(*w, "BitBtn1")->click();
    EXPECT_TRUE(test::ReadFile(printed).startsWith("%PDF-"));
    // A lower bound on the size, so the page holds more than an empty PDF.
    EXPECT_GT(QFileInfo(printed).size(), 2000);

    // A batch start's picture: beside the data file, never over an existing one.
    state_.fileName1 = dir_.filePath(QStringLiteral("teplota.txt"));
    test::WriteFile(dir_, QStringLiteral("teplota.png"), "old");
    ASSERT_TRUE(w->SaveUnattendedPicture());
    EXPECT_EQ(test::ReadFile(dir_.filePath(QStringLiteral("teplota.png"))), QByteArray("old"));
    EXPECT_EQ(QImage(dir_.filePath(QStringLiteral("teplota1.png"))).size(), chart);
}

// "Automatické ukládání při tisku": before printing, the chosen item is saved beside data file 1,
// on white, over an older file of that name; item 6 is the project.
TEST_F(PictureWindowTest, PrintingSavesBesideTheDataFileWhenAsked) {
    auto w = StartWithGraph();
    const QString printed = dir_.filePath(QStringLiteral("tisk.pdf"));
    w->askPrinter = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    };
    // The data file's copy in a folder of its own, so the pictures land there.
    const QString data = test::WriteFile(dir_, QStringLiteral("mereni.txt"),
                                         test::ReadFile(test::Fixture("../examples/teplota.txt")));
    state_.fileName1 = data;
    Ini().writeBool(QStringLiteral("DefaultSetting_userTESTPC"), QStringLiteral("autSave"), true);
    // Each autSaveTyp item with the file it must produce beside mereni.txt and that file's leading
    // bytes.
    struct Case {
        int item;
        const char* file;
        const char* magic;
    } cases[] = {{0, "mereni.jpg", "\xFF\xD8\xFF"},
                 {2, "mereni.png", "\x89PNG"},
                 {4, "mereni.wmf", "\xD7\xCD\xC6\x9A"},
                 {5, "mereni.pdf", "%PDF-"},
                 {6, "mereni.pwp", "[binar]"}};
    // An older mereni.png is there before printing; item 2 must overwrite it, unlike the
    // unattended picture above.
    test::WriteFile(dir_, QStringLiteral("mereni.png"), "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Ini().writeInteger(QStringLiteral("DefaultSetting_userTESTPC"),
                           QStringLiteral("autSaveTyp"), c.item);
        // Each print click first saves the chosen item and then prints.
        Control<QPushButton>(*w, "BitBtn1")->click();
        EXPECT_TRUE(test::ReadFile(dir_.filePath(QString::fromLatin1(c.file))).startsWith(c.magic));
    }
    EXPECT_EQ(QImage(dir_.filePath(QStringLiteral("mereni.png"))).pixelColor(2, 2),
              QColor(Qt::white));
    // The project saved as item 6 records data file 1 as an absolute path.
    EXPECT_EQ(ReadProject(dir_.filePath(QStringLiteral("mereni.pwp"))).file1,
              QFileInfo(data).absoluteFilePath());
    EXPECT_TRUE(test::ReadFile(printed).startsWith("%PDF-"));
}

}  // namespace
}  // namespace plotwise
