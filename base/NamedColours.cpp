/*
 * Holds the colour-box name table and the list a colour box shows: the named entries in table
 * order, then at most one user entry. ColourEntryList keeps selected_ as a position in entries_ or
 * -1. select looks among the named entries first and falls back to addUserEntry for a colour they
 * do not hold.
 */
#include "base/NamedColours.h"

namespace plotwise {
namespace {

constexpr NamedColour kNamed[] = {
    {0x000000, "Black"},
    {0x000080, "Maroon"},
    {0x008000, "Green"},
    {0x008080, "Olive"},
    {0x800000, "Navy"},
    {0x800080, "Purple"},
    {0x808000, "Teal"},
    {0x808080, "Gray"},
    {0xC0C0C0, "Silver"},
    {0x0000FF, "Red"},
    {0x00FF00, "Lime"},
    {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},
    {0xFF00FF, "Fuchsia"},
    {0xFFFF00, "Aqua"},
    {0xFFFFFF, "White"},
    {0xC0DCC0, "Money Green"},
    {0xF0CAA6, "Sky Blue"},
    {0xF0FBFF, "Cream"},
    {0xA4A0A0, "Medium Gray"},
    // System colours: the desktop decides how they look.
    {0xFF000005, "Window"},
    {0xFF000008, "Window Text"},
    {0xFF00000F, "Button Face"},
    {0xFF000018, "Info Background"},
    {0xFF00001D, "Menu Highlight"},
};

}  // namespace

std::span<const NamedColour> NamedColours() {
    return kNamed;
}

std::optional<int> NamedColourIndex(std::uint32_t colour) {
    // A linear scan: the first entry with the value gives the position.
    for (size_t i = 0; i < std::size(kNamed); ++i) {
        if (kNamed[i].value == colour) return static_cast<int>(i);
    }
    return std::nullopt;
}

ColourEntryList::ColourEntryList() {
    // Room for every named colour plus the one user entry, so adding that entry does not
    // reallocate.
    entries_.reserve(std::size(kNamed) + 1);
    for (const NamedColour& c : kNamed)
        entries_.push_back({c.value, QString::fromLatin1(c.name), false});
}

std::optional<std::uint32_t> ColourEntryList::colour() const {
    if (selected_ < 0) return std::nullopt;
    return entries_[static_cast<size_t>(selected_)].value;
}

std::optional<int> ColourEntryList::userIndex() const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].user) return static_cast<int>(i);
    }
    return std::nullopt;
}

int ColourEntryList::select(std::uint32_t colour) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        // User entries are skipped, so a colour with a name is always selected through its named
        // entry.
        if (!entries_[i].user && entries_[i].value == colour) {
            selected_ = static_cast<int>(i);
            return selected_;
        }
    }
    return addUserEntry(colour);
}

int ColourEntryList::addUserEntry(std::uint32_t colour) {
    // The user entry is always the last one, as it is only ever appended after the named entries;
    // removing it leaves just those.
    if (auto old = userIndex()) {
        entries_.erase(entries_.begin() + *old);
        if (selected_ == *old)
            selected_ = -1;
        else if (selected_ > *old)
            --selected_;
    }
    entries_.push_back({colour, userName(), true});
    selected_ = size() - 1;
    return selected_;
}

void ColourEntryList::setSelected(int index) {
    // Any other position, negative or too large, gives -1, so colour() never indexes past
    // entries_.
    selected_ = index >= 0 && index < size() ? index : -1;
}

}  // namespace plotwise
