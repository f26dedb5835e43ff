/*
 * Reads and writes the settings file through a SettingKey catalogue entry instead of raw section
 * and key strings. Each accessor builds the section name, with the computer suffix for suffixed
 * keys, and the key name, whether plain, numbered or named. It takes the default as text and hands
 * all three to the matching typed IniFile call. Colours and font styles go through the integer and
 * text accessors. Conversions between font style sets and names, and between separators and their
 * character-code lists, follow.
 */
#include "base/Settings.h"

#include "base/IniFile.h"
#include "base/NumberText.h"

#include <QByteArrayView>
#include <QStringList>
#include <vector>

namespace plotwise {

Settings::Settings(IniFile& ini, QString computerSuffix)
    : ini_(ini), suffix_(std::move(computerSuffix)) {}

// Only suffixed keys get the suffix: "Graph_user" with suffix "PC1" becomes "Graph_userPC1".
QString Settings::sectionName(const SettingKey& k) const {
    QString s = QString::fromUtf8(k.section);
    return k.suffixed ? s + suffix_ : s;
}

// A key without "%1" ignores index. Otherwise the index replaces "%1": "S%1Color" with 3 gives
// "S3Color", and with the default 0 it gives "S0Color". With firstUnnumbered, index 1 drops the
// number, so "ysl%1" gives "ysl" for 1 and "ysl2" for 2.
QString Settings::keyName(const SettingKey& k, int index) {
    QString key = QString::fromUtf8(k.key);
    if (!key.contains(u"%1")) return key;
    if (k.firstUnnumbered && index == 1) return key.arg(QString());
    return key.arg(index);
}

// The name is put in as given; only setNamedText checks it with IniFile::IsSafeKey.
QString Settings::keyName(const SettingKey& k, const QString& name) {
    QString key = QString::fromUtf8(k.key);
    return key.contains(u"%1") ? key.arg(name) : key;
}

// A "%1" key with count above 0 is numbered, so named keys are told apart by count 0.
bool Settings::isNamed(const SettingKey& k) {
    return k.count == 0 && QByteArrayView(k.key).contains("%1");
}

// Per-number defaults are used only for 1…count; index 0 or an index outside that range falls back
// to the shared defaultText.
QString Settings::defaultText(const SettingKey& k, int index) {
    if (k.indexDefaults && index >= 1 && index <= k.count) {
        return QString::fromUtf16(k.indexDefaults[index - 1]);
    }
    return QString::fromUtf16(k.defaultText);
}

QString Settings::text(const SettingKey& k, int index) const {
    return ini_.readString(sectionName(k), keyName(k, index), defaultText(k, index));
}

int Settings::integer(const SettingKey& k, int index) const {
    // An empty or unparsable default text becomes 0, so an empty default reads as 0, false or 0.0
    // in the typed accessors.
    int def = TryStrToInt(defaultText(k, index)).value_or(0);
    return ini_.readInteger(sectionName(k), keyName(k, index), def);
}

bool Settings::boolean(const SettingKey& k, int index) const {
    // Any nonzero integer default means true: "1" or "-1" gives true, "" gives false.
    bool def = TryStrToInt(defaultText(k, index)).value_or(0) != 0;
    return ini_.readBool(sectionName(k), keyName(k, index), def);
}

double Settings::number(const SettingKey& k, int index) const {
    // The default text uses the decimal comma, as in "1,5"; a decimal point makes it fail to parse
    // and count as 0.
    double def = TryStrToFloat(defaultText(k, index)).value_or(0);
    return ini_.readFloat(sectionName(k), keyName(k, index), def);
}

std::uint32_t Settings::colour(const SettingKey& k, int index) const {
    // The signed stored value is reinterpreted bit for bit: -16777208 becomes 0xFF000008, system
    // colour 8.
    return ColourFromStored(integer(k, index));
}

int Settings::fontStyle(const SettingKey& k, int index) const {
    // An unknown or empty stored name gives the empty set 0.
    return FontStyleFromName(text(k, index));
}

bool Settings::exists(const SettingKey& k, int index) const {
    return ini_.valueExists(sectionName(k), keyName(k, index));
}

bool Settings::setText(const SettingKey& k, const QString& v, int index) {
    return ini_.writeString(sectionName(k), keyName(k, index), v);
}

bool Settings::setInteger(const SettingKey& k, int v, int index) {
    return ini_.writeInteger(sectionName(k), keyName(k, index), v);
}

bool Settings::setBoolean(const SettingKey& k, bool v, int index) {
    return ini_.writeBool(sectionName(k), keyName(k, index), v);
}

bool Settings::setNumber(const SettingKey& k, double v, int index) {
    return ini_.writeFloat(sectionName(k), keyName(k, index), v);
}

bool Settings::setColour(const SettingKey& k, std::uint32_t v, int index) {
    return setInteger(k, ColourToStored(v), index);
}

bool Settings::setFontStyle(const SettingKey& k, int set, int index) {
    return setText(k, FontStyleToName(set), index);
}

QStringList Settings::names(const SettingKey& k) const {
    return ini_.readSection(sectionName(k));
}

QString Settings::namedText(const SettingKey& k, const QString& name) const {
    return ini_.readString(sectionName(k), keyName(k, name), defaultText(k));
}

bool Settings::setNamedText(const SettingKey& k, const QString& name, const QString& v) {
    // A refused name returns false and writes nothing; removeNamed does no such check.
    if (!IniFile::IsSafeKey(name)) return false;
    return ini_.writeString(sectionName(k), keyName(k, name), v);
}

bool Settings::removeNamed(const SettingKey& k, const QString& name) {
    return ini_.deleteKey(sectionName(k), keyName(k, name));
}

namespace {

// Indexed by the style set: bold 1, italic 2, underline 4, strikeout 8.
constexpr const char16_t* kFontStyleNames[16] = {u"",
                                                 u"Bold",
                                                 u"Italic",
                                                 u"BoldItalic",
                                                 u"UnderLine",
                                                 u"BoldUnderLine",
                                                 u"ItalicUnderLine",
                                                 u"BoldItalicUnderLine",
                                                 u"StrikeOut",
                                                 u"BoldStrike",
                                                 u"ItalicStrike",
                                                 u"BoldItalicStrike",
                                                 u"UnderLineStrike",
                                                 u"BoldStrikeUnderLine",
                                                 u"ItalicUnderLineStrike",
                                                 u"BoldItalicUnderLineStrike"};

}  // namespace

QString FontStyleToName(int set) {
    // Only the four style bits index the table: 17 & 15 is 1, "Bold", and -1 & 15 is 15, the full
    // set.
    return QString::fromUtf16(kFontStyleNames[set & 15]);
}

int FontStyleFromName(const QString& name) {
    // Surrounding spaces are ignored. The loop starts at 1 because the empty name is handled here:
    // " bolditalic " gives 3.
    const QString t = name.trimmed();
    if (t.isEmpty()) return 0;
    for (int set = 1; set < 16; ++set) {
        if (t.compare(QString::fromUtf16(kFontStyleNames[set]), Qt::CaseInsensitive) == 0) {
            return set;
        }
    }
    return 0;
}

QString SeparatorFromCodes(const QString& codes) {
    QString out;
    for (const QString& part : codes.split(u',')) {
        // A part that is not a character code is skipped; start-up never stops on it.
        auto code = TryStrToInt(part);
        // Code 0 and anything above one UTF-16 unit are dropped as well: "9,32" gives tab and
        // space, and "0,x,65" gives "A".
        if (code && *code > 0 && *code <= 0xFFFF) out += QChar(static_cast<char16_t>(*code));
    }
    return out;
}

QString SeparatorToCodes(const QString& separator) {
    QStringList parts;
    // One code per UTF-16 unit, so a character outside the BMP becomes two surrogate codes, which
    // SeparatorFromCodes accepts back since each is at most 0xFFFF: "; " gives "59,32".
    for (QChar c : separator)
        parts << QString::number(c.unicode());
    return parts.join(u',');
}

}  // namespace plotwise
