// Loading and drawing a large limits file: read whole, sorted once, handed to the chart, one
// redraw. X rising and X falling must cost the same (no sorted insert per point).
#include "base/Paths.h"
#include "calc/LimitsFile.h"
#include "graph/LimitSlots.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/LimitStyler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace plotwise;

namespace {

// Each limits file gets one million data lines, in both the rising and the falling order.
constexpr int kLines = 1'000'000;

// "X TAB lower TAB upper" with a decimal comma, X rising or falling.
void WriteLimits(const QString& path, bool rising) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    // One header line comes first, then CRLF lines collected in a block that is written out
    // whenever it passes 1 MiB (1,048,576 bytes). The last, partial block is written after the
    // loop.
    std::string block = "popis X\tdolní\thorní\r\n";
    char buf[96];
    for (int i = 0; i < kLines; ++i) {
        // In the falling file X runs from 999,999 down to 0, so both files hold the same lines in
        // reverse order.
        const int x = rising ? i : kLines - 1 - i;
        // For x = 12 this gives "12\t25,2\t32,4\r\n": 20 + 12 % 7 = 25, 12 % 10 = 2, 30 + 12 % 5 =
        // 32 and (12 / 3) % 10 = 4.
        const int n = std::snprintf(buf, sizeof buf, "%d\t%d,%d\t%d,%d\r\n", x, 20 + x % 7, x % 10,
                                    30 + x % 5, (x / 3) % 10);
        block.append(buf, static_cast<std::size_t>(n));
        if (block.size() > (1 << 20)) {
            f.write(block.data(), static_cast<qint64>(block.size()));
            block.clear();
        }
    }
    f.write(block.data(), static_cast<qint64>(block.size()));
}

double Seconds(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// Best of three runs. Each time includes starting the wc process.
double WcSeconds(const QString& path) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        QProcess wc;
        QElapsedTimer t;
        t.start();
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
        wc.waitForFinished(-1);
        best = std::min(best, Seconds(t));
    }
    return best;
}

struct Load {
    // Every field starts at 1e300, so the first round's total always replaces them.
    double total = 1e300;  // read + hand over + one redraw
    double read = 1e300;
    double redraw = 1e300;
};

// Best of three: the file read, both lines handed to slot 1, one full redraw.
Load LoadAndDraw(const QString& path, LimitSlots& limits, LimitStyler& styler, ChartWidget& widget,
                 ChartAdapter& chart) {
    Load best;
    for (int round = 0; round < 3; ++round) {
        // Slot 1 is emptied before each round, so every round hands its lines to an empty slot.
        limits.FreeAll();
        QElapsedTimer t;
        t.start();
        LimitFileResult r = ReadLimitFile(path);
        // Only ReadLimitFile is timed here; Take and SetLines count toward the total alone.
        const double read = Seconds(t);
        limits.Take(1, path);
        styler.SetLines(1, std::move(r.lines));
        // The axes are fitted before the draw timer starts, so redraw measures only the replot.
        chart.fitAutomaticAxes();
        QElapsedTimer draw;
        draw.start();
        widget.replot(QCustomPlot::rpImmediateRefresh);
        const double redraw = Seconds(draw);
        const double total = Seconds(t);
        // The best round is chosen by total, so read and redraw come from that same round, not
        // from their own minima.
        if (total < best.total) best = {total, read, redraw};
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareRuntimeDir();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString up = dir.filePath(QStringLiteral("up.mez"));
    const QString down = dir.filePath(QStringLiteral("down.mez"));
    WriteLimits(up, true);
    WriteLimits(down, false);

    ChartWidget widget;
    widget.resize(1200, 800);
    widget.show();
    ChartAdapter chart(&widget);
    LimitSlots limits;
    LimitStyler styler(limits, chart);

    // wc -l runs on the rising file only and serves as the reference for both orders.
    const double wc = WcSeconds(up);
    const Load rising = LoadAndDraw(up, limits, styler, widget, chart);
    const Load falling = LoadAndDraw(down, limits, styler, widget, chart);
    std::printf("wc -l on the 1 M-line limits file: %.3f s (reference)\n", wc);
    std::printf(
        "limits file, X rising, read: %.3f s, redraw: %.3f s, all: %.3f s "
        "(target: < 0.5 s)\n",
        rising.read, rising.redraw, rising.total);
    std::printf(
        "limits file, X falling, read: %.3f s, redraw: %.3f s, all: %.3f s "
        "(target: < 0.5 s)\n",
        falling.read, falling.redraw, falling.total);
    // The redraw is subtracted so that only reading and handing over are compared with wc -l.
    std::printf("load and draw minus one redraw / wc -l: %.1f x (target: <= 2 x)\n",
                (rising.total - rising.redraw) / wc);
    std::printf("X falling / X rising: %.2f x (target: about 1, at most 1.3)\n",
                falling.total / rising.total);
    return 0;
}
