/*
 * Copies the header lines and a chosen stretch of lines from a data file into a new file, byte for
 * byte. CutLines finds three line starts with FindLineStart: the end of the header, the start of
 * the stretch and the end of the stretch. Each search resumes where the previous one ended. It
 * then copies the two byte ranges through CopyBytes into one QSaveFile, which is committed only
 * after both copies succeed. CutDataFile turns row numbers counted from the first data row into
 * the file line numbers that CutLines takes.
 */
#include "data/FileCut.h"

#include "data/LineReader.h"
#include "data/Utf16Copy.h"

#include <QSaveFile>
#include <algorithm>
#include <vector>

namespace plotwise {
namespace {

// Copies [begin, end) in 1 MiB reads. A zero or failed read before end, or a short write, gives
// false.
bool CopyBytes(QFile& from, qint64 begin, qint64 end, QSaveFile& to) {
    std::vector<char> buffer(std::size_t{1} << 20);
    if (!from.seek(begin)) return false;
    for (qint64 at = begin; at < end;) {
        const qint64 want = std::min<qint64>(static_cast<qint64>(buffer.size()), end - at);
        const qint64 got = from.read(buffer.data(), want);
        if (got <= 0 || to.write(buffer.data(), got) != got) return false;
        at += got;
    }
    return true;
}

}  // namespace

QString CutFileName(const QString& dataFile) {
    return dataFile + QStringLiteral("_cut");
}

CutOutcome CutLines(const CutRequest& r) {
    CutOutcome out;
    // A fromLine within the header would write header lines twice.
    if (r.fromLine < 1 || r.toLine < r.fromLine || r.fromLine <= r.headerLines) {
        out.error = QStringLiteral("lines %1 … %2 after %3 header lines cannot be cut")
                        .arg(r.fromLine)
                        .arg(r.toLine)
                        .arg(r.headerLines);
        return out;
    }
    QFile file;
    qint64 size = 0;
    out.error = OpenDataFile(r.source, file, size);
    if (!out.error.isEmpty()) return out;

    // Where the header ends and where the stretch begins and ends, found at the speed of the
    // line-end scan.
    std::uint64_t passed = 0;
    // passed holds the lines found by earlier searches, so the reported count keeps growing across
    // all three searches. Once progress says stop, every later call returns false and each
    // remaining search stops before its first block.
    const auto keepGoing = [&] {
        if (r.progress && !r.progress(static_cast<int>(std::min<std::uint64_t>(passed, INT32_MAX))))
            out.stopped = true;
        return !out.stopped;
    };
    const LinePosition header = FindLineStart(file, 0, r.headerLines, keepGoing);
    passed = header.lines;
    const LinePosition begin =
        FindLineStart(file, header.position, r.fromLine - 1 - r.headerLines, keepGoing);
    passed += begin.lines;
    const LinePosition end =
        FindLineStart(file, begin.position, std::uint64_t{r.toLine} - r.fromLine + 1, keepGoing);
    if (header.failed || begin.failed || end.failed) out.error = file.errorString();
    if (out.stopped || !out.error.isEmpty()) return out;
    out.linesWritten = static_cast<int>(std::min<std::uint64_t>(end.lines, INT32_MAX));
    // A short begin count means the file ended before fromLine was reached. Zero stretch lines
    // means it ended right at fromLine. A stretch that is only cut short by the end of the file is
    // still written.
    if (begin.lines < r.fromLine - 1 - r.headerLines || out.linesWritten == 0) {
        out.error = QStringLiteral("the file ends before line %1").arg(r.fromLine);
        return out;
    }

    QSaveFile target(r.target);
    if (!target.open(QIODevice::WriteOnly) || !CopyBytes(file, 0, header.position, target) ||
        !CopyBytes(file, begin.position, end.position, target)) {
        // The target's error is used if it has one; otherwise the failed step was a read of the
        // source.
        out.error = target.errorString().isEmpty() ? file.errorString() : target.errorString();
        target.cancelWriting();
        return out;
    }
    if (!target.commit()) {
        out.error = target.errorString();
        return out;
    }
    out.written = true;
    return out;
}

CutOutcome CutDataFile(const QString& source, const QString& target, int from, int to, int f,
                       const std::function<bool(int lines)>& progress) {
    if (f < 2 || from < 1 || to <= from) {
        CutOutcome refused;
        refused.error = QStringLiteral(
                            "OD %1, DO %2 and the first data row %3 give no range to cut (row 2 or "
                            "later, OD 1 or more, DO above OD)")
                            .arg(from)
                            .arg(to)
                            .arg(f);
        return refused;
    }
    CutRequest r;
    r.source = source;
    r.target = target;
    r.headerLines = static_cast<std::uint32_t>(f - 1);
    r.fromLine = static_cast<std::uint32_t>(f + from);
    r.toLine = static_cast<std::uint32_t>(f + to - 1);
    r.progress = progress;
    return CutLines(r);
}

}  // namespace plotwise
