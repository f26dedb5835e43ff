/*
 * Reads and writes two remembered plot setups (slots) kept in Settings, a default column
 * assignment, and a one-line profile form of an assignment. SaveLastSetting copies slot 1 into
 * slot 2 key by key and then writes the new setup into slot 1. ReadRememberedSetting reads either
 * slot back. EncodeProfile and DecodeProfile turn an Assignment into space-separated items and
 * back again, with "-" standing for an empty field.
 */
#include "data/RememberedSettings.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "data/DataKeys.h"

#include <QRegularExpression>
#include <vector>

namespace plotwise {
namespace {

// Every key of a slot with the numbers it exists for.
std::vector<std::pair<const SettingKey*, int>> SlotKeys(const keys::RememberedKeys& k) {
    // A numbered key expands to (key, 1) … (key, count), and any other key to (key, 0).
    // SaveLastSetting pairs the two slots' lists by position, so both slots must list matching
    // keys in the same order.
    std::vector<std::pair<const SettingKey*, int>> out;
    for (const SettingKey* key : k.all()) {
        if (Settings::isNumbered(*key)) {
            for (int i = 1; i <= key->count; ++i)
                out.emplace_back(key, i);
        } else {
            out.emplace_back(key, 0);
        }
    }
    return out;
}

struct AxisKeys {
    const SettingKey& min;
    const SettingKey& max;
    const SettingKey& increment;
    const SettingKey& minorTicks;
};

// The order is bottom, left, right. RememberedSetting::axes is indexed in this order by both the
// read and the save.
std::array<AxisKeys, 3> AxesOf(const keys::RememberedKeys& k) {
    return {AxisKeys{k.BottomMin, k.BottomMax, k.BottomIncrement, k.BottomMinorTicks},
            AxisKeys{k.LeftMin, k.LeftMax, k.LeftIncrement, k.LeftMinorTicks},
            AxisKeys{k.RightMin, k.RightMax, k.RightIncrement, k.RightMinorTicks}};
}

// Any stored value other than 1 becomes 0, so a source is always 0 or 1.
int SourceIndex(int v) {
    return v == 1 ? 1 : 0;
}

// The items are first row, x column and x source, then a column and a source for each curve.
constexpr int kProfileItems = 3 + 2 * kCurveCount;

QString ProfileItem(const QString& field) {
    // An item is one word: spaces typed into a field would shift every later item.
    QString t = field;
    // " a b " becomes "ab", and an empty field becomes "-" so that it still holds its place.
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QString FieldOfItem(const QString& item) {
    return item == u"-" ? QString() : item;
}

}  // namespace

RememberedSetting ReadRememberedSetting(const Settings& s, int slot) {
    // Any slot number other than 2 reads slot 1.
    const keys::RememberedKeys& k = keys::Remembered[slot == 2 ? 1 : 0];
    RememberedSetting r;
    r.openFile = s.text(k.OpenFile);
    r.assignment.x.column = s.text(k.XColumn);
    r.assignment.x.source = SourceIndex(s.integer(k.XSource));
    for (int i = 1; i <= kCurveCount; ++i) {
        AssignedColumn& y = r.assignment.y[static_cast<std::size_t>(i - 1)];
        y.column = s.text(k.YColumn, i);
        y.source = SourceIndex(s.integer(k.YSource, i));
        r.secondaryAxis[static_cast<std::size_t>(i - 1)] = s.boolean(k.SecondaryAxis, i);
        r.legendTitles[static_cast<std::size_t>(i - 1)] = s.text(k.LegendTitle, i);
    }
    r.firstRow = s.integer(k.FirstRow);
    r.rowSpan = s.integer(k.RowCount);
    // The assignment's first row is the text of the stored integer, so both fields agree.
    r.assignment.firstRow = QString::number(r.firstRow);
    const auto axes = AxesOf(k);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        r.axes[i].minimum = s.number(axes[i].min);
        r.axes[i].maximum = s.number(axes[i].max);
        r.axes[i].increment = s.text(axes[i].increment);
        r.axes[i].minorTicks = s.integer(axes[i].minorTicks);
    }
    r.xAxisTitle = s.text(k.XAxisTitle);
    r.yAxisTitle = s.text(k.YAxisTitle);
    r.y2AxisTitle = s.text(k.Y2AxisTitle);
    r.chartTitle = s.text(k.ChartTitle);
    for (int i = 1; i <= 4; ++i)
        r.limitsFiles[static_cast<std::size_t>(i - 1)] = s.text(k.LimitsFile, i);
    for (int i = 1; i <= kLogicStripCount; ++i)
        r.assignment.logicColumns[static_cast<std::size_t>(i - 1)] = s.integer(k.LogicColumn, i);
    return r;
}

bool SaveLastSetting(Settings& s, const RememberedSetting& c, bool skip) {
    const keys::RememberedKeys& k1 = keys::Remembered[0];
    const keys::RememberedKeys& k2 = keys::Remembered[1];
    // When this call is skipped, has no file, or slot 1 already holds the same file, nothing is
    // written and slot 2 keeps its setup.
    if (skip || c.openFile.isEmpty() || s.text(k1.OpenFile) == c.openFile) return false;

    IniFile::Batch batch(s.ini());
    // Slot 1 moves to slot 2 as it stands in the file.
    const auto from = SlotKeys(k1);
    const auto to = SlotKeys(k2);
    for (std::size_t i = 0; i < from.size(); ++i)
        s.setText(*to[i].first, s.text(*from[i].first, from[i].second), to[i].second);

    s.setText(k1.OpenFile, c.openFile);
    s.setText(k1.XColumn, c.assignment.x.column);
    s.setInteger(k1.XSource, c.assignment.x.source);
    for (int i = 1; i <= kCurveCount; ++i) {
        const auto n = static_cast<std::size_t>(i - 1);
        s.setText(k1.YColumn, c.assignment.y[n].column, i);
        s.setInteger(k1.YSource, c.assignment.y[n].source, i);
    }
    s.setInteger(k1.FirstRow, c.firstRow);
    s.setInteger(k1.RowCount, c.rowSpan);
    const auto axes = AxesOf(k1);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        s.setNumber(axes[i].min, c.axes[i].minimum);
        s.setNumber(axes[i].max, c.axes[i].maximum);
        s.setText(axes[i].increment, c.axes[i].increment);
        s.setInteger(axes[i].minorTicks, c.axes[i].minorTicks);
    }
    for (int i = 1; i <= kCurveCount; ++i)
        s.setBoolean(k1.SecondaryAxis, c.secondaryAxis[static_cast<std::size_t>(i - 1)], i);
    s.setText(k1.XAxisTitle, c.xAxisTitle);
    s.setText(k1.YAxisTitle, c.yAxisTitle);
    s.setText(k1.Y2AxisTitle, c.y2AxisTitle);
    s.setText(k1.ChartTitle, c.chartTitle);
    for (int i = 1; i <= kCurveCount; ++i)
        s.setText(k1.LegendTitle, c.legendTitles[static_cast<std::size_t>(i - 1)], i);
    for (int i = 1; i <= 4; ++i)
        s.setText(k1.LimitsFile, c.limitsFiles[static_cast<std::size_t>(i - 1)], i);
    for (int i = 1; i <= kLogicStripCount; ++i)
        s.setInteger(k1.LogicColumn, c.assignment.logicColumns[static_cast<std::size_t>(i - 1)], i);
    return true;
}

// Only the first row and the x and y columns are taken. The logic columns in a stay as they were.
void ApplyLastSetting(const RememberedSetting& r, Assignment& a) {
    a.firstRow = QString::number(r.firstRow);
    a.x = r.assignment.x;
    a.y = r.assignment.y;
}

void SaveDefaultAssignment(Settings& s, const Assignment& a) {
    IniFile::Batch batch(s.ini());
    s.setText(keys::DefaultFirstRow, a.firstRow);
    s.setText(keys::DefaultXColumn, a.x.column);
    for (int i = 1; i <= kCurveCount; ++i)
        s.setText(keys::DefaultYColumn, a.y[static_cast<std::size_t>(i - 1)].column, i);
}

void ApplyDefaultAssignment(const Settings& s, Assignment& a) {
    a.firstRow = s.text(keys::DefaultFirstRow);
    a.x.column = s.text(keys::DefaultXColumn);
    for (int i = 1; i <= kCurveCount; ++i)
        a.y[static_cast<std::size_t>(i - 1)].column = s.text(keys::DefaultYColumn, i);
}

// These are display lines in "key = value" form. The first two key names are fixed text, and the y
// key names come from Settings::keyName.
QStringList DefaultAssignmentLines(const Settings& s) {
    QStringList lines;
    lines << QStringLiteral("no1row = ") + s.text(keys::DefaultFirstRow);
    lines << QStringLiteral("noXcol = ") + s.text(keys::DefaultXColumn);
    for (int i = 1; i <= kCurveCount; ++i) {
        lines << Settings::keyName(keys::DefaultYColumn, i) + QStringLiteral(" = ") +
                     s.text(keys::DefaultYColumn, i);
    }
    return lines;
}

QString EncodeProfile(const Assignment& a) {
    QStringList items;
    items << ProfileItem(a.firstRow) << ProfileItem(a.x.column) << QString::number(a.x.source);
    for (const AssignedColumn& y : a.y)
        items << ProfileItem(y.column) << QString::number(y.source);
    return items.join(u' ');
}

bool DecodeProfile(const QString& line, Assignment& a) {
    // Several spaces in a line edited by hand still separate one item from the next.
    const QStringList items =
        line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // A blank line gives false and leaves a unchanged.
    if (items.isEmpty()) return false;
    // Items missing from a short line read as "-". For example, the line "5" sets firstRow to 5,
    // clears every column and sets every source to 0.
    auto item = [&items](int i) { return i < items.size() ? items[i] : QStringLiteral("-"); };
    // An item that is not a number gives source 0.
    auto source = [&](int i) { return SourceIndex(TryStrToInt(item(i)).value_or(0)); };
    a.firstRow = FieldOfItem(item(0));
    a.x.column = FieldOfItem(item(1));
    a.x.source = source(2);
    for (int k = 0; k < kCurveCount; ++k) {
        a.y[static_cast<std::size_t>(k)].column = FieldOfItem(item(3 + 2 * k));
        a.y[static_cast<std::size_t>(k)].source = source(4 + 2 * k);
    }
    // This assert fails to compile if kCurveCount changes, since the item positions above assume
    // 35 items.
    static_assert(kProfileItems == 35);
    return true;
}

QString ProfileKey(const QString& typed) {
    return typed.trimmed();
}

// The match is by prefix, ignoring case and surrounding blanks.
bool IsProfilePlaceholder(const QString& text) {
    return text.trimmed().startsWith(QStringLiteral("vyber profil"), Qt::CaseInsensitive);
}

// The trimmed name is checked, because that is the form it is stored under. languageCode 2 gives
// the English message; any other code gives the other one.
std::optional<QString> ProfileNameProblem(const QString& name, int languageCode) {
    const QString key = ProfileKey(name);
    if (IniFile::IsSafeKey(key)) return std::nullopt;
    if (languageCode == 2) {
        return QStringLiteral(
                   "The profile name \"%1\" cannot be stored: a name may not be empty, contain "
                   "\"=\" "
                   "or a line break, or start with \"[\" or \";\".")
            .arg(key);
    }
    return QStringLiteral(
               "Název profilu \"%1\" nelze uložit: název nesmí být prázdný, obsahovat \"=\" ani "
               "konec řádku a nesmí začínat \"[\" ani \";\".")
        .arg(key);
}

}  // namespace plotwise
