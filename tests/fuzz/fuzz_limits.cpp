// Limits files on any bytes: the chart's reader never crashes, gives each line sorted by X and
// never more points than lines; the editor's reading shows at most the rows it may, and a table
// it could show whole saves back into a file that it reads as the same table.
#include "calc/LimitsFile.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>

using namespace plotwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::View(data, size);
    const LimitFileResult r = ReadLimitFile(fuzz::ScratchFile("limits.mez", bytes));
    if (r.status != LimitReadStatus::Ok) fuzz::Fail("a readable file was not read");
    for (const LargeVector<CurvePoint>* line : {&r.lines.first, &r.lines.second}) {
        if (static_cast<qint64>(line->size()) > r.dataLines) fuzz::Fail("more points than lines");
        if (!std::is_sorted(
                line->begin(), line->end(),
                [](const CurvePoint& a, const CurvePoint& b) { return a.key < b.key; })) {
            fuzz::Fail("a limit line is not sorted by X");
        }
    }

    constexpr int kRows = 51;
    const QByteArray text(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const LimitEditorLoad load = ParseLimitEditorText(text, kRows);
    if (load.rows.size() > static_cast<std::size_t>(kRows)) fuzz::Fail("more rows than the table");
    if (!load.lossy()) {
        // Rows without X are not written, and a row of a lone CR or LF splits differently:
        // compare what the table keeps, saved twice.
        const QByteArray once = LimitEditorText(load.rows);
        const QByteArray twice = LimitEditorText(ParseLimitEditorText(once, kRows).rows);
        if (once != twice) fuzz::Fail("a saved table does not read back as itself");
    }
    return 0;
}
