#pragma once

#include <QString>

class QLabel;

namespace plotwise {

struct AppState;
class TfrmPracuji;

// One long run on the user-interface thread: wait cursor, "ČEKEJ PRACUJI..." in the status bar,
// the busy window (when the main window is visible), and no second long run at the same time.
// Whatever happens, also on an exception, the destructor restores cursor, status and window.
class BusyRun {
public:
    BusyRun(AppState& state, TfrmPracuji* busyWindow, QLabel* statusPanel, bool showWindow);
    ~BusyRun();
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;

    // False when another long run was in progress: the caller must not start.
    bool started() const { return started_; }

    // Shows the counter, lets pending events run (the busy window repaints, Esc can be
    // pressed) and tells whether to go on.
    bool keepGoing(int counter);

    // Hides everything now (before a message box), as the destructor would.
    void finish();

private:
    AppState& state_;
    TfrmPracuji* window_;
    QLabel* statusPanel_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace plotwise
