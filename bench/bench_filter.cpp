// What the curve filter costs: "FILTRUJ" (a graph read with seven curves filtered) on a 200 MB
// file beside the plain graph building of it on one core and on two, and the export of a
// filtered curve beside `cp` of the same file.
#include "DataFiles.h"
#include "Timing.h"
#include "calc/FilterExport.h"
#include "graph/reading/CurveReader.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace plotwise;

namespace {

using bench::BestSeconds;

// Tab-separated, 8 columns, decimal comma, one header line, about 200 MB.
qint64 WriteFile(const QString& path) {
    std::uint32_t state = 12345;
    return bench::WriteGeneratedFile(
        path, "n\ta\tb\tc\td\te\tf\tg\n", 200LL * 1000 * 1000, [&](qint64 i, std::string& out) {
            char buf[160];
            int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(i + 1));
            for (int c = 0; c < 7; ++c) {
                state = state * 1664525u + 1013904223u;
                n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "\t%u,%u",
                                   (state >> 8) % 5000, (state >> 3) % 10);
            }
            buf[n++] = '\n';
            out.append(buf, static_cast<std::size_t>(n));
        });
}

ReadRequest Request(const QString& path, bool filtered, bool oneCore) {
    ReadRequest r;
    r.file1 = path;
    r.assignment.firstRow = 2;
    r.assignment.xColumn = 1;
    for (int k = 0; k < 7; ++k) {
        r.assignment.yColumn[static_cast<std::size_t>(k)] = k + 2;
        if (filtered) r.assignment.filterConstant[static_cast<std::size_t>(k)] = 0.9;
    }
    if (oneCore) r.parallelFromBytes = qint64{1} << 62;
    return r;
}

}  // namespace

int main() {
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    const qint64 lines = WriteFile(path);
    bench::PrintDataFile(path, lines, "7 curves");

    const double twoCores = BestSeconds([&] { ReadCurveData(Request(path, false, false)); });
    // The one-core build and FILTRUJ take turns, so that a slow spell of the machine falls on
    // both alike; the best of each counts.
    double oneCore = 1e300, filter = 1e300;
    ReadResult filtered;
    for (int round = 0; round < 5; ++round) {
        oneCore =
            std::min(oneCore, BestSeconds([&] { ReadCurveData(Request(path, false, true)); }, 1));
        filter = std::min(
            filter, BestSeconds([&] { filtered = ReadCurveData(Request(path, true, false)); }, 1));
    }
    std::printf("plain graph building: %.3f s on two cores, %.3f s on one\n", twoCores, oneCore);
    std::printf(
        "FILTRUJ, 7 curves filtered: %.3f s, %.2f x the one-core build "
        "(target: at most 1.05 x, no slower within noise)\n",
        filter, filter / oneCore);

    FilterExportRequest r;
    r.source = path;
    r.target = FilteredFileName(path);
    const CurveResult& curve = filtered.curves[0];
    r.points = std::span(curve.points.data(), curve.points.size());
    r.sourceLines = std::span(curve.sourceLines.data(), curve.sourceLines.size());
    r.firstDataLine = 2;
    r.title = QStringLiteral("a_Filtr0,9");
    // Export, cp and a plain block copy take turns, each into a file that does not exist yet
    // (removed before the clock starts: replacing a file of 200 MB costs its own time, for cp
    // as for us); the best of each counts.
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));
    const auto fresh = [](const QString& file, const std::function<void()>& run) {
        QFile::remove(file);
        return BestSeconds(run, 1);
    };
    double exportSeconds = 1e300, cp = 1e300, plainCopy = 1e300;
    for (int round = 0; round < 5; ++round) {
        exportSeconds = std::min(exportSeconds, fresh(r.target, [&] {
                                     if (!ExportFilteredCurve(r).written) std::abort();
                                 }));
        cp = std::min(cp, fresh(copy, [&] {
                          QProcess p;
                          p.start(QStringLiteral("cp"), {path, copy});
                          p.waitForFinished(-1);
                      }));
        // The same bytes read and written a block at a time, nothing done to them.
        plainCopy = std::min(
            plainCopy, fresh(copy, [&] {
                QFile in(path);
                QSaveFile out(copy);
                if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) std::abort();
                std::vector<char> block(std::size_t{1} << 20);
                for (qint64 n; (n = in.read(block.data(), static_cast<qint64>(block.size()))) > 0;)
                    out.write(block.data(), n);
                out.commit();
            }));
    }
    std::printf(
        "export of the filtered curve: %.3f s, %.2f x cp of the file (%.3f s) "
        "(target: at most 3 x; a plain block copy %.3f s)\n",
        exportSeconds, exportSeconds / cp, cp, plainCopy);
    return 0;
}
