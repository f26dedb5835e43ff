/*
 * Reads a limits file into two point lists for the chart, and turns the editor's table into file
 * text and back. ReadLimitFile skips the first line, splits each later line at whichever separator
 * it finds first, and reads field 0 as X. It reads fields 1 and 2 as the Y of the first and second
 * line, then sorts each list by X once the whole file is read. Its ParseContext is local, so the
 * graph's reading state is left untouched. The editor functions split only at TABs into rows of
 * three strings, and the parser counts each kind of line the table cannot hold.
 */
#include "calc/LimitsFile.h"

#include "base/TextCodec.h"
#include "data/LineReader.h"
#include "data/SplitRules.h"
#include "data/Utf16Copy.h"
#include "data/ValueRules.h"

#include <QFile>
#include <algorithm>

namespace plotwise {
namespace {

// Data lines between progress calls; a long line also reports through the reader's long-line
// check.
constexpr qint64 kProgressLines = 1000;

// Sorts by X once, keeping the file order of equal X: a rising file is left as it is, a
// falling one is reversed (runs of equal X turned back), anything else is sorted stably.
void SortByX(LargeVector<CurvePoint>& points) {
    auto byX = [](const CurvePoint& a, const CurvePoint& b) { return a.key < b.key; };
    // Non-decreasing X, the usual case, costs one pass and moves nothing.
    if (std::is_sorted(points.begin(), points.end(), byX)) return;
    auto byXDown = [](const CurvePoint& a, const CurvePoint& b) { return a.key > b.key; };
    if (std::is_sorted(points.begin(), points.end(), byXDown)) {
        std::reverse(points.begin(), points.end());
        // Example: keys 3, 2a, 2b, 1 reversed give 1, 2b, 2a, 3; turning the run of 2s back gives
        // 1, 2a, 2b, 3, so equal X keep their file order.
        for (auto run = points.begin(); run != points.end();) {
            auto end = std::find_if(run, points.end(),
                                    [&](const CurvePoint& p) { return p.key != run->key; });
            std::reverse(run, end);
            run = end;
        }
        return;
    }
    // stable_sort keeps equal X in file order, where a plain sort need not.
    std::stable_sort(points.begin(), points.end(), byX);
}

// X: a number, else a date-time by the reader's own date format.
bool ReadX(ParseContext& context, std::string_view field, double& x, bool& dateTime) {
    // A plain number is tried before any date-time check, so a field that reads as a number is
    // never taken as a date.
    if (ParseValueIfNumber(context, field, x)) return true;
    const DateTimeCheck check = IsDateTimeValue(context, field);
    // When the field is not a date-time, the general value rules decide, and dateTime is left as
    // it is.
    if (!check.isDateTime) return ParseValue(context, field, x);
    if (!ParseDateTimeValue(context.dateFormat, field, x)) return false;
    // dateTime is the result's own flag, so a single date-time X marks the whole file, and a later
    // numeric X never clears it.
    dateTime = true;
    return true;
}

void ReadY(ParseContext& context, std::string_view field, double x, LargeVector<CurvePoint>& line) {
    // A missing Y adds no point for that line. An unreadable Y is dropped as well, but unlike a
    // bad X it is not counted.
    if (IsMissingValue(field)) return;
    double y;
    if (ParseValue(context, field, y)) line.push_back({x, y});
}

}  // namespace

LimitFileResult ReadLimitFile(const QString& path,
                              const std::function<bool(qint64 lines)>& progress) {
    LimitFileResult r;
    QFile file;
    qint64 size = 0;
    if (QString error = OpenDataFile(path, file, size); !error.isEmpty()) {
        r.status = LimitReadStatus::IoError;
        r.errorText = error;
        return r;
    }
    LineReader reader(file);
    bool stopped = false;
    if (progress) {
        // During a long line the reader asks progress with the count so far; a false answer marks
        // the reading as stopped.
        reader.setLongLineCheck([&] {
            stopped = !progress(r.dataLines);
            return !stopped;
        });
    }
    ParseContext context;          // this file's own: the graph's reading state stays as it is
    const SplitSettings settings;  // TAB, ";" or two spaces, whichever the line has first
    Fields8 fields;
    std::string_view line;
    bool first = true;
    while (reader.next(line)) {
        if (first) {  // the description
            first = false;
            continue;
        }
        ++r.dataLines;
        // The count is tested before the line is parsed, so a stop at a multiple of 1000 leaves
        // that line unread; nothing is kept in any case.
        if (progress && r.dataLines % kProgressLines == 0 && !progress(r.dataLines)) {
            stopped = true;
            break;
        }
        const SeparatorKind separator = DetectSeparator(line, settings);
        // With no separator the whole line is X alone, which gives no point.
        if (separator == SeparatorKind::None) {
            fields.items.assign(1, line);
        } else {
            SplitLine(line, separator, settings, fields);
        }
        double x;
        // A line with no fields, or with an X that fails ReadX, counts as bad and adds no point.
        if (fields.size() == 0 || !ReadX(context, fields[0], x, r.lines.dateTimeX)) {
            ++r.badXLines;
            continue;
        }
        if (fields.size() > 1) ReadY(context, fields[1], x, r.lines.first);
        if (fields.size() > 2) ReadY(context, fields[2], x, r.lines.second);
    }
    if (stopped || reader.stopped()) {
        r.status = LimitReadStatus::Stopped;
        // A stopped reading keeps only its counters and discards the partial lines.
        r.lines = {};
        return r;
    }
    if (reader.failed()) {
        r.status = LimitReadStatus::IoError;
        r.errorText = file.errorString();
        r.lines = {};
        return r;
    }
    // Because the lists are sorted after the loop, the file may list X in any order.
    SortByX(r.lines.first);
    SortByX(r.lines.second);
    return r;
}

QByteArray LimitEditorText(const std::vector<LimitEditorRow>& rows) {
    QByteArray out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LimitEditorRow& row = rows[i];
        // Rows after the first that have an empty X are dropped even when their Y fields hold
        // text.
        if (i > 0 && row[0].isEmpty()) continue;  // the description line is always written
        // Y1 always follows a TAB, even when it is empty: {10, empty, 5} gives "10 TAB TAB 5" and
        // {10, empty, empty} gives "10 TAB".
        QString line = row[0] + u'\t' + row[1];
        if (!row[2].isEmpty()) line += u'\t' + row[2];
        out += line.toUtf8();
        out += "\r\n";
    }
    return out;
}

LimitEditorLoad ParseLimitEditorText(const QByteArray& bytes, int maxRows) {
    LimitEditorLoad load;
    const QString text = DecodeText(bytes);
    // Lines end at CR LF, LF or a lone CR; a final line break makes no extra line.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one break. So "a CR LF b CR" gives the lines a and b, while "a LF LF b"
        // gives a, an empty line and b.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);

    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // Lines past maxRows, blank ones included, are only counted; with maxRows 0 every line is
        // hidden.
        if (n >= maxRows) {
            ++load.hiddenLines;
            continue;
        }
        LimitEditorRow row;
        if (!line.contains(u'\t')) {
            row[1] = line;
            // The description line, and blank lines without a TAB, are not counted as unsplit.
            if (n > 0 && !line.trimmed().isEmpty()) ++load.unsplitLines;
        } else {
            const QStringList fields = line.split(u'\t');
            for (qsizetype f = 0; f < std::min<qsizetype>(fields.size(), 3); ++f)
                row[static_cast<std::size_t>(f)] = fields[f];
            // Only the first three fields are kept: "1 TAB 2 TAB 3 TAB 4" keeps 1, 2 and 3 and
            // counts one extra-field line.
            if (fields.size() > 3) ++load.extraFieldLines;
        }
        load.rows.push_back(row);
    }
    return load;
}

}  // namespace plotwise
