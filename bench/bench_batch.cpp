// "Porovnání" of 16 data files of 20 MB, Y1 each (file k becomes curve k + 1), against the same
// files read one by one as graphs, and against wc -l on them.
#include "DataFiles.h"
#include "live/BatchGraphs.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

using namespace plotwise;

namespace {

using Clock = std::chrono::steady_clock;
// Decimal megabytes, matching the division by 1e6 in the printout.
constexpr qint64 kFileBytes = 20LL * 1000 * 1000;
constexpr int kFiles = 16;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A logger's file: a header, then time and three values a line, TAB separated.
void WriteFile(const QString& path, unsigned seed) {
    // Writing stops before the line that would start past kFileBytes, so each file ends near 20
    // MB.
    bench::WriteGeneratedFile(path, "t\ta\tb\tc\n", kFileBytes, [&](qint64 line, std::string& out) {
        // The seed, captured by reference, advances once per line; files started from 1000 + k
        // differ from each other but are the same on every run.
        seed = seed * 1664525u + 1013904223u;
        char buf[128];
        // Columns: the line number, then three values taken from different bit ranges of the seed,
        // each with a fixed number of decimals.
        const int n = std::snprintf(
            buf, sizeof buf, "%lld\t%u.%03u\t%u.%02u\t%u\n", static_cast<long long>(line),
            (seed >> 20) % 100, (seed >> 8) % 1000, (seed >> 12) % 50, (seed >> 4) % 100, seed % 7);
        out.append(buf, static_cast<std::size_t>(n));
    });
}

}  // namespace

int main() {
    QTemporaryDir dir;
    QStringList files;
    for (int k = 0; k < kFiles; ++k) {
        files << dir.filePath(QStringLiteral("logger%1.txt").arg(k));
        WriteFile(files.back(), 1000u + static_cast<unsigned>(k));
    }
    ReadRequest request;
    request.assignment.xColumn = 1;
    request.assignment.firstRow = 2;
    request.assignment.yColumn[0] = 2;

    double single = 0;
    std::size_t singlePoints = 0;
    // Each file is read alone once and the times are summed.
    for (const QString& file : files) {
        ReadRequest one = request;
        one.file1 = file;
        const auto start = Clock::now();
        const ReadResult r = ReadCurveData(one);
        single += Seconds(start);
        singlePoints += r.curves[0].points.size();
    }

    double compared = 1e300;
    std::size_t comparedPoints = 0;
    // The faster of two rounds is kept; the point count is reset each round, so it covers one
    // round only.
    for (int round = 0; round < 2; ++round) {
        ReadResult r;
        const auto start = Clock::now();
        ReadComparison(request, files, r);
        compared = std::min(compared, Seconds(start));
        comparedPoints = 0;
        for (const CurveResult& c : r.curves)
            comparedPoints += c.points.size();
    }

    double wc = 1e300;
    for (int round = 0; round < 2; ++round) {
        QProcess p;
        const auto start = Clock::now();
        // wc -l only counts lines, a floor for reading the same bytes; waitForFinished(-1) waits
        // with no timeout.
        p.start(QStringLiteral("wc"), QStringList{QStringLiteral("-l")} + files);
        p.waitForFinished(-1);
        wc = std::min(wc, Seconds(start));
    }

    std::printf("files: %d x %.0f MB, %zu points in all\n", kFiles,
                static_cast<double>(kFileBytes) / 1e6, comparedPoints);
    std::printf("wc -l on them: %.3f s (reference)\n", wc);
    std::printf("the same files read one by one as graphs: %.3f s, %zu points (reference)\n",
                single, singlePoints);
    std::printf(
        "Porovnání of all of them: %.3f s, %.2f x the single graphs (target: <= 1.5 x), "
        "%.1f x wc -l\n",
        compared, compared / single, compared / wc);
    return 0;
}
