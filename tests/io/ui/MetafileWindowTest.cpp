#include "app/ui/TfrmSGraf.h"
#include "graph/chart/ChartAdapter.h"
#include "io/PictureFiles.h"
#include "support/MetafileWalk.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

// The first row of the picture holding curve 1's red in each of nine columns across it (-1
// where there is none): where the curve runs.
std::array<int, 9> RedRows(const QImage& image) {
    std::array<int, 9> rows{};
    rows.fill(-1);
    for (int i = 0; i < 9; ++i) {
        const int x = image.width() * (1 + i) / 10;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 110 && c.blue() < 110) {
                rows[static_cast<std::size_t>(i)] = y;
                break;
            }
        }
    }
    return rows;
}

QImage RenderSvg(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

// Another program's reader: the file converted to SVG, or nothing.
QByteArray Convert(const QString& program, const QStringList& args, const QString& svg) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing (scripts/install-deps.sh)";
        return {};
    }
    QProcess p;
    p.start(path, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return test::ReadFile(svg);
}

// A zoomed chart saved as EMF and as WMF: every line drawn under a clip stays inside it, the
// files walk cleanly, and other programs' readers draw curve 1 where the PNG has it.
TEST_F(MainWindowTest, MetafilesAreReadByOtherProgramsAsTheChartShows) {
    auto w = StartWithGraph("../examples/teplota.txt", u"1"_s, {u"2"_s, u"3"_s}, u"3"_s);
    w->resize(1000, 750);
    QApplication::processEvents();
    w->chart().setRange(AxisId::Left, 19, 60);  // curve 1 runs off the bottom now and then
    w->chart().setTitleText(u"Teplota čidla"_s);
    w->chart().replot();
    QTemporaryDir dir;
    w->askKeepBackground = [] { return std::optional<bool>(false); };
    const QString png = dir.filePath(u"graf.png"_s);
    w->choosePictureFile = [&](PictureFormat& f) {
        f = PictureFormat::Png;
        return png;
    };
    Control<QPushButton>(*w, "bbtnUloz")->click();
    const QImage reference(png);
    ASSERT_FALSE(reference.isNull());
    const std::array<int, 9> expected = RedRows(reference);
    ASSERT_GE(std::count(expected.begin(), expected.end(), -1), 1);  // cut at the plot area
    ASSERT_LE(std::count(expected.begin(), expected.end(), -1), 6);

    for (const PictureFormat format : {PictureFormat::Emf, PictureFormat::Wmf}) {
        const bool emf = format == PictureFormat::Emf;
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        const QString file = dir.filePath(emf ? u"graf.emf"_s : u"graf.wmf"_s);
        w->choosePictureFile = [&](PictureFormat& f) {
            f = format;
            return file;
        };
        Control<QPushButton>(*w, "bbtnUloz")->click();
        const QByteArray bytes = test::ReadFile(file);
        const test::MetaWalk walk = emf ? test::WalkEmf(bytes) : test::WalkWmf(bytes);
        ASSERT_TRUE(walk.errors.isEmpty()) << walk.errors.join(u"; "_s).toStdString();

        // Lines under a clip stay inside it (the curves are cut at the plot area).
        QRect clip;
        bool clipOn = false;
        int clipped = 0;
        for (const test::MetaRecord& r : walk.records) {
            if (r.type == (emf ? 30 : 0x0416)) {
                clip = emf ? QRect(QPoint(r.i32(0), r.i32(4)), QPoint(r.i32(8), r.i32(12)))
                           : QRect(QPoint(r.i16(6), r.i16(4)), QPoint(r.i16(2), r.i16(0)));
                clipOn = true;
            } else if (r.type == (emf ? 34 : 0x0127)) {
                clipOn = false;
            } else if (clipOn && (r.type == (emf ? 87 : 0x0325))) {
                test::MetaWalk one;
                one.records.push_back(r);
                const auto lines = one.lines(emf);
                for (const QPoint& p : lines.front()) {
                    ++clipped;
                    ASSERT_TRUE(clip.adjusted(-1, -1, 1, 1).contains(p)) << p.x() << "," << p.y();
                }
            }
        }
        EXPECT_GT(clipped, 100);

        const QString svg = dir.filePath(emf ? u"emf.svg"_s : u"wmf.svg"_s);
        QByteArray drawn = emf ? Convert(u"emf2svg-conv"_s, {u"-i"_s, file, u"-o"_s, svg}, svg)
                               : Convert(u"wmf2svg"_s, {u"-o"_s, svg, file}, svg);
        ASSERT_FALSE(drawn.isEmpty());
        if (emf) {
            EXPECT_TRUE(QString::fromUtf8(drawn).contains(u"Teplota"_s));
        } else {
            // This reader copies the text bytes (Windows-1250) as they are and leaves the
            // fill of its lines to the SVG default.
            drawn = QString::fromLatin1(drawn).toUtf8();
            drawn.replace("<polyline ", "<polyline fill=\"none\" ");
        }
        const std::array<int, 9> rows = RedRows(RenderSvg(drawn, reference.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            // Where the PNG shows the curve (a line along the plot's edge may show in one
            // picture and blend away in the other).
            if (expected[i] != -1) {
                EXPECT_NEAR(rows[i], expected[i], reference.height() / 50);
            }
        }
    }
}

}  // namespace
}  // namespace plotwise
