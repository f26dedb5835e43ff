// LiveGraphPage: the "Živý graf" page (tsZivyGraf).
#pragma once

#include "io/GraphCall.h"
#include "live/LiveSession.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace plotwise {

class ChartAdapter;
class ChartWidget;
class TfrmZGNahlEdit;
class TfrmZGnastavOsu;

// "Živý graf" (tsZivyGraf): up to four curves of data files that other programs keep writing,
// drawn as the lines arrive. Each tick of Timer3 reads only what was added since the last one.
class LiveGraphPage : public QWidget {
    Q_OBJECT
public:
    explicit LiveGraphPage(QWidget* parent = nullptr);
    ~LiveGraphPage() override;

    // What the main window decides: the interface language, and how a file's lines are cut
    // (the manual separator when it is on).
    std::function<int()> language = [] { return 1; };
    std::function<SplitSettings(const QString& file)> splitFor = [](const QString&) {
        return SplitSettings{};
    };
    // The files chosen, as the open dialog hands them over (tests call it directly).
    void chooseFiles(const QStringList& files);
    // One pass: reads what arrived and draws it; starts or stops the timer as START is.
    void LiveReadPass();
    void Timer3Timer();  // one tick
    void bbSmazZGClick();
    // "START" of the preview window: the graph anew from the first data row, running.
    void startLive();
    // A live graph call from the command line: its file, rows, columns and interval, then
    // started, then its axis limits.
    void startFromCall(const LiveGraphCallSpec& call);

    ChartAdapter& chart() const { return *chart_; }
    TfrmZGNahlEdit* preview() const { return preview_; }
    TfrmZGnastavOsu* axisWindow() const { return axisWindow_; }
    const LiveSession* session() const { return session_.get(); }

    // Replaceable for tests: the open dialog and the warning box.
    std::function<QStringList()> askFiles;
    std::function<void(const QString& text, const QString& caption)> warn;

    QLineEdit* leZGrafZiveSoubor = nullptr;          // "Soubor s daty nebo URL address"
    QToolButton* BitBtn3 = nullptr;                  // the open dialog
    QPushButton* bZGNahledEdit = nullptr;            // "Náhled / Editace"
    QToolButton* sbGrafZiveStart = nullptr;          // "START" / "STOP"
    QSpinBox* seTimer3 = nullptr;                    // "Interval (s)"
    QLabel* VrLed1 = nullptr;                        // blinks with each tick
    std::array<QCheckBox*, kLiveCurves> chbxZGVO{};  // "Vedlejší osa Y" ... Y4
    QLineEdit* leZGTitulek = nullptr;                // "titulek grafu"
    QPushButton* bbSmazZG = nullptr;                 // "SMAŽ graf"
    QPushButton* vrZGtisk = nullptr;                 // "do tisku"
    QPushButton* vbZGschranka = nullptr;             // "do schránky"
    QPushButton* BitBtn5 = nullptr;                  // "vzdálené volání - parametry"
    QLabel* labZGInfo = nullptr;                     // what the last pass met
    ChartWidget* chartZive = nullptr;
    QTimer* Timer3 = nullptr;

private:
    void BitBtn3Click();
    void sbGrafZiveStartClick(bool down);
    void vrZGtiskClick();
    void vbZGschrankaClick();
    void showPassState(const LivePassResult& pass);
    void applyTitles();
    void applyXRange();
    void restoreAxisCaptions();
    QStringList sources() const;

    std::unique_ptr<ChartAdapter> chart_;
    TfrmZGNahlEdit* preview_ = nullptr;
    TfrmZGnastavOsu* axisWindow_ = nullptr;
    std::unique_ptr<LiveSession> session_;
    QStringList files_;
    bool ledOn_ = false;
    bool catchUpQueued_ = false;
    bool legendUsed_ = false;  // curves switched off in the legend stay off
    double lastX_ = 0;         // of the last point drawn
    bool anyPoint_ = false;
};

}  // namespace plotwise
