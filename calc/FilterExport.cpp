#include "calc/FilterExport.h"

#include "base/TextCodec.h"
#include "data/Utf16Copy.h"

#include <QFile>
#include <QSaveFile>
#include <charconv>
#include <cmath>
#include <string_view>

namespace plotwise {

QByteArray ExportValueText(double value) {
    char buffer[64];
    const std::to_chars_result r =
        std::isfinite(value)
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3)
            : std::to_chars_result{buffer, std::errc::value_too_large};
    QByteArray text = r.ec == std::errc()
                          ? QByteArray(buffer, static_cast<qsizetype>(r.ptr - buffer))
                          : QByteArray("nan");
    if (text.size() < 7) text.prepend(QByteArray(7 - text.size(), ' '));
    return text;
}

QString FilteredFileName(const QString& dataFile) {
    return dataFile + u'F';
}

FilterExportOutcome ExportFilteredCurve(const FilterExportRequest& r) {
    FilterExportOutcome out;
    QFile file;
    qint64 size = 0;
    out.error = OpenDataFile(r.source, file, size);
    if (!out.error.isEmpty()) return out;
    const QByteArray head = file.peek(64 * 1024);
    const bool utf8 = DetectEncoding(head.constData(), static_cast<std::size_t>(head.size()),
                                     true) == TextEncoding::Utf8;
    const SplitSettings split =
        MakeSplitSettings(r.source, r.manualSeparatorActive, r.manualSeparatorText, utf8);
    QByteArray separator;
    switch (r.separator) {
        case SeparatorKind::Semicolon:
            separator = ";";
            break;
        case SeparatorKind::Comma:
            separator = ",";
            break;
        case SeparatorKind::Manual:
            separator = QByteArray::fromStdString(split.manualBytes);
            break;
        default:
            separator = "\t";
    }
    if (separator.isEmpty()) separator = "\t";
    const QByteArray title = separator + (utf8 ? r.title.toUtf8() : EncodeCp1250(r.title));

    QSaveFile target(r.target);
    if (!target.open(QIODevice::WriteOnly)) {
        out.error = target.errorString();
        return out;
    }
    QByteArray data;     // read, not yet handled
    QByteArray written;  // handled, not yet written
    std::uint32_t line = 0;
    std::size_t point = 0;
    bool end = false;
    const auto handle = [&](std::string_view content, std::string_view lineEnd) {
        ++line;
        written.append(content.data(), static_cast<qsizetype>(content.size()));
        if (!content.empty()) {
            if (line < r.firstDataLine) {
                written += title;
            } else {
                written += separator;
                while (point < r.sourceLines.size() && r.sourceLines[point] < line)
                    ++point;
                if (point < r.sourceLines.size() && point < r.points.size() &&
                    r.sourceLines[point] == line) {
                    written += ExportValueText(r.points[point].value);
                    ++out.values;
                }
            }
        }
        written.append(lineEnd.data(), static_cast<qsizetype>(lineEnd.size()));
    };
    while (!end) {
        const QByteArray more = file.read(1 << 20);
        if (more.isEmpty() && file.error() != QFileDevice::NoError) {
            out.error = file.errorString();
            target.cancelWriting();
            return out;
        }
        end = more.isEmpty();
        data += more;
        qsizetype start = 0;
        for (qsizetype i = 0; i < data.size(); ++i) {
            const char c = data[i];
            if (c != '\n' && c != '\r') continue;
            qsizetype after = i + 1;
            if (c == '\r') {
                if (after == data.size() && !end) break;  // an LF may follow in the next block
                if (after < data.size() && data[after] == '\n') ++after;
            }
            handle(std::string_view(data.constData() + start, static_cast<std::size_t>(i - start)),
                   std::string_view(data.constData() + i, static_cast<std::size_t>(after - i)));
            start = after;
            i = after - 1;
        }
        if (end && start < data.size()) {
            // The last line without a line end.
            handle(std::string_view(data.constData() + start,
                                    static_cast<std::size_t>(data.size() - start)),
                   {});
            start = data.size();
        }
        data.remove(0, start);
        if (target.write(written) != written.size()) {
            out.error = target.errorString();
            target.cancelWriting();
            return out;
        }
        written.clear();
        if (r.progress && !r.progress(static_cast<int>(std::min<std::uint32_t>(line, INT32_MAX)))) {
            out.stopped = true;
            target.cancelWriting();
            return out;
        }
    }
    if (!target.commit()) {
        out.error = target.errorString();
        return out;
    }
    out.written = true;
    return out;
}

}  // namespace plotwise
