// Speed and memory of the reading step of graph building on large generated files. Prints one
// figure a line.
#include "DataFiles.h"
#include "graph/reading/CurveReader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace plotwise;

namespace {

using Clock = std::chrono::steady_clock;

// Cap on the size of the semicolon file. The loop checks it before each line is added, so the file
// ends about 200 MB in size and runs past the cap by at most one line.
constexpr qint64 kTargetBytes = 200LL * 1000 * 1000;
// Data lines read in the memory measurement. With eight curves, that is eight times as many
// points.
constexpr int kMemoryPoints = 3'000'000;

// A cheap deterministic sequence for the values.
struct Sequence {
    // Fixed seed, so every run writes the same files.
    std::uint32_t state = 12345;
    std::uint32_t next() {
        // Linear congruential step modulo 2^32, through unsigned wraparound. Shifting right by 8
        // drops the low bits, which repeat with short periods for a power-of-two modulus, and
        // leaves 24-bit values.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// 8 columns separated by ";", decimal comma, one header line. Returns the number of data lines.
qint64 WriteSemicolonFile(const QString& path) {
    QFile f(path);
    // Returns -1 when the file cannot be opened for writing.
    if (!f.open(QIODevice::WriteOnly)) return -1;
    std::string block = "n;a;b;c;d;e;f;g\n";
    Sequence seq;
    qint64 lines = 0, written = 0;
    char buf[160];
    while (written + static_cast<qint64>(block.size()) < kTargetBytes) {
        ++lines;
        // The first column is a counter 1, 2, 3, … It serves as X in SevenCurves(semi, 1) and as
        // one of the eight Y curves in the memory test.
        int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(lines));
        for (int c = 0; c < 7; ++c) {
            std::uint32_t v = seq.next();
            // Each value is written as "integer,digit". For example, v = 123456 gives 123456 %
            // 5000 = 3456 and (123456 >> 13) % 10 = 15 % 10 = 5, so ";3456,5". The longest line
            // stays well within buf's 160 bytes.
            n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ";%u,%u",
                               v % 5000, (v >> 13) % 10);
        }
        // Overwrites snprintf's terminating zero. The line is appended by length, so no terminator
        // is needed.
        buf[n++] = '\n';
        block.append(buf, static_cast<std::size_t>(n));
        // Writes in blocks of about 1 MiB, so generating 200 MB keeps only a small buffer in
        // memory.
        if (block.size() > (1 << 20)) {
            // written counts only flushed bytes. The loop condition adds the pending block.size()
            // to get the total.
            written += f.write(block.data(), static_cast<qint64>(block.size()));
            block.clear();
        }
    }
    // Writes the last partial block. The loop is over, so written is not updated.
    f.write(block.data(), static_cast<qint64>(block.size()));
    return lines;
}

// Tab-separated, a date-time X and 7 value columns.
qint64 WriteDateTimeFile(const QString& path, qint64 lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    std::string block = "cas\ta\tb\tc\td\te\tf\tg\n";
    Sequence seq;
    char buf[200];
    for (qint64 i = 0; i < lines; ++i) {
        // Line i maps to second s of a day, and every 86400 lines start a new day. For example, i
        // = 90061 gives s = 3661, so 01:01:01 on day 1 + 1 % 28 = 2. The 2,000,000 lines main asks
        // for reach only day 24.
        const qint64 s = i % 86400;
        const int day = 1 + static_cast<int>((i / 86400) % 28);
        int n = std::snprintf(buf, sizeof buf, "%02d.03.2024 %02d:%02d:%02d", day,
                              static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                              static_cast<int>(s % 60));
        for (int c = 0; c < 7; ++c) {
            std::uint32_t v = seq.next();
            n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "\t%u,%u",
                               v % 5000, (v >> 13) % 10);
        }
        buf[n++] = '\n';
        block.append(buf, static_cast<std::size_t>(n));
        // Flushes in about 1 MiB blocks, as in WriteSemicolonFile. No byte total is kept because
        // the line count is fixed.
        if (block.size() > (1 << 20)) {
            f.write(block.data(), static_cast<qint64>(block.size()));
            block.clear();
        }
    }
    f.write(block.data(), static_cast<qint64>(block.size()));
    return lines;
}

// Builds the request the timed reads share. It skips the header line with firstRow 2, takes X from
// xColumn, and gives Y slots 0 to 6 the columns 2 to 8 that follow X column 1.
ReadRequest SevenCurves(const QString& path, int xColumn) {
    ReadRequest r;
    r.file1 = path;
    r.assignment.firstRow = 2;
    r.assignment.xColumn = xColumn;
    for (int k = 0; k < 7; ++k)
        r.assignment.yColumn[static_cast<std::size_t>(k)] = k + 2;
    return r;
}

struct Timed {
    // Starts at 1e300, so the first run always becomes the best one.
    double seconds = 1e300;
    qint64 lines = 0;
    std::size_t points = 0;
};

// Best of a few runs: the machine is shared, the best run shows what the code can do.
Timed TimeRead(const ReadRequest& request, int rounds = 2) {
    Timed best;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        ReadResult result = ReadCurveData(request);
        double s = std::chrono::duration<double>(Clock::now() - start).count();
        // The line and point counts are taken from the fastest run only.
        if (s < best.seconds) {
            best.seconds = s;
            best.lines = result.dataCounts[0];
            best.points = 0;
            for (const CurveResult& c : result.curves)
                best.points += c.points.size();
        }
    }
    return best;
}

// Returns VmHWM, the process's peak resident size in KiB, from the Linux status file. For example,
// "VmHWM:   12345 kB" becomes "12345 kB" after mid(6) and trimming, then 12345. Returns -1 when
// the file or the line is absent.
long VmHwmKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Sets the high-water mark back to the present size (Linux 4.0 and later).
void ResetHwm() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

}  // namespace

int main() {
    // The temporary directory and the files in it are removed when dir goes out of scope at the
    // end of main.
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString semi = dir.filePath(QStringLiteral("big.txt"));
    const qint64 lines = WriteSemicolonFile(semi);
    bench::PrintDataFile(semi, lines, "8 columns");

    // Memory first, while the high-water mark is still low.
    {
        ReadRequest r;
        r.file1 = semi;
        r.assignment.firstRow = 2;
        r.assignment.lastRow = 2 + kMemoryPoints + 1;  // counters 1 ... 3 000 000
        // Reads all eight columns as Y curves, the counter column included, and sets no X column.
        for (int k = 0; k < 8; ++k)
            r.assignment.yColumn[static_cast<std::size_t>(k)] = k + 1;
        // The reset comes before the baseline reading, so after - before measures the growth that
        // ReadCurveData alone causes.
        ResetHwm();
        const long before = VmHwmKiB();
        ReadResult result = ReadCurveData(r);
        const long after = VmHwmKiB();
        std::size_t points = 0;
        for (const CurveResult& c : result.curves)
            points += c.points.size();
        // Converts the KiB growth to bytes per point. For example, 562,500 KiB over 24,000,000
        // points gives 562,500 × 1024 / 24e6 = 24 bytes.
        const double perPoint =
            static_cast<double>(after - before) * 1024.0 / static_cast<double>(points);
        std::printf(
            "reader peak memory: %.1f bytes/point over %zu points of 8 curves "
            "(target: at most 24; the chart draws from these arrays)\n",
            perPoint, points);
    }

    const Timed step1 = TimeRead(SevenCurves(semi, 1));
    // Rate is lines / best seconds / 1e6. For example, 3,300,000 lines in 1.1 s gives 3.00.
    std::printf("ReadCurveData, 7 curves: %.2f million lines/s (%.2f s) (target: at least 3)\n",
                static_cast<double>(step1.lines) / step1.seconds / 1e6, step1.seconds);

    double wcSeconds = 1e300;
    // wc -l is the baseline: one pass over the same file counting newlines, best of two runs like
    // TimeRead.
    for (int i = 0; i < 2; ++i) {
        QProcess wc;
        auto start = Clock::now();
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), semi});
        wc.waitForFinished(-1);
        wcSeconds =
            std::min(wcSeconds, std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::printf("wc -l on the same file: %.3f s (target: reading within 15 x)\n", wcSeconds);
    std::printf("ReadCurveData / wc -l: %.1f x (target: at most 15)\n", step1.seconds / wcSeconds);

    ReadRequest sampled = SevenCurves(semi, 1);
    // Same request as step1, with only sampleStep changed, so step1.seconds / step20.seconds
    // isolates its effect.
    sampled.assignment.sampleStep = 20;
    const Timed step20 = TimeRead(sampled);
    std::printf("sample step 20: %.3f s, %.1f x faster than step 1 (target: at least 5 x)\n",
                step20.seconds, step1.seconds / step20.seconds);

    // End to end: the headless command draws the whole file into a picture.
    {
        QProcess render;
        render.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        const QString png = dir.filePath(QStringLiteral("end-to-end.png"));
        QStringList args{QStringLiteral("--file"),      semi,
                         QStringLiteral("--first-row"), QStringLiteral("2"),
                         QStringLiteral("--x"),         QStringLiteral("1")};
        // Passes columns 2 to 8 as seven --y options, the same layout SevenCurves uses.
        for (int c = 2; c <= 8; ++c)
            args << QStringLiteral("--y") << QString::number(c);
        args << QStringLiteral("-o") << png;
        auto start = Clock::now();
        // PLOTWISE_RENDER must expand to a string literal, because QStringLiteral takes it.
        render.start(QStringLiteral(PLOTWISE_RENDER), args);
        render.waitForFinished(-1);
        // The time includes starting the process, reading the file and writing the PNG.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // On a non-zero exit code, prints the renderer's standard error instead of a time.
        if (render.exitCode() == 0) {
            std::printf(
                "plotwise-render of the 200 MB file to PNG: %.2f s, %.0f x wc -l "
                "(target: about a second)\n",
                seconds, seconds / wcSeconds);
        } else {
            std::printf("plotwise-render failed: %s\n", render.readAllStandardError().constData());
        }
    }

    const QString tab = dir.filePath(QStringLiteral("dates.txt"));
    WriteDateTimeFile(tab, 2'000'000);
    // X column 1 holds the date-time text, so this rate includes parsing it.
    const Timed dates = TimeRead(SevenCurves(tab, 1));
    std::printf(
        "tab file with date-time X, 7 curves: %.2f million lines/s (target: at least 1.5)\n",
        static_cast<double>(dates.lines) / dates.seconds / 1e6);
    return 0;
}
