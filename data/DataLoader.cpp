/*
 * Reads a data file into a preview table, one line at a time. LoadDataFile opens the file and
 * checks its first bytes for a UTF-8 byte-order mark and the encoding. It then builds the split
 * settings and hands each decoded line to ProcessTableLine inside one bulk update, so the views
 * reload once. ProcessTableLine picks a separator, splits the line, notes the first data row,
 * takes column names from the first separated line and fills the row's cells. The LoadState it
 * updates gives the result its line counts and decimal mark. SizeText and FormulaStorePath are
 * standalone helpers for showing a file's size and naming its formula store.
 */
#include "data/DataLoader.h"

#include "base/TextCodec.h"
#include "data/DataTable.h"
#include "data/LineReader.h"
#include "data/Utf16Copy.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace plotwise {

// The row is not checked against the table here: setCell ignores rows outside it, while first-row
// detection and names still see such lines.
void ProcessTableLine(const QString& line, int r, const SplitSettings& split, DataTable& table,
                      LoadState& state) {
    std::u16string_view view = View16(line);
    SeparatorKind sep = DetectSeparator(view, split);
    // A line with no separator goes whole into column 1, and column 0 gets its line number.
    if (sep == SeparatorKind::None) {
        table.setCell(1, r, line);
        table.setCell(0, r, QString::number(r));
        state.lastLineHasPoint = line.contains(u'.');
        return;
    }
    ++state.separatedLineCount;
    // thread_local keeps one field buffer per thread, reused from line to line instead of being
    // rebuilt for each call.
    thread_local Fields16 fields;
    SplitLine(view, sep, split, fields);

    // Searched only while still 0, so the first line whose non-empty fields all look like data
    // wins and is kept afterwards. A line with only empty fields counts as data.
    if (state.detectedFirstDataRow == 0) {
        bool data = true;
        for (auto f : fields.items) {
            if (f.empty()) continue;
            if (!LooksLikeData(QStringView(f.data(), static_cast<qsizetype>(f.size())))) {
                data = false;
                break;
            }
        }
        if (data) state.detectedFirstDataRow = r;
    }

    // Fields beyond column 99 are dropped.
    const int shown = std::min<int>(static_cast<int>(fields.size()), DataTable::kNamedColumns);
    // Names come from the first separated line only, even when that line is data. Index 0 stays
    // empty so that names[c] belongs to column c, and columns past the line's fields get empty
    // names.
    if (!state.namesCaptured) {
        state.namesCaptured = true;
        QStringList names;
        names.reserve(DataTable::kColumns);
        names << QString();
        for (int c = 1; c <= DataTable::kNamedColumns; ++c) {
            names << (c <= shown ? ToQString(fields[static_cast<std::size_t>(c - 1)]) : QString());
        }
        table.columnNames = names;
    }
    if (r < table.rowCount()) {
        for (int c = 1; c <= shown; ++c) {
            table.setCell(c, r, ToQString(fields[static_cast<std::size_t>(c - 1)]));
        }
        table.setCell(0, r, QString::number(r));
    }
    // Only the decimal mark of the last line is wanted: whether its fields hold a ".".
    state.lastLineHasPoint = false;
    for (auto f : fields.items) {
        if (f.find(u'.') != std::u16string_view::npos) {
            state.lastLineHasPoint = true;
            break;
        }
    }
}

LoadResult LoadDataFile(const LoadRequest& request, DataTable& table, LoadState& state,
                        const std::function<bool(int)>& progress) {
    // Every LoadState field is reset except detectedFirstDataRow, which callers carry across
    // loads.
    LoadResult result;
    state.lineCount = 0;
    state.separatedLineCount = 0;
    state.namesCaptured = false;
    state.lastLineHasPoint = false;

    QFile file;
    result.errorDetail = OpenDataFile(request.fileName, file, result.fileSize);
    if (!result.errorDetail.isEmpty()) {
        result.ok = false;
        return result;
    }

    LineReader::Limits limits;
    if (!request.fullPreview) {
        limits.maxLineBytes = kPreviewMaxLineBytes;
        limits.byteBudget = kPreviewByteBudget;
    }
    LineReader reader(file, limits);
    std::string_view head = reader.peek();
    // The mark is looked for in the peeked bytes. It is then stripped from the first line only, so
    // it never becomes part of the first field or column name.
    bool bom = head.size() >= 3 && head.substr(0, 3) == "\xEF\xBB\xBF";
    TextDecoder decoder(DetectEncoding(head.data(), head.size(), true));
    SplitSettings split =
        MakeSplitSettings(request.fileName, request.manualActive, request.manualText,
                          decoder.encoding() == TextEncoding::Utf8);

    {
        DataTable::BulkUpdate bulk(table);
        std::string_view raw;
        while (reader.next(raw)) {
            if (state.lineCount == 0 && bom && raw.substr(0, 3) == "\xEF\xBB\xBF")
                raw.remove_prefix(3);
            ++state.lineCount;
            if (request.fullPreview && state.lineCount >= table.rowCount()) {
                table.setRowCount(state.lineCount + 1);
            }
            result.cutShort = result.cutShort || reader.lineWasCut();
            ProcessTableLine(decoder.decode(raw.data(), raw.size()), state.lineCount, split, table,
                             state);
            if (!request.fullPreview && state.lineCount >= kPreviewLines) break;
            if (state.lineCount % kLoadEventInterval == 0 && progress &&
                !progress(state.lineCount)) {
                result.stopped = true;
                break;
            }
        }
    }
    // A read error after opening still keeps the lines already read, but ok becomes false.
    if (reader.failed()) {
        result.ok = false;
        result.errorDetail = file.errorString();
    }
    result.cutShort = result.cutShort || reader.budgetReached();
    table.lineCount = state.lineCount;
    // Trims a full preview to exactly lineCount + 1 rows.
    if (request.fullPreview) table.setRowCount(state.lineCount + 1);
    result.lineCount = state.lineCount;
    result.separatedLineCount = state.separatedLineCount;
    // Only the last processed line decides the mark: "." if any of its fields held a point,
    // otherwise ",". An empty file gives ",".
    result.decimalMark = state.lastLineHasPoint ? QStringLiteral(".") : QStringLiteral(",");
    return result;
}

// Uses binary units with std::nearbyint. For example, 1536 B is 1.5 and gives "2 kB", 2560 B is
// 2.5 and gives "2 kB", and 1048575 B stays below 1 MiB and gives "1024 kB".
QString SizeText(qint64 bytes) {
    constexpr double kKiB = 1024.0, kMiB = 1024.0 * 1024.0;
    const double b = static_cast<double>(bytes);
    if (b >= kMiB) {
        return QStringLiteral("  | %1 MB").arg(static_cast<qint64>(std::nearbyint(b / kMiB)));
    }
    if (b >= kKiB) {
        return QStringLiteral("  | %1 kB").arg(static_cast<qint64>(std::nearbyint(b / kKiB)));
    }
    return QStringLiteral("  | %1 B").arg(bytes);
}

// For example, "dir/a.b.csv" gives "dir/a.b.ini", a name with no dot such as "data" gives
// "data.ini", and "x.INI" gives "x.INI.ini".
QString FormulaStorePath(const QString& dataFile) {
    QFileInfo fi(dataFile);
    QString name = fi.fileName();
    if (fi.suffix().compare(u"ini", Qt::CaseInsensitive) == 0)
        return dataFile + QStringLiteral(".ini");
    qsizetype dot = name.lastIndexOf(u'.');
    QString base = dot > 0 || (dot == 0 && name.size() > 1) ? name.left(dot) : name;
    // The folder part is cut from the path by length, so its separators stay as given.
    QString dir = dataFile.left(dataFile.size() - name.size());
    return dir + base + QStringLiteral(".ini");
}

}  // namespace plotwise
