#pragma once

#include <QColor>
#include <cstdint>

namespace plotwise {

// Colours are kept as raw 32-bit values (0x00BBGGRR, or 0xFF0000nn for the desktop's system
// colour nn) and turned into QColor only for drawing.
QColor ToQColor(std::uint32_t colour);
// A QColor as a raw value (never a system colour).
std::uint32_t FromQColor(const QColor& colour);

}  // namespace plotwise
