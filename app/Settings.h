#pragma once

#include <QString>
#include <cstdint>

namespace plotwise {

class IniFile;

// The catalogue of the settings file: every key with its section, type and default lives here
// and nowhere else. Sections marked suffixed get the computer's name appended ("Graph_user" on
// the computer PC1 is the section "Graph_userPC1"), so one file serves several computers.
enum class SettingType { Text, Integer, Boolean, Number, Colour, FontStyle };

struct SettingKey {
    const char* section;
    const char* key;  // may hold "%1" for numbered keys ("S%1Color", "%1")
    SettingType type;
    bool suffixed;
    const char16_t* defaultText;  // the default as it would stand in the file
};

// Typed access to ProgramIni through the catalogue.
class Settings {
public:
    Settings(IniFile& ini, QString computerSuffix);

    IniFile& ini() const { return ini_; }
    const QString& computerSuffix() const { return suffix_; }

    QString sectionName(const SettingKey& k) const;
    static QString keyName(const SettingKey& k, int index = 0);

    QString text(const SettingKey& k, int index = 0) const;
    int integer(const SettingKey& k, int index = 0) const;
    bool boolean(const SettingKey& k, int index = 0) const;
    double number(const SettingKey& k, int index = 0) const;
    std::uint32_t colour(const SettingKey& k, int index = 0) const;  // 0x00BBGGRR / 0xFF0000nn
    bool exists(const SettingKey& k, int index = 0) const;

    bool setText(const SettingKey& k, const QString& v, int index = 0);
    bool setInteger(const SettingKey& k, int v, int index = 0);
    bool setBoolean(const SettingKey& k, bool v, int index = 0);
    bool setNumber(const SettingKey& k, double v, int index = 0);
    bool setColour(const SettingKey& k, std::uint32_t v, int index = 0);

private:
    IniFile& ini_;
    QString suffix_;
};

// "Separated Mark": the manual separator as decimal character codes joined by ",".
QString SeparatorFromCodes(const QString& codes);
QString SeparatorToCodes(const QString& separator);

// The keys used so far. The catalogue grows with the program.
namespace keys {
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
inline constexpr SettingKey UpperPanelHeight{"nastaveni", "hpanel", SettingType::Integer, false,
                                             u"5"};
inline constexpr SettingKey TipAtStart{"nastaveni", "podpora", SettingType::Boolean, false, u"1"};
inline constexpr SettingKey Language{"Language", "CZEN", SettingType::Integer, false, u"1"};
inline constexpr SettingKey BubbleAlways{"kurzor", "buble", SettingType::Boolean, false, u"1"};
inline constexpr SettingKey BubbleOnClick{"kurzor", "bubleKlik", SettingType::Boolean, false, u"0"};
inline constexpr SettingKey AlwaysFile1{"Fileopen", "Always1File", SettingType::Boolean, true,
                                        u"1"};
inline constexpr SettingKey ScrollBarSide{"ScrollBar_user", "Default", SettingType::Integer, true,
                                          u"0"};
inline constexpr SettingKey OpenPath{"Last setting_user", "open path", SettingType::Text, true,
                                     u""};
inline constexpr SettingKey RecentFile1{"Last setting_user1", "Open File", SettingType::Text, true,
                                        u""};
inline constexpr SettingKey RecentFile2{"Last setting_user2", "Open File", SettingType::Text, true,
                                        u""};
inline constexpr SettingKey AutoFirstRow{"DefaultSetting_user", "aut1rdk", SettingType::Boolean,
                                         true, u"1"};
inline constexpr SettingKey SeparatedMark{"User_", "Separated Mark", SettingType::Text, true,
                                          u"45"};
inline constexpr SettingKey SeparatedData{"User_", "Separated Data", SettingType::Boolean, true,
                                          u"0"};
}  // namespace keys

}  // namespace plotwise
