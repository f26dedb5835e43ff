/*
 * Chooses a field separator for each live line and cuts the line into string views of its fields,
 * without copying the text.
 */
#include "live/LiveLines.h"

namespace plotwise {

std::string_view LiveSeparator(std::string_view line, const SplitSettings& settings) {
    if (settings.manualActive && !settings.manualBytes.empty()) return settings.manualBytes;
    if (line.find('\t') != std::string_view::npos) return "\t";
    if (line.find(';') != std::string_view::npos) return ";";
    return "  ";
}

void SplitLiveLine(std::string_view line, std::string_view separator, Fields8& out) {
    out.items.clear();
    if (separator.empty()) {
        out.items.push_back(line);
        return;
    }
    // Stopping one short of kMaxFields leaves room for the rest of the line as the last field.
    // Only one separator character is removed, so "1  2" leaves " 2".
    while (out.items.size() + 1 < static_cast<std::size_t>(kMaxFields)) {
        const std::size_t at = line.find(separator);
        if (at == std::string_view::npos) break;
        out.items.push_back(line.substr(0, at));
        line.remove_prefix(at + 1);
    }
    out.items.push_back(line);
}

}  // namespace plotwise
