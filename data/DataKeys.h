/*
 * Declares the settings keys that data files use: opening options, the last open folder, two
 * remembered-settings slots, the default assignment with its automatic actions, profiles and the
 * manual separator. Each SettingKey names its section and key, then its type and its default text.
 * The keys whose names hold "%1" also carry a count. Both remembered slots are built by
 * MakeRememberedKeys from one list and differ only in section name. DataSettingKeys gathers every
 * key into one list for the settings file's catalogue.
 */
#pragma once

#include "base/Counts.h"
#include "base/Settings.h"

#include <array>
#include <vector>

// Settings keys of data files: opening, remembered settings, default assignment, profiles.
namespace plotwise::keys {

// Defaults to "1", so this option is on until it is saved as off.
inline constexpr SettingKey AlwaysFile1{"Fileopen", "Always1File", SettingType::Boolean, true,
                                        u"1"};

// Last folder of the open dialogs.
inline constexpr SettingKey OpenPath{"Last setting_user", "open path", SettingType::Text, true,
                                     u""};

// The remembered settings of the two most recent data files, "Last setting_user1" (the file
// shown most recently) and "Last setting_user2" (the one before); missing values read as
// empty text or 0.
struct RememberedKeys {
    // Member order matters twice: all() returns the members in this order, and MakeRememberedKeys
    // fills them by position.
    SettingKey OpenFile, XColumn, XSource, YColumn, YSource, FirstRow, RowCount;
    SettingKey BottomMin, BottomMax, BottomIncrement, BottomMinorTicks;
    SettingKey LeftMin, LeftMax, LeftIncrement, LeftMinorTicks;
    SettingKey RightMin, RightMax, RightIncrement, RightMinorTicks;
    SettingKey SecondaryAxis, XAxisTitle, YAxisTitle, Y2AxisTitle, ChartTitle;
    SettingKey LegendTitle, LimitsFile, LogicColumn;

    // Every key of the slot, in the order above.
    constexpr std::array<const SettingKey*, 27> all() const {
        // The 27 must equal the number of members declared above. A new key has to be added to the
        // struct, to this list and to MakeRememberedKeys, all at the same position.
        return {&OpenFile,         &XColumn,    &XSource,        &YColumn,         &YSource,
                &FirstRow,         &RowCount,   &BottomMin,      &BottomMax,       &BottomIncrement,
                &BottomMinorTicks, &LeftMin,    &LeftMax,        &LeftIncrement,   &LeftMinorTicks,
                &RightMin,         &RightMax,   &RightIncrement, &RightMinorTicks, &SecondaryAxis,
                &XAxisTitle,       &YAxisTitle, &Y2AxisTitle,    &ChartTitle,      &LegendTitle,
                &LimitsFile,       &LogicColumn};
    }
};
// Every key of a slot takes s as its section. The pointer is kept inside the keys, so s must
// outlive them; both callers pass string literals.
constexpr RememberedKeys MakeRememberedKeys(const char* s) {
    using T = SettingType;
    // Brace initialisation fills the members in declaration order, so an entry's position decides
    // its member. For example, the third entry "No.XFile" is XSource and the twentieth,
    // "CSY%1check", is SecondaryAxis. Per-curve keys carry kCurveCount, the limits file carries 4
    // and the logic columns carry 8. YColumn ends with the same extra arguments as DefaultYColumn.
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
// Slot 0 and slot 1 differ only in their section, "Last setting_user1" or "Last setting_user2".
inline constexpr std::array<RememberedKeys, 2> Remembered{MakeRememberedKeys("Last setting_user1"),
                                                          MakeRememberedKeys("Last setting_user2")};
// A copy of slot 0's "Open File" key, so reading it reads the same stored value as
// Remembered[0].OpenFile.
inline constexpr SettingKey RecentFile1 = Remembered[0].OpenFile;
inline constexpr SettingKey RecentFile2 = Remembered[1].OpenFile;

// "DefaultSetting_user": default assignment and automatic actions.
inline constexpr SettingKey DefaultAssignmentUse{"DefaultSetting_user", "Use", SettingType::Boolean,
                                                 true, u"0"};
// Stored as text with an empty default, so an unset first row reads as "" rather than as a number.
inline constexpr SettingKey DefaultFirstRow{"DefaultSetting_user", "no1row", SettingType::Text,
                                            true, u""};
inline constexpr SettingKey DefaultXColumn{"DefaultSetting_user", "noXcol", SettingType::Text, true,
                                           u""};
// "noYcol", "noY2col" … "noY16col".
inline constexpr SettingKey DefaultYColumn{
    "DefaultSetting_user", "noY%1col", SettingType::Text, true, u"", kCurveCount, nullptr, true};
// Automatic first-row detection defaults to on, while AutoSave below defaults to off.
inline constexpr SettingKey AutoFirstRow{"DefaultSetting_user", "aut1rdk", SettingType::Boolean,
                                         true, u"1"};
inline constexpr SettingKey AutoSave{"DefaultSetting_user", "autSave", SettingType::Boolean, true,
                                     u"0"};
inline constexpr SettingKey AutoSaveType{"DefaultSetting_user", "autSaveTyp", SettingType::Integer,
                                         true, u"2"};

// Profiles: the key is the profile name.
inline constexpr SettingKey Profile{"Profile_user", "%1", SettingType::Text, true, u""};

// The manual separator.
inline constexpr SettingKey SeparatedMark{"User_", "Separated Mark", SettingType::Text, true,
                                          u"45"};
inline constexpr SettingKey SeparatedData{"User_", "Separated Data", SettingType::Boolean, true,
                                          u"0"};

// Every key above, for the catalogue of the settings file.
inline std::vector<SettingKey> DataSettingKeys() {
    // The twelve standalone keys; the 27 keys of each remembered slot are appended below, giving
    // 66 in all.
    std::vector<SettingKey> all{AlwaysFile1,     OpenPath,       DefaultAssignmentUse,
                                DefaultFirstRow, DefaultXColumn, DefaultYColumn,
                                AutoFirstRow,    AutoSave,       AutoSaveType,
                                Profile,         SeparatedMark,  SeparatedData};
    // RecentFile1 and RecentFile2 are the "Open File" keys of the two remembered slots.
    for (const RememberedKeys& r : Remembered) {
        // all() supplies pointers into the constexpr slot, and each pushed key is a copy of the
        // pointed-to key.
        for (const SettingKey* k : r.all())
            all.push_back(*k);
    }
    return all;
}

}  // namespace plotwise::keys
