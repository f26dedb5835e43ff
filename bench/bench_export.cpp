// The chart leaving the program: 16 line curves of 10 M points in all, 1200 x 800, as PNG, as
// SVG, as EMF and WMF and printed to a PDF file. The reference is one full redraw of the same
// chart.
#include "base/Paths.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "io/PictureFiles.h"
#include "io/ui/MetafileDevice.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace plotwise;

namespace {

// Converts the timer's nanoseconds to milliseconds.
double Millis(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // Chooses the offscreen platform only when no platform is set in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareRuntimeDir();
    QApplication app(argc, argv);
    ChartWidget widget;
    widget.resize(1200, 800);
    widget.show();
    ChartAdapter chart(&widget);
    constexpr int kCurves = 16;
    // 10,000,000 / 16 = 625,000 points per curve, 10 M in all.
    constexpr std::size_t kPoints = 10'000'000 / kCurves;
    for (int c = 0; c < kCurves; ++c) {
        PointBuffer b;
        b.reserve(kPoints);
        for (std::size_t i = 0; i < kPoints; ++i) {
            const double t = static_cast<double>(i) * 1e-4;
            // t rises with i, so every curve is passed as rising (true). The offset c stacks curve
            // c one unit above the one before.
            b.append(t, std::sin(t * (1 + c * 0.1)) + c);
        }
        // c = 0 to 7 maps to slots 0 to 7, and c = 8 to 15 maps to slots 21 to 28.
        const int slot = c < 8 ? c : c + 13;
        chart.setData(slot, std::move(b), true);
        chart.setActive(slot, true);
    }
    chart.fitAutomaticAxes();
    // This first replot is not timed. The timed redraw below is the reference the export figures
    // are compared with.
    widget.replot(QCustomPlot::rpImmediateRefresh);  // layout, warm-up

    QElapsedTimer t;
    t.start();
    widget.replot(QCustomPlot::rpImmediateRefresh);
    const double replot = Millis(t);

    t.restart();
    // PNG encoding goes into an in-memory buffer, so the time covers rendering and encoding but no
    // disk write.
    const QImage image = chart.renderImage(1200, 800);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const double pngMs = Millis(t);

    t.restart();
    const QByteArray svg = chart.renderSvg(1200, 800);
    const double svgMs = Millis(t);

    QTemporaryDir dir;
    // The PDF file is written into the temporary directory, and its size is read from disk after
    // painting.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("tisk.pdf")));
    printer.setPageOrientation(QPageLayout::Landscape);
    t.restart();
    chart.paintOnPage(printer, 7);
    const double printMs = Millis(t);
    const double printMb =
        static_cast<double>(QFileInfo(dir.filePath(QStringLiteral("tisk.pdf"))).size()) / 1e6;

    double metafileMs[2] = {};
    double metafileMb[2] = {};
    // Pass 0 renders EMF and pass 1 renders WMF. Each size is that of the returned bytes, and no
    // file is written.
    for (int i = 0; i < 2; ++i) {
        t.restart();
        const QByteArray bytes =
            RenderChartMetafile(chart, i == 0 ? MetafileKind::Emf : MetafileKind::Wmf, 1200, 800);
        metafileMs[i] = Millis(t);
        metafileMb[i] = static_cast<double>(bytes.size()) / 1e6;
    }

    std::printf("one full redraw, 16 curves, 10 M points, 1200 x 800: %.0f ms (reference)\n",
                replot);
    std::printf(
        "PNG, rendered and encoded: %.0f ms, %.2f MB (target: about one redraw plus "
        "encoding)\n",
        pngMs, static_cast<double>(png.size()) / 1e6);
    std::printf("SVG: %.0f ms, %.2f MB (no target; the curves are cut at the plot area)\n", svgMs,
                static_cast<double>(svg.size()) / 1e6);
    std::printf("printed to a PDF file: %.0f ms, %.2f MB (target: <= 2000 ms)\n", printMs, printMb);
    std::printf("EMF: %.0f ms, %.2f MB (target: <= 1000 ms and <= 2 MB)\n", metafileMs[0],
                metafileMb[0]);
    std::printf("WMF: %.0f ms, %.2f MB (target: <= 1000 ms and <= 2 MB)\n", metafileMs[1],
                metafileMb[1]);
    return 0;
}
