// LiveGraphPage: the "Živý graf" page (tsZivyGraf).
#pragma once

#include "io/GraphCall.h"
#include "io/RemoteCall.h"
#include "live/LiveSession.h"

#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QCheckBox;
class QPrinter;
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
// or of a web or FTP address, drawn as the lines arrive. Each tick of Timer3 reads only what was
// added since the last one.
class LiveGraphPage : public QWidget {
    Q_OBJECT
public:
    explicit LiveGraphPage(QWidget* parent = nullptr);
    ~LiveGraphPage() override;

    // What the main window decides: the interface language, how a file's lines are cut (the
    // manual separator when it is on) and whether dark mode is on.
    std::function<int()> language = [] { return 1; };
    std::function<SplitSettings(const QString& file)> splitFor = [](const QString&) {
        return SplitSettings{};
    };
    std::function<bool()> darkMode = [] { return false; };
    // Where the content of an address is kept (the main window: this instance's folder).
    std::function<QString()> urlFilePath;
    // The display window's two background colours (0x00BBGGRR): the gradient, the legend.
    std::function<std::pair<std::uint32_t, std::uint32_t>()> backgroundColours = [] {
        return std::pair<std::uint32_t, std::uint32_t>(0xFFFFFF, 0xFFFFFF);
    };
    // The files chosen, as the open dialog hands them over (tests call it directly).
    void chooseFiles(const QStringList& files);
    // One pass: reads what arrived and draws it; starts or stops the timer as START is.
    void LiveReadPass();
    void Timer3Timer();  // one tick
    void bbSmazZGClick();
    void vrZGtiskClick();  // "do tisku"
    // "START" of the preview window: the graph anew from the first data row, running.
    void startLive();
    // A live graph call from the command line: its file, rows, columns and interval, then
    // started, then its axis limits.
    void startFromCall(const LiveGraphCallSpec& call);
    // The fields a live graph call carries; nothing when the source, the first data row, X or
    // Y1 is empty.
    std::optional<LiveCallInputs> callInputs() const;

    ChartAdapter& chart() const { return *chart_; }
    TfrmZGNahlEdit* preview() const { return preview_; }
    TfrmZGnastavOsu* axisWindow();
    const LiveSession* session() const { return session_.get(); }

    // Replaceable for tests: the open dialog, the printer dialog and the warning box.
    std::function<QStringList()> askFiles;
    std::function<bool(QPrinter& printer)> askPrinter;
    std::function<void(const QString& text, const QString& caption)> warn;

    QLineEdit* leZGrafZiveSoubor = nullptr;          // "Soubor s daty nebo URL address"
    QLabel* Label4 = nullptr;                        // "data z URL address", shown for an address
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

protected:
    // Over an axis line of the live chart the pointer becomes a hand: a click there opens the
    // axis window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BitBtn3Click();
    void sbGrafZiveStartClick(bool down);
    void applyBackground();
    void showPreviewWindow();
    void vbZGschrankaClick();
    void showPassState(const LivePassResult& pass);
    void applyTitles();
    void applyXRange();
    void restoreAxisCaptions();
    QStringList sources() const;
    // An address as the source: its content is kept in a local file, downloaded again before
    // each pass (off the window's thread); a new address discards the old one's file.
    void useUrl(const QString& url);
    void forgetUrl();
    // Downloads the address, then runs next on the window's thread; nothing while one runs.
    void fetchThen(std::function<void()> next);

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
    std::optional<std::pair<std::uint32_t, std::uint32_t>> shownBackground_;
    QString liveUrl_;     // the address, or empty for files
    QString urlFile_;     // where its content is kept
    QString fetchError_;  // of the last download, shown with the pass
    bool fetching_ = false;
    std::atomic<bool> fetchCancel_{false};
    std::thread fetchThread_;
};

}  // namespace plotwise
