#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plotwise {

// A colour the colour boxes list by name. Values are raw (0x00BBGGRR, 0xFF0000nn for a system
// colour), as the settings file keeps them.
struct NamedColour {
    std::uint32_t value;
    const char* name;
};

// The named colours of every colour box, in list order: the standard 16, a few usual extras and
// the system colours the program uses as defaults (curve Y3, the display settings background).
std::span<const NamedColour> NamedColours();
// Position of a colour in NamedColours(), or nullopt when it has no name.
std::optional<int> NamedColourIndex(std::uint32_t colour);

// The standard 16-colour palette of the palette grids, in grid order (row by row, 4 x 4).
// The highlight line's stored palette index ("ZvyrazColorIndx") is a position in this list.
inline constexpr int kPaletteSize = 16;
inline constexpr std::array<std::uint32_t, kPaletteSize> kStandardPalette{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
// The colour at a palette position; black outside 0 ... 15.
constexpr std::uint32_t PaletteColour(int index) {
    return index >= 0 && index < kPaletteSize ? kStandardPalette[static_cast<size_t>(index)] : 0;
}

// The palette position of a colour; -1 when the palette does not hold it.
constexpr int PaletteIndexOf(std::uint32_t colour) {
    for (int i = 0; i < kPaletteSize; ++i) {
        if (kStandardPalette[static_cast<size_t>(i)] == colour) return i;
    }
    return -1;
}

// One entry of a colour box.
struct ColourEntry {
    std::uint32_t value = 0;
    QString name;       // the colour's name, or "user"
    bool user = false;  // the entry that carries a colour without a name
    bool operator==(const ColourEntry&) const = default;
};

// The entries of a colour box: the named colours plus at most one "user" entry for a colour
// that has no name. Showing an unnamed colour replaces the user entry: the old one is removed
// first, the new one is appended and selected.
class ColourEntryList {
public:
    static QString userName() { return QStringLiteral("user"); }

    ColourEntryList();

    const std::vector<ColourEntry>& entries() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }
    int selected() const { return selected_; }  // -1: none
    // The selected entry's colour; nullopt when nothing is selected.
    std::optional<std::uint32_t> colour() const;
    // Position of the user entry, nullopt when there is none.
    std::optional<int> userIndex() const;

    // Selects the named entry of the colour, or shows it as the user entry. Returns the selected
    // position.
    int select(std::uint32_t colour);
    // Replaces the user entry by one carrying colour and selects it. Returns its position.
    int addUserEntry(std::uint32_t colour);
    // Selects a position (-1 for none); a position outside the list selects nothing.
    void setSelected(int index);

private:
    std::vector<ColourEntry> entries_;
    int selected_ = -1;
};

}  // namespace plotwise
