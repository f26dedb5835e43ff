// "Vytvoř GRAF" in the main window on a 200 MB file, from the press to the drawn chart, beside
// plotwise-render drawing the same file into a picture (the reference), and the memory each
// drawn point takes in the window (reading and chart together).
#include "DataFiles.h"
#include "Timing.h"
#include "WindowBench.h"
#include "graph/chart/ChartAdapter.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace plotwise;

namespace {

constexpr qint64 kTargetBytes = 200LL * 1000 * 1000;
constexpr int kCurves = 7;

// A test bench's log: time in seconds and seven measured values a line, TAB separated, decimal
// point, as the comparison with other tools uses.
qint64 WriteDataFile(const QString& path) {
    std::string header = "t";
    for (int c = 1; c <= kCurves; ++c)
        header += "\ty" + std::to_string(c);
    header += '\n';
    unsigned state = 12345;
    int level[kCurves] = {};
    return bench::WriteGeneratedFile(path, header, kTargetBytes, [&](qint64 i, std::string& out) {
        char buf[256];
        int n = std::snprintf(buf, sizeof buf, "%lld.%03lld", static_cast<long long>(i / 1000),
                              static_cast<long long>(i % 1000));
        for (int c = 0; c < kCurves; ++c) {
            state = state * 1103515245u + 12345u;
            level[c] += static_cast<int>((state >> 16) % 2001) - 1000;
            const int v = level[c] + c * 100000;
            n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "\t%s%d.%05d",
                               v < 0 ? "-" : "", std::abs(v) / 100000, std::abs(v) % 100000);
        }
        buf[n++] = '\n';
        out.append(buf, static_cast<std::size_t>(n));
    });
}

// plotwise-render of the file with the window's columns; seconds, or a negative number.
double RenderSeconds(const QString& data, const QString& png) {
    QProcess render;
    render.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    QStringList args{QStringLiteral("-f"),     data,
                     QStringLiteral("-x"),     QStringLiteral("1"),
                     QStringLiteral("--size"), QStringLiteral("1000x700"),
                     QStringLiteral("-o"),     png};
    for (int c = 2; c <= kCurves + 1; ++c)
        args << QStringLiteral("-y") << QString::number(c);
    QElapsedTimer t;
    t.start();
    render.start(QStringLiteral(PLOTWISE_RENDER), args);
    render.waitForFinished(-1);
    if (render.exitCode() != 0) {
        std::printf("plotwise-render failed: %s\n", render.readAllStandardError().constData());
        return -1;
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareRuntimeDir();
    QApplication app(argc, argv);
    bench::BenchHome home;
    QTemporaryDir dir;

    const QString data = dir.filePath(QStringLiteral("bench.txt"));
    const qint64 lines = WriteDataFile(data);
    bench::PrintDataFile(data, lines, (std::to_string(kCurves) + " curves").c_str());

    TfrmSGraf w(home.state);
    w.CreateSecondaryWindows();
    w.resize(1000, 700);
    bench::OpenAndAssign(w, home.state, data, kCurves);
    // Every line, as plotwise-render reads it (fast mode would read every N-th line).
    w.findChild<QAction*>(QStringLiteral("Autrychlreim1"))->setChecked(false);
    w.sampleStepText = QStringLiteral("1");

    // Each press and each picture takes its memory fresh from the system the first time; the
    // window's later presses find the blocks of the graph before.
    const QString png = dir.filePath(QStringLiteral("bench.png"));
    std::vector<double> render, build;
    double firstBuild = 0;
    long residentGrowth = 0;
    for (int round = 0; round < 4; ++round) {
        render.push_back(RenderSeconds(data, png));
        const long before = bench::ResidentKiB();
        QElapsedTimer t;
        t.start();
        w.BuildGraph();
        const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        if (round == 0) {
            firstBuild = seconds;
            residentGrowth = bench::ResidentKiB() - before;
        } else {
            build.push_back(seconds);
        }
    }
    std::size_t points = 0;
    for (int k = 1; k <= kCurves; ++k)
        points += w.chart().count(CurveSeries(k));
    if (points == 0 || bench::Median(render) <= 0) {
        std::printf("no graph was drawn\n");
        return 1;
    }
    const double reference = bench::Median(render);
    std::printf("plotwise-render of the file to PNG: %.2f s (reference)\n", reference);
    std::printf(
        "Vytvoř GRAF, press to drawn chart: first %.2f s, later %.2f s; first / plotwise-render "
        "%.2f x (target: <= 1.2)\n",
        firstBuild, bench::Median(build), firstBuild / reference);
    std::printf("window memory per drawn point, reading and chart: %.1f bytes (target: <= 24)\n",
                static_cast<double>(residentGrowth) * 1024.0 / static_cast<double>(points));
    return 0;
}
