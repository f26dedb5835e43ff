// The main window's graph calls: the remote-call window, the batch script with its companion
// settings ("do souboru", Ctrl+S), and what a start with a graph call does after the build.
#include "app/ui/TfrmSGraf.h"
#include "base/AtomicFile.h"
#include "base/ConversionError.h"
#include "base/NumberText.h"
#include "data/ui/AssignmentPanel.h"
#include "graph/GraphKeys.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/GraphPage.h"
#include "io/IoMessages.h"
#include "io/RemoteCall.h"
#include "io/ui/Tfrmvvzive.h"
#include "live/ui/LiveGraphPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace plotwise {

// Creates the call window and Timer4, which ApplyGraphCallAfterBuild starts, so this must run
// before any graph call is applied; Ctrl+S runs the same handler as the save button, preconditions
// and file choice included.
void TfrmSGraf::ConnectRemoteCall() {
    frmvvzive = new Tfrmvvzive(this);
    Timer4 = new QTimer(this);
    Timer4->setSingleShot(true);
    Timer4->setInterval(300);
    // The timeout reads pendingCall_ when it fires, not when the timer started: with no pending
    // call or an empty batch path it does nothing.
    connect(Timer4, &QTimer::timeout, this, [this] {
        if (pendingCall_ && !pendingCall_->batchPath.isEmpty()) {
            ApplyBatchSettings(pendingCall_->batchPath);
        }
    });
    connect(graphPage_->BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(liveGraphPage_->BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(graphPage_->bitbtnUlozData, &QPushButton::clicked, this,
            [this] { bitbtnUlozDataClick(); });
    AddKey("SaveBatchCtrlS", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { bitbtnUlozDataClick(); });
}

// A call needs data file 1, a first row and a Y1 column whose ColumnNumber is not 0, and a
// non-blank X column; a failing check shows one warning and returns false.
bool TfrmSGraf::CallPreconditions() {
    // X = 0 (data order) is a graph like any other; only an empty X field is refused.
    const Assignment& a = assignment_;
    const bool ok = !state_.fileName1.isEmpty() && ColumnNumber(a.firstRow) != 0 &&
                    !a.x.column.trimmed().isEmpty() && ColumnNumber(a.y[0].column) != 0;
    if (!ok) {
        ShowMessage(QMessageBox::Warning, Msg(IoMsg::CallNeedsSettings, state_.languageCode),
                    QStringLiteral("Info"));
    }
    return ok;
}

// Collects the window's current data, curves, axes, titles and limits into one spec. It also
// writes "-" into empty axis title edits. An empty batchPath gives the call only shown in the call
// window; a script path gives the call written into that script.
GraphCallSpec TfrmSGraf::CurrentGraphCall(const QString& batchPath) {
    GraphCallSpec g;
    // An empty name stays empty instead of being resolved against the working folder.
    auto absolute = [](const QString& f) {
        return f.isEmpty() ? QString() : QFileInfo(f).absoluteFilePath();
    };
    g.file1 = absolute(state_.fileName1);
    g.file2 = absolute(state_.fileName2);
    g.xColumn = assignment_.x.column.trimmed();
    // Curve APIs count from 1 and the arrays from 0: k = 1 fills index 0, k = 16 index 15.
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        g.yColumn[i] = assignment_.y[i].column.trimmed();
        g.ySource[i] = assignment_.y[i].source;
        g.secondaryAxis[i] = curveStyles_.curve(k).secondaryAxis;
        // A curve the graph does not draw has only its placeholder title: none is passed, so
        // a started window names the curve itself.
        g.legendTitles[i] =
            chart_->active(CurveSeries(k)) ? chart_->title(CurveSeries(k)) : QString();
    }
    g.firstRow = assignment_.firstRow.trimmed();
    // A blank last row is passed as "0" so the call always carries a value.
    g.lastRow = assignment_.lastRow.trimmed().isEmpty() ? QStringLiteral("0")
                                                        : assignment_.lastRow.trimmed();
    // With zeroWhenAutomatic set and the axis automatic, minimum and maximum keep the AxisSpec
    // defaults. Only the bottom axis asks for this; the left and right axes always pass their
    // current range. Increment and minor ticks are copied in every case.
    auto axis = [this](AxisId id, bool zeroWhenAutomatic) {
        AxisSpec a;
        if (!(zeroWhenAutomatic && chart_->automatic(id))) {
            a.minimum = chart_->minimum(id);
            a.maximum = chart_->maximum(id);
        }
        a.increment = chart_->increment(id);
        a.minorTicks = chart_->minorTicks(id);
        return a;
    };
    g.bottomAxis = axis(AxisId::Bottom, true);
    g.leftAxis = axis(AxisId::Left, false);
    g.rightAxis = axis(AxisId::Right, false);
    // An empty title edit shows "-" from now on, as the call writes it.
    for (QLineEdit* edit :
         {graphPage_->labedtOsax, graphPage_->labedtOsaY, graphPage_->labedtosaY2})
        if (edit->text().isEmpty()) edit->setText(QStringLiteral("-"));
    g.xTitle = graphPage_->labedtOsax->text();
    g.yTitle = graphPage_->labedtOsaY->text();
    g.y2Title = graphPage_->labedtosaY2->text();
    const QString title = chart_->titleText();
    // Line breaks become ';' so a title "A\nB" travels as "A;B"; ApplyGraphCallAfterBuild turns
    // ';' back into line breaks. An empty title leaves chartTitle unset.
    if (!title.isEmpty()) g.chartTitle = QString(title).replace(u'\n', u';');
    for (int k = 1; k <= kLimitSlotCount; ++k)
        g.limitsFiles[static_cast<std::size_t>(k - 1)] = limits_.path(k);
    g.batchPath = batchPath;
    return g;
}

// Builds the call without a batch path and only shows it, with the program's file name in the
// explanation; nothing is started here.
void TfrmSGraf::BitBtn6Click() {
    if (!CallPreconditions()) return;
    const QString program = QCoreApplication::applicationFilePath();
    const QStringList call = ComposeGraphCall(CurrentGraphCall(QString()));
    frmvvzive->ShowCall(
        Msg(IoMsg::GraphCallExplained, state_.languageCode).arg(QFileInfo(program).fileName()),
        ShellCommandLine(program, call));
}

// The live page decides whether its inputs are complete; without them the same warning as in
// CallPreconditions is shown.
void TfrmSGraf::BitBtn5Click() {
    const std::optional<LiveCallInputs> inputs = liveGraphPage_->callInputs();
    if (!inputs) {
        ShowMessage(QMessageBox::Warning, Msg(IoMsg::CallNeedsSettings, state_.languageCode),
                    QStringLiteral("Info"));
        return;
    }
    const QString program = QCoreApplication::applicationFilePath();
    frmvvzive->ShowCall(
        Msg(IoMsg::LiveCallExplained, state_.languageCode).arg(QFileInfo(program).fileName()),
        ShellCommandLine(program, ComposeLiveGraphCall(*inputs)));
}

// Gathers the look the call itself cannot carry: per-curve colour, width, points and visibility,
// plus the highlight value, legend, logic columns and limit axis sides. Clipboard and picture keep
// their BatchSettings defaults.
BatchSettings TfrmSGraf::CurrentBatchSettings() const {
    BatchSettings s;
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const CurveStyle& c = curveStyles_.curve(k);
        s.colour[i] = c.colour;
        s.width[i] = c.width;
        s.points[i] = c.pointsShown;
        s.pointSize[i] = c.pointSize;
        s.curveShown[i] = chart_->active(CurveSeries(k));
    }
    s.highlightValue = settings_.text(keys::HighlightValue);
    s.legendOn = chart_->legendVisible();
    s.logicColumns = assignment_.logicColumns;
    for (int k = 1; k <= kLimitSlotCount; ++k)
        s.limitSecondary[static_cast<std::size_t>(k - 1)] = limits_.secondary(k);
    return s;
}

// The script is written first; if that fails nothing else happens. A failing companion leaves the
// new script in place, with lastBatchScript_ already set, and returns false. The status text
// appears only when both files were written.
bool TfrmSGraf::WriteBatchFiles(const QString& scriptPath) {
    const QStringList call = ComposeGraphCall(CurrentGraphCall(scriptPath));
    QString error;
    if (!WriteFileAtomically(scriptPath, BatchScript(QCoreApplication::applicationFilePath(), call),
                             &error)) {
        ShowError(Msg(IoMsg::BatchWriteError, state_.languageCode).arg(scriptPath, error),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return false;
    }
    // Adds execute bits for owner, group and others to the existing permissions so the script can
    // be run directly.
    QFile::setPermissions(scriptPath, QFile::permissions(scriptPath) | QFile::ExeOwner |
                                          QFile::ExeGroup | QFile::ExeOther);
    lastBatchScript_ = scriptPath;  // batch graphs name it, so their windows take its look
    const std::optional<QString> companion = CompanionPath(scriptPath);
    if (!companion) return true;  // a name without ".sh": the script alone
    if (!WriteBatchSettings(*companion, CurrentBatchSettings(), &error)) {
        ShowError(Msg(IoMsg::BatchWriteError, state_.languageCode).arg(*companion, error),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return false;
    }
    StatusPanel[3]->setText(
        Msg(IoMsg::BatchSaved, state_.languageCode).arg(scriptPath, *companion));
    return true;
}

// A set chooseBatchFile replaces the dialog. The dialog opens in the folder of data file 1. A
// cancelled or empty choice writes nothing, and write errors are shown inside WriteBatchFiles.
void TfrmSGraf::bitbtnUlozDataClick() {
    if (!CallPreconditions()) return;
    QString path;
    if (chooseBatchFile) {
        path = chooseBatchFile();
    } else {
        QFileDialog dialog(this, Msg(IoMsg::BatchDialogTitle, state_.languageCode),
                           QFileInfo(state_.fileName1).absolutePath(),
                           QStringLiteral("*.sh (*.sh);;*.* (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a suffix, e.g. "run", becomes "run.sh" and so also gets its
        // companion file.
        dialog.setDefaultSuffix(QStringLiteral("sh"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().first();
        }
    }
    if (path.isEmpty()) return;
    WriteBatchFiles(path);
}

// Steps of a start with a graph call that follow the build: the axes, the titles, the legend
// titles and chart types, and 300 ms later the companion settings.
void TfrmSGraf::ApplyGraphCallAfterBuild(const GraphCallSpec& call) {
    // Each curve's axis side is set again before the axis ranges are applied.
    for (int k = 1; k <= kCurveCount; ++k)
        styler_->SetCurveAxisSide(k);
    const std::pair<AxisId, const AxisSpec*> axes[] = {{AxisId::Bottom, &call.bottomAxis},
                                                       {AxisId::Left, &call.leftAxis},
                                                       {AxisId::Right, &call.rightAxis}};
    // An automatic axis goes back to automatic scaling; otherwise the call's range is fixed.
    // Increment and minor ticks are applied in both cases.
    for (auto [id, a] : axes) {
        if (a->automatic()) {
            chart_->setAutomatic(id, true);
        } else {
            chart_->setRange(id, a->minimum, a->maximum);
        }
        chart_->setIncrement(id, a->increment);
        chart_->setMinorTicks(id, a->minorTicks);
    }
    // "-" is what the composer writes for an empty title: the build's own title stays.
    const std::pair<QLineEdit*, const QString*> titles[] = {
        {graphPage_->labedtOsax, &call.xTitle},
        {graphPage_->labedtOsaY, &call.yTitle},
        {graphPage_->labedtosaY2, &call.y2Title}};
    for (auto [edit, title] : titles) {
        // This matches CurrentGraphCall, which writes "-" for an empty edit, so an empty title
        // never clears the build's title.
        if (*title != u"-") edit->setText(*title);
    }
    // Turns ';' back into line breaks: "A;B" becomes a two-line title.
    if (call.chartTitle) chart_->setTitleText(QString(*call.chartTitle).replace(u';', u'\n'));
    for (int k = 1; k <= kCurveCount; ++k) {
        // "-" stands for no title: the build's own stays.
        const QString& t = call.legendTitles[static_cast<std::size_t>(k - 1)];
        // An empty title, passed for a curve that was not drawn, also leaves the build's title in
        // place.
        if (!t.isEmpty() && t != u"-") chart_->setTitle(CurveSeries(k), t);
    }
    // The call's chart types change the curves of this start, not the stored settings.
    curveStyles_.attachSettings(nullptr);
    for (int k = 1; k <= 8; ++k) {
        if (const auto& type = call.chartType[static_cast<std::size_t>(k - 1)]) {
            curveStyles_.setChartType(k, *type);
        }
    }
    // Reattached straight after the changes, so later edits by the user are stored again.
    curveStyles_.attachSettings(&settings_);
    chart_->replot();
    // Only a call made from a batch script schedules the companion settings. The timer callback
    // reads pendingCall_->batchPath, not this call's path, so pendingCall_ must still hold the
    // call when the 300 ms have passed.
    if (!call.batchPath.isEmpty()) {
        Timer4->start();
    }
}

// Each curve's default colour is the fallback; without a companion path the defaults are used as
// they are.
void TfrmSGraf::ApplyBatchSettings(const QString& batchPath) {
    BatchSettings defaults;
    for (int k = 1; k <= kCurveCount; ++k)
        defaults.colour[static_cast<std::size_t>(k - 1)] = CurveStyleModel::DefaultColour(k);
    const std::optional<QString> companion = CompanionPath(batchPath);
    const BatchSettings s = companion ? ReadBatchSettings(*companion, defaults) : defaults;

    chart_->setLegendVisible(s.legendOn);
    // The look of this start only: the user's stored curve settings stay as they are.
    curveStyles_.attachSettings(nullptr);
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        curveStyles_.setColour(k, s.colour[i]);
        curveStyles_.setWidth(k, s.width[i]);
        curveStyles_.setPointsShown(k, s.points[i]);
        curveStyles_.setPointSize(k, s.pointSize[i]);
        // This only hides curves: a curve marked as shown is not switched back on if the build
        // left it off.
        if (!s.curveShown[i]) chart_->setActive(CurveSeries(k), false);
    }
    curveStyles_.attachSettings(&settings_);
    // The limit axis sides belong to limits_, not to the curve styles, so they are set outside the
    // detached section.
    for (int k = 1; k <= kLimitSlotCount; ++k)
        limits_.setSecondary(k, s.limitSecondary[static_cast<std::size_t>(k - 1)]);
    // The replot comes before the clipboard grab and the picture, so both show the new look.
    chart_->replot();

    if (s.clipboard) QApplication::clipboard()->setPixmap(graphPage_->Chart1->grab());
    if (s.picture) SaveUnattendedPicture();
}

}  // namespace plotwise
