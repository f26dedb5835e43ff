// The main window's axes: axis clicks, range picking, Ctrl + wheel zoom, scroll bars, the
// range lock, the grid switch, axis titles and the window size commands.

#include "app/AppKeys.h"
#include "app/ui/TfrmSGraf.h"
#include "base/Counts.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/ui/ColourToQt.h"
#include "data/DataTable.h"
#include "graph/AxisKeys.h"
#include "graph/CurveStyleModel.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/reading/CurveReader.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/GraphPage.h"
#include "graph/ui/TfrmOsaNastav.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace plotwise {
namespace {

// The bars run from 0 to 2 × 50000 and start in the middle, so each one can move both ways.
// ScrollAxis uses only the change from the previous position, not the position itself.
constexpr int kScrollMiddle = 50000;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void TfrmSGraf::ConnectAxes() {
    // The axis settings window is made once, hidden, and reused for every axis click.
    frmOsaNastav = new TfrmOsaNastav(*chart_, settings_, this);
    frmOsaNastav->hide();
    connect(chart_, &ChartAdapter::axisClicked, this, &TfrmSGraf::Chart1ClickAxis);
    connect(graphPage_->Chart1, &ChartWidget::zoomed, this, [this] { Chart1Zoom(); });
    connect(graphPage_->Chart1, &ChartWidget::undoZoomed, this, [this] { Chart1UndoZoom(); });
    // IntelligentScale runs before every replot, so every replot can adjust the value axes.
    connect(graphPage_->Chart1, &QCustomPlot::beforeReplot, this, [this] { IntelligentScale(); });
    graphPage_->Chart1->installEventFilter(this);
    // Mouse tracking lets move events arrive without a pressed button.
    graphPage_->Chart1->setMouseTracking(true);

    // The lock button and the settings window's box are one switch.
    connect(graphPage_->sbtnLock, &QToolButton::clicked, this,
            [this](bool on) { setRangeLock(on); });
    connect(frmOsaNastav, &TfrmOsaNastav::rangeLockChanged, this,
            [this](bool on) { setRangeLock(on); });
    connect(frmOsaNastav, &TfrmOsaNastav::gridChanged, this, [this] { SyncGridButton(); });
    // A curve moved to the other axis: the titles of both sides follow.
    connect(&curveStyles_, &CurveStyleModel::curveChanged, this, [this](int, CurveField field) {
        if (field == CurveField::SecondaryAxis && state_.startupComplete) {
            BuildAxisTitles();
            chart_->replot();
        }
    });
    // The button switches the grid of all three axes. SyncGridButton shows it as on when any one
    // axis has a grid.
    connect(graphPage_->sbgrid, &QToolButton::clicked, this, [this](bool on) {
        for (AxisId id : {AxisId::Left, AxisId::Right, AxisId::Bottom})
            chart_->setGridVisible(id, on);
        chart_->replot();
    });

    const std::pair<QScrollBar**, AxisId> bars[] = {{&graphPage_->sbarH, AxisId::Bottom},
                                                    {&graphPage_->sBarV, AxisId::Left},
                                                    {&graphPage_->sbarV2, AxisId::Right}};
    for (auto [bar, id] : bars) {
        (*bar)->setRange(0, 2 * kScrollMiddle);
        (*bar)->setValue(kScrollMiddle);
        (*bar)->setSingleStep(1);
        (*bar)->setPageStep(10);
        // Upwards on a vertical bar is a larger value. The inverted drawing does not turn the
        // arrows round (the top arrow still lowers the value), so they are turned here: the top
        // arrow and the Up key move the range up, as dragging the handle up does.
        if ((*bar)->orientation() == Qt::Vertical) {
            QScrollBar* vertical = *bar;
            vertical->setInvertedAppearance(true);
            // Qt sends actionTriggered after moving the slider position but before the value
            // changes, so the position set here wins. For example, at 50000 the top arrow gives
            // 50001 instead of 49999.
            connect(vertical, &QAbstractSlider::actionTriggered, this, [vertical](int action) {
                if (action == QAbstractSlider::SliderSingleStepSub) {
                    vertical->setSliderPosition(vertical->value() + vertical->singleStep());
                } else if (action == QAbstractSlider::SliderSingleStepAdd) {
                    vertical->setSliderPosition(vertical->value() - vertical->singleStep());
                }
            });
        }
        // The axis is copied into the capture, so each bar's handler keeps its own axis.
        connect(*bar, &QScrollBar::valueChanged, this,
                [this, id = id](int position) { ScrollAxis(id, position); });
    }
    // Only one vertical bar is shown at a time; these buttons choose the left or the right one.
    connect(graphPage_->RadioGroup1L, &QRadioButton::clicked, this,
            [this] { ShowScrollBarSide(0); });
    connect(graphPage_->RadioGroup1P, &QRadioButton::clicked, this,
            [this] { ShowScrollBarSide(1); });

    const std::pair<QLineEdit*, AxisId> titles[] = {{graphPage_->labedtOsax, AxisId::Bottom},
                                                    {graphPage_->labedtOsaY, AxisId::Left},
                                                    {graphPage_->labedtosaY2, AxisId::Right}};
    for (auto [edit, id] : titles) {
        // Each keystroke in a title field sets the chart title through AxisTitleFromEdit and
        // replots.
        connect(edit, &QLineEdit::textChanged, this, [this, id = id](const QString& t) {
            chart_->setAxisTitle(id, AxisTitleFromEdit(id, t));
            chart_->replot();
        });
    }

    OsyAutomaticky = new QAction(this);
    OsyAutomaticky->setObjectName(QStringLiteral("OsyAutomaticky"));
    // The keypad 0 sends KeypadModifier, so the main 0 key and the keypad 0 need one sequence
    // each.
    OsyAutomaticky->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_0),
         QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0))});
    connect(OsyAutomaticky, &QAction::triggered, this, [this] { AllAxesAutomatic(); });
    addAction(OsyAutomaticky);
    auto* zoomIn = new QAction(this);
    zoomIn->setShortcut(
        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)));
    // Keypad plus and minus zoom around lastMouse_ by kKeyZoomStep.
    connect(zoomIn, &QAction::triggered, this,
            [this] { ZoomAtPointer(true, lastMouse_, kKeyZoomStep); });
    auto* zoomOut = new QAction(this);
    zoomOut->setShortcut(
        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)));
    connect(zoomOut, &QAction::triggered, this,
            [this] { ZoomAtPointer(false, lastMouse_, kKeyZoomStep); });
    addAction(zoomIn);
    addAction(zoomOut);

    // The view menu is looked up by object name. Without it, the three window size commands are
    // not created.
    QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("Zobrazeni1"));
    if (view) {
        view->addSeparator();
        Velikostokna100 = view->addAction(QStringLiteral("Velikost okna - 100%"));
        Velikostokna100->setObjectName(QStringLiteral("Velikostokna100"));
        connect(Velikostokna100, &QAction::triggered, this, [this] { resize(1000, 768); });
        Velikostoknarozmer = view->addAction(QStringLiteral("Velikost okna - rozměr"));
        Velikostoknarozmer->setObjectName(QStringLiteral("Velikostoknarozmer"));
        connect(Velikostoknarozmer, &QAction::triggered, this, [this] {
            resize(settings_.integer(keys::StoredWindowWidth),
                   settings_.integer(keys::StoredWindowHeight));
        });
        Velikostoknaulozit = view->addAction(QStringLiteral("Velikost okna - uložit"));
        Velikostoknaulozit->setObjectName(QStringLiteral("Velikostoknaulozit"));
        connect(Velikostoknaulozit, &QAction::triggered, this, [this] {
            // The batch holds both size writes to the program's ini file as one group.
            IniFile::Batch batch(*state_.programIni);
            settings_.setInteger(keys::StoredWindowWidth, width());
            settings_.setInteger(keys::StoredWindowHeight, height());
        });
    }
}

// Start-up: grid switches and colours, label fonts.
void TfrmSGraf::ApplyAxisLooksFromSettings() {
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
        const AxisSettingKeys k = AxisKeysOf(id);
        // Minor ticks default to 3 when the stored text is not an integer. A label font is applied
        // only when its size key exists, and missing parts fall back to the current label font.
        chart_->setMinorTicks(id, TryStrToInt(settings_.text(k.minor)).value_or(3));
        chart_->setGridVisible(id, settings_.boolean(k.gridVisible));
        chart_->setGridColour(id, settings_.colour(k.gridColour));
        if (settings_.exists(k.font.Size)) {
            chart_->setLabelFont(id, FontFromSettings(settings_, k.font, chart_->labelFont(id)),
                                 settings_.colour(k.font.Colour));
        }
    }
    // This runs after the grid switches are set, so the grid button matches them.
    ShowScrollBarSide(scrollBarSide_);
    SyncGridButton();
}

void TfrmSGraf::SyncGridButton() {
    graphPage_->sbgrid->setChecked(chart_->gridVisible(AxisId::Bottom) ||
                                   chart_->gridVisible(AxisId::Left) ||
                                   chart_->gridVisible(AxisId::Right));
}

void TfrmSGraf::ShowScrollBarSide(int side) {
    // Any side other than 1 counts as 0, the left bar.
    scrollBarSide_ = side == 1 ? 1 : 0;
    graphPage_->sBarV->setVisible(scrollBarSide_ == 0);
    graphPage_->sbarV2->setVisible(scrollBarSide_ == 1);
    graphPage_->RadioGroup1L->setChecked(scrollBarSide_ == 0);
    graphPage_->RadioGroup1P->setChecked(scrollBarSide_ == 1);
}

// ---------------------------------------------------------------------------------------------
// Ranges

bool TfrmSGraf::rangeLock() const {
    return graphPage_->sbtnLock->isChecked();
}

void TfrmSGraf::setRangeLock(bool on) {
    graphPage_->sbtnLock->setChecked(on);
    frmOsaNastav->setRangeLock(on);
}

AxisRange TfrmSGraf::fullRange(AxisId axis) const {
    // Indexed by the axis's enum value. AxesAfterBuild fills it after each build, and a left click
    // on an axis passes it to the settings window.
    return fullRanges_[static_cast<std::size_t>(axis)];
}

// A new graph: the picked range's lines go, a pick begun is forgotten.
void TfrmSGraf::ClearRangePick() {
    // Both picks share the same line slots, so both are reset here. The LEDs go out and panning
    // returns, as at the end of a finished pick.
    rangePick_.reset();
    mathRangePick_.reset();  // its lines are the same
    for (int s : kPickLineSlots) {
        chart_->clear(s);
        chart_->setActive(s, false);
    }
    for (int led = 0; led < 3; ++led)
        graphPage_->LightLed(led, false);
    graphPage_->Chart1->setPanEnabled(true);
}

void TfrmSGraf::Chart1ClickAxis(AxisId axis, Qt::MouseButton button, Qt::KeyboardModifiers keys,
                                QPointF pixel) {
    // Clicks with any held key are ignored.
    if (keys != Qt::NoModifier) return;
    if (button == Qt::LeftButton) {
        frmOsaNastav->setLanguage(state_.languageCode);
        frmOsaNastav->OpenFor(axis, fullRange(axis));
    } else if (button == Qt::MiddleButton) {
        chart_->setAutomatic(axis, true);
        chart_->replot();
    } else if (button == Qt::RightButton) {
        // A vertical axis is picked along y and the bottom axis along x. A pick on the bottom axis
        // draws its lines against the left axis.
        const bool vertical = axis != AxisId::Bottom;
        const double v = chart_->pixelToValue(axis, vertical ? pixel.y() : pixel.x());
        const AxisId valueAxis = axis == AxisId::Right ? AxisId::Right : AxisId::Left;
        // The number of clicks so far chooses the line slot, so the first and second click each
        // draw their own line.
        const int step = rangePick_.count();
        const int slot = kPickLineSlots[step];
        CurvePoint line[2];
        // A pick on a vertical axis draws a horizontal line across the visible bottom range. A
        // pick on the bottom axis draws a vertical line over the left range, whose two equal keys
        // are passed as not rising.
        if (vertical) {
            line[0] = {chart_->minimum(AxisId::Bottom), v};
            line[1] = {chart_->maximum(AxisId::Bottom), v};
        } else {
            line[0] = {v, chart_->minimum(AxisId::Left)};
            line[1] = {v, chart_->maximum(AxisId::Left)};
        }
        for (int s : kPickLineSlots) {
            chart_->setValueAxis(s, valueAxis);
            chart_->setColour(s, 0x0000FF);
            chart_->setShowInLegend(s, false);
            chart_->setInAutomaticRange(s, false);
        }
        chart_->setPoints(slot, line, 2, !vertical ? false : line[0].key <= line[1].key);
        chart_->setActive(slot, true);
        const auto picked = rangePick_.click(v);
        for (int led = 0; led < 3; ++led)
            graphPage_->LightLed(led, false);
        // The first click lights the LED of the axis and turns off panning, so a drag cannot move
        // the chart mid-pick. The second click sets the axis to the picked range and turns panning
        // back on.
        if (!picked) {
            graphPage_->Chart1->setPanEnabled(false);
            graphPage_->LightLed(static_cast<int>(axis), true);
        } else {
            graphPage_->Chart1->setPanEnabled(true);
            chart_->setRange(axis, picked->minimum, picked->maximum);
            // The window's limit fields belong to the axis it shows.
            if (frmOsaNastav->target() == axis) {
                frmOsaNastav->ShowLimits(picked->minimum, picked->maximum);
            }
        }
        chart_->replot();
    }
}

void TfrmSGraf::AllAxesAutomatic() {
    chart_->setAllAutomatic();
    chart_->replot();
}

void TfrmSGraf::ZoomAtPointer(bool zoomIn, QPointF pixel, double step) {
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
        // The range is scaled around the pointer's value on each axis. The right axis is left out
        // while its range has zero size.
        const AxisRange r{chart_->minimum(id), chart_->maximum(id)};
        // The right axis only when it has a range.
        if (id == AxisId::Right && r.size() == 0) continue;
        const double v = chart_->pixelToValue(id, id == AxisId::Bottom ? pixel.x() : pixel.y());
        const AxisRange z = plotwise::ZoomAtPointer(r, v, zoomIn, step);
        chart_->setRange(id, z.minimum, z.maximum);
    }
    chart_->replot();
}

void TfrmSGraf::ScrollAxis(AxisId axis, int position) {
    // The stored position is updated before use, so the next event again moves by its own step
    // only. For example, previous 50000 and position 50003 give d = 3.
    int& previous = scrollPositions_[static_cast<std::size_t>(axis)];
    const int d = position - previous;
    previous = position;
    const AxisRange r{chart_->minimum(axis), chart_->maximum(axis)};
    const AxisRange moved = ScrollAxisRange(r, d);
    chart_->setRange(axis, moved.minimum, moved.maximum);
    chart_->replot();
}

void TfrmSGraf::Chart1Zoom() {
    // The hint counts points inside the visible bottom range for the first active, non-empty curve
    // among curves 1 to 8 only. Without such a curve, the hint is just the base text.
    QString hint = baseHint_;
    for (int k = 1; k <= 8; ++k) {
        const int slot = CurveSeries(k);
        if (!chart_->active(slot) || chart_->count(slot) == 0) continue;
        const std::size_t n = ShownPointCount(
            chart_->count(slot), [this, slot](std::size_t i) { return chart_->xAt(slot, i); },
            {chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom)});
        hint += QStringLiteral("\rzobrazeno : %1").arg(n);
        break;
    }
    statusBar()->setToolTip(hint);
}

void TfrmSGraf::Chart1UndoZoom() {
    AllAxesAutomatic();
    statusBar()->setToolTip(baseHint_);
}

void TfrmSGraf::IntelligentScale() {
    for (AxisId id : {AxisId::Left, AxisId::Right}) {
        // Each value axis is scaled only when the settings window exists and has this option on
        // for that axis.
        if (!frmOsaNastav || !frmOsaNastav->intelligentScale(id)) continue;
        std::vector<FitCurve> curves;
        for (int k = 1; k <= 8; ++k) {
            const int slot = CurveSeries(k);
            // Only curves whose keys rise go into the fit. Hidden curves are still passed, with
            // shown false.
            if (!chart_->keysRise(slot)) continue;  // the fit looks points up by X
            FitCurve c;
            c.shown = chart_->active(slot);
            c.rightAxis = chart_->valueAxis(slot) == AxisId::Right;
            c.count = chart_->count(slot);
            c.x = [this, slot](std::size_t i) { return chart_->xAt(slot, i); };
            c.y = [this, slot](std::size_t i) { return chart_->yAt(slot, i); };
            curves.push_back(std::move(c));
        }
        const auto r = IntelligentRange(
            curves, {chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom)},
            id == AxisId::Right);
        // A missing or zero-size result leaves the axis unchanged.
        if (r && r->size() > 0) chart_->setRange(id, r->minimum, r->maximum);
    }
}

void TfrmSGraf::CurveWidthByWheel(bool up, QPointF pixel) {
    for (int k = 1; k <= kCurveCount; ++k) {
        const int slot = CurveSeries(k);
        // Each active curve with a point under the pointer changes. Width and point size step by 1
        // and stay between 1 and 10, so width 10 with the wheel up stays 10.
        if (!chart_->active(slot) || chart_->pointUnderPixel(slot, pixel.x(), pixel.y()) < 0) {
            continue;
        }
        const CurveStyle& c = curveStyles_.curve(k);
        curveStyles_.setWidth(k, std::clamp(c.width + (up ? 1 : -1), 1, 10));
        curveStyles_.setPointSize(k, std::clamp(c.pointSize + (up ? 1 : -1), 1, 10));
    }
}

// ---------------------------------------------------------------------------------------------
// After graph building

void TfrmSGraf::AxesAfterBuild(bool dateTimeX) {
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
        // The full ranges are taken right after the build, before any zoom, so the settings window
        // can offer them later.
        fullRanges_[static_cast<std::size_t>(id)] = {chart_->minimum(id), chart_->maximum(id)};
    }
    // Stored increments apply only when state_.arguments has at most one entry. Text that is not a
    // number gives 0.0, and the bottom axis keeps its own increment when X is date or time.
    if (state_.arguments.size() <= 1) {
        auto unit = [this](const SettingKey& k) {
            return TryStrToFloat(settings_.text(k).trimmed()).value_or(0.0);
        };
        if (!dateTimeX) chart_->setIncrement(AxisId::Bottom, unit(keys::AxisUnitX));
        chart_->setIncrement(AxisId::Left, unit(keys::AxisUnitY1));
        chart_->setIncrement(AxisId::Right, unit(keys::AxisUnitY2));
    }
    BuildAxisTitles();
}

void TfrmSGraf::BuildAxisTitles() {
    std::array<TitleCurve, 16> curves{};
    for (int k = 1; k <= kCurveCount; ++k) {
        TitleCurve& c = curves[static_cast<std::size_t>(k - 1)];
        // Each Y field's column text becomes a column number, which is used to look up the name in
        // table 1's column names.
        c.column = ColumnNumber(assignment_.y[static_cast<std::size_t>(k - 1)].column);
        c.rightAxis = curveStyles_.curve(k).secondaryAxis;
        c.shown = chart_->active(CurveSeries(k));
    }
    const AxisTitleTexts t = plotwise::BuildAxisTitles(curves, table1_->columnNames);
    // Setting the edits fires their textChanged handlers, which set the titles through
    // AxisTitleFromEdit. The padded titles set next replace those, and the bottom title is not
    // touched.
    graphPage_->labedtOsaY->setText(t.left);
    graphPage_->labedtosaY2->setText(t.right);
    chart_->setAxisTitle(AxisId::Left, PaddedAxisTitle(AxisId::Left, t.left));
    chart_->setAxisTitle(AxisId::Right, PaddedAxisTitle(AxisId::Right, t.right));
}

}  // namespace plotwise
