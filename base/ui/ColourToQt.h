#pragma once

#include "base/Settings.h"

#include <QColor>
#include <QFont>
#include <cstdint>

namespace plotwise {

// Colours are kept as raw 32-bit values (0x00BBGGRR, or 0xFF0000nn for the desktop's system
// colour nn) and turned into QColor only for drawing.
QColor ToQColor(std::uint32_t colour);
// A QColor as a raw value (never a system colour).
std::uint32_t FromQColor(const QColor& colour);

// A chart font as stored ("Size", "Color", "Charset", "Style"); the character set is kept in the
// file but means nothing here.
// A font of a point size (at least 1) and a set of FontStyleBit; the set of a font.
QFont FontWithStyle(QFont base, int pointSize, int style);
int FontStyleOf(const QFont& font);
QFont FontFromSettings(const Settings& s, const keys::FontKeys& k, QFont base);
void FontToSettings(Settings& s, const keys::FontKeys& k, const QFont& font, std::uint32_t colour);

}  // namespace plotwise
