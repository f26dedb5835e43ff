/*
 * Declares the chart's look settings as compile-time SettingKey constants, each giving a section,
 * a key name, a type, a flag and a default in text form, with indexed keys also carrying a count.
 * GraphSettingKeys gathers every one of them, plus four keys for each chart font, into one list
 * for the settings catalogue.
 */
#pragma once

#include "base/Counts.h"
#include "base/Settings.h"

#include <vector>

// Settings keys of the chart's look: cursor, curves, background, legend, grids, fonts, dates.
namespace plotwise::keys {

// Cursor.
inline constexpr SettingKey BubbleAlways{"kurzor", "buble", SettingType::Boolean, false, u"1"};
// BubbleOnClick defaults to off while BubbleAlways defaults to on; these "kurzor" keys, like the
// "DateTime" keys below, pass false where every other key here passes true.
inline constexpr SettingKey BubbleOnClick{"kurzor", "bubleKlik", SettingType::Boolean, false, u"0"};
inline constexpr SettingKey SnapToValues{"kurzor", "prichycenikHodnote", SettingType::Boolean,
                                         false, u"0"};
// CursorLineColour and CursorLineWidth share the section "kurzor-osa"; the colour default is a
// colour number held as text, as for every Colour key here.
inline constexpr SettingKey CursorLineColour{"kurzor-osa", "Color", SettingType::Colour, true,
                                             u"255"};
inline constexpr SettingKey CursorLineWidth{"kurzor-osa", "WidthColor", SettingType::Integer, true,
                                            u"2"};
// CursorLabels sits in its own section "kurzor-popis" under the key "zap/vyp".
inline constexpr SettingKey CursorLabels{"kurzor-popis", "zap/vyp", SettingType::Boolean, true,
                                         u"1"};
// ScrollBarSide is an integer choice with default 0 in its own section.
inline constexpr SettingKey ScrollBarSide{"ScrollBar_user", "Default", SettingType::Integer, true,
                                          u"0"};

// "Graph_user": value marks, curves, background, highlight and limit lines, legend, grids.
inline constexpr SettingKey HighlightValue{"Graph_user", "highlight value", SettingType::Text, true,
                                           u"0"};
// ValueMarkMode is an integer mode with default 1.
inline constexpr SettingKey ValueMarkMode{"Graph_user", "X mark", SettingType::Integer, true, u"1"};
// The default pattern shows up to three decimals, the same count that MarkWindowDecimals defaults
// to; the pattern is kept as Text.
inline constexpr SettingKey ValueMarkFormat{"Graph_user", "Xdestmist", SettingType::Text, true,
                                            u"#,##0.###"};
inline constexpr SettingKey MarkWindowDecimals{"Graph_user", "XdestmistV", SettingType::Integer,
                                               true, u"3"};

// Default colours of curves Y1 … Y16: red, green, the system menu-highlight colour, black, navy,
// maroon, fuchsia, teal, purple, lime, money green, aqua, yellow, blue, olive, grey.
inline constexpr const char16_t* CurveColourDefaults[kCurveCount] = {
    u"255",      u"32768",    u"-16777187", u"0",      u"8388608",  u"128",
    u"16711935", u"8421376",  u"8388736",   u"65280",  u"12639424", u"16776960",
    u"65535",    u"16711680", u"32896",     u"8421504"};
// "%1" in the key is filled once per curve, giving kCurveCount keys, and CurveColourDefaults is
// passed beside the single default as a per-curve table. The table is sized by kCurveCount, so a
// change of the curve count needs a matching change of its sixteen entries.
inline constexpr SettingKey CurveColour{"Graph_user", "S%1Color",  SettingType::Colour, true,
                                        u"0",         kCurveCount, CurveColourDefaults};
// CurveWidth and CurveLineStyle take the count but no table, so their one default serves every
// curve.
inline constexpr SettingKey CurveWidth{"Graph_user", "S%1WidthColor", SettingType::Integer, true,
                                       u"1",         kCurveCount};
inline constexpr SettingKey CurveLineStyle{"Graph_user", "S%1Style", SettingType::Integer,
                                           true,         u"0",       kCurveCount};
// Background is a single Colour key for the whole chart.
inline constexpr SettingKey Background{"Graph_user", "background", SettingType::Colour, true,
                                       u"16777215"};
// The highlight colour is kept as an integer index, not as a Colour key.
inline constexpr SettingKey HighlightColourIndex{"Graph_user", "ZvyrazColorIndx",
                                                 SettingType::Integer, true, u"0"};
inline constexpr SettingKey HighlightWidth{"Graph_user", "ZvyrazWidthColor", SettingType::Integer,
                                           true, u"1"};
// Limit lines 1 … 4: "MezeColor", "MezeColor2", "MezeColor3", "MezeColor4".
inline constexpr SettingKey LimitColour{
    "Graph_user", "MezeColor%1", SettingType::Colour, true, u"0", 4, nullptr, true};
// One width for all four limit slots; LimitSlots clamps it to 1 … 10 on load and on every change.
inline constexpr SettingKey LimitWidth{"Graph_user", "MezeWidthColor", SettingType::Integer, true,
                                       u"1"};
// The legend frame and curve-coloured legend text are both on by default.
inline constexpr SettingKey LegendFrame{"Graph_user", "legend_frame", SettingType::Boolean, true,
                                        u"1"};
inline constexpr SettingKey LegendTextInCurveColours{"Graph_user", "legend_Fontcolor",
                                                     SettingType::Boolean, true, u"1"};
// The system button face colour (system colour 15).
inline constexpr SettingKey LegendColour{"Graph_user", "legend_color", SettingType::Colour, true,
                                         u"-16777201"};
// The three grid colour keys share one default, and their three visibility flags below default to
// shown.
inline constexpr SettingKey XGridColour{"Graph_user", "Xgrid_color", SettingType::Colour, true,
                                        u"12632256"};
inline constexpr SettingKey Y1GridColour{"Graph_user", "Y1grid_color", SettingType::Colour, true,
                                         u"12632256"};
inline constexpr SettingKey Y2GridColour{"Graph_user", "Y2grid_color", SettingType::Colour, true,
                                         u"12632256"};
inline constexpr SettingKey XGridVisible{"Graph_user", "Xgrid_enable", SettingType::Boolean, true,
                                         u"1"};
inline constexpr SettingKey Y1GridVisible{"Graph_user", "Y1grid_enable", SettingType::Boolean, true,
                                          u"1"};
inline constexpr SettingKey Y2GridVisible{"Graph_user", "Y2grid_enable", SettingType::Boolean, true,
                                          u"1"};

// Point style of curve n is the key "n".
inline constexpr SettingKey PointStyle{"PointStyle_user", "%1", SettingType::Integer, true, u"0",
                                       kCurveCount};

// Chart fonts: one section per font, the same four keys in each. The default colour is the
// window text colour (system colour 8), character set 238 is Central European.
inline constexpr FontKeys TitleFont = MakeFontKeys("TitleFont_user");
// Each MakeFontKeys call yields the four keys Size, Colour, Charset and Style under the named
// section; GraphSettingKeys appends them in that order.
inline constexpr FontKeys LegendFont = MakeFontKeys("LegendFont_user");
inline constexpr FontKeys BottomAxisTitleFont = MakeFontKeys("BottomAxisFont_user");
inline constexpr FontKeys LeftAxisTitleFont = MakeFontKeys("LeftAxisFont_user");
inline constexpr FontKeys RightAxisTitleFont = MakeFontKeys("RightAxisFont_user");
inline constexpr FontKeys BottomAxisLabelFont = MakeFontKeys("BottomAxisFontL_user");
inline constexpr FontKeys LeftAxisLabelFont = MakeFontKeys("LeftAxisFontL_user");
inline constexpr FontKeys RightAxisLabelFont = MakeFontKeys("RightAxisFontL_user");

// SourceOfData is the only key here in the "Display_user" section.
inline constexpr SettingKey SourceOfData{"Display_user", "SourceOfDat", SettingType::Boolean, true,
                                         u"1"};

// The three "DateTime" keys hold the date label style, whether labels span several lines, and the
// angle flag.
inline constexpr SettingKey DateStyle{"DateTime", "Styl", SettingType::Integer, false, u"0"};
inline constexpr SettingKey DateMultiLine{"DateTime", "MultiLine", SettingType::Boolean, false,
                                          u"0"};
inline constexpr SettingKey DateAngle{"DateTime", "angle", SettingType::Boolean, false, u"0"};

// Every key above, for the catalogue of the settings file.
inline std::vector<SettingKey> GraphSettingKeys() {
    // Each key above appears once, in declaration order; an indexed key appears once and carries
    // its own count. A new key declared above must be added here too or the catalogue will not
    // hold it. These are 33 entries.
    std::vector<SettingKey> all{BubbleAlways,
                                BubbleOnClick,
                                SnapToValues,
                                CursorLineColour,
                                CursorLineWidth,
                                CursorLabels,
                                ScrollBarSide,
                                HighlightValue,
                                ValueMarkMode,
                                ValueMarkFormat,
                                MarkWindowDecimals,
                                CurveColour,
                                CurveWidth,
                                CurveLineStyle,
                                Background,
                                HighlightColourIndex,
                                HighlightWidth,
                                LimitColour,
                                LimitWidth,
                                LegendFrame,
                                LegendTextInCurveColours,
                                LegendColour,
                                XGridColour,
                                Y1GridColour,
                                Y2GridColour,
                                XGridVisible,
                                Y1GridVisible,
                                Y2GridVisible,
                                PointStyle,
                                SourceOfData,
                                DateStyle,
                                DateMultiLine,
                                DateAngle};
    // The font sections follow in the order declared, so the list ends with 8 × 4 = 32 font keys,
    // 65 entries in all.
    for (const FontKeys& f :
         {TitleFont, LegendFont, BottomAxisTitleFont, LeftAxisTitleFont, RightAxisTitleFont,
          BottomAxisLabelFont, LeftAxisLabelFont, RightAxisLabelFont}) {
        // Inserting an initializer list appends the four keys of one font in the order Size,
        // Colour, Charset, Style.
        all.insert(all.end(), {f.Size, f.Colour, f.Charset, f.Style});
    }
    return all;
}

}  // namespace plotwise::keys
