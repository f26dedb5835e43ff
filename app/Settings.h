#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>

namespace plotwise {

class IniFile;

// The catalogue of the settings file: every key with its section, type and default lives here
// and nowhere else. Sections marked suffixed get the computer's name appended ("Graph_user" on
// the computer PC1 is the section "Graph_userPC1"), so one file serves several computers.
enum class SettingType { Text, Integer, Boolean, Number, Colour, FontStyle };

struct SettingKey {
    const char* section;
    const char* key;  // may hold "%1" for numbered keys ("S%1Color", "%1") and named keys
    SettingType type;
    bool suffixed;
    const char16_t* defaultText;  // the default as it would stand in the file
    // Numbered keys exist for the numbers 1 … count. A key holding "%1" with count 0 is named:
    // its key is a name the user chose (profiles).
    int count = 0;
    // Per-number defaults (count entries, entry n-1 for number n); defaultText when null.
    const char16_t* const* indexDefaults = nullptr;
    // Number 1 stands without its number: "ysl", "ysl2" … "ysl16".
    bool firstUnnumbered = false;
};

// Typed access to ProgramIni through the catalogue.
class Settings {
public:
    Settings(IniFile& ini, QString computerSuffix);

    IniFile& ini() const { return ini_; }
    const QString& computerSuffix() const { return suffix_; }

    QString sectionName(const SettingKey& k) const;
    static QString keyName(const SettingKey& k, int index = 0);
    static QString keyName(const SettingKey& k, const QString& name);  // named keys
    static bool isNumbered(const SettingKey& k) { return k.count > 0; }
    static bool isNamed(const SettingKey& k);
    // The default as it would stand in the file, for number index of a numbered key.
    static QString defaultText(const SettingKey& k, int index = 0);

    QString text(const SettingKey& k, int index = 0) const;
    int integer(const SettingKey& k, int index = 0) const;
    bool boolean(const SettingKey& k, int index = 0) const;
    double number(const SettingKey& k, int index = 0) const;
    std::uint32_t colour(const SettingKey& k, int index = 0) const;  // 0x00BBGGRR / 0xFF0000nn
    int fontStyle(const SettingKey& k, int index = 0) const;         // set of FontStyleBit
    bool exists(const SettingKey& k, int index = 0) const;

    bool setText(const SettingKey& k, const QString& v, int index = 0);
    bool setInteger(const SettingKey& k, int v, int index = 0);
    bool setBoolean(const SettingKey& k, bool v, int index = 0);
    bool setNumber(const SettingKey& k, double v, int index = 0);
    bool setColour(const SettingKey& k, std::uint32_t v, int index = 0);
    bool setFontStyle(const SettingKey& k, int set, int index = 0);

    // Named keys (keys::Profile): the names present, in file order, and text access by name.
    // A name that could break the file (IniFile::IsSafeKey) is refused.
    QStringList names(const SettingKey& k) const;
    QString namedText(const SettingKey& k, const QString& name) const;
    bool setNamedText(const SettingKey& k, const QString& name, const QString& v);
    bool removeNamed(const SettingKey& k, const QString& name);

private:
    IniFile& ini_;
    QString suffix_;
};

// Colours stay the raw 32-bit value the settings file holds: 0x00BBGGRR, or 0xFF0000nn for the
// system colour nn. The file stores them as signed decimal integers, so system colours are
// negative (system colour 8 is -16777208). Only drawing code turns them into QColor.
constexpr std::uint32_t ColourFromStored(int stored) {
    return static_cast<std::uint32_t>(stored);
}
constexpr int ColourToStored(std::uint32_t raw) {
    return static_cast<int>(raw);
}
constexpr bool IsSystemColour(std::uint32_t raw) {
    return (raw & 0xFF000000u) == 0xFF000000u;
}
constexpr std::uint32_t SystemColour(int index) {
    return 0xFF000000u | static_cast<std::uint32_t>(index & 0xFF);
}
constexpr int SystemColourIndex(std::uint32_t raw) {
    return static_cast<int>(raw & 0xFFu);
}

// Font style as a set of these bits.
enum FontStyleBit : int { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };

// The stored name of a font style set ("" for none, "BoldItalic" …). Every set of the four
// bits has its own name, the set of all four is "BoldItalicUnderLineStrike".
QString FontStyleToName(int set);
// The set of a stored name, compared without regard to case; an unknown name is the empty set.
int FontStyleFromName(const QString& name);

// "Separated Mark": the manual separator as decimal character codes joined by ",".
QString SeparatorFromCodes(const QString& codes);
QString SeparatorToCodes(const QString& separator);

namespace keys {

// "Position_user", "size_user", "nastaveni_user", "nastaveni": main window and panels.
inline constexpr SettingKey PositionLeft{"Position_user", "Left", SettingType::Integer, true,
                                         u"30"};
inline constexpr SettingKey PositionTop{"Position_user", "Top", SettingType::Integer, true, u"30"};
inline constexpr SettingKey SizeWidth{"size_user", "width", SettingType::Integer, true, u"1000"};
inline constexpr SettingKey SizeHeight{"size_user", "height", SettingType::Integer, true, u"750"};
inline constexpr SettingKey StartPage{"nastaveni_user", "page", SettingType::Integer, true, u"1"};
inline constexpr SettingKey DarkMode{"nastaveni_user", "darkmode", SettingType::Boolean, true,
                                     u"0"};
inline constexpr SettingKey DarkModeAuto{"nastaveni_user", "darkmodeAUT", SettingType::Boolean,
                                         true, u"0"};
inline constexpr SettingKey SidePanel{"nastaveni_user", "ppanel", SettingType::Boolean, true, u"1"};
inline constexpr SettingKey StoredWindowWidth{"nastaveni_user", "rozmerW", SettingType::Integer,
                                              true, u"1000"};
inline constexpr SettingKey StoredWindowHeight{"nastaveni_user", "rozmerH", SettingType::Integer,
                                               true, u"768"};
inline constexpr SettingKey UpperPanelHeight{"nastaveni", "hpanel", SettingType::Integer, false,
                                             u"5"};
inline constexpr SettingKey TipAtStart{"nastaveni", "podpora", SettingType::Boolean, false, u"1"};
inline constexpr SettingKey Language{"Language", "CZEN", SettingType::Integer, false, u"1"};

// Cursor.
inline constexpr SettingKey BubbleAlways{"kurzor", "buble", SettingType::Boolean, false, u"1"};
inline constexpr SettingKey BubbleOnClick{"kurzor", "bubleKlik", SettingType::Boolean, false, u"0"};
inline constexpr SettingKey SnapToValues{"kurzor", "prichycenikHodnote", SettingType::Boolean,
                                         false, u"0"};
inline constexpr SettingKey CursorLineColour{"kurzor-osa", "Color", SettingType::Colour, true,
                                             u"255"};
inline constexpr SettingKey CursorLineWidth{"kurzor-osa", "WidthColor", SettingType::Integer, true,
                                            u"2"};
inline constexpr SettingKey CursorLabels{"kurzor-popis", "zap/vyp", SettingType::Boolean, true,
                                         u"1"};

inline constexpr SettingKey AlwaysFile1{"Fileopen", "Always1File", SettingType::Boolean, true,
                                        u"1"};
inline constexpr SettingKey ScrollBarSide{"ScrollBar_user", "Default", SettingType::Integer, true,
                                          u"0"};
inline constexpr SettingKey PictureFilterIndex{"Picture_user", "type", SettingType::Integer, true,
                                               u"1"};

// "Graph_user": value marks, curves, background, highlight and limit lines, legend, grids.
inline constexpr SettingKey HighlightValue{"Graph_user", "highlight value", SettingType::Text, true,
                                           u"0"};
inline constexpr SettingKey ValueMarkMode{"Graph_user", "X mark", SettingType::Integer, true, u"1"};
inline constexpr SettingKey ValueMarkFormat{"Graph_user", "Xdestmist", SettingType::Text, true,
                                            u"#,##0.###"};
inline constexpr SettingKey MarkWindowDecimals{"Graph_user", "XdestmistV", SettingType::Integer,
                                               true, u"3"};

inline constexpr int kCurveCount = 16;
// Default colours of curves Y1 … Y16: red, green, the system menu-highlight colour, black, navy,
// maroon, fuchsia, teal, purple, lime, money green, aqua, yellow, blue, olive, grey.
inline constexpr const char16_t* CurveColourDefaults[kCurveCount] = {
    u"255",      u"32768",    u"-16777187", u"0",      u"8388608",  u"128",
    u"16711935", u"8421376",  u"8388736",   u"65280",  u"12639424", u"16776960",
    u"65535",    u"16711680", u"32896",     u"8421504"};
inline constexpr SettingKey CurveColour{"Graph_user", "S%1Color",  SettingType::Colour, true,
                                        u"0",         kCurveCount, CurveColourDefaults};
inline constexpr SettingKey CurveWidth{"Graph_user", "S%1WidthColor", SettingType::Integer, true,
                                       u"1",         kCurveCount};
inline constexpr SettingKey CurveLineStyle{"Graph_user", "S%1Style", SettingType::Integer,
                                           true,         u"0",       kCurveCount};
inline constexpr SettingKey Background{"Graph_user", "background", SettingType::Colour, true,
                                       u"16777215"};
inline constexpr SettingKey HighlightColourIndex{"Graph_user", "ZvyrazColorIndx",
                                                 SettingType::Integer, true, u"0"};
inline constexpr SettingKey HighlightWidth{"Graph_user", "ZvyrazWidthColor", SettingType::Integer,
                                           true, u"1"};
// Limit lines 1 … 4: "MezeColor", "MezeColor2", "MezeColor3", "MezeColor4".
inline constexpr SettingKey LimitColour{
    "Graph_user", "MezeColor%1", SettingType::Colour, true, u"0", 4, nullptr, true};
inline constexpr SettingKey LimitWidth{"Graph_user", "MezeWidthColor", SettingType::Integer, true,
                                       u"1"};
inline constexpr SettingKey LegendFrame{"Graph_user", "legend_frame", SettingType::Boolean, true,
                                        u"1"};
inline constexpr SettingKey LegendTextInCurveColours{"Graph_user", "legend_Fontcolor",
                                                     SettingType::Boolean, true, u"1"};
// The system button face colour (system colour 15).
inline constexpr SettingKey LegendColour{"Graph_user", "legend_color", SettingType::Colour, true,
                                         u"-16777201"};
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
struct FontKeys {
    SettingKey Size, Colour, Charset, Style;
};
constexpr FontKeys MakeFontKeys(const char* section) {
    return {{section, "Size", SettingType::Integer, true, u"8"},
            {section, "Color", SettingType::Colour, true, u"-16777208"},
            {section, "Charset", SettingType::Integer, true, u"238"},
            {section, "Style", SettingType::FontStyle, true, u""}};
}
inline constexpr FontKeys TitleFont = MakeFontKeys("TitleFont_user");
inline constexpr FontKeys LegendFont = MakeFontKeys("LegendFont_user");
inline constexpr FontKeys BottomAxisTitleFont = MakeFontKeys("BottomAxisFont_user");
inline constexpr FontKeys LeftAxisTitleFont = MakeFontKeys("LeftAxisFont_user");
inline constexpr FontKeys RightAxisTitleFont = MakeFontKeys("RightAxisFont_user");
inline constexpr FontKeys BottomAxisLabelFont = MakeFontKeys("BottomAxisFontL_user");
inline constexpr FontKeys LeftAxisLabelFont = MakeFontKeys("LeftAxisFontL_user");
inline constexpr FontKeys RightAxisLabelFont = MakeFontKeys("RightAxisFontL_user");

// Axes: desired increments and minor tick counts as typed (texts), labels separation.
inline constexpr SettingKey AxisUnitX{"AxisUnit", "X", SettingType::Text, false, u"0"};
inline constexpr SettingKey AxisUnitY1{"AxisUnit", "Y1", SettingType::Text, false, u"0"};
inline constexpr SettingKey AxisUnitY2{"AxisUnit", "Y2", SettingType::Text, false, u"0"};
inline constexpr SettingKey AxisMinorX{"AxisUnit", "Xminor", SettingType::Text, false, u"3"};
inline constexpr SettingKey AxisMinorY1{"AxisUnit", "Y1minor", SettingType::Text, false, u"3"};
inline constexpr SettingKey AxisMinorY2{"AxisUnit", "Y2minor", SettingType::Text, false, u"3"};
// Written when the separation changes; start-up does not read them back.
inline constexpr SettingKey AxisLabelSeparationX{"AxisLabel", "X", SettingType::Integer, false,
                                                 u"0"};
inline constexpr SettingKey AxisLabelSeparationY1{"AxisLabel", "Y1", SettingType::Integer, false,
                                                  u"0"};
inline constexpr SettingKey AxisLabelSeparationY2{"AxisLabel", "Y2", SettingType::Integer, false,
                                                  u"0"};

// "Last setting_user": last folder, last typed axis limits and limits file.
inline constexpr SettingKey OpenPath{"Last setting_user", "open path", SettingType::Text, true,
                                     u""};
inline constexpr SettingKey LastMinX{"Last setting_user", "minX", SettingType::Text, true, u"0"};
inline constexpr SettingKey LastMaxX{"Last setting_user", "maxX", SettingType::Text, true, u"0"};
inline constexpr SettingKey LastMinY{"Last setting_user", "minY", SettingType::Text, true, u"0"};
inline constexpr SettingKey LastMaxY{"Last setting_user", "maxY", SettingType::Text, true, u"0"};
inline constexpr SettingKey LastLimitsFile{"Last setting_user", "Meze", SettingType::Text, true,
                                           u""};

// The remembered settings of the two most recent data files, "Last setting_user1" (the file
// shown most recently) and "Last setting_user2" (the one before); missing values read as
// empty text or 0.
struct RememberedKeys {
    SettingKey OpenFile, XColumn, XSource, YColumn, YSource, FirstRow, RowCount;
    SettingKey BottomMin, BottomMax, BottomIncrement, BottomMinorTicks;
    SettingKey LeftMin, LeftMax, LeftIncrement, LeftMinorTicks;
    SettingKey RightMin, RightMax, RightIncrement, RightMinorTicks;
    SettingKey SecondaryAxis, XAxisTitle, YAxisTitle, Y2AxisTitle, ChartTitle;
    SettingKey LegendTitle, LimitsFile, LogicColumn;

    // Every key of the slot, in the order above.
    constexpr std::array<const SettingKey*, 27> all() const {
        return {&OpenFile,         &XColumn,    &XSource,        &YColumn,         &YSource,
                &FirstRow,         &RowCount,   &BottomMin,      &BottomMax,       &BottomIncrement,
                &BottomMinorTicks, &LeftMin,    &LeftMax,        &LeftIncrement,   &LeftMinorTicks,
                &RightMin,         &RightMax,   &RightIncrement, &RightMinorTicks, &SecondaryAxis,
                &XAxisTitle,       &YAxisTitle, &Y2AxisTitle,    &ChartTitle,      &LegendTitle,
                &LimitsFile,       &LogicColumn};
    }
};
constexpr RememberedKeys MakeRememberedKeys(const char* s) {
    using T = SettingType;
    return {{s, "Open File", T::Text, true, u""},
            {s, "xsl", T::Text, true, u""},
            {s, "No.XFile", T::Integer, true, u"0"},
            {s, "ysl%1", T::Text, true, u"", kCurveCount, nullptr, true},
            {s, "Ysoub%1", T::Integer, true, u"0", kCurveCount},
            {s, "rdk_1", T::Integer, true, u"0"},
            {s, "Dordk", T::Integer, true, u"0"},
            {s, "BottomAxis.Min", T::Number, true, u"0"},
            {s, "BottomAxis.Max", T::Number, true, u"0"},
            {s, "JednotkaX", T::Text, true, u""},
            {s, "jednotkaX.val", T::Integer, true, u"0"},
            {s, "LeftAxis.Min", T::Number, true, u"0"},
            {s, "LeftAxis.Max", T::Number, true, u"0"},
            {s, "JednotkaY", T::Text, true, u""},
            {s, "jednotkaY.val", T::Integer, true, u"0"},
            {s, "RightAxis.Min", T::Number, true, u"0"},
            {s, "RightAxis.Max", T::Number, true, u"0"},
            {s, "JednotkaY2", T::Text, true, u""},
            {s, "jednotkaY2.val", T::Integer, true, u"0"},
            {s, "CSY%1check", T::Boolean, true, u"0", kCurveCount},
            {s, "AxisXtext", T::Text, true, u""},
            {s, "AxisYtext", T::Text, true, u""},
            {s, "AxisY2text", T::Text, true, u""},
            {s, "AxisTitletext", T::Text, true, u""},
            {s, "slegend%1", T::Text, true, u"", kCurveCount},
            {s, "meze%1", T::Text, true, u"", 4},
            {s, "bin%1", T::Integer, true, u"0", 8}};
}
inline constexpr std::array<RememberedKeys, 2> Remembered{MakeRememberedKeys("Last setting_user1"),
                                                          MakeRememberedKeys("Last setting_user2")};
inline constexpr SettingKey RecentFile1 = Remembered[0].OpenFile;
inline constexpr SettingKey RecentFile2 = Remembered[1].OpenFile;

// "DefaultSetting_user": default assignment and automatic actions.
inline constexpr SettingKey DefaultAssignmentUse{"DefaultSetting_user", "Use", SettingType::Boolean,
                                                 true, u"0"};
inline constexpr SettingKey DefaultFirstRow{"DefaultSetting_user", "no1row", SettingType::Text,
                                            true, u""};
inline constexpr SettingKey DefaultXColumn{"DefaultSetting_user", "noXcol", SettingType::Text, true,
                                           u""};
// "noYcol", "noY2col" … "noY16col".
inline constexpr SettingKey DefaultYColumn{
    "DefaultSetting_user", "noY%1col", SettingType::Text, true, u"", kCurveCount, nullptr, true};
inline constexpr SettingKey AutoFirstRow{"DefaultSetting_user", "aut1rdk", SettingType::Boolean,
                                         true, u"1"};
inline constexpr SettingKey AutoSave{"DefaultSetting_user", "autSave", SettingType::Boolean, true,
                                     u"0"};
inline constexpr SettingKey AutoSaveType{"DefaultSetting_user", "autSaveTyp", SettingType::Integer,
                                         true, u"2"};

// Profiles: the key is the profile name.
inline constexpr SettingKey Profile{"Profile_user", "%1", SettingType::Text, true, u""};

inline constexpr SettingKey SeparatedMark{"User_", "Separated Mark", SettingType::Text, true,
                                          u"45"};
inline constexpr SettingKey SeparatedData{"User_", "Separated Data", SettingType::Boolean, true,
                                          u"0"};
inline constexpr SettingKey UpdateNoticesOff{"User_", "InfoUpdate", SettingType::Boolean, true,
                                             u"0"};
inline constexpr SettingKey SourceOfData{"Display_user", "SourceOfDat", SettingType::Boolean, true,
                                         u"1"};

inline constexpr SettingKey DateStyle{"DateTime", "Styl", SettingType::Integer, false, u"0"};
inline constexpr SettingKey DateMultiLine{"DateTime", "MultiLine", SettingType::Boolean, false,
                                          u"0"};
inline constexpr SettingKey DateAngle{"DateTime", "angle", SettingType::Boolean, false, u"0"};

// Last filter of the math module.
inline constexpr SettingKey LastFilterCurve{"Posl.Filtrace_", "krivka", SettingType::Integer, true,
                                            u"-1"};
inline constexpr SettingKey LastFilterGamma{"Posl.Filtrace_", "gama", SettingType::Text, true,
                                            u"0"};

inline constexpr SettingKey LastUpdateCheck{"update", "date", SettingType::Number, false, u"0"};
inline constexpr SettingKey SupportEmail{"Podpora", "email", SettingType::Text, false, u""};

// The FTP password ("Pass") is not kept in the clear in this file; its safe storage comes with
// the FTP feature, so it has no entry here.
inline constexpr SettingKey FtpHost{"FTP_", "Host", SettingType::Text, true, u""};
inline constexpr SettingKey FtpUserName{"FTP_", "Username", SettingType::Text, true, u""};
inline constexpr SettingKey FtpPath{"FTP_", "cesta", SettingType::Text, true, u""};

// Position for program windows started by this one (written, never read back).
inline constexpr SettingKey ChildWindowLeft{"Position", "Left", SettingType::Integer, false, u"0"};
inline constexpr SettingKey ChildWindowTop{"Position", "Top", SettingType::Integer, false, u"0"};

}  // namespace keys

// Every key of the catalogue above, each once.
std::span<const SettingKey> AllSettingKeys();

}  // namespace plotwise
