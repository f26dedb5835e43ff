// What the live graph costs: catching up on a large growing file beside `wc -l` of it, a tick of
// 10,000 new lines early and late in a file, the append and redraw of four long curves, and
// the memory a drawn point takes.
#include "ChartTiming.h"
#include "Timing.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "live/LiveSession.h"
#include "live/LiveTail.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace plotwise;

namespace {

using bench::BestSeconds;
using bench::Median;
using bench::ResidentKiB;

// Data lines of a logger: a counter and four values with a decimal comma.
class Lines {
public:
    QByteArray next(int count) {
        QByteArray out;
        char buf[128];
        for (int i = 0; i < count; ++i) {
            ++n_;
            state_ = state_ * 1664525u + 1013904223u;
            const int len = std::snprintf(
                buf, sizeof buf, "%lld\t%u,%u\t%u,%u\t%u,%u\t%u,%u\n", static_cast<long long>(n_),
                (state_ >> 8) % 5000, (state_ >> 3) % 10, (state_ >> 12) % 900, (state_ >> 5) % 10,
                (state_ >> 16) % 70, (state_ >> 7) % 10, (state_ >> 20) % 300, (state_ >> 9) % 10);
            out.append(buf, len);
        }
        return out;
    }

private:
    long long n_ = 0;
    std::uint32_t state_ = 7;
};

qint64 WriteLog(const QString& path, qint64 bytes, Lines& lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    f.write("n\ta\tb\tc\td\n");
    while (f.size() < bytes)
        f.write(lines.next(20000));
    return f.size();
}

void Append(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) std::abort();
    f.write(bytes);
}

LiveSettings Settings() {
    LiveSettings s;
    s.firstRow = 2;
    s.xColumn = 1;
    s.yColumns = {2, 3, 4, 5};
    return s;
}

// Milliseconds of the pass that reads 10,000 new lines, median of five.
double TickMillis(LiveSession& live, const QString& path, Lines& lines) {
    std::vector<double> t;
    for (int round = 0; round < 5; ++round) {
        Append(path, lines.next(10000));
        QElapsedTimer timer;
        timer.start();
        const LivePassResult pass = live.runPass(-1);
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (pass.added[0].size() != 10000) std::abort();
    }
    return Median(std::move(t));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;

    // Catching up: a 256 MB file read by the tail alone and by the whole pass.
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    Lines bigLines;
    const qint64 size = WriteLog(big, 256LL * 1000 * 1000, bigLines);
    const double wc = BestSeconds([&] {
        QProcess p;
        p.start(QStringLiteral("wc"), {QStringLiteral("-l"), big});
        p.waitForFinished(-1);
    });
    std::uint64_t handed = 0;
    const double tail = BestSeconds([&] {
        LiveTail t(big);
        handed = 0;
        while (t.poll([&](std::uint64_t,
                          std::span<const std::string_view> lines) { handed += lines.size(); },
                      8 * 1024 * 1024)
                   .budgetReached) {
        }
    });
    std::printf("file: %.0f MB, %llu lines\n", static_cast<double>(size) / 1e6,
                static_cast<unsigned long long>(handed));
    std::printf(
        "catch-up of the file, lines handed over 8 MiB a pass: %.3f s, %.2f x wc -l (%.3f s) "
        "(target: at most 2 x)\n",
        tail, tail / wc, wc);
    LiveSession bigLive({big}, Settings());
    const double pass = BestSeconds(
        [&] {
            bigLive.clear();
            while (bigLive.runPass(8 * 1024 * 1024).more) {
            }
        },
        2);
    std::printf("catch-up with 4 curves converted: %.3f s, %.2f x wc -l (for comparison)\n", pass,
                pass / wc);

    // A tick of 10,000 lines at 1 MB and at 256 MB into a file.
    const QString small = dir.filePath(QStringLiteral("small.txt"));
    Lines smallLines;
    WriteLog(small, 1000 * 1000, smallLines);
    LiveSession smallLive({small}, Settings());
    smallLive.runPass(-1);
    const double early = TickMillis(smallLive, small, smallLines);
    const double late = TickMillis(bigLive, big, bigLines);
    std::printf(
        "a tick of 10000 new lines: %.2f ms at 1 MB, %.2f ms at 256 MB, ratio %.2f "
        "(target: at most 5 ms, ratio about 1)\n",
        early, late, late / early);

    // Four curves growing on the chart: a tick appends 10,000 points to each and redraws.
    ChartWidget widget;
    widget.resize(1600, 1000);
    ChartAdapter chart(&widget);
    for (int k = 0; k < 4; ++k)
        chart.setActive(k, true);
    const long before = ResidentKiB();
    std::vector<CurvePoint> chunk(1000000);
    std::size_t perCurve = 0;
    for (std::size_t target : {std::size_t{1000000}, std::size_t{10000000}}) {
        for (; perCurve < target; perCurve += chunk.size()) {
            for (int k = 0; k < 4; ++k) {
                for (std::size_t i = 0; i < chunk.size(); ++i) {
                    const double x = static_cast<double>(perCurve + i);
                    chunk[i] = {x, std::sin(x * 1e-4 + k) * 10 + std::sin(x * 0.37)};
                }
                chart.appendPoints(k, chunk.data(), chunk.size());
            }
        }
        widget.replot(QCustomPlot::rpImmediateRefresh);
        // A tick: 10,000 points on each curve, the automatic axes fitted, then (with the moving
        // X window) the last 100,000 X shown, and a redraw.
        auto tickMillis = [&](bool window) {
            std::vector<double> t;
            std::vector<CurvePoint> tick(10000);
            for (int round = 0; round < 5; ++round) {
                QElapsedTimer timer;
                timer.start();
                for (int k = 0; k < 4; ++k) {
                    for (std::size_t i = 0; i < tick.size(); ++i)
                        tick[i] = {static_cast<double>(perCurve + i), static_cast<double>(k)};
                    chart.appendPoints(k, tick.data(), tick.size());
                }
                perCurve += tick.size();
                chart.fitAutomaticAxes();
                if (window) {
                    const double last = static_cast<double>(perCurve - 1);
                    chart.setRange(AxisId::Bottom, last - 100000, last);
                }
                widget.replot(QCustomPlot::rpImmediateRefresh);
                t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
            chart.setAutomatic(AxisId::Bottom, true);
            return Median(std::move(t));
        };
        const double windowed = tickMillis(true);
        const double full = tickMillis(false);
        std::printf(
            "append 4 x 10000 points and redraw, 4 curves of %zu points: %.1f ms with the moving "
            "X window of 100000, %.1f ms at full range (target: at most 100 ms)\n",
            perCurve, windowed, full);
    }
    const double perPoint = static_cast<double>(ResidentKiB() - before) * 1024.0 /
                            (4.0 * static_cast<double>(perCurve));
    std::printf("memory of a drawn point, 4 curves of %zu points: %.1f B (target: at most 24 B)\n",
                perCurve, perPoint);
    return 0;
}
