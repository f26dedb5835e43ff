/*
 * Keeps the four limits slots, each with a file path, a colour and an axis side, plus one look
 * shared by all. Colours and width are mirrored into the attached settings file, and every change
 * is announced by a signal so the chart and the group can follow. Slot numbers run 1 … 4: the
 * public setters ignore others, while the private accessor clamps them.
 */
#include "graph/LimitSlots.h"

#include "base/Settings.h"
#include "graph/GraphKeys.h"

#include <QStringList>
#include <algorithm>

namespace plotwise {

LimitSlots::Slot& LimitSlots::at(int k) {
    // An out-of-range k clamps to slot 1 or 4 rather than failing, so path(0) reads slot 1.
    return slots_[static_cast<std::size_t>(std::clamp(k, 1, kLimitSlotCount) - 1)];
}
const LimitSlots::Slot& LimitSlots::at(int k) const {
    return slots_[static_cast<std::size_t>(std::clamp(k, 1, kLimitSlotCount) - 1)];
}

// Without attached settings nothing is read and no signal fires.
void LimitSlots::LoadSettings() {
    if (!settings_) return;
    for (int k = 1; k <= kLimitSlotCount; ++k) {
        at(k).colour = settings_->colour(keys::LimitColour, k);
        Q_EMIT slotLookChanged(k);
    }
    // A stored width outside 1 … 10 is clamped, for example 15 becomes 10.
    look_.width = std::clamp(settings_->integer(keys::LimitWidth), 1, 10);
    Q_EMIT lookChanged();
}

int LimitSlots::takenCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [](const Slot& s) { return !s.path.isEmpty(); }));
}

int LimitSlots::FirstFree() const {
    for (int k = 1; k <= kLimitSlotCount; ++k) {
        if (!taken(k)) return k;
    }
    // 0 means all four slots are taken.
    return 0;
}

void LimitSlots::Take(int k, const QString& path) {
    if (k < 1 || k > kLimitSlotCount) return;
    at(k).path = path;
    Q_EMIT pathChanged(k);
    // Taking a slot shows the group; freeing one slot leaves it shown, and only FreeAll hides it.
    setGroupShown(true);
}

void LimitSlots::Free(int k) {
    if (k < 1 || k > kLimitSlotCount) return;
    at(k).path.clear();
    Q_EMIT pathChanged(k);
}

// Emits pathChanged for all four slots, including those already empty, before hiding the group.
void LimitSlots::FreeAll() {
    for (int k = 1; k <= kLimitSlotCount; ++k)
        Free(k);
    setGroupShown(false);
}

std::array<QString, kLimitSlotCount> LimitSlots::paths() const {
    std::array<QString, kLimitSlotCount> out;
    for (int k = 1; k <= kLimitSlotCount; ++k)
        out[static_cast<std::size_t>(k - 1)] = path(k);
    return out;
}

QString LimitSlots::HintText() const {
    QStringList names;
    for (int k = 1; k <= kLimitSlotCount; ++k)
        names << path(k);
    return names.join(u'\n');
}

void LimitSlots::setColour(int k, std::uint32_t colour) {
    if (k < 1 || k > kLimitSlotCount) return;
    at(k).colour = colour;
    // The colour is stored only while settings are attached; the axis side is never stored.
    if (settings_) settings_->setColour(keys::LimitColour, colour, k);
    Q_EMIT slotLookChanged(k);
}

void LimitSlots::setSecondary(int k, bool on) {
    if (k < 1 || k > kLimitSlotCount) return;
    at(k).secondary = on;
    Q_EMIT slotLookChanged(k);
}

void LimitSlots::setWidth(int width) {
    look_.width = std::clamp(width, 1, 10);
    if (settings_) settings_->setInteger(keys::LimitWidth, look_.width);
    Q_EMIT lookChanged();
}

void LimitSlots::setLineStyle(int index) {
    if (index < 0 || index > 4) return;
    look_.lineStyle = index;
    Q_EMIT lookChanged();
}

void LimitSlots::setPoints(bool on) {
    look_.points = on;
    Q_EMIT lookChanged();
}

void LimitSlots::setPointSize(int size) {
    look_.pointSize = std::clamp(size, 1, 10);
    Q_EMIT lookChanged();
}

void LimitSlots::setGroupShown(bool on) {
    // Emits only on a real change, so repeated Take calls signal once.
    if (groupShown_ == on) return;
    groupShown_ = on;
    Q_EMIT groupShownChanged(on);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_LimitSlots.cpp"
