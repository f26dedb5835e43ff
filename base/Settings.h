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

}  // namespace keys

}  // namespace plotwise
