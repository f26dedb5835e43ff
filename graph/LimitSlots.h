#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

namespace plotwise {

class Settings;

// The four limits files shown at once, slot k = 1 ... 4.
inline constexpr int kLimitSlotCount = 4;

// The chart slots of a limits slot's two lines (0-based: Series9/10, 11/12, 17/18, 19/20).
struct LimitSeriesPair {
    int first;
    int second;
};
inline constexpr std::array<LimitSeriesPair, kLimitSlotCount> kLimitSeries{
    {{8, 9}, {10, 11}, {16, 17}, {18, 19}}};

// One look for all eight limit lines.
struct LimitLook {
    int width = 1;      // 1 ... 10, stored
    int lineStyle = 0;  // 0 ... 4 of the line style list
    bool points = false;
    int pointSize = 4;  // 1 ... 10
};

// Which file each limits slot shows, its colour and axis side, and the shared look. The chart
// follows through LimitStyler, the "Meze" group of the display window through the signals.
// Colours (0x00BBGGRR, 0 = black) and the width are stored in the settings file when one is
// attached; style, points and axis side are not.
class LimitSlots : public QObject {
    Q_OBJECT
public:
    explicit LimitSlots(QObject* parent = nullptr) : QObject(parent) {}

    void attachSettings(Settings* settings) { settings_ = settings; }
    // Colours and width from the settings file (start-up).
    void LoadSettings();

    const QString& path(int k) const { return at(k).path; }
    bool taken(int k) const { return !at(k).path.isEmpty(); }
    int takenCount() const;
    int FirstFree() const;  // 0 when all four are taken
    // Slot k shows the file at path from now on (its lines are handed to the chart apart).
    void Take(int k, const QString& path);
    void Free(int k);
    void FreeAll();
    std::array<QString, kLimitSlotCount> paths() const;
    // The names of the four slots, one per line (the group's hint).
    QString HintText() const;
    // The "Meze" group is shown from the first load until "Vymaž meze".
    bool groupShown() const { return groupShown_; }

    std::uint32_t colour(int k) const { return at(k).colour; }
    void setColour(int k, std::uint32_t colour);
    bool secondary(int k) const { return at(k).secondary; }
    void setSecondary(int k, bool on);
    const LimitLook& look() const { return look_; }
    void setWidth(int width);
    void setLineStyle(int index);  // indices outside 0 ... 4 are ignored
    void setPoints(bool on);
    void setPointSize(int size);

Q_SIGNALS:
    void pathChanged(int k);      // taken or freed
    void slotLookChanged(int k);  // colour or axis side of slot k
    void lookChanged();           // the shared look
    void groupShownChanged(bool shown);

private:
    struct Slot {
        QString path;
        std::uint32_t colour = 0;
        bool secondary = false;
    };
    Slot& at(int k);
    const Slot& at(int k) const;
    void setGroupShown(bool on);

    std::array<Slot, kLimitSlotCount> slots_;
    LimitLook look_;
    bool groupShown_ = false;
    Settings* settings_ = nullptr;
};

}  // namespace plotwise
