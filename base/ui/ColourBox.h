#pragma once

#include "base/NamedColours.h"

#include <QComboBox>
#include <cstdint>
#include <functional>
#include <optional>

namespace plotwise {

// Asks the user for a colour, starting at current; nullopt when cancelled. The windows use the
// colour dialog; tests put in their own.
using ColourPicker =
    std::function<std::optional<std::uint32_t>(std::uint32_t current, QWidget* parent)>;
std::optional<std::uint32_t> PickColourWithDialog(std::uint32_t current, QWidget* parent);

// A colour box: the named colours with swatches, plus at most one "user" entry that carries a
// colour without a name. The box's value is a raw colour (0x00BBGGRR or 0xFF0000nn).
class ColourBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);

    // Selects the colour's named entry, or shows it as the user entry (replacing an earlier
    // one). colourChanged follows when the box's colour changes.
    void setColour(std::uint32_t colour);
    // The selected colour; 0 (black) when nothing is selected.
    std::uint32_t colour() const;
    const ColourEntryList& entries() const { return entries_; }

Q_SIGNALS:
    void colourChanged(std::uint32_t colour);

private:
    void rebuildItems();
    void indexChanged(int index);

    ColourEntryList entries_;
    bool rebuilding_ = false;
};

}  // namespace plotwise
