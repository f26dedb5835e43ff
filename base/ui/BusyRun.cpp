/*
 * Guards one long run through AppState's shared flags: the constructor claims longRunActive and
 * clears stopRequested, and keepGoing reports whether stopRequested has since been set. finish,
 * run by the destructor or earlier, undoes the claim once.
 */
#include "base/ui/BusyRun.h"

#include "base/AppState.h"
#include "base/Messages.h"
#include "base/ui/TfrmPracuji.h"

#include <QApplication>
#include <QLabel>

namespace plotwise {

BusyRun::BusyRun(AppState& state, TfrmPracuji* busyWindow, QLabel* statusPanel, bool showWindow)
    : state_(state), window_(busyWindow), statusPanel_(statusPanel) {
    // A run already in progress leaves everything untouched and started_ false, so finish does
    // nothing either.
    if (state_.longRunActive) return;
    started_ = true;
    state_.longRunActive = true;
    state_.stopRequested = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (statusPanel_) statusPanel_->setText(Msg(MsgId::Working, state_.languageCode));
    if (window_ && showWindow) {
        window_->setCounter(0);
        window_->show();
        window_->raise();
    }
}

BusyRun::~BusyRun() {
    finish();
}

bool BusyRun::keepGoing(int counter) {
    if (window_ && window_->isVisible()) window_->setCounter(counter);
    // Pending events run here, including any that set stopRequested.
    QCoreApplication::processEvents();
    return !state_.stopRequested;
}

void BusyRun::finish() {
    // These two flags pair the one restoreOverrideCursor with the one setOverrideCursor and clear
    // longRunActive only for the run that set it.
    if (!started_ || finished_) return;
    finished_ = true;
    if (window_) window_->hide();
    if (statusPanel_) statusPanel_->setText(QString());
    QApplication::restoreOverrideCursor();
    state_.longRunActive = false;
}

}  // namespace plotwise
