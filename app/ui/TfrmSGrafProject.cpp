// The main window's projects: "Ulož projekt..." captures the graph setup into a ".pwp" file,
// "Otevři projekt..." (or a project as the only argument) reads the data file again, builds the
// graph once and lays the project's look on top.
#include "app/ui/TfrmSGraf.h"
#include "base/NumberText.h"
#include "base/ui/ColourToQt.h"
#include "data/DataMessages.h"
#include "data/SplitRules.h"
#include "data/ui/AssignmentPanel.h"
#include "graph/GraphKeys.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/GraphPage.h"
#include "io/IoMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace plotwise {
namespace {

constexpr AxisId kProjectAxes[3] = {AxisId::Bottom, AxisId::Left, AxisId::Right};

int FieldNumber(const QString& text) {
    return TryStrToInt(text.trimmed()).value_or(0);
}

}  // namespace

QString TfrmSGraf::ProjectFolder() {
    const QString folder = state_.paths.dataDir() + QStringLiteral("/projekty");
    if (!QDir().mkpath(folder)) {
        ShowError(Msg(IoMsg::ProjectFolderError, state_.languageCode)
                      .arg(QDir::toNativeSeparators(folder)),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return {};
    }
    return folder;
}

QString TfrmSGraf::AskProjectFile(bool save) {
    const QString folder = ProjectFolder();
    if (folder.isEmpty()) return {};
    if (chooseProjectFile) return chooseProjectFile(save, folder);
    const int language = state_.languageCode;
    QFileDialog dialog(this,
                       Msg(save ? IoMsg::ProjectSaveTitle : IoMsg::ProjectOpenTitle, language),
                       folder, QStringLiteral("Plotwise projekt (*.pwp)"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("pwp"));
    if (!save && !projectOpenName_.isEmpty()) dialog.selectFile(projectOpenName_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

ProjectState TfrmSGraf::CaptureProject() const {
    ProjectState p;
    // What the chart cannot show yet comes back as it was read, on the same data file only.
    if (projectExtrasFile_ == state_.fileName1) {
        p = projectExtras_;
    }
    CaptureAnnotations(p);

    const Assignment& a = assignment_;
    p.logicColumns = a.logicColumns;
    p.file1 = QFileInfo(state_.fileName1).absoluteFilePath();
    p.xColumn = FieldNumber(a.x.column);
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        p.yColumn[i] = FieldNumber(a.y[i].column);
        p.ySource[i] = a.y[i].source == 1 ? 1 : 0;
        const CurveStyle& c = curveStyles_.curve(k);
        p.secondary[i] = c.secondaryAxis;
        p.legendTitles[i] = chart_->title(CurveSeries(k));
        p.curves[i] = {c.colour,
                       c.pointStyle,
                       c.pointsShown,
                       c.pointSize,
                       c.chartType,
                       c.width,
                       chart_->active(CurveSeries(k))};
    }
    p.firstRow = FieldNumber(a.firstRow);
    p.lastRow = FieldNumber(a.lastRow);
    for (int i = 0; i < 3; ++i) {
        const AxisId id = kProjectAxes[i];
        const auto u = static_cast<std::size_t>(i);
        ProjectAxis& axis = p.axes[u];
        // An automatic X axis is stored as 0 and 0; the Y axes as they are shown.
        if (!(id == AxisId::Bottom && chart_->automatic(id))) {
            axis.minimum = chart_->minimum(id);
            axis.maximum = chart_->maximum(id);
        }
        axis.increment = chart_->increment(id);
        axis.minorTicks = chart_->minorTicks(id);
        const QFont label = chart_->labelFont(id);
        p.labelFonts[u] = {label.pointSize() > 0 ? label.pointSize() : 8, chart_->labelColour(id),
                           FontStyleOf(label), labelCharsets_[u]};
        const QFont title = chart_->axisTitleFont(id);
        p.titleFonts[u] = {title.pointSize() > 0 ? title.pointSize() : 8,
                           chart_->axisTitleColour(id), FontStyleOf(title), titleCharsets_[u]};
        p.inverted[u] = chart_->inverted(id);
        p.logarithmic[u] = chart_->logarithmic(id);
    }
    p.axisTitles = {graphPage_->labedtOsax->text(), graphPage_->labedtOsaY->text(),
                    graphPage_->labedtosaY2->text()};
    p.title = chart_->titleText().replace(u'\n', u';');
    for (int k = 1; k <= kLimitSlotCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        p.limitFiles[i] = limits_.path(k);
        p.limitSecondary[i] = limits_.secondary(k);
    }
    return p;
}

void TfrmSGraf::Uloprojekt1Click() {
    if (state_.longRunActive) return;
    const int language = state_.languageCode;
    // A preset name (SaveProjectAs) is used once; the next menu save asks again.
    QString path = std::exchange(projectSaveName_, QString());
    if (state_.fileName1.isEmpty()) {
        ShowMessage(QMessageBox::Information, Msg(IoMsg::ProjectNeedsData, language),
                    QStringLiteral("Info"));
        return;
    }
    if (path.isEmpty()) path = AskProjectFile(true);
    if (path.isEmpty()) return;
    QString error;
    if (!WriteProject(path, CaptureProject(), &error)) {
        ShowError(Msg(IoMsg::ProjectNotSaved, language).arg(QDir::toNativeSeparators(path), error),
                  Msg(MsgId::ErrorCaption, language));
        return;
    }
    StatusPanel[3]->setText(Msg(IoMsg::ProjectSaved, language).arg(QFileInfo(path).fileName()));
    StatusPanel[3]->setToolTip(QDir::toNativeSeparators(path));
}

void TfrmSGraf::SaveProjectAs(const QString& fileName) {
    projectSaveName_ = ProjectFileName(fileName);
    Uloprojekt1Click();
}

void TfrmSGraf::Oteviprojekt1Click() {
    if (state_.longRunActive) return;
    QString path = projectOpenName_;
    if (!skipProjectDialog_) path = AskProjectFile(false);
    skipProjectDialog_ = false;
    if (path.isEmpty()) return;
    projectOpenName_ = path;
    OpenProject(path);
}

bool TfrmSGraf::OpenProject(const QString& path) {
    if (state_.longRunActive) return false;
    const int language = state_.languageCode;
    const QFileInfo project(path);
    if (!project.isFile() || !project.isReadable()) {
        ShowMessage(QMessageBox::Warning,
                    Msg(IoMsg::ProjectUnreadable, language).arg(QDir::toNativeSeparators(path)),
                    Msg(IoMsg::ProjectCaption, language));
        return false;
    }
    const ProjectState p = ReadProject(path);
    // Checked before anything changes: a project whose data file is gone leaves file 1, the
    // tables, the graph and the remembered settings as they were. A file that names no data
    // file is no project.
    if (p.file1.isEmpty()) {
        ShowMessage(QMessageBox::Warning,
                    Msg(IoMsg::ProjectUnreadable, language).arg(QDir::toNativeSeparators(path)),
                    Msg(IoMsg::ProjectCaption, language));
        return false;
    }
    const QFileInfo data(p.file1);
    if (!data.isFile() || !data.isReadable()) {
        ShowMessage(QMessageBox::Warning, Msg(IoMsg::ProjectDataMissing, language).arg(p.file1),
                    Msg(IoMsg::ProjectCaption, language));
        return false;
    }
    // What graph building would refuse is refused here, before anything changes, naming the
    // key: a spreadsheet (not read yet), rows below 0, columns beyond the last a line can give.
    if (IsSpreadsheetFileName(p.file1)) {
        ShowMessage(QMessageBox::Warning,
                    Msg(IoMsg::ProjectUnreadable, language).arg(QDir::toNativeSeparators(path)) +
                        u'\n' + Msg(DataMsg::SpreadsheetNotYet, language).arg(p.file1),
                    Msg(IoMsg::ProjectCaption, language));
        return false;
    }
    std::vector<std::tuple<QString, int, int>> checks = {
        {QStringLiteral("xsl"), p.xColumn, kMaxColumn},
        {QStringLiteral("rdk_1"), p.firstRow, std::numeric_limits<int>::max()},
        {QStringLiteral("Dordk"), p.lastRow, std::numeric_limits<int>::max()}};
    for (int k = 1; k <= kCurveCount; ++k) {
        checks.emplace_back(k == 1 ? QStringLiteral("ysl") : QStringLiteral("ysl%1").arg(k),
                            p.yColumn[static_cast<std::size_t>(k - 1)], kMaxColumn);
    }
    for (const auto& [key, value, highest] : checks) {
        if (value >= 0 && value <= highest) continue;
        ShowMessage(QMessageBox::Warning,
                    Msg(IoMsg::ProjectBadValue, language)
                        .arg(QDir::toNativeSeparators(path), key)
                        .arg(value)
                        .arg(0)
                        .arg(highest),
                    Msg(IoMsg::ProjectCaption, language));
        return false;
    }

    if (!state_.fileName1.isEmpty()) SaveLastSetting();
    projectLoading_ = true;
    projectOpenName_ = project.absoluteFilePath();
    state_.detectedFirstDataRow = 0;
    ResetTable(1);
    state_.fileName1 = data.absoluteFilePath();
    OpenDataFile(1);
    AutoSizeColumns(1);
    ApplyProjectBeforeBuild(p);
    BuildGraph();
    ApplyProjectAfterBuild(p);
    projectLoading_ = false;
    skipProjectDialog_ = false;
    return true;
}

// The assignment and the curves' look: what the build reads and draws with.
void TfrmSGraf::ApplyProjectBeforeBuild(const ProjectState& p) {
    Assignment a = assignment_;
    a.x.column = QString::number(p.xColumn);
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // A column of 0 clears the field: no curve of an earlier file is drawn by mistake.
        a.y[i].column = p.yColumn[i] != 0 ? QString::number(p.yColumn[i]) : QString();
        a.y[i].source = p.ySource[i];
    }
    a.firstRow = QString::number(p.firstRow);
    a.lastRow = QString::number(p.lastRow);
    a.logicColumns = p.logicColumns;
    SetAssignment(a);

    // The project's look is this graph's: the user's stored curve settings stay as they are.
    // Only what differs is set; a curve that changes its chart type is emptied first (the build
    // fills it again), so the change does not copy the points of the graph shown so far.
    curveStyles_.attachSettings(nullptr);
    for (int k = 1; k <= kCurveCount; ++k) {
        const ProjectCurveLook& c = p.curves[static_cast<std::size_t>(k - 1)];
        const CurveStyle was = curveStyles_.curve(k);
        CurveStyle look = was;
        look.secondaryAxis = p.secondary[static_cast<std::size_t>(k - 1)];
        look.colour = c.colour;
        look.width = c.width;
        look.pointStyle = c.pointStyle;
        look.pointsShown = c.pointsShown;
        look.pointSize = c.pointSize;
        look.chartType = c.chartType;
        if (look == was) continue;
        if (look.chartType != was.chartType) chart_->clear(CurveSeries(k));
        if (look.secondaryAxis != was.secondaryAxis)
            curveStyles_.setSecondaryAxis(k, look.secondaryAxis);
        if (look.colour != was.colour) curveStyles_.setColour(k, look.colour);
        if (look.width != was.width) curveStyles_.setWidth(k, look.width);
        if (look.pointStyle != was.pointStyle) curveStyles_.setPointStyle(k, look.pointStyle);
        if (look.pointsShown != was.pointsShown) curveStyles_.setPointsShown(k, look.pointsShown);
        if (look.pointSize != was.pointSize) curveStyles_.setPointSize(k, look.pointSize);
        if (look.chartType != was.chartType) curveStyles_.setChartType(k, look.chartType);
    }
    curveStyles_.attachSettings(&settings_);
}

// What the build sets on its own and the project sets after it: shown curves, axes, fonts,
// titles, limits.
void TfrmSGraf::ApplyProjectAfterBuild(const ProjectState& p) {
    bool hidden = false;
    for (int k = 1; k <= kCurveCount; ++k) {
        if (!p.curves[static_cast<std::size_t>(k - 1)].shown && chart_->active(CurveSeries(k))) {
            chart_->setActive(CurveSeries(k), false);
            hidden = true;
        }
    }
    if (hidden) BuildAxisTitles();  // the titles name the shown curves
    for (int i = 0; i < 3; ++i) {
        const AxisId id = kProjectAxes[i];
        const auto u = static_cast<std::size_t>(i);
        const ProjectAxis& axis = p.axes[u];
        // The build has just fitted its automatic axes: no second pass over the points.
        if (axis.minimum == 0 && axis.maximum == 0) {
            if (!chart_->automatic(id)) chart_->setAutomatic(id, true);
        } else {
            chart_->setRange(id, axis.minimum, axis.maximum);
        }
        chart_->setIncrement(id, axis.increment);
        chart_->setMinorTicks(id, axis.minorTicks);
        // Sizes a chart can draw: a damaged file's 100000 point size would draw nothing.
        auto size = [](int points) { return std::clamp(points, 1, 200); };
        const ProjectFont& label = p.labelFonts[u];
        chart_->setLabelFont(
            id, FontWithStyle(chart_->labelFont(id), size(label.size), label.style), label.colour);
        labelCharsets_[u] = label.charset;
        const ProjectFont& title = p.titleFonts[u];
        chart_->setAxisTitleFont(
            id, FontWithStyle(chart_->axisTitleFont(id), size(title.size), title.style),
            title.colour);
        titleCharsets_[u] = title.charset;
        chart_->setInverted(id, p.inverted[u]);
        if (chart_->logarithmic(id) != p.logarithmic[u])
            chart_->setLogarithmic(id, p.logarithmic[u]);
    }
    if (!p.title.isEmpty()) chart_->setTitleText(QString(p.title).replace(u';', u'\n'));
    ApplyAnnotations(p);
    RestoreLimits(p.limitFiles);
    for (int k = 1; k <= kLimitSlotCount; ++k)
        limits_.setSecondary(k, p.limitSecondary[static_cast<std::size_t>(k - 1)]);
    projectExtras_ = p;
    projectExtrasFile_ = state_.fileName1;
    chart_->replot();
}

}  // namespace plotwise
