/*
 * Implements Settings as a thin typed layer over IniFile. Each getter and setter first turns a
 * catalogue key into a section name, with the computer suffix when the key is marked, and a key
 * name, with the number filled in. It then calls the matching IniFile method, passing the key's
 * default text converted to the wanted type. Colours travel through the signed integer path. The
 * separator helpers convert between text and comma-joined character codes.
 */
#include "app/Settings.h"

#include "app/IniFile.h"
#include "app/NumberText.h"

#include <QStringList>

namespace plotwise {

Settings::Settings(IniFile& ini, QString computerSuffix)
    : ini_(ini), suffix_(std::move(computerSuffix)) {}

// An unsuffixed key such as "nastaveni" keeps its plain section name whatever the suffix is.
QString Settings::sectionName(const SettingKey& k) const {
    QString s = QString::fromUtf8(k.section);
    return k.suffixed ? s + suffix_ : s;
}

QString Settings::keyName(const SettingKey& k, int index) {
    QString key = QString::fromUtf8(k.key);
    // "S%1Color" with index 3 gives "S3Color". "Left" has no "%1" and ignores the index, and the
    // default index 0 would give "S0Color".
    return key.contains(u"%1") ? key.arg(index) : key;
}

QString Settings::text(const SettingKey& k, int index) const {
    return ini_.readString(sectionName(k), keyName(k, index), QString::fromUtf16(k.defaultText));
}

int Settings::integer(const SettingKey& k, int index) const {
    // A default text that does not parse as an integer falls back to 0.
    int def = TryStrToInt(QString::fromUtf16(k.defaultText)).value_or(0);
    return ini_.readInteger(sectionName(k), keyName(k, index), def);
}

bool Settings::boolean(const SettingKey& k, int index) const {
    // Any nonzero integer default counts as true: "1" is true and "0" is false.
    bool def = TryStrToInt(QString::fromUtf16(k.defaultText)).value_or(0) != 0;
    return ini_.readBool(sectionName(k), keyName(k, index), def);
}

double Settings::number(const SettingKey& k, int index) const {
    double def = TryStrToFloat(QString::fromUtf16(k.defaultText)).value_or(0);
    return ini_.readFloat(sectionName(k), keyName(k, index), def);
}

std::uint32_t Settings::colour(const SettingKey& k, int index) const {
    // The signed stored value is reinterpreted bit for bit: -16777187 becomes 0xFF00001D, which is
    // system colour 29.
    return static_cast<std::uint32_t>(integer(k, index));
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
    // Written as a signed decimal, so 0xFF00000F stands in the file as -16777201.
    return setInteger(k, static_cast<int>(v), index);
}

QString SeparatorFromCodes(const QString& codes) {
    QString out;
    for (const QString& part : codes.split(u',')) {
        // A part that is not a character code is skipped; start-up never stops on it.
        auto code = TryStrToInt(part);
        // Codes from 1 to 0xFFFF are kept, while 0, negatives and larger values are dropped;
        // "9,59" gives a tab followed by ";".
        if (code && *code > 0 && *code <= 0xFFFF) out += QChar(static_cast<char16_t>(*code));
    }
    return out;
}

QString SeparatorToCodes(const QString& separator) {
    QStringList parts;
    // Each UTF-16 unit becomes its decimal code. A character outside the BMP yields two surrogate
    // codes, which SeparatorFromCodes reads back as the same two units.
    for (QChar c : separator)
        parts << QString::number(c.unicode());
    return parts.join(u',');
}

}  // namespace plotwise
