// The line reader against the plain definition of a line (ends at LF, CR LF or a lone CR; a
// final line break makes no extra line): the same lines, cut where they are too long, and
// skip() passes over exactly the lines next() would give.
#include "data/LineReader.h"
#include "tests/fuzz/FuzzInput.h"

#include <string>
#include <vector>

using namespace plotwise;

namespace {

std::vector<std::string_view> PlainLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t maxLine = data[0] < 128 ? 1 + data[0] : std::size_t{64} << 20;
    const std::string_view text = fuzz::View(data + 1, size - 1);
    const QString path = fuzz::ScratchFile("lines", text);
    const std::vector<std::string_view> expected = PlainLines(text);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    LineReader::Limits limits;
    limits.maxLineBytes = maxLine;
    LineReader reader(file, limits);
    std::string_view line;
    std::size_t n = 0;
    while (reader.next(line)) {
        if (n >= expected.size()) fuzz::Fail("more lines than the text has");
        const std::string_view want = expected[n];
        const bool cut = want.size() > maxLine;
        if (reader.lineWasCut() != cut) fuzz::Fail("a cut line not told as cut, or the reverse");
        if (cut ? (line.size() > maxLine || line.size() + 3 < maxLine ||
                   want.substr(0, line.size()) != line)
                : line != want) {
            fuzz::Fail("a line differs from the text");
        }
        ++n;
    }
    if (n != expected.size() || reader.failed()) fuzz::Fail("lines missing");

    // Skipping one line at a time, then reading one, passes over the same lines.
    QFile again(path);
    if (!again.open(QIODevice::ReadOnly)) return 0;
    LineReader skipper(again, limits);
    std::size_t counted = 0;
    while (true) {
        std::size_t empty = 0;
        counted += skipper.skip(1 + (counted % 3), -1, empty);
        if (!skipper.next(line)) break;
        ++counted;
    }
    if (counted != expected.size()) fuzz::Fail("skip() and next() count other lines");
    return 0;
}
