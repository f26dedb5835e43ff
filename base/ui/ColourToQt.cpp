/*
 * Converts the program's raw 32-bit colours to and from QColor, and chart fonts to and from their
 * stored size and style. ToQColor reads system colours from the application palette when it is
 * called, so one raw value can draw differently under another palette. FromQColor always yields a
 * plain colour, so a system colour does not survive a round trip. FontFromSettings and
 * FontToSettings both go through FontWithStyle and FontStyleOf, which keep the mapping between
 * QFont flags and FontStyleBit in one place.
 */
#include "base/ui/ColourToQt.h"

#include "base/IniFile.h"
#include "base/Settings.h"

#include <QGuiApplication>
#include <QPalette>

namespace plotwise {

QColor ToQColor(std::uint32_t colour) {
    // Only a high byte of exactly 0xFF marks a system colour, and the low byte picks the role,
    // e.g. 0xFF00000F gives QPalette::Button; any other high byte is ignored by the plain decoding
    // below.
    if ((colour & 0xFF000000u) == 0xFF000000u) {
        const QPalette p = QGuiApplication::palette();
        switch (colour & 0xFFu) {
            case 5:
                return p.color(QPalette::Base);  // window background
            case 8:
                return p.color(QPalette::WindowText);  // window text
            case 15:
                return p.color(QPalette::Button);  // button face
            case 22:
                return p.color(QPalette::Midlight);  // 3D light
            case 24:
                return p.color(QPalette::ToolTipBase);  // info background
            case 23:
                return p.color(QPalette::ToolTipText);  // info text
            case 13:
                return p.color(QPalette::Highlight);  // highlight
            case 14:
                return p.color(QPalette::HighlightedText);
            case 29:
                return p.color(QPalette::Highlight);  // menu highlight
            case 27:
                // These two are fixed RGB values rather than palette roles, so they do not follow
                // the desktop theme.
                return QColor(0xB9, 0xD1, 0xEA);  // gradient active caption
            case 28:
                return QColor(0xD7, 0xE4, 0xF2);  // gradient inactive caption
            default:
                return p.color(QPalette::Button);
        }
    }
    // Red sits in the low byte: 0x0000FF80 gives red 0x80, green 0xFF and blue 0.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t FromQColor(const QColor& c) {
    // Alpha is dropped and the high byte stays 0, so the result can never read as a system colour.
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

QFont FontWithStyle(QFont base, int pointSize, int style) {
    // A stored size of zero or below becomes 1 point.
    base.setPointSize(std::max(1, pointSize));
    base.setBold(style & FontBold);
    base.setItalic(style & FontItalic);
    base.setUnderline(style & FontUnderline);
    base.setStrikeOut(style & FontStrikeOut);
    return base;
}

int FontStyleOf(const QFont& font) {
    int style = 0;
    if (font.bold()) style |= FontBold;
    if (font.italic()) style |= FontItalic;
    if (font.underline()) style |= FontUnderline;
    if (font.strikeOut()) style |= FontStrikeOut;
    return style;
}

QFont FontFromSettings(const Settings& s, const keys::FontKeys& k, QFont base) {
    return FontWithStyle(std::move(base), s.integer(k.Size), s.fontStyle(k.Style));
}

void FontToSettings(Settings& s, const keys::FontKeys& k, const QFont& font, std::uint32_t colour) {
    IniFile::Batch batch(s.ini());
    // A font sized in pixels reports a point size of -1; it is stored as 8.
    s.setInteger(k.Size, font.pointSize() > 0 ? font.pointSize() : 8);
    s.setColour(k.Colour, colour);
    // The character set is rewritten with its current value.
    s.setInteger(k.Charset, s.integer(k.Charset));
    s.setFontStyle(k.Style, FontStyleOf(font));
}

}  // namespace plotwise
