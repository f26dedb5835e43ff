// The split rules: the first byte picks the file kind and a manual separator; the rest is one
// line. Never crashes, every field lies in the line or the scratch buffer, and a line of plain
// ASCII splits the same in bytes and in UTF-16.
#include "data/SplitRules.h"
#include "tests/fuzz/FuzzInput.h"

#include <string>

using namespace plotwise;

namespace {

// Each non-empty field must lie wholly inside the line or wholly inside the list's scratch buffer;
// an empty view passes wherever its pointer points.
template <class CharT>
bool FieldsInside(const FieldList<CharT>& f, std::basic_string_view<CharT> line) {
    for (auto v : f.items) {
        const bool inLine = v.empty() || (v.data() >= line.data() &&
                                          v.data() + v.size() <= line.data() + line.size());
        const bool inScratch =
            v.empty() || (v.data() >= f.scratch.data() &&
                          v.data() + v.size() <= f.scratch.data() + f.scratch.size());
        if (!inLine && !inScratch) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Bit 0 picks the ".csv" or ".txt" name, bit 1 turns the manual separator on, and the higher
    // bits modulo 5 pick it from kManual: 0x0B gives ".csv", manual, and (0x0B >> 2) % 5 = 2, the
    // tab.
    const std::uint8_t options = data[0];
    const std::string_view line = fuzz::View(data + 1, size - 1);
    const QString name = options & 1 ? QStringLiteral("data.csv") : QStringLiteral("data.txt");
    const bool manual = options & 2;
    static const char* const kManual[] = {"|", "::", "\t", " ", "ab"};
    const QString manualText = QString::fromLatin1(kManual[(options >> 2) % 5]);
    const SplitSettings split = MakeSplitSettings(name, manual, manualText, true);

    Fields8 fields8;
    const SeparatorKind kind8 = DetectSeparator(line, split);
    SplitLine(line, kind8, split, fields8);
    if (!FieldsInside(fields8, line)) fuzz::Fail("a field outside the line (bytes)");
    // These two splits are run only to check that they do not crash; their fields are not checked.
    SplitSpaceLine(line, fields8);
    SplitCsvLine(line, std::string_view(","), fields8);

    bool ascii = true;
    for (char c : line)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Widening byte by byte matches UTF-16 only for ASCII, so other lines end here.
    if (!ascii) return 0;
    const std::u16string wide(line.begin(), line.end());
    const std::u16string_view line16(wide);
    Fields16 fields16;
    const SeparatorKind kind16 = DetectSeparator(line16, split);
    if (kind16 != kind8) fuzz::Fail("separator differs between bytes and UTF-16");
    // The line is split again because the two calls above refilled fields8.
    SplitLine(line, kind8, split, fields8);
    SplitLine(line16, kind16, split, fields16);
    if (!FieldsInside(fields16, line16)) fuzz::Fail("a field outside the line (UTF-16)");
    if (fields8.size() != fields16.size()) fuzz::Fail("field count differs");
    for (std::size_t i = 0; i < fields8.size(); ++i) {
        // Each byte field is widened one byte per char16_t before it is compared with its UTF-16
        // field.
        if (std::u16string(fields8[i].begin(), fields8[i].end()) != fields16[i]) {
            fuzz::Fail("field differs between bytes and UTF-16");
        }
    }
    return 0;
}
