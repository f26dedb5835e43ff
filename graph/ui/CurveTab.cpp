/*
 * Builds and runs the side panel tab that edits one selected curve at a time, along with every
 * curve's axis side. Edits go one way into the CurveStyleModel through its setters; the model's
 * curveChanged signal comes back to ShowCurve, which updates the controls with their signals
 * blocked, so showing a value never re-enters a setter. The selected curve is the hidden
 * cbxKrivka's index plus one. While the pause is down, EditableCurve returns 0, so most editors
 * change only themselves; releasing the pause writes the held-back values that CurveEditPause
 * reports as changed.
 */
#include "graph/ui/CurveTab.h"

#include "base/ui/ColourBox.h"
#include "base/ui/ColourToQt.h"
#include "base/ui/PaletteGrid.h"
#include "graph/ui/CurveStyleLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

// Shown in Label5 while no curve is selected.
const QString kNone = u"žádná"_s;

// The hint of curve k's axis box: Y1 … Y8 also take the middle and right button.
QString AxisBoxHint(int k) {
    return k <= 8 ? u"LM-vedlejší osa ZAP/VYP, MM-graf, RM-synchron.graf"_s
                  : u"vedlejší osa ZAP/VYP"_s;
}

QString DefaultCaption(int k) {
    return u"křivka Y%1"_s.arg(k);
}

// Blocks w's signals only for the duration of set, so a value put in from the model does not emit
// valueChanged or toggled and loop back into a model setter.
template <typename W, typename F>
void Quietly(W* w, F&& set) {
    const QSignalBlocker block(w);
    set(w);
}

}  // namespace

// The order matters: the controls must exist before model state is shown, and the connections are
// made last, so filling the controls fires nothing.
CurveTab::CurveTab(CurveStyleModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(u"CurveTab"_s);
    BuildControls();
    // No curve is selected yet (index −1 gives 0), so ShowCurve updates only the axis boxes here,
    // not the editors.
    for (int k = 1; k <= kCurveCount; ++k) {
        ShowAxisBoxColour(k);
        ShowCurve(k, CurveField::SecondaryAxis);
    }
    ConnectControls();
}

// ---------------------------------------------------------------------------------------------
// Controls

void CurveTab::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    cbxKrivka = new QComboBox(this);
    cbxKrivka->setObjectName(u"cbxKrivka"_s);
    for (int k = 1; k <= kCurveCount; ++k)
        cbxKrivka->addItem(DefaultCaption(k));
    // −1 makes selectedCurve() return 0: no curve is selected until selectCurve runs.
    cbxKrivka->setCurrentIndex(-1);
    cbxKrivka->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxKrivka->setMinimumContentsLength(12);
    // It is never shown; it only holds the selection index and the captions.
    cbxKrivka->setVisible(false);

    auto* selection = new QHBoxLayout;
    Label2 = new QLabel(u"zvolená křivka"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label5 = new QLabel(kNone, this);
    Label5->setObjectName(u"Label5"_s);
    Label5->setMinimumWidth(0);
    // The Ignored horizontal policy stops a long caption from widening the panel;
    // ShowSelectedCaption elides the text to 120 px instead.
    Label5->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    // The curve picker.
    bVK = new QToolButton(this);
    bVK->setObjectName(u"bVK"_s);
    bVK->setText(u"..."_s);
    bVK->setToolTip(u"Zvolená křivka"_s);
    // Error bars of the selected curve.
    sberrorbar = new QToolButton(this);
    sberrorbar->setObjectName(u"sberrorbar"_s);
    sberrorbar->setText(u"I"_s);
    sberrorbar->setToolTip(u"Chybové úsečky (ON/OFF)"_s);
    sberrorbar->setCheckable(true);
    sberrorbar->setEnabled(false);  // a curve is selected first
    selection->addWidget(Label2);
    selection->addWidget(Label5, 1);
    layout->addLayout(selection);
    // Below it, so the panel keeps its width.
    auto* selectionTools = new QHBoxLayout;
    selectionTools->addWidget(bVK);
    selectionTools->addWidget(sberrorbar);
    selectionTools->addStretch(1);
    layout->addLayout(selectionTools);

    gbxBarvaKrivky = new QGroupBox(u"Barva křivky"_s, this);
    gbxBarvaKrivky->setObjectName(u"gbxBarvaKrivky"_s);
    auto* colour = new QGridLayout(gbxBarvaKrivky);
    cbKrivkaColor = new ColourBox(gbxBarvaKrivky);
    cbKrivkaColor->setObjectName(u"cbKrivkaColor"_s);
    // The panel is narrow: the box shows the start of long colour names.
    cbKrivkaColor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbKrivkaColor->setMinimumContentsLength(8);
    Image2 = new QToolButton(gbxBarvaKrivky);
    Image2->setObjectName(u"Image2"_s);
    Image2->setText(u"…"_s);
    Image2->setToolTip(u"Barva…"_s);
    ColorGrid1 = new PaletteGrid(gbxBarvaKrivky);
    ColorGrid1->setObjectName(u"ColorGrid1"_s);
    colour->addWidget(cbKrivkaColor, 0, 0);
    colour->addWidget(Image2, 0, 1);
    colour->addWidget(ColorGrid1, 1, 0, 1, 2, Qt::AlignLeft);
    layout->addWidget(gbxBarvaKrivky);

    gbxStylKrivky = new QGroupBox(u"Tloušťka / Styl  křivky"_s, this);
    gbxStylKrivky->setObjectName(u"gbxStylKrivky"_s);
    auto* style = new QGridLayout(gbxStylKrivky);
    seYkrivka = new QSpinBox(gbxStylKrivky);
    seYkrivka->setObjectName(u"seYkrivka"_s);
    seYkrivka->setRange(1, 10);
    cbxStylKrivky = new QComboBox(gbxStylKrivky);
    cbxStylKrivky->setObjectName(u"cbxStylKrivky"_s);
    cbxStylKrivky->addItems(LineStyleTexts());
    ALLcbxtypGrafu = new QComboBox(gbxStylKrivky);
    ALLcbxtypGrafu->setObjectName(u"ALLcbxtypGrafu"_s);
    ALLcbxtypGrafu->addItems(ChartTypeTexts());
    style->addWidget(seYkrivka, 0, 0);
    style->addWidget(cbxStylKrivky, 0, 1);
    style->addWidget(ALLcbxtypGrafu, 1, 0, 1, 2);
    layout->addWidget(gbxStylKrivky);

    gbxBody = new QGroupBox(u"Body "_s, this);
    gbxBody->setObjectName(u"gbxBody"_s);
    auto* points = new QGridLayout(gbxBody);
    points->setSpacing(2);
    // Ten buttons for point styles 0 … 9, five to a row, named VrHyperButton7 … 16; for example, s
    // = 7 goes to row 1, column 2 and is named VrHyperButton14. Style 10 has no button here. Row 2
    // is left for the size box and the check box.
    for (int s = 0; s < static_cast<int>(VrHyperButton.size()); ++s) {
        auto* b = new QToolButton(gbxBody);
        b->setObjectName(u"VrHyperButton%1"_s.arg(s + 7));
        b->setIcon(PointStyleIcon(s));
        b->setAutoRaise(true);
        VrHyperButton[static_cast<size_t>(s)] = b;
        points->addWidget(b, s / 5, s % 5);
    }
    SpinEdit1 = new QSpinBox(gbxBody);
    SpinEdit1->setObjectName(u"SpinEdit1"_s);
    SpinEdit1->setRange(1, 10);
    SpinEdit1->setToolTip(u"velikost bodu"_s);
    chbxBody = new QCheckBox(u"ZAP/VYP"_s, gbxBody);
    chbxBody->setObjectName(u"chbxBody"_s);
    points->addWidget(SpinEdit1, 2, 0, 1, 2);
    points->addWidget(chbxBody, 2, 2, 1, 3);
    layout->addWidget(gbxBody);

    sbtnPauze = new QToolButton(this);
    sbtnPauze->setObjectName(u"sbtnPauze"_s);
    sbtnPauze->setCheckable(true);
    sbtnPauze->setText(u"||"_s);
    sbtnPauze->setToolTip(u"Pozastavení úprav křivky (ON/OFF)"_s);
    layout->addWidget(sbtnPauze, 0, Qt::AlignLeft);

    gbxOsa = new QGroupBox(u"Hlavní / Vedlejší osa"_s, this);
    gbxOsa->setObjectName(u"gbxOsa"_s);
    auto* axis = new QGridLayout(gbxOsa);
    axis->setSpacing(1);
    for (int k = 1; k <= kCurveCount; ++k) {
        auto* box = new QCheckBox(DefaultCaption(k), gbxOsa);
        box->setObjectName(u"chbxCSY%1"_s.arg(k));
        box->setToolTip(AxisBoxHint(k));
        // The event filter lets this tab see middle- and right-button releases on each box; see
        // eventFilter.
        box->installEventFilter(this);
        chbxCSY[static_cast<size_t>(k - 1)] = box;
        // Eight rows per column: Y1 … Y8 fill column 0 and Y9 … Y16 column 1, so k = 9 lands at
        // row 0, column 1.
        axis->addWidget(box, (k - 1) % 8, (k - 1) / 8);
    }
    layout->addWidget(gbxOsa);

    // The selected curve's points at or below a value, in another colour.
    CheckBox1 = new QCheckBox(u"Zvýraznit hodnotu"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    layout->addWidget(CheckBox1);
    gbxZvyrazneni = new QWidget(this);
    gbxZvyrazneni->setObjectName(u"gbxZvyrazneni"_s);
    auto* highlight = new QGridLayout(gbxZvyrazneni);
    highlight->setContentsMargins(0, 0, 0, 0);
    highlight->addWidget(new QLabel(u"Hodnota"_s, gbxZvyrazneni), 0, 0);
    leKrHodn = new QLineEdit(gbxZvyrazneni);
    leKrHodn->setObjectName(u"leKrHodn"_s);
    highlight->addWidget(leKrHodn, 0, 1);
    bbKrOk = new QToolButton(gbxZvyrazneni);
    bbKrOk->setObjectName(u"bbKrOk"_s);
    bbKrOk->setText(u"OK"_s);
    highlight->addWidget(bbKrOk, 0, 2);
    cgkrvk = new PaletteGrid(gbxZvyrazneni);
    cgkrvk->setObjectName(u"cgkrvk"_s);
    highlight->addWidget(cgkrvk, 1, 0, 1, 3);
    // It starts hidden to match the unchecked CheckBox1 and then follows that box through the
    // connection below.
    gbxZvyrazneni->setVisible(false);
    connect(CheckBox1, &QCheckBox::toggled, gbxZvyrazneni, &QWidget::setVisible);
    layout->addWidget(gbxZvyrazneni);
    layout->addStretch(1);
}

void CurveTab::ConnectControls() {
    CurveStyleModel& m = model_;
    connect(cbxKrivka, &QComboBox::currentIndexChanged, this, &CurveTab::cbxKrivkaChange);

    // The colour box and the point style buttons are never held back.
    connect(cbKrivkaColor, &ColourBox::colourChanged, this, [this, &m](std::uint32_t c) {
        if (int k = selectedCurve()) m.setColour(k, c);
    });
    connect(Image2, &QToolButton::clicked, this, &CurveTab::Image2Click);
    for (int s = 0; s < static_cast<int>(VrHyperButton.size()); ++s) {
        connect(VrHyperButton[static_cast<size_t>(s)], &QToolButton::clicked, this, [this, &m, s] {
            if (int k = selectedCurve()) m.setPointStyle(k, s);
        });
    }

    // This and the editors below go through EditableCurve, so while paused they change nothing in
    // the model; the release compares their values with those taken at press.
    connect(ColorGrid1, &PaletteGrid::clicked, this, [this, &m](int, std::uint32_t c) {
        if (int k = EditableCurve()) m.setColour(k, c);
    });
    connect(seYkrivka, &QSpinBox::valueChanged, this, [this, &m](int v) {
        if (int k = EditableCurve()) m.setWidth(k, v);
    });
    connect(cbxStylKrivky, &QComboBox::currentIndexChanged, this, [this, &m](int v) {
        if (int k = EditableCurve()) m.setLineStyle(k, v);
    });
    connect(ALLcbxtypGrafu, &QComboBox::currentIndexChanged, this, [this, &m](int v) {
        if (int k = EditableCurve()) m.setChartType(k, v);
    });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this, &m](int v) {
        if (int k = EditableCurve()) m.setPointSize(k, v);
    });
    connect(chbxBody, &QCheckBox::toggled, this, [this, &m](bool on) {
        if (int k = EditableCurve()) m.setPointsShown(k, on);
    });
    connect(sbtnPauze, &QToolButton::toggled, this, &CurveTab::sbtnPauzeClick);

    for (int k = 1; k <= kCurveCount; ++k) {
        // Axis boxes write to the model directly: they need no selection and ignore the pause. The
        // model's echo returns through ShowCurve, which checks the box quietly.
        connect(chbxCSY[static_cast<size_t>(k - 1)], &QCheckBox::toggled, this,
                [&m, k](bool on) { m.setSecondaryAxis(k, on); });
    }
    connect(&m, &CurveStyleModel::curveChanged, this, &CurveTab::ShowCurve);
}

// ---------------------------------------------------------------------------------------------
// Selection

void CurveTab::selectCurve(int k) {
    // Out-of-range values become 0, which gives setCurrentIndex(−1) and clears the selection.
    // Blocking the box's signal and calling cbxKrivkaChange directly runs the change exactly once,
    // including when k was already selected and the box would not have emitted.
    if (k < 1 || k > kCurveCount) k = 0;
    Quietly(cbxKrivka, [k](QComboBox* w) { w->setCurrentIndex(k - 1); });
    cbxKrivkaChange();
}

int CurveTab::selectedCurve() const {
    // An index of −1 (nothing selected) gives 0.
    return cbxKrivka->currentIndex() + 1;
}

int CurveTab::EditableCurve() const {
    // While paused, this returns 0 even with a curve selected, which makes the held-back editors'
    // handlers skip the model.
    return pause_.active() ? 0 : selectedCurve();
}

void CurveTab::cbxKrivkaChange() {
    // The tab comes to the front first, keeping the selection.
    for (QWidget* page = this; page; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0) {
            tabs->setCurrentWidget(page);
            break;
        }
    }
    const int k = selectedCurve();
    ShowSelectedCaption(k);
    LoadSelectedCurve();
    Q_EMIT curveSelected(k);
}

void CurveTab::LoadSelectedCurve() {
    const int k = selectedCurve();
    // With nothing selected, the editors keep whatever they last showed.
    if (!k) return;
    // Only fields that have an editor for the selected curve are loaded; AreaLines, PointStyle and
    // SecondaryAxis show nothing in ShowCurve's editor switch.
    for (CurveField f : {CurveField::Colour, CurveField::Width, CurveField::PointsShown,
                         CurveField::PointSize, CurveField::LineStyle, CurveField::ChartType}) {
        ShowCurve(k, f);
    }
}

void CurveTab::setCurveCaption(int k, const QString& text) {
    if (k < 1 || k > kCurveCount) return;
    const auto i = static_cast<size_t>(k - 1);
    // captions_ keeps the resolved name, so curveCaption returns the full text even when the box
    // shows it shortened.
    const QString caption = text.isEmpty() ? DefaultCaption(k) : text;
    captions_[i] = caption;
    // Two columns of boxes share the panel: each name gets half of it.
    constexpr int kAxisBoxTextWidth = 64;
    QCheckBox* box = chbxCSY[i];
    // Text wider than 64 px is cut and ends in "…"; fontMetrics makes the cut depend on the box's
    // font.
    const QString shown = box->fontMetrics().elidedText(caption, Qt::ElideRight, kAxisBoxTextWidth);
    box->setText(shown);
    // The tooltip repeats the full name only when the shown text was shortened.
    box->setToolTip(shown == caption ? AxisBoxHint(k) : caption + u'\n' + AxisBoxHint(k));
    cbxKrivka->setItemText(k - 1, caption);
    // Label5 is refreshed only when the renamed curve is the selected one.
    if (selectedCurve() == k) ShowSelectedCaption(k);
}

QString CurveTab::curveCaption(int k) const {
    if (k < 1 || k > kCurveCount) return {};
    const QString& caption = captions_[static_cast<size_t>(k - 1)];
    return caption.isEmpty() ? DefaultCaption(k) : caption;
}

void CurveTab::ShowSelectedCaption(int k) {
    const QString caption = k ? curveCaption(k) : kNone;
    constexpr int kSelectedTextWidth = 120;
    const QString shown =
        Label5->fontMetrics().elidedText(caption, Qt::ElideRight, kSelectedTextWidth);
    Label5->setText(shown);
    // An empty tooltip unless the caption had to be shortened.
    Label5->setToolTip(shown == caption ? QString() : caption);
}

// ---------------------------------------------------------------------------------------------
// Model → controls

void CurveTab::ShowCurve(int k, CurveField field) {
    if (k < 1 || k > kCurveCount) return;
    const CurveStyle& c = model_.curve(k);
    // The axis box colour and check state are kept up to date for every curve; the editors below
    // change only for the selected curve.
    if (field == CurveField::Colour) ShowAxisBoxColour(k);
    if (field == CurveField::SecondaryAxis) {
        Quietly(chbxCSY[static_cast<size_t>(k - 1)],
                [&](QCheckBox* w) { w->setChecked(c.secondaryAxis); });
    }
    if (k != selectedCurve()) return;
    switch (field) {
        case CurveField::Colour:
            Quietly(cbKrivkaColor, [&](ColourBox* w) { w->setColour(c.colour); });
            break;
        case CurveField::Width:
            Quietly(seYkrivka, [&](QSpinBox* w) { w->setValue(c.width); });
            break;
        case CurveField::LineStyle:
            Quietly(cbxStylKrivky, [&](QComboBox* w) { w->setCurrentIndex(c.lineStyle); });
            break;
        case CurveField::ChartType:
            Quietly(ALLcbxtypGrafu, [&](QComboBox* w) { w->setCurrentIndex(c.chartType); });
            break;
        case CurveField::PointsShown:
            Quietly(chbxBody, [&](QCheckBox* w) { w->setChecked(c.pointsShown); });
            break;
        case CurveField::PointSize:
            Quietly(SpinEdit1, [&](QSpinBox* w) { w->setValue(c.pointSize); });
            break;
        case CurveField::AreaLines:
        case CurveField::PointStyle:
        case CurveField::SecondaryAxis:
            break;
    }
}

void CurveTab::ShowAxisBoxColour(int k) {
    QCheckBox* box = chbxCSY[static_cast<size_t>(k - 1)];
    QPalette pal = box->palette();
    // The box text takes the curve colour, so each axis box shows which line it belongs to.
    pal.setColor(QPalette::WindowText, ToQColor(model_.curve(k).colour));
    box->setPalette(pal);
}

// ---------------------------------------------------------------------------------------------
// Handlers

void CurveTab::Image2Click() {
    const int k = selectedCurve();
    if (!k) return;
    // The picker returns nothing when cancelled. The result goes into cbKrivkaColor without
    // Quietly, unlike in ShowCurve, so any colourChanged the box emits reaches its setColour
    // connection.
    if (auto c = picker_(model_.curve(k).colour, this)) cbKrivkaColor->setColour(*c);
}

PausedValues CurveTab::HeldBackValues() const {
    // The fields are listed in the order of PausedValues' members, so this order must match that
    // type.
    return {seYkrivka->value(),
            cbxStylKrivky->currentIndex(),
            ALLcbxtypGrafu->currentIndex(),
            chbxBody->isChecked(),
            SpinEdit1->value(),
            ColorGrid1->foregroundColour()};
}

void CurveTab::sbtnPauzeClick(bool down) {
    if (down) {
        // Pressing only takes a snapshot of the editors; nothing reaches the model.
        pause_.press(HeldBackValues());
        return;
    }
    // The release ends the pause even with no curve selected, in which case nothing is written.
    const std::vector<PausedField> changed = pause_.release(HeldBackValues());
    const int k = selectedCurve();
    if (!k) return;
    // Each changed field is written once, from the control's current value, to the curve selected
    // at release time.
    for (PausedField f : changed) {
        switch (f) {
            case PausedField::Width:
                model_.setWidth(k, seYkrivka->value());
                break;
            case PausedField::LineStyle:
                model_.setLineStyle(k, cbxStylKrivky->currentIndex());
                break;
            case PausedField::ChartType:
                model_.setChartType(k, ALLcbxtypGrafu->currentIndex());
                break;
            case PausedField::PointsShown:
                model_.setPointsShown(k, chbxBody->isChecked());
                break;
            case PausedField::PointSize:
                model_.setPointSize(k, SpinEdit1->value());
                break;
            case PausedField::PaletteColour:
                model_.setColour(k, ColorGrid1->foregroundColour());
                break;
        }
    }
}

bool CurveTab::eventFilter(QObject* watched, QEvent* event) {
    // Only releases are used; the loop finds which axis box the event belongs to. Left clicks pass
    // through unhandled to toggle the box.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        for (int k = 1; k <= kCurveCount; ++k) {
            if (watched != chbxCSY[static_cast<size_t>(k - 1)]) continue;
            if (button == Qt::MiddleButton) Q_EMIT curveMiddleClicked(k);
            if (button == Qt::RightButton) Q_EMIT curveRightClicked(k);
        }
    }
    // The base filter returns false, so the box still handles the event itself after the signals.
    return QWidget::eventFilter(watched, event);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_CurveTab.cpp"
