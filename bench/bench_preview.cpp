// Opening a data file for the preview reads only what the first 50 lines need, so it takes the
// same time for a 1 MiB file and for a 1 GiB file.
#include "data/DataLoader.h"
#include "data/DataTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using plotwise::DataTable;

// A logger file: two header lines, then "time;temperature;humidity" lines, to the given size.
bool WriteDataFile(const QString& path, qint64 bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write("Čas;Teplota;Vlhkost\ns;°C;%\n");
    QByteArray block;
    for (int i = 0; block.size() < 1024 * 1024; ++i) {
        block += QByteArray::number(i) + ';' + QByteArray::number(20 + i % 7) + ",25;" +
                 QByteArray::number(40 + i % 13) + ",5\n";
    }
    while (f.size() < bytes) {
        if (f.write(block.constData(), std::min<qint64>(block.size(), bytes - f.size())) < 0) {
            return false;
        }
    }
    return true;
}

// Median time of repeated preview loads, in milliseconds.
double PreviewMillis(const QString& path) {
    std::vector<double> times;
    for (int round = 0; round < 15; ++round) {
        DataTable table(1);
        plotwise::LoadState state;
        plotwise::LoadRequest request;
        request.fileName = path;
        auto start = std::chrono::steady_clock::now();
        plotwise::LoadResult r = plotwise::LoadDataFile(request, table, state);
        auto end = std::chrono::steady_clock::now();
        if (!r.ok || r.lineCount != plotwise::kPreviewLines) return -1;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.txt"));
    const QString large = dir.filePath(QStringLiteral("large.txt"));
    if (!WriteDataFile(small, 1LL << 20) || !WriteDataFile(large, 1LL << 30)) {
        std::fprintf(stderr, "cannot write the test files in %s\n", qPrintable(dir.path()));
        return 1;
    }
    double smallMs = PreviewMillis(small);
    double largeMs = PreviewMillis(large);
    if (smallMs < 0 || largeMs < 0) {
        std::fprintf(stderr, "preview load failed\n");
        return 1;
    }
    std::printf("preview of a 1 MiB file: %.3f ms (target: a few milliseconds)\n", smallMs);
    std::printf("preview of a 1 GiB file: %.3f ms (target: a few milliseconds)\n", largeMs);
    std::printf("ratio 1 GiB / 1 MiB: %.2f x (target: near 1)\n", largeMs / smallMs);
    return 0;
}
