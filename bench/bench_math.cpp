// What the math module's computation costs: reading and statistics of 10 M points beside a
// graph building of the same lines, the median, the moving average at two periods, and the
// way to a stretch at the end of a 1 GB file beside `wc -l` on that file.
#include "DataFiles.h"
#include "Timing.h"
#include "calc/MathModule.h"
#include "graph/reading/CurveReader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace plotwise;

namespace {

using bench::BestSeconds;

// "n\tvalue" with a decimal comma: one header line, then `lines` data lines.
qint64 WriteFile(const QString& path, qint64 lines) {
    std::uint32_t state = 12345;
    return bench::WriteGeneratedFile(
        path, "n\thodnota\n", std::numeric_limits<qint64>::max(),
        [&](qint64 i, std::string& out) {
            state = state * 1664525u + 1013904223u;
            char buf[64];
            const int n =
                std::snprintf(buf, sizeof buf, "%lld\t%u,%u\n", static_cast<long long>(i + 1),
                              (state >> 8) % 100000, (state >> 3) % 100);
            out.append(buf, static_cast<std::size_t>(n));
        },
        lines);
}

MathRequest Request(const QString& path, std::uint32_t from, std::uint32_t to) {
    MathRequest r;
    r.file = path;
    r.firstDataLine = 2;
    r.fromLine = from;
    r.toLine = to;
    r.xColumn = 1;
    r.yColumn = 2;
    return r;
}

double WcSeconds(const QString& path) {
    return BestSeconds([&] {
        QProcess wc;
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
        wc.waitForFinished(-1);
    });
}

}  // namespace

int main() {
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    constexpr qint64 kPoints = 10'000'000;
    const QString path = dir.filePath(QStringLiteral("ten_million.txt"));
    WriteFile(path, kPoints);
    bench::PrintDataFile(path, kPoints);

    // Graph building of the same lines (both cores when there are two) as the reference.
    const double build = BestSeconds([&] {
        ReadRequest r;
        r.file1 = path;
        r.assignment.firstRow = 2;
        r.assignment.xColumn = 1;
        r.assignment.yColumn[0] = 2;
        const ReadResult result = ReadCurveData(r);
        if (result.curves[0].points.size() != static_cast<std::size_t>(kPoints)) std::abort();
    });
    MathRange range;
    const double read = BestSeconds([&] {
        range = ReadMathRange(Request(path, 2, static_cast<std::uint32_t>(kPoints + 1)));
        if (range.points.count() != kPoints) std::abort();
        if (ComputeStatistics(range.points.x, range.points.y).count != kPoints) std::abort();
    });
    std::printf("graph building of the 10 M lines: %.3f s\n", build);
    std::printf(
        "read + statistics of 10 M points: %.3f s, %.2f x the graph building "
        "(target: at most 2 x)\n",
        read, read / build);

    double median = 0;
    const double medianSeconds = BestSeconds([&] { median = Median(range.points.y); });
    const double sortSeconds = BestSeconds(
        [&] {
            std::vector<double> copy = range.points.y;
            std::sort(copy.begin(), copy.end());
        },
        1);
    std::printf("median of 10 M values: %.3f s (target: at most 0.2 s; a full sort %.3f s)\n",
                medianSeconds, sortSeconds);

    const double average2 = BestSeconds([&] { MovingAverage(range.points.x, range.points.y, 2); });
    const double average255 =
        BestSeconds([&] { MovingAverage(range.points.x, range.points.y, 255); });
    // The window sum recomputed at every step, on a tenth of the points.
    const std::size_t tenth = range.points.y.size() / 10;
    const double recomputed = BestSeconds(
        [&] {
            std::vector<double> out;
            out.reserve(tenth);
            for (std::size_t i = 254; i < tenth; ++i) {
                double sum = 0;
                for (std::size_t j = i - 254; j <= i; ++j)
                    sum += range.points.y[j];
                out.push_back(sum / 255);
            }
            if (out.empty()) std::abort();
        },
        1);
    std::printf(
        "moving average of 10 M points, period 255: %.3f s, %.2f x period 2 "
        "(target: at most 1.5 x; recomputing each window %.3f s for a tenth of them)\n",
        average255, average255 / average2, recomputed);

    // The last thousand lines of a 1 GB file.
    const QString big = dir.filePath(QStringLiteral("gigabyte.txt"));
    constexpr qint64 kBigLines = 62'000'000;
    QFile::remove(path);
    WriteFile(big, kBigLines);
    const auto last = static_cast<std::uint32_t>(kBigLines + 1);
    const double wc = WcSeconds(big);
    const double tail = BestSeconds([&] {
        const MathRange r = ReadMathRange(Request(big, last - 999, last));
        if (r.points.count() != 1000) std::abort();
    });
    std::printf("file: %.0f MB; wc -l %.3f s\n", static_cast<double>(QFile(big).size()) / 1e6, wc);
    std::printf("the last 1000 lines of it: %.3f s, %.2f x wc -l (target: at most 1.5 x)\n", tail,
                tail / wc);
    return 0;
}
