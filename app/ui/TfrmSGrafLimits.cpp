// The main window's limits: loading ".mez" files into the four slots, the menu, Ctrl+M and the
// limits editor.
#include "app/ui/TfrmSGraf.h"
#include "base/Messages.h"
#include "base/ui/BusyRun.h"
#include "base/ui/TfrmPracuji.h"
#include "calc/CalcKeys.h"
#include "calc/CalcMessages.h"
#include "calc/LimitsFile.h"
#include "calc/ui/TfrmEditMeze.h"
#include "graph/ui/LimitStyler.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>

namespace plotwise {

// The editor's "show" replaces whatever is in slot 1: the slot is freed first, then the table file
// is loaded into it.
void TfrmSGraf::ConnectLimits() {
    frmEditMeze = new TfrmEditMeze(state_.paths.dataDir(), state_.languageCode, this);
    frmEditMeze->showLimits = [this](const QString& tabFile) {
        limits_.Free(1);
        LoadLimitFileIntoSlot(1, tabFile);
    };
    frmEditMeze->clearSlot1 = [this] { limits_.Free(1); };
    frmEditMeze->showPoints = [this](bool on) { limits_.setPoints(on); };
    connect(Editormez1, &QAction::triggered, this, [this] {
        frmEditMeze->show();
        frmEditMeze->raise();
    });

    // Ctrl+M reloads the file saved under LastLimitsFile by Meze1Click.
    AddKey("LastLimitsCtrlM", QKeySequence(Qt::CTRL | Qt::Key_M),
           [this] { LastLimitsFileCtrlM(); });
}

void TfrmSGraf::ShowLimitsFull() {
    ShowMessage(QMessageBox::Warning, Msg(CalcMsg::LimitsFull, state_.languageCode),
                QStringLiteral("Info"));
}

void TfrmSGraf::Meze1Click() {
    // A first free slot of 0 means all slots are taken; this is checked before the dialog, so no
    // file is picked in vain.
    if (limits_.FirstFree() == 0) {
        ShowLimitsFull();
        return;
    }
    // A set `chooseLimitsFile` hook replaces the file dialog.
    const QString path = chooseLimitsFile
                             ? chooseLimitsFile()
                             : QFileDialog::getOpenFileName(
                                   this, Msg(CalcMsg::LimitsOpenTitle, state_.languageCode),
                                   QDir::currentPath(), QStringLiteral("*.mez (*.mez);;*.* (*)"));
    if (path.isEmpty()) return;
    LoadLimitFile(path);
    // The path is remembered after the load attempt, whether or not the load succeeded.
    settings_.setText(keys::LastLimitsFile, path);
}

void TfrmSGraf::LastLimitsFileCtrlM() {
    const QString path = settings_.text(keys::LastLimitsFile);
    // With no remembered path, nothing happens and no message is shown.
    if (path.isEmpty()) return;
    if (limits_.FirstFree() == 0) {
        ShowLimitsFull();
        return;
    }
    LoadLimitFile(path);
}

bool TfrmSGraf::LoadLimitFile(const QString& path) {
    // Slot 0 means the first free slot, which is chosen only after the file has been read.
    return ReadLimitsInto(0, path);
}

bool TfrmSGraf::LoadLimitFileIntoSlot(int k, const QString& path) {
    // A slot outside 1 … kLimitSlotCount returns false without reading anything.
    if (k < 1 || k > kLimitSlotCount) return false;
    return ReadLimitsInto(k, path);
}

// Entry 0 goes to slot 1, entry 1 to slot 2, and so on; an empty path leaves its slot free after
// FreeAll.
void TfrmSGraf::RestoreLimits(const std::array<QString, kLimitSlotCount>& paths) {
    limits_.FreeAll();
    for (int k = 1; k <= kLimitSlotCount; ++k) {
        const QString& path = paths[static_cast<std::size_t>(k - 1)];
        if (!path.isEmpty()) ReadLimitsInto(k, path);
    }
}

// The file is read whole first (behind the busy window; Esc stops it and changes nothing),
// then given to its slot in one step: no command run meanwhile can see half a file.
bool TfrmSGraf::ReadLimitsInto(int k, const QString& path) {
    LimitFileResult r;
    {
        BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
        if (!busy.started()) return false;
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        r = ReadLimitFile(path, [&](qint64 lines) {
            // Progress is passed on at most once every 50 ms; between those calls, reading always
            // continues.
            if (sinceEvents.elapsed() < 50) return true;
            sinceEvents.restart();
            // The line count is capped at INT_MAX because keepGoing takes an int.
            return busy.keepGoing(static_cast<int>(std::min<qint64>(lines, INT_MAX)));
        });
    }
    if (r.status == LimitReadStatus::Stopped) return false;
    // An explicit slot is used as given. With slot 0 the first free slot is picked now, so a slot
    // taken while the file was read is not reused.
    const int slot = k > 0 ? k : limits_.FirstFree();
    if (slot == 0) {
        ShowLimitsFull();
        return false;
    }
    // The point count is taken before the lines are moved into the styler.
    const std::size_t points = r.lines.first.size() + r.lines.second.size();
    limits_.Take(slot, path);  // the name stays also when the file cannot be read
    limitStyler_->SetLines(slot, std::move(r.lines));
    // On a read error the slot still takes the name and whatever lines were read, but the call
    // returns false.
    if (r.status == LimitReadStatus::IoError) {
        ShowError(Msg(CalcMsg::LimitsReadError, state_.languageCode).arg(path, r.errorText),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return false;
    }
    // A file without points still counts as loaded and returns true, after a warning. Bad X lines
    // are reported on the status panel only when points exist.
    if (points == 0) {
        ShowMessage(QMessageBox::Warning,
                    Msg(CalcMsg::LimitsNoPoint, state_.languageCode).arg(path),
                    QStringLiteral("Info"));
    } else if (r.badXLines > 0) {
        StatusPanel[3]->setText(Msg(CalcMsg::LimitsBadX, state_.languageCode)
                                    .arg(QFileInfo(path).fileName())
                                    .arg(r.badXLines));
    }
    return true;
}

}  // namespace plotwise
