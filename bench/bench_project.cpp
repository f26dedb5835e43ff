// Projects in the main window: "Ulož projekt" of a graph of 16 curves, and "Otevři projekt" of a
// project on a 200 MB data file beside "Vytvoř GRAF" of the same graph (the reference).
#include "DataFiles.h"
#include "Timing.h"
#include "WindowBench.h"
#include "io/ProjectFile.h"

#include <sys/inotify.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace plotwise;

namespace {

constexpr qint64 kTargetBytes = 200LL * 1000 * 1000;

double Millis(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// A logger's file: a header line, then a running number and 16 measured values a line, TAB
// separated, decimal point.
qint64 WriteDataFile(const QString& path) {
    std::string header = "n";
    for (int c = 1; c <= kCurveCount; ++c)
        header += "\tk" + std::to_string(c);
    header += '\n';
    unsigned state = 12345;
    return bench::WriteGeneratedFile(path, header, kTargetBytes, [&](qint64 i, std::string& out) {
        char buf[512];
        int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(i));
        for (int c = 0; c < kCurveCount; ++c) {
            state = state * 1103515245u + 12345u;
            n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "\t%u.%02u",
                               (state >> 16) % 100, (state >> 8) % 100);
        }
        buf[n++] = '\n';
        out.append(buf, static_cast<std::size_t>(n));
    });
}

// How many times a file of this name is written in the folder (closed after writing, or moved
// into place by an atomic save), counted by the kernel.
class WriteCounter {
public:
    WriteCounter(const QString& folder, QString name) : name_(std::move(name)) {
        fd_ = inotify_init1(IN_NONBLOCK);
        if (fd_ >= 0) {
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                              IN_CLOSE_WRITE | IN_MOVED_TO);
        }
    }
    ~WriteCounter() {
        if (fd_ >= 0) close(fd_);
    }
    int count() {
        int n = 0;
        alignas(inotify_event) char buf[8192];
        for (;;) {
            const ssize_t len = read(fd_, buf, sizeof buf);
            if (len <= 0) break;
            for (ssize_t i = 0; i < len;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
                if (e->len > 0 && QFile::decodeName(e->name) == name_) ++n;
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return n;
    }

private:
    QString name_;
    int fd_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareRuntimeDir();
    QApplication app(argc, argv);
    bench::BenchHome home;
    QTemporaryDir dir;

    const QString data = dir.filePath(QStringLiteral("logger.txt"));
    const qint64 lines = WriteDataFile(data);
    bench::PrintDataFile(data, lines, "17 columns");

    TfrmSGraf w(home.state);
    w.CreateSecondaryWindows();
    bench::OpenAndAssign(w, home.state, data, kCurveCount);

    w.BuildGraph();
    w.chart().setRange(AxisId::Left, 10, 90);

    const QString project = dir.filePath(QStringLiteral("logger.pwp"));
    w.chooseProjectFile = [&](bool, const QString&) { return project; };
    std::vector<double> save;
    int writes = 0;
    for (int round = 0; round < 11; ++round) {
        WriteCounter counter(dir.path(), QStringLiteral("logger.pwp"));
        QElapsedTimer t;
        t.start();
        w.Uloprojekt1Click();
        save.push_back(Millis(t));
        writes = std::max(writes, counter.count());
    }

    // A second project of another look: each open below changes every curve's look.
    const QString other = dir.filePath(QStringLiteral("logger-b.pwp"));
    for (int k = 1; k <= kCurveCount; ++k) {
        w.curveStyles().setWidth(k, 2);
        w.curveStyles().setColour(k, 0x102030u * static_cast<unsigned>(k));
        w.curveStyles().setPointsShown(k, k % 2 == 0);
    }
    w.curveStyles().setChartType(2, 1);
    w.chooseProjectFile = [&](bool, const QString&) { return other; };
    w.Uloprojekt1Click();

    std::printf("Ulož projekt: %.1f ms, %d write(s) of the file (target: <= 50 ms, 1 write)\n",
                bench::Median(save), writes);

    // The default fast mode reads every N-th line of so large a file; then every line.
    QAction* fastMode = w.findChild<QAction*>(QStringLiteral("Autrychlreim1"));
    for (const bool fast : {true, false}) {
        fastMode->setChecked(fast);
        w.sampleStepText = QStringLiteral("1");
        std::vector<double> build, open;
        w.BuildGraph();  // the memory of this mode's graph, taken once
        for (int round = 0; round < 4; ++round) {
            QElapsedTimer t;
            t.start();
            if (!w.OpenProject(round % 2 == 0 ? project : other)) {
                std::printf("the project did not open\n");
                return 1;
            }
            open.push_back(Millis(t));
            t.restart();
            w.BuildGraph();
            build.push_back(Millis(t));
        }
        const double buildMs = *std::min_element(build.begin(), build.end());
        const double openMs = *std::min_element(open.begin(), open.end());
        std::printf("Vytvoř GRAF, 16 curves, %s: %.0f ms (reference)\n",
                    fast ? "fast mode (every N-th line)" : "every line", buildMs);
        std::printf(
            "Otevři projekt, the same graph in another look: %.0f ms, %+.1f %% of the build "
            "(target: <= +10 %%)\n",
            openMs, (openMs / buildMs - 1) * 100);
    }
    return 0;
}
