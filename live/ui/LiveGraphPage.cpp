/*
 * Builds the live graph page: a source field for a file path or URL, a START toggle with an
 * interval and a blinking LED, one secondary-axis box per curve, title and output buttons, an info
 * line and the chart. Pressing the toggle, and each later Timer3 tick, runs LiveReadPass. It reads
 * the settings from the preview window, makes a new LiveSession when they differ, runs a budgeted
 * pass, appends each curve's new points and refreshes the axes, titles and info line. A URL source
 * is first downloaded by fetchThen into a temporary file on a worker thread, and the follow-up
 * step then runs back on the window's thread. askFiles, askPrinter and warn are function members
 * that the constructor sets to the standard dialogs.
 */
#include "live/ui/LiveGraphPage.h"

#include "base/ui/ColourToQt.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurvesOnChart.h"
#include "live/LiveAxis.h"
#include "live/LiveMessages.h"
#include "live/ui/LiveColours.h"
#include "live/ui/TfrmZGNahlEdit.h"
#include "live/ui/TfrmZGnastavOsu.h"
#include "net/UrlFetch.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace plotwise {

namespace {

// A pass reads at most this much of each file, so that catching up on a large file never
// holds the window for long: the next pass follows at once.
constexpr qint64 kPassBudget = 8 * 1024 * 1024;
// The margin passed to paintOnPage when printing.
constexpr double kPrintMarginPercent = 7;

// For example, k = 0 gives "Vedlejší osa Y" and k = 1 gives "Vedlejší osa Y2", so no caption
// carries the number 1.
QString AxisCaption(int k) {
    return k == 0 ? QStringLiteral("Vedlejší osa Y")
                  : QStringLiteral("Vedlejší osa Y%1").arg(k + 1);
}

}  // namespace

LiveGraphPage::LiveGraphPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsZivyGraf"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Soubor s daty nebo URL address"), this));
    leZGrafZiveSoubor = new QLineEdit(this);
    leZGrafZiveSoubor->setObjectName(QStringLiteral("leZGrafZiveSoubor"));
    fileRow->addWidget(leZGrafZiveSoubor, 1);
    BitBtn3 = new QToolButton(this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setText(QStringLiteral("..."));
    fileRow->addWidget(BitBtn3);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // Hidden until useUrl shows it for an address source.
    Label4->hide();
    fileRow->addWidget(Label4);
    bZGNahledEdit = new QPushButton(QStringLiteral("Náhled / Editace"), this);
    bZGNahledEdit->setObjectName(QStringLiteral("bZGNahledEdit"));
    fileRow->addWidget(bZGNahledEdit);
    layout->addLayout(fileRow);

    auto* toolRow = new QHBoxLayout;
    sbGrafZiveStart = new QToolButton(this);
    sbGrafZiveStart->setObjectName(QStringLiteral("sbGrafZiveStart"));
    sbGrafZiveStart->setText(QStringLiteral("START"));
    // Being checkable, the button reports every change through toggled, including setChecked calls
    // made by the code, and those changes drive sbGrafZiveStartClick.
    sbGrafZiveStart->setCheckable(true);
    sbGrafZiveStart->setMinimumWidth(60);
    toolRow->addWidget(sbGrafZiveStart);
    toolRow->addWidget(new QLabel(QStringLiteral("Interval (s)"), this));
    seTimer3 = new QSpinBox(this);
    seTimer3->setObjectName(QStringLiteral("seTimer3"));
    seTimer3->setRange(1, 3600);  // 0 would fire on every idle moment
    // A value set here emits valueChanged before the connection below exists, so the timer's first
    // interval is set separately further down.
    seTimer3->setValue(2);
    toolRow->addWidget(seTimer3);
    VrLed1 = new QLabel(this);
    VrLed1->setObjectName(QStringLiteral("VrLed1"));
    VrLed1->setFixedSize(12, 12);
    VrLed1->setAutoFillBackground(true);
    toolRow->addWidget(VrLed1);
    for (int k = 0; k < kLiveCurves; ++k) {
        auto* box = new QCheckBox(AxisCaption(k), this);
        box->setObjectName(QStringLiteral("chbxZGVO%1").arg(k + 1));
        chbxZGVO[static_cast<std::size_t>(k)] = box;
        toolRow->addWidget(box);
        // Checking a box moves curve k to the right axis. The right axis is shown while at least
        // one box is checked, and the automatic axes are then refitted to the new split.
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) {
            chart_->setValueAxis(k, on ? AxisId::Right : AxisId::Left);
            chart_->setAxisVisible(AxisId::Right,
                                   std::any_of(chbxZGVO.begin(), chbxZGVO.end(),
                                               [](QCheckBox* b) { return b->isChecked(); }));
            chart_->fitAutomaticAxes();
            chart_->replot();
        });
    }
    toolRow->addStretch(1);
    layout->addLayout(toolRow);

    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(new QLabel(QStringLiteral("titulek grafu"), this));
    leZGTitulek = new QLineEdit(this);
    leZGTitulek->setObjectName(QStringLiteral("leZGTitulek"));
    outputRow->addWidget(leZGTitulek, 1);
    bbSmazZG = new QPushButton(QStringLiteral("SMAŽ graf"), this);
    bbSmazZG->setObjectName(QStringLiteral("bbSmazZG"));
    vrZGtisk = new QPushButton(QStringLiteral("do tisku"), this);
    vrZGtisk->setObjectName(QStringLiteral("vrZGtisk"));
    vbZGschranka = new QPushButton(QStringLiteral("do schránky"), this);
    vbZGschranka->setObjectName(QStringLiteral("vbZGschranka"));
    BitBtn5 = new QPushButton(QStringLiteral("vzdálené volání - parametry"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    for (QPushButton* b : {bbSmazZG, vrZGtisk, vbZGschranka, BitBtn5})
        outputRow->addWidget(b);
    layout->addLayout(outputRow);

    labZGInfo = new QLabel(this);
    labZGInfo->setObjectName(QStringLiteral("labZGInfo"));
    labZGInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(labZGInfo);

    chartZive = new ChartWidget(this);
    chartZive->setObjectName(QStringLiteral("chartZive"));
    layout->addWidget(chartZive, 1);
    chart_ = std::make_unique<ChartAdapter>(chartZive);
    // Mouse tracking makes MouseMove arrive without a pressed button, so the event filter can
    // change the cursor over an axis.
    chartZive->setMouseTracking(true);
    chartZive->installEventFilter(this);
    // Every curve starts inactive and out of the legend; LiveReadPass switches on those the
    // session uses.
    for (int k = 0; k < kLiveCurves; ++k) {
        chart_->setColour(k, kLiveCurveColours[k]);
        chart_->setActive(k, false);
        chart_->setShowInLegend(k, false);
    }
    chart_->setLegendVisible(false);

    connect(chart_.get(), &ChartAdapter::axisClicked, this,
            [this](AxisId axis, Qt::MouseButton button, Qt::KeyboardModifiers, QPointF) {
                if (button != Qt::LeftButton) return;
                axisWindow()->openFor(axis, session_ ? session_->dateFormat() : DateFormatState{});
            });
    // Once the legend has been used, LiveReadPass stops changing which curves are active, so the
    // user's choice stays.
    connect(chart_.get(), &ChartAdapter::legendToggled, this, [this] { legendUsed_ = true; });
    connect(chartZive, &ChartWidget::undoZoomed, this, [this] {
        // Undoing a zoom puts every axis back to automatic and fits it to the data.
        chart_->setAllAutomatic();
        chart_->fitAutomaticAxes();
        chart_->replot();
    });

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3Timer(); });

    // A single preview window is made here and kept hidden. Its start request clears the graph and
    // starts reading.
    preview_ = new TfrmZGNahlEdit(this);
    preview_->hide();
    connect(preview_, &TfrmZGNahlEdit::startRequested, this, [this] { startLive(); });

    // The file dialog opens in the folder of whatever path is typed.
    askFiles = [this] {
        return QFileDialog::getOpenFileNames(this, Msg(LiveMsg::LiveDialogTitle, language()),
                                             QFileInfo(leZGrafZiveSoubor->text()).path());
    };
    askPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    warn = [this](const QString& text, const QString& caption) {
        QMessageBox::warning(this, caption, text);
    };

    connect(BitBtn3, &QToolButton::clicked, this, [this] { BitBtn3Click(); });
    connect(bZGNahledEdit, &QPushButton::clicked, this, [this] {
        // Unchecking the toggle stops the timer before the preview shows the first source.
        sbGrafZiveStart->setChecked(false);
        if (const QStringList files = sources(); !files.isEmpty())
            preview_->showPreview(files.first(), splitFor(files.first()));
        showPreviewWindow();
    });
    connect(sbGrafZiveStart, &QToolButton::toggled, this,
            [this](bool down) { sbGrafZiveStartClick(down); });
    connect(seTimer3, &QSpinBox::valueChanged, this,
            [this](int seconds) { Timer3->setInterval(seconds * 1000); });
    // Sets the first interval, which the valueChanged connection would otherwise set only on the
    // first change.
    Timer3->setInterval(seTimer3->value() * 1000);
    connect(leZGTitulek, &QLineEdit::textChanged, this, [this](const QString& text) {
        QString title = text;
        // Works on a copy because replace changes the string in place. Each semicolon starts a new
        // title line, so "A;B" shows as two lines.
        chart_->setTitleText(title.replace(QLatin1Char(';'), QLatin1Char('\n')));
        chart_->replot();
    });
    connect(bbSmazZG, &QPushButton::clicked, this, [this] { bbSmazZGClick(); });
    connect(vrZGtisk, &QPushButton::clicked, this, [this] { vrZGtiskClick(); });
    connect(vbZGschranka, &QPushButton::clicked, this, [this] { vbZGschrankaClick(); });
}

void LiveGraphPage::showPreviewWindow() {
    // The preview is placed only when hidden, so a preview that is already shown keeps its
    // position. The std::max keeps the upper clamp bound at or above the lower one when the
    // preview is larger than the screen. For example, a free left of 0 and right of 1919 with a
    // width of 2000 gives left = 0.
    if (!preview_->isVisible()) {
        // Over the middle of the main window, whole on its screen.
        const QRect main = window()->frameGeometry();
        QRect place(QPoint(), preview_->size());
        place.moveCenter(main.center());
        if (const QScreen* screen = window()->screen()) {
            const QRect free = screen->availableGeometry();
            place.moveLeft(std::clamp(place.left(), free.left(),
                                      std::max(free.left(), free.right() - place.width())));
            place.moveTop(std::clamp(place.top(), free.top(),
                                     std::max(free.top(), free.bottom() - place.height())));
        }
        preview_->move(place.topLeft());
    }
    preview_->show();
    preview_->raise();
}

bool LiveGraphPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chartZive && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The pointing hand shows that an axis under the mouse can be clicked. The event is always
        // passed on.
        chartZive->setCursor(chart_->overAxis(move->position()) ? Qt::PointingHandCursor
                                                                : Qt::ArrowCursor);
    }
    return QWidget::eventFilter(watched, event);
}

TfrmZGnastavOsu* LiveGraphPage::axisWindow() {
    // Made at the first click on an axis.
    if (!axisWindow_) {
        axisWindow_ = new TfrmZGnastavOsu(*chart_, this);
        axisWindow_->setDateTimeX(session_ && session_->dateTimeX());
    }
    return axisWindow_;
}

LiveGraphPage::~LiveGraphPage() {
    // The flag is set before the join so that the worker's download ends and the join returns.
    fetchCancel_ = true;  // a download under way stops at once
    if (fetchThread_.joinable()) fetchThread_.join();
}

void LiveGraphPage::useUrl(const QString& url) {
    // The same address returns at once and keeps the file, the session and any download under way.
    if (url == liveUrl_) return;
    if (fetching_) fetchCancel_ = true;  // the old address's download stops, changing nothing
    const QString old = urlFile_;
    liveUrl_ = url;
    urlFile_ =
        urlFilePath
            ? urlFilePath()
            : QDir::temp().filePath(
                  QStringLiteral("plotwise-live-%1.txt").arg(QCoreApplication::applicationPid()));
    // The old address's content goes, and so does anything left at the new file's place.
    QFile::remove(urlFile_);
    if (!old.isEmpty() && old != urlFile_) QFile::remove(old);
    // The downloaded file becomes the only source. Resetting the session makes the next pass read
    // it from its first line.
    files_ = QStringList{urlFile_};
    session_.reset();
    Label4->setText(Msg(LiveMsg::LiveFromUrl, language()));
    Label4->show();
    if (!darkMode()) {  // light green marks an address (dark mode keeps its colours)
        QPalette p = leZGrafZiveSoubor->palette();
        p.setColor(QPalette::Base, QColor(191, 255, 191));
        leZGrafZiveSoubor->setPalette(p);
    }
}

void LiveGraphPage::forgetUrl() {
    // Does nothing unless an address is in use. Clearing files_ makes sources() fall back to the
    // typed text.
    if (liveUrl_.isEmpty()) return;
    if (fetching_) fetchCancel_ = true;
    QFile::remove(urlFile_);
    liveUrl_.clear();
    fetchError_.clear();
    files_.clear();
    Label4->hide();
    leZGrafZiveSoubor->setPalette(QPalette());
}

void LiveGraphPage::fetchThen(std::function<void()> next) {
    // Returns without running next while a download is under way or when no address is set. This
    // is how a timer tick during a download is skipped.
    if (fetching_ || liveUrl_.isEmpty()) return;
    fetching_ = true;
    // The previous worker may still be finishing after posting its result, so it is joined before
    // the member thread object is reused.
    if (fetchThread_.joinable()) fetchThread_.join();
    FetchRequest request;
    request.url = liveUrl_;
    request.target = urlFile_;
    request.cancel = &fetchCancel_;
    // The request and next are copied into the worker, so later changes to liveUrl_ or urlFile_ do
    // not affect this download.
    fetchThread_ = std::thread([this, request, next = std::move(next)] {
        const FetchOutcome outcome = FetchToFile(request);
        // The result is posted to this object's thread, so the flags, the message and next run on
        // the window's thread.
        QMetaObject::invokeMethod(
            this,
            [this, outcome, next, url = request.url] {
                fetching_ = false;
                fetchCancel_ = false;
                // An address given up meanwhile leaves no message; the next pass fetches the
                // new one.
                fetchError_ = outcome.result == FetchResult::Failed && url == liveUrl_
                                  ? Msg(LiveMsg::LiveUrlFailed, language()).arg(url, outcome.error)
                                  : QString();
                next();
            },
            Qt::QueuedConnection);
    });
}

QStringList LiveGraphPage::sources() const {
    // Chosen or downloaded files win over the field. Otherwise the trimmed text is the single
    // source, and empty text gives an empty list.
    if (!files_.isEmpty()) return files_;
    const QString typed = leZGrafZiveSoubor->text().trimmed();
    return typed.isEmpty() ? QStringList() : QStringList{typed};
}

void LiveGraphPage::BitBtn3Click() {
    const QString typed = leZGrafZiveSoubor->text().trimmed();
    // An address is downloaded and then previewed. Anything else drops the address state and asks
    // for files.
    if (IsFetchableUrl(typed)) {
        // Downloaded now; its first lines then show in the preview.
        useUrl(typed);
        fetchThen([this] {
            if (!fetchError_.isEmpty()) labZGInfo->setText(fetchError_);
            preview_->showPreview(urlFile_, splitFor(liveUrl_));
            showPreviewWindow();
        });
        return;
    }
    forgetUrl();
    const QStringList chosen = askFiles();
    if (!chosen.isEmpty()) chooseFiles(chosen);
}

void LiveGraphPage::chooseFiles(const QStringList& files) {
    forgetUrl();
    // Keeps at most kLiveSources files; the info line reports how many beyond that were dropped.
    files_ = files.mid(0, kLiveSources);
    labZGInfo->setText(
        files.size() > kLiveSources
            ? Msg(LiveMsg::LiveFilesDropped, language()).arg(files.size() - kLiveSources)
            : QString());
    // QStringList::value(0) gives an empty string for an empty list, so no index check is needed.
    leZGrafZiveSoubor->setText(files_.value(0));
    leZGrafZiveSoubor->setToolTip(files_.join(QLatin1Char('\n')));
    session_.reset();  // every file from its first line
    preview_->showPreview(files_.value(0), splitFor(files_.value(0)));
    showPreviewWindow();
}

void LiveGraphPage::sbGrafZiveStartClick(bool down) {
    // A pass started here also starts the timer, because the toggle is checked by then.
    if (down) {
        LiveReadPass();
        return;
    }
    Timer3->stop();
    sbGrafZiveStart->setText(QStringLiteral("START"));
    // Restores the captions that applyTitles replaced with curve titles.
    restoreAxisCaptions();
}

void LiveGraphPage::restoreAxisCaptions() {
    for (int k = 0; k < kLiveCurves; ++k)
        chbxZGVO[static_cast<std::size_t>(k)]->setText(AxisCaption(k));
}

void LiveGraphPage::Timer3Timer() {
    // The LED alternates between bright and dark green on each tick.
    ledOn_ = !ledOn_;
    QPalette p = VrLed1->palette();
    p.setColor(QPalette::Window, ledOn_ ? QColor(0, 200, 0) : QColor(0, 80, 0));
    VrLed1->setPalette(p);
    // A file is read directly; an address is downloaded first and read when the download ends.
    if (liveUrl_.isEmpty()) {
        LiveReadPass();
    } else {
        fetchThen([this] { LiveReadPass(); });  // a tick while one downloads is skipped
    }
}

void LiveGraphPage::startLive() {
    const bool running = sbGrafZiveStart->isChecked();
    // Clears the graph but keeps the session, so reading continues from where it was. When the
    // toggle is not yet down, checking it runs the first pass through its toggled signal.
    bbSmazZGClick();
    if (running) {
        LiveReadPass();
    } else {
        sbGrafZiveStart->setChecked(true);  // its going down runs the first pass
    }
    preview_->hide();
}

void LiveGraphPage::startFromCall(const LiveGraphCallSpec& call) {
    leZGrafZiveSoubor->setText(call.source);
    leZGrafZiveSoubor->setToolTip(call.source);
    // An address source goes through useUrl, and a path becomes the only file.
    if (IsFetchableUrl(call.source)) {
        useUrl(call.source);
    } else {
        forgetUrl();
        files_ = QStringList{call.source};
    }
    session_.reset();
    preview_->le1rdk->setText(call.firstRow);
    preview_->leZGx->setText(call.xColumn);
    // Only the Y columns the call names are set; the other fields keep their text.
    for (std::size_t k = 0; k < call.yColumn.size(); ++k)
        if (call.yColumn[k]) preview_->leZGy[k]->setText(*call.yColumn[k]);
    if (call.intervalSeconds) seTimer3->setValue(*call.intervalSeconds);
    startLive();
    // The call's limits hold from the start (an axis with limits stops following the data).
    for (const auto& [axis, limits] :
         {std::pair(AxisId::Bottom, call.xAxis), std::pair(AxisId::Left, call.yAxis)}) {
        if (!limits) continue;
        // Reversed limits are swapped, so a call with minimum 10 and maximum 0 sets the range 0 to
        // 10. An increment is set only when it is positive.
        chart_->setRange(axis, std::min(limits->minimum, limits->maximum),
                         std::max(limits->minimum, limits->maximum));
        if (limits->increment > 0) chart_->setIncrement(axis, limits->increment);
    }
    chart_->replot();
}

std::optional<LiveCallInputs> LiveGraphPage::callInputs() const {
    LiveCallInputs in;
    const QString source = leZGrafZiveSoubor->text().trimmed();
    in.source =
        source.isEmpty() || IsFetchableUrl(source) ? source : QFileInfo(source).absoluteFilePath();
    in.firstRow = preview_->le1rdk->text().trimmed();
    in.xColumn = preview_->leZGx->text().trimmed();
    for (std::size_t k = 0; k < in.yColumn.size(); ++k)
        in.yColumn[k] = preview_->leZGy[k]->text().trimmed();
    in.intervalSeconds = QString::number(seTimer3->value());
    // Without a source, a first row, an X column or the first Y column, no call can be built. The
    // interval is always filled in from the spin box.
    if (in.source.isEmpty() || in.firstRow.isEmpty() || in.xColumn.isEmpty() ||
        in.yColumn[0].isEmpty())
        return std::nullopt;
    return in;
}

void LiveGraphPage::bbSmazZGClick() {
    // The session is emptied but not dropped. Resetting legendUsed_ lets the next pass set which
    // curves are active again, and clearing anyPoint_ keeps the moving window until a new point
    // arrives.
    if (session_) session_->clear();
    for (int k = 0; k < kLiveCurves; ++k) {
        chart_->clear(k);
        chart_->setTitle(k, QString());
    }
    chart_->setLegendVisible(false);
    legendUsed_ = false;
    anyPoint_ = false;
    chart_->replot();
}

void LiveGraphPage::LiveReadPass() {
    // Clearing the flag here makes an already queued catch-up do nothing when this pass came
    // first.
    catchUpQueued_ = false;
    const QString typed = leZGrafZiveSoubor->text().trimmed();
    // An address typed but not yet taken over is set up and downloaded, and the pass is then run
    // again.
    if (IsFetchableUrl(typed) && typed != liveUrl_) {
        // An address typed and started at once: downloaded first.
        useUrl(typed);
        fetchThen([this] { LiveReadPass(); });
        return;
    }
    // Only while no error is known: after a failed download, the pass goes on with whatever the
    // file holds.
    if (!liveUrl_.isEmpty() && !QFile::exists(urlFile_) && fetchError_.isEmpty()) {
        fetchThen([this] { LiveReadPass(); });  // its first download is still to come
        return;
    }
    LiveSettings settings;
    const QStringList files = sources();
    if (files.isEmpty() || !preview_->readSettings(settings)) {
        warn(Msg(LiveMsg::LiveMissingSettings, language()), QStringLiteral("CHYBA"));
        // Unchecking the toggle also stops the timer through sbGrafZiveStartClick.
        sbGrafZiveStart->setChecked(false);
        return;
    }
    settings.split = splitFor(files.first());
    // With equal settings, the existing session reads on from its last position. Any change starts
    // the graph again with a new session.
    if (!session_ || !(session_->settings() == settings)) {
        // Other rows, columns or separator: the graph starts again from the first data row.
        bbSmazZGClick();
        session_ = std::make_unique<LiveSession>(files, settings);
    }
    chart_->setLegendVisible(true);
    applyBackground();

    const LivePassResult pass = session_->runPass(kPassBudget);
    // Stays at minus infinity when no curve got a point, so isfinite below then leaves lastX_
    // unchanged. For example, curves ending at 12.5 and 13 give 13.
    double passLast = -std::numeric_limits<double>::infinity();  // the X the pass ended on
    for (int k = 0; k < kLiveCurves; ++k) {
        const bool active = session_->curveActive(k);
        if (!legendUsed_ && chart_->active(k) != active) chart_->setActive(k, active);
        chbxZGVO[static_cast<std::size_t>(k)]->setEnabled(active);
        if (chart_->showInLegend(k) != active) chart_->setShowInLegend(k, active);
        const std::vector<CurvePoint>& added = pass.added[static_cast<std::size_t>(k)];
        // Switched only on a change, so an unchanged curve is not reset on every pass.
        if (session_->dateTimeX() != chart_->dateTimeX(k))
            chart_->setDateTimeX(k, session_->dateTimeX());
        chart_->appendPoints(k, added.data(), added.size());
        if (!added.empty()) passLast = std::max(passLast, added.back().key);
    }
    if (std::isfinite(passLast)) {
        lastX_ = passLast;
        anyPoint_ = true;
    }
    if (axisWindow_) axisWindow_->setDateTimeX(session_->dateTimeX());
    if (session_->dateTimeX() != chart_->dateTimeAxis(AxisId::Bottom))
        chart_->setDateTimeAxis(AxisId::Bottom, session_->dateTimeX(),
                                DateAxisFormat(session_->dateFormat()));
    if (pass.titlesChanged) applyTitles();
    showPassState(pass);
    // The automatic fit comes first, so that applyXRange can then override the bottom range with
    // the moving window.
    chart_->fitAutomaticAxes();
    applyXRange();
    chart_->replot();

    // The timer starts only while the toggle is down, so a pass run after the toggle went up does
    // not restart it.
    if (sbGrafZiveStart->isChecked()) {
        if (!Timer3->isActive()) Timer3->start();
        sbGrafZiveStart->setText(QStringLiteral("STOP"));
    }
    if (pass.more && !catchUpQueued_) {
        // More lines wait than one pass reads: the next pass as soon as the window is idle.
        catchUpQueued_ = true;
        // A zero timeout runs the next pass once pending events are handled. It is skipped if the
        // session was dropped or the toggle went up meanwhile.
        QTimer::singleShot(0, this, [this] {
            if (catchUpQueued_ && session_ && sbGrafZiveStart->isChecked()) LiveReadPass();
        });
    }
}

void LiveGraphPage::applyXRange() {
    // Needs the axis window with its moving window switched on and at least one point. When
    // LiveShiftWindow gives no range, the bottom axis keeps the range just fitted.
    if (!axisWindow_ || !axisWindow_->shiftOn() || !anyPoint_) return;
    // The moving window: the last X and the stretch before it.
    if (const auto range = LiveShiftWindow(lastX_, axisWindow_->shiftText(), session_->dateTimeX(),
                                           session_->dateFormat()))
        chart_->setRange(AxisId::Bottom, range->first, range->second);
}

void LiveGraphPage::applyTitles() {
    chart_->setAxisTitle(AxisId::Bottom, session_->xTitle());
    chart_->setAxisTitle(AxisId::Left, session_->yAxisTitle());
    for (int k = 0; k < kLiveCurves; ++k) {
        const QString& title = session_->curveTitle(k);
        chart_->setTitle(k, title);
        // A checkbox caption takes the title only for an active curve with a non-empty title.
        if (session_->curveActive(k) && !title.isEmpty())
            chbxZGVO[static_cast<std::size_t>(k)]->setText(title);
    }
}

void LiveGraphPage::showPassState(const LivePassResult& pass) {
    QStringList lines;
    // A download error comes first, followed by each source's event and its count of skipped
    // lines. Truncated and Replaced share one message.
    if (!fetchError_.isEmpty()) lines << fetchError_;
    for (const LiveSourceState& s : pass.sources) {
        const QString name = QFileInfo(s.path).fileName();
        switch (s.event) {
            case TailEvent::Missing:
                lines << Msg(LiveMsg::LiveFileMissing, language()).arg(name);
                break;
            case TailEvent::Truncated:
            case TailEvent::Replaced:
                lines << Msg(LiveMsg::LiveFileRestarted, language()).arg(name);
                break;
            case TailEvent::ReadError:
                lines << Msg(LiveMsg::LiveReadError, language()).arg(name, s.error);
                break;
            case TailEvent::None:
                break;
        }
        if (s.skippedLines > 0)
            lines << name + QStringLiteral(": ") +
                         Msg(LiveMsg::LiveSkippedLines, language())
                             .arg(s.skippedLines)
                             .arg(s.lastSkipped.simplified());
    }
    labZGInfo->setText(lines.join(QStringLiteral("   ")));
    // The LED's tooltip repeats the info line.
    VrLed1->setToolTip(labZGInfo->text());
}

void LiveGraphPage::vbZGschrankaClick() {
    // The image has the chart widget's current size.
    QApplication::clipboard()->setImage(
        chart_->renderImage(chartZive->width(), chartZive->height()));
}

void LiveGraphPage::applyBackground() {
    const auto colours = backgroundColours();
    // Resetting shownBackground_ forces the colours to be applied again.
    if (shownBackground_ == colours) return;  // most passes: nothing changed
    shownBackground_ = colours;
    chart_->setBackgroundGradient(colours.first, colours.second);
    chart_->setLegendColour(colours.second);
}

void LiveGraphPage::vrZGtiskClick() {
    QPrinter printer;
    if (!askPrinter(printer)) return;
    // On paper on white; the display colours come back afterwards.
    chart_->setBackgroundGradient(0xFFFFFF, 0xFFFFFF);
    chart_->setLegendColour(0xFFFFFF);
    chart_->paintOnPage(printer, kPrintMarginPercent);
    shownBackground_.reset();
    applyBackground();
    chart_->replot();
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_LiveGraphPage.cpp"
