#include "io/ui/TfrmTiskSestava.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QPrinter>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

QImage Picture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The report: pictures in the free places (four at most), the title above them, and the whole
// page to the clipboard, a file and the printer.
TEST(PrintReportWindowTest, PicturesUnderTheTitleToEveryOutput) {
    TfrmTiskSestava report;
    report.SetTitles(u"Sklep;zima;2024"_s, QFont(u"DejaVu Sans"_s, 14), Qt::darkBlue, u"čidlo 3"_s,
                     QFont(u"DejaVu Sans"_s, 10), Qt::black);
    EXPECT_EQ(report.Label1->text(), u"Sklep\nzima;2024"_s);  // the first ";" breaks the line
    EXPECT_EQ(report.Label2->text(), u"čidlo 3"_s);

    const std::vector<QImage> five = {Picture({300, 200}, Qt::red), Picture({300, 200}, Qt::green),
                                      Picture({300, 200}, Qt::blue), Picture({300, 200}, Qt::cyan),
                                      Picture({300, 200}, Qt::magenta)};
    report.Fill(five, TfrmTiskSestava::Layout::Grid);
    EXPECT_TRUE(report.isVisible());
    for (QLabel* place : report.Image)
        EXPECT_EQ(place->size(), QSize(300, 200));
    // Grid: 2 x 2 under the titles.
    EXPECT_EQ(report.Image[1]->x(), report.Image[0]->x() + 304);
    EXPECT_EQ(report.Image[2]->y(), report.Image[0]->y() + 204);
    const QImage page = report.Picture();
    EXPECT_GE(page.width(), 600);
    EXPECT_GE(page.height(), 400);
    EXPECT_EQ(page.pixelColor(report.Image[3]->geometry().center()), QColor(Qt::cyan));

    report.Schrnka1Click();
    EXPECT_EQ(QApplication::clipboard()->image().size(), page.size());

    QTemporaryDir dir;
    report.chooseFile = [&] { return dir.filePath(u"sestava.png"_s); };
    report.Uloit1Click();
    EXPECT_EQ(QImage(dir.filePath(u"sestava.png"_s)).size(), page.size());

    const QString pdf = dir.filePath(u"sestava.pdf"_s);
    report.askPrinter = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    report.Tisk1Click();
    EXPECT_TRUE(test::ReadFile(pdf).startsWith("%PDF-"));

    // Closing empties the places; the next filling starts from the first, one under the other.
    report.close();
    for (QLabel* place : report.Image)
        EXPECT_EQ(place->size(), QSize(105, 105));
    report.Fill({Picture({200, 100}, Qt::red), Picture({200, 100}, Qt::blue)},
                TfrmTiskSestava::Layout::Vertical);
    EXPECT_EQ(report.Image[1]->x(), report.Image[0]->x());
    EXPECT_EQ(report.Image[1]->y(), report.Image[0]->y() + 104);
    EXPECT_TRUE(report.Image[2]->pixmap().isNull());

    // No title: both labels stay empty.
    report.SetTitles(QString(), QFont(), Qt::black, u"x"_s, QFont(), Qt::black);
    EXPECT_TRUE(report.Label1->text().isEmpty());
    EXPECT_TRUE(report.Label2->text().isEmpty());
}

}  // namespace
}  // namespace plotwise
