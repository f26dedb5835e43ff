/*
 * Builds the display-settings dialog: a scrolling tab with one row of controls per curve, a tab of
 * chart-wide settings and, when limit slots are given, a limits group. Controls and
 * CurveStyleModel are kept in step both ways. Each control's change calls a model setter, and the
 * model's curveChanged and displayChanged call ShowCurve and ShowDisplay. Those write into the
 * controls with signals blocked, so a model value never bounces back into the model. The
 * constructor loads every control from the model before it makes any connection, and only then
 * sizes the window. A non-spontaneous show refreshes the captions and loads point styles, and a
 * non-spontaneous hide saves them.
 */
#include "graph/ui/TfrmZobrazeni.h"

#include "base/ui/ColourBox.h"

#include <QFileInfo>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

// Curve k's control name: the first curve's chart type and area-lines boxes carry no number,
// the points boxes of curves 6 to 8 are spelt in lower case.
QString Numbered(const char* base, int k) {
    // Appends k in decimal: ("seY", 3) gives "seY3".
    return QString::fromLatin1(base) + QString::number(k);
}
QString ChartTypeName(int k) {
    // Curve 1 gives "cbxtypGrafu", curve 2 gives "cbxtypGrafu2".
    return k == 1 ? u"cbxtypGrafu"_s : Numbered("cbxtypGrafu", k);
}
QString AreaLinesName(int k) {
    return k == 1 ? u"cbY"_s : Numbered("cbY", k);
}
QString PointsName(int k) {
    // Curve 7 gives "chbxbody7", curves 5 and 9 give "chbxBody5" and "chbxBody9".
    return Numbered(k >= 6 && k <= 8 ? "chbxbody" : "chbxBody", k);
}
QString InitialCaption(int k) {
    // Curve 2 gives "Barva Y2 křivky"; setCurveCaption falls back to this text for an empty
    // caption.
    return k == 1 ? u"Barva Y křivky"_s : u"Barva Y%1 křivky"_s.arg(k);
}

QSpinBox* SizeSpin(const QString& name, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // A QSpinBox clamps setValue to this range, so a model width or size outside 1 to 10 is shown
    // clamped.
    s->setRange(1, 10);
    return s;
}

QComboBox* ListBox(const QString& name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

QToolButton* PickButton(const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    // The button shows an ellipsis, and its tooltip names the colour dialog.
    b->setText(u"…"_s);
    b->setToolTip(u"Barva…"_s);
    return b;
}

ColourBox* NamedColourBox(const QString& name, QWidget* parent) {
    auto* b = new ColourBox(parent);
    b->setObjectName(name);
    return b;
}

// Sets a control from the model without running its change handler.
template <typename W, typename F>
void Quietly(W* w, F&& set) {
    // The blocker lasts until the function returns, so every signal w would emit inside set is
    // suppressed.
    const QSignalBlocker block(w);
    set(w);
}

}  // namespace

TfrmZobrazeni::TfrmZobrazeni(CurveStyleModel& model, QWidget* parent, LimitSlots* limits)
    : QDialog(parent, Qt::Tool), model_(model), limits_(limits) {
    setObjectName(u"frmZobrazeni"_s);
    setWindowTitle(u"Zobrazení"_s);
    // Non-modal, so the chart window stays usable while this one is open.
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    layout->addWidget(PageControl1);
    TabSheet1 = BuildCurvesPage();
    TabSheet2 = BuildSettingsPage();
    PageControl1->addTab(TabSheet1, u"KŘIVKY"_s);
    PageControl1->addTab(TabSheet2, u"NASTAVENÍ"_s);

    // Loads every curve control from the model before any connection exists. SecondaryAxis is left
    // out because ShowCurve has no control for it.
    for (int k = 1; k <= kCurveCount; ++k) {
        for (CurveField f : {CurveField::Colour, CurveField::Width, CurveField::LineStyle,
                             CurveField::ChartType, CurveField::AreaLines, CurveField::PointsShown,
                             CurveField::PointSize, CurveField::PointStyle}) {
            ShowCurve(k, f);
        }
    }
    // Highlight is left out for the same reason in ShowDisplay.
    for (DisplayField f : {DisplayField::Background, DisplayField::View3D, DisplayField::AimCross,
                           DisplayField::CursorColour, DisplayField::CursorWidth,
                           DisplayField::CursorLinesShown, DisplayField::CursorLabels}) {
        ShowDisplay(f);
    }
    ConnectControls();
    // Large enough for all sixteen curves without scrolling, where the screen allows.
    // (A scroll area's own size hint is capped; its page's is not.)
    auto* scroll = TabSheet1->findChild<QScrollArea*>(u"ScrollBox1"_s);
    // The scroll area's frame, counted once on each side.
    const int frame = 2 * scroll->frameWidth();
    // The room the dialog adds around the scroll area: tab bar, page and layout margins.
    const QSize around = sizeHint() - scroll->sizeHint();
    // The window must fit the whole curve page plus that frame and room, but is never smaller than
    // 900 × 600. For example, a page wanting 1400 × 700 with a frame of 2 and 30 × 60 around gives
    // 1432 × 762.
    QSize size =
        (scroll->widget()->sizeHint() + QSize(frame, frame) + around).expandedTo(QSize(900, 600));
    // Capped to the screen's free area when a screen is known; screen() can return null.
    if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size());
    resize(size);
}

// ---------------------------------------------------------------------------------------------
// Controls

QWidget* TfrmZobrazeni::BuildCurvesPage() {
    auto* page = new QWidget;
    page->setObjectName(u"TabSheet1"_s);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(u"ScrollBox1"_s);
    // The page widget is stretched to the viewport, so it scrolls only when the viewport is
    // smaller than the page's hint.
    scroll->setWidgetResizable(true);
    pageLayout->addWidget(scroll);

    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(4, 4, 4, 4);
    gridLayout->setSpacing(4);
    const QStringList lineStyles = LineStyleTexts();
    const QStringList chartTypes = ChartTypeTexts();

    for (int k = 1; k <= kCurveCount; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        auto* box = new QGroupBox(InitialCaption(k), grid);
        box->setObjectName(Numbered("gbxY", k));
        gbxY[i] = box;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(3);

        cbxY[i] = NamedColourBox(Numbered("cbxY", k), box);
        Image[i] = PickButton(Numbered("Image", k), box);
        seY[i] = SizeSpin(Numbered("seY", k), box);
        seY[i]->setToolTip(u"tloušťka křivky"_s);
        cbxSTY[i] = ListBox(Numbered("cbxSTY", k), lineStyles, box);
        cbxtypGrafu[i] = ListBox(ChartTypeName(k), chartTypes, box);
        cbY[i] = new QCheckBox(box);
        cbY[i]->setObjectName(AreaLinesName(k));
        chbxBody[i] = new QCheckBox(u"Body"_s, box);
        chbxBody[i]->setObjectName(PointsName(k));
        sebody[i] = SizeSpin(Numbered("sebody", k), box);
        sebody[i]->setToolTip(u"velikost bodu"_s);
        ComboBoxEx[i] = new QComboBox(box);
        ComboBoxEx[i]->setObjectName(Numbered("ComboBoxEx", k));
        // One icon-only entry per point style, so an entry's index is the style number that
        // ShowCurve sets through setCurrentIndex.
        for (int s = 0; s < kPointStyleCount; ++s)
            ComboBoxEx[i]->addItem(PointStyleIcon(s), QString());

        row->addWidget(cbxY[i]);
        row->addWidget(Image[i]);
        row->addWidget(seY[i]);
        row->addWidget(cbxSTY[i]);
        row->addWidget(cbxtypGrafu[i]);
        row->addWidget(cbY[i]);
        row->addWidget(chbxBody[i]);
        row->addWidget(sebody[i]);
        row->addWidget(ComboBoxEx[i]);
        row->addStretch(1);
        // Curves 1 to 8 fill column 0 and 9 to 16 fill column 1: curve 9 goes to row 0, column 1.
        gridLayout->addWidget(box, (k - 1) % 8, (k - 1) / 8);
    }
    // The empty row below the eighth takes the spare height, keeping the group boxes packed at the
    // top.
    gridLayout->setRowStretch(8, 1);
    scroll->setWidget(grid);
    return page;
}

QWidget* TfrmZobrazeni::BuildSettingsPage() {
    auto* page = new QWidget;
    page->setObjectName(u"TabSheet2"_s);
    auto* layout = new QVBoxLayout(page);

    // The two background colour boxes, each with its pick button, in rows 0 and 1; only the first
    // row has a caption.
    auto* background = new QGridLayout;
    Label1 = new QLabel(u"Pozadí Grafu"_s, page);
    Label1->setObjectName(u"Label1"_s);
    cbxPozadi = NamedColourBox(u"cbxPozadi"_s, page);
    Image17 = PickButton(u"Image17"_s, page);
    cbxpozadi2 = NamedColourBox(u"cbxpozadi2"_s, page);
    Image18 = PickButton(u"Image18"_s, page);
    background->addWidget(Label1, 0, 0);
    background->addWidget(cbxPozadi, 0, 1);
    background->addWidget(Image17, 0, 2);
    background->addWidget(cbxpozadi2, 1, 1);
    background->addWidget(Image18, 1, 2);
    background->setColumnStretch(3, 1);
    layout->addLayout(background);

    chbx3D = new QCheckBox(u"3D zobrazení"_s, page);
    chbx3D->setObjectName(u"chbx3D"_s);
    layout->addWidget(chbx3D);

    gbxZamerKriz = new QGroupBox(u"Zaměřovací kříž / zvýraznění"_s, page);
    gbxZamerKriz->setObjectName(u"gbxZamerKriz"_s);
    auto* aim = new QHBoxLayout(gbxZamerKriz);
    cbxZamerKriz = NamedColourBox(u"cbxZamerKriz"_s, gbxZamerKriz);
    seZamerKriz = SizeSpin(u"seZamerKriz"_s, gbxZamerKriz);
    cbxSTZamerKriz = ListBox(u"cbxSTZamerKriz"_s, LineStyleTexts(), gbxZamerKriz);
    aim->addWidget(cbxZamerKriz);
    aim->addWidget(seZamerKriz);
    aim->addWidget(cbxSTZamerKriz);
    aim->addStretch(1);
    layout->addWidget(gbxZamerKriz);

    gbxKurzor = new QGroupBox(u"Zaměřovací kříž / zvýraznění"_s, page);
    gbxKurzor->setObjectName(u"gbxKurzor"_s);
    auto* cursor = new QGridLayout(gbxKurzor);
    ColorBox1 = NamedColourBox(u"ColorBox1"_s, gbxKurzor);
    SpinEdit1 = SizeSpin(u"SpinEdit1"_s, gbxKurzor);
    CheckBox1 = new QCheckBox(u"ZOBRAZENÍ (zap/vyp) [F9]"_s, gbxKurzor);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox2 = new QCheckBox(u"POPISY (zap/vyp) [F10]"_s, gbxKurzor);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    cursor->addWidget(ColorBox1, 0, 0);
    cursor->addWidget(SpinEdit1, 0, 1);
    cursor->addWidget(CheckBox1, 1, 0, 1, 2);
    cursor->addWidget(CheckBox2, 2, 0, 1, 2);
    cursor->setColumnStretch(2, 1);
    layout->addWidget(gbxKurzor);

    // Without limit slots every "Meze" member stays null.
    if (limits_) layout->addWidget(BuildLimitsGroup(page));

    bbtndefcolor = new QPushButton(u"DEFAULT COLOR"_s, page);
    bbtndefcolor->setObjectName(u"bbtndefcolor"_s);
    bbtndefcolor->setAutoDefault(false);
    layout->addWidget(bbtndefcolor, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

void TfrmZobrazeni::ConnectControls() {
    // The lambdas capture the model object itself through this reference, so they stay valid after
    // this function returns for as long as the model lives.
    CurveStyleModel& m = model_;
    for (int k = 1; k <= kCurveCount; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        connect(cbxY[i], &ColourBox::colourChanged, this,
                [&m, k](std::uint32_t c) { m.setColour(k, c); });
        // The pick button opens the colour picker; the chosen colour reaches the model through the
        // colour box.
        connect(Image[i], &QToolButton::clicked, this, [this, k] { ImageClick(k); });
        connect(seY[i], &QSpinBox::valueChanged, this, [&m, k](int v) { m.setWidth(k, v); });
        connect(cbxSTY[i], &QComboBox::currentIndexChanged, this,
                [&m, k](int v) { m.setLineStyle(k, v); });
        connect(cbxtypGrafu[i], &QComboBox::currentIndexChanged, this,
                [&m, k](int v) { m.setChartType(k, v); });
        connect(cbY[i], &QCheckBox::toggled, this, [&m, k](bool on) { m.setAreaLines(k, on); });
        connect(chbxBody[i], &QCheckBox::toggled, this,
                [&m, k](bool on) { m.setPointsShown(k, on); });
        connect(sebody[i], &QSpinBox::valueChanged, this, [&m, k](int v) { m.setPointSize(k, v); });
        connect(ComboBoxEx[i], &QComboBox::currentIndexChanged, this,
                [&m, k](int v) { m.setPointStyle(k, v); });
    }
    // Both background boxes share one handler, which always sends both colours together.
    connect(cbxPozadi, &ColourBox::colourChanged, this, &TfrmZobrazeni::BackgroundChange);
    connect(cbxpozadi2, &ColourBox::colourChanged, this, &TfrmZobrazeni::BackgroundChange);
    connect(Image17, &QToolButton::clicked, this, [this] { BackgroundImageClick(1); });
    connect(Image18, &QToolButton::clicked, this, [this] { BackgroundImageClick(2); });
    connect(chbx3D, &QCheckBox::toggled, this, [&m](bool on) { m.setView3D(on); });
    connect(cbxZamerKriz, &ColourBox::colourChanged, this, &TfrmZobrazeni::AimCrossChange);
    // AimCrossChange ignores the signal's argument and reads all three aim-cross controls,
    // whichever of them changed.
    connect(seZamerKriz, &QSpinBox::valueChanged, this, &TfrmZobrazeni::AimCrossChange);
    connect(cbxSTZamerKriz, &QComboBox::currentIndexChanged, this, &TfrmZobrazeni::AimCrossChange);
    connect(ColorBox1, &ColourBox::colourChanged, this,
            [&m](std::uint32_t c) { m.setCursorColour(c); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [&m](int v) { m.setCursorWidth(v); });
    connect(CheckBox1, &QCheckBox::toggled, this, [&m](bool on) { m.setCursorLinesShown(on); });
    connect(CheckBox2, &QCheckBox::toggled, this, [&m](bool on) { m.setCursorLabels(on); });
    connect(bbtndefcolor, &QPushButton::clicked, this, &TfrmZobrazeni::bbtndefcolorClick);

    // A model change from any source comes back to the matching control through these two
    // connections.
    connect(&m, &CurveStyleModel::curveChanged, this, &TfrmZobrazeni::ShowCurve);
    connect(&m, &CurveStyleModel::displayChanged, this, &TfrmZobrazeni::ShowDisplay);
}

// ---------------------------------------------------------------------------------------------
// Model → controls

void TfrmZobrazeni::ShowCurve(int k, CurveField field) {
    // A curve number outside 1 to kCurveCount is ignored.
    if (k < 1 || k > kCurveCount) return;
    const size_t i = static_cast<size_t>(k - 1);
    const CurveStyle& c = model_.curve(k);
    switch (field) {
        case CurveField::Colour:
            Quietly(cbxY[i], [&](ColourBox* w) { w->setColour(c.colour); });
            break;
        case CurveField::Width:
            Quietly(seY[i], [&](QSpinBox* w) { w->setValue(c.width); });
            break;
        case CurveField::LineStyle:
            // An index outside the list shows no entry.
            Quietly(cbxSTY[i], [&](QComboBox* w) { w->setCurrentIndex(c.lineStyle); });
            break;
        case CurveField::ChartType:
            Quietly(cbxtypGrafu[i], [&](QComboBox* w) { w->setCurrentIndex(c.chartType); });
            break;
        case CurveField::AreaLines:
            Quietly(cbY[i], [&](QCheckBox* w) { w->setChecked(c.areaLines); });
            break;
        case CurveField::PointsShown:
            Quietly(chbxBody[i], [&](QCheckBox* w) { w->setChecked(c.pointsShown); });
            break;
        case CurveField::PointSize:
            Quietly(sebody[i], [&](QSpinBox* w) { w->setValue(c.pointSize); });
            break;
        case CurveField::PointStyle:
            Quietly(ComboBoxEx[i], [&](QComboBox* w) { w->setCurrentIndex(c.pointStyle); });
            break;
        // No control on this window shows the secondary axis.
        case CurveField::SecondaryAxis:
            break;  // on the main window only
    }
}

void TfrmZobrazeni::ShowDisplay(DisplayField field) {
    const DisplaySettings& d = model_.display();
    switch (field) {
        // One Background change refreshes both boxes.
        case DisplayField::Background:
            Quietly(cbxPozadi, [&](ColourBox* w) { w->setColour(d.background1); });
            Quietly(cbxpozadi2, [&](ColourBox* w) { w->setColour(d.background2); });
            break;
        case DisplayField::View3D:
            Quietly(chbx3D, [&](QCheckBox* w) { w->setChecked(d.view3D); });
            break;
        case DisplayField::AimCross:
            Quietly(cbxZamerKriz, [&](ColourBox* w) { w->setColour(d.aimColour); });
            Quietly(seZamerKriz, [&](QSpinBox* w) { w->setValue(d.aimWidth); });
            Quietly(cbxSTZamerKriz, [&](QComboBox* w) { w->setCurrentIndex(d.aimStyle); });
            break;
        case DisplayField::CursorColour:
            Quietly(ColorBox1, [&](ColourBox* w) { w->setColour(d.cursorColour); });
            break;
        case DisplayField::CursorWidth:
            Quietly(SpinEdit1, [&](QSpinBox* w) { w->setValue(d.cursorWidth); });
            break;
        case DisplayField::CursorLinesShown:
            Quietly(CheckBox1, [&](QCheckBox* w) { w->setChecked(d.cursorLinesShown); });
            break;
        case DisplayField::CursorLabels:
            Quietly(CheckBox2, [&](QCheckBox* w) { w->setChecked(d.cursorLabels); });
            break;
        // The highlight setting has no control here, so nothing is updated.
        case DisplayField::Highlight:
            break;  // on the main window
    }
}

// ---------------------------------------------------------------------------------------------
// Limits

QGroupBox* TfrmZobrazeni::BuildLimitsGroup(QWidget* parent) {
    // Precondition: limits_ is not null; only BuildSettingsPage calls this, and only when limits
    // were given.
    LimitSlots& m = *limits_;
    gbxMeze = new QGroupBox(u"Meze"_s, parent);
    gbxMeze->setObjectName(u"gbxMeze"_s);
    auto* grid = new QGridLayout(gbxMeze);
    for (int k = 1; k <= kLimitSlotCount; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        chbxMez[i] = new QLabel(gbxMeze);
        chbxMez[i]->setObjectName(Numbered("chbxMez", k));
        chbxMez[i]->setMinimumWidth(160);
        // Slot 1's box carries no number, the others do: "cbxMeze", "cbxMeze2" and so on.
        cbxMeze[i] = NamedColourBox(k == 1 ? u"cbxMeze"_s : Numbered("cbxMeze", k), gbxMeze);
        chbxMezV[i] = new QCheckBox(u"Vedlejší osa"_s, gbxMeze);
        // Slot 3's box is spelt in lower case: "chbxmezV3".
        chbxMezV[i]->setObjectName(Numbered(k == 3 ? "chbxmezV" : "chbxMezV", k));
        BitBtn[i] = new QToolButton(gbxMeze);
        BitBtn[i]->setObjectName(Numbered("BitBtn", k));
        BitBtn[i]->setText(u"X"_s);
        grid->addWidget(chbxMez[i], k - 1, 0);
        grid->addWidget(cbxMeze[i], k - 1, 1);
        grid->addWidget(chbxMezV[i], k - 1, 2);
        grid->addWidget(BitBtn[i], k - 1, 3);
        connect(cbxMeze[i], &ColourBox::colourChanged, this,
                [&m, k](std::uint32_t c) { m.setColour(k, c); });
        connect(chbxMezV[i], &QCheckBox::toggled, this,
                [&m, k](bool on) { m.setSecondary(k, on); });
        // "X" frees slot k in the limit slots.
        connect(BitBtn[i], &QToolButton::clicked, this, [&m, k] { m.Free(k); });
    }
    auto* look = new QHBoxLayout;
    auto* widthLabel = new QLabel(u"tloušťka čáry"_s, gbxMeze);
    seMeze = SizeSpin(u"seMeze"_s, gbxMeze);
    auto* styleLabel = new QLabel(u"styl čáry"_s, gbxMeze);
    cbxSTmeze = ListBox(u"cbxSTmeze"_s, LineStyleTexts(), gbxMeze);
    chbxMezeBody = new QCheckBox(u"Body"_s, gbxMeze);
    chbxMezeBody->setObjectName(u"chbxMezeBody"_s);
    seMezeBody = SizeSpin(u"seMezeBody"_s, gbxMeze);
    seMezeBody->setToolTip(u"velikost bodu"_s);
    // The casts give the initializer list one element type.
    for (QWidget* w : {static_cast<QWidget*>(widthLabel), static_cast<QWidget*>(seMeze),
                       static_cast<QWidget*>(styleLabel), static_cast<QWidget*>(cbxSTmeze),
                       static_cast<QWidget*>(chbxMezeBody), static_cast<QWidget*>(seMezeBody)}) {
        look->addWidget(w);
    }
    look->addStretch(1);
    // The shared line and point settings sit in the row below the last slot and span all four
    // columns; the clear button goes in the row after that.
    grid->addLayout(look, kLimitSlotCount, 0, 1, 4);
    bbtnMezeVymaz = new QPushButton(u"Vymaž meze"_s, gbxMeze);
    bbtnMezeVymaz->setObjectName(u"bbtnMezeVymaz"_s);
    bbtnMezeVymaz->setAutoDefault(false);
    grid->addWidget(bbtnMezeVymaz, kLimitSlotCount + 1, 0, 1, 4, Qt::AlignLeft);
    grid->setColumnStretch(0, 1);

    connect(seMeze, &QSpinBox::valueChanged, this, [&m](int v) { m.setWidth(v); });
    connect(cbxSTmeze, &QComboBox::currentIndexChanged, this, [&m](int v) { m.setLineStyle(v); });
    connect(chbxMezeBody, &QCheckBox::toggled, this, [&m](bool on) { m.setPoints(on); });
    connect(seMezeBody, &QSpinBox::valueChanged, this, [&m](int v) { m.setPointSize(v); });
    connect(bbtnMezeVymaz, &QPushButton::clicked, this, [&m] { m.FreeAll(); });

    // A path change and a slot-look change both redraw the same single row.
    connect(&m, &LimitSlots::pathChanged, this, [this](int k) { ShowLimitSlot(k); });
    connect(&m, &LimitSlots::slotLookChanged, this, [this](int k) { ShowLimitSlot(k); });
    connect(&m, &LimitSlots::lookChanged, this, [this] { ShowLimitLook(); });
    // The group's visibility follows the limit slots from here on.
    connect(&m, &LimitSlots::groupShownChanged, gbxMeze, &QWidget::setVisible);
    // Loads the group only after the connections exist; Quietly inside keeps this load from
    // writing back.
    for (int k = 1; k <= kLimitSlotCount; ++k)
        ShowLimitSlot(k);
    ShowLimitLook();
    gbxMeze->setVisible(m.groupShown());
    return gbxMeze;
}

void TfrmZobrazeni::ShowLimitSlot(int k) {
    const size_t i = static_cast<size_t>(k - 1);
    const QString& path = limits_->path(k);
    // The label shows only the file name and the tooltip the full path; an empty path shows empty
    // text.
    chbxMez[i]->setText(QFileInfo(path).fileName());
    chbxMez[i]->setToolTip(path);
    Quietly(cbxMeze[i], [&](ColourBox* w) { w->setColour(limits_->colour(k)); });
    Quietly(chbxMezV[i], [&](QCheckBox* w) { w->setChecked(limits_->secondary(k)); });
    // The group's tooltip is refreshed on every slot update.
    gbxMeze->setToolTip(limits_->HintText());
}

void TfrmZobrazeni::ShowLimitLook() {
    const LimitLook& look = limits_->look();
    Quietly(seMeze, [&](QSpinBox* w) { w->setValue(look.width); });
    Quietly(cbxSTmeze, [&](QComboBox* w) { w->setCurrentIndex(look.lineStyle); });
    Quietly(chbxMezeBody, [&](QCheckBox* w) { w->setChecked(look.points); });
    Quietly(seMezeBody, [&](QSpinBox* w) { w->setValue(look.pointSize); });
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TfrmZobrazeni::setCurveCaption(int k, const QString& text) {
    if (k < 1 || k > kCurveCount) return;
    // An empty text restores the initial caption; any other text replaces it.
    gbxY[static_cast<size_t>(k - 1)]->setTitle(text.isEmpty() ? InitialCaption(k) : text);
}

QString TfrmZobrazeni::curveCaption(int k) const {
    // An out-of-range curve has no caption and gets an empty string.
    if (k < 1 || k > kCurveCount) return {};
    return gbxY[static_cast<size_t>(k - 1)]->title();
}

// The picker starts from the model's colour for curve k; an empty result, a cancelled dialog,
// changes nothing.
void TfrmZobrazeni::ImageClick(int k) {
    if (k < 1 || k > kCurveCount) return;
    // The box shows the colour (by name or as the user entry) and its change sets the curve.
    if (auto c = picker_(model_.curve(k).colour, this))
        cbxY[static_cast<size_t>(k - 1)]->setColour(*c);
}

void TfrmZobrazeni::BackgroundImageClick(int which) {
    ColourBox* box = which == 1 ? cbxPozadi : cbxpozadi2;
    // The chosen colour goes to the box, whose change signal updates the model through
    // BackgroundChange.
    if (auto c = picker_(box->colour(), this)) box->setColour(*c);
}

void TfrmZobrazeni::bbtndefcolorClick() {
    // The new colours come back to the colour boxes through the model's curveChanged.
    model_.ApplyDefaultColours();
}

void TfrmZobrazeni::BackgroundChange() {
    model_.setBackground(cbxPozadi->colour(), cbxpozadi2->colour());
}

void TfrmZobrazeni::AimCrossChange() {
    model_.setAimCross(cbxZamerKriz->colour(), seZamerKriz->value(),
                       cbxSTZamerKriz->currentIndex());
}

void TfrmZobrazeni::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as restoring from minimised, skips the caption refresh and the
    // point-style load.
    if (event->spontaneous()) return;
    if (curveNames_) {
        for (int k = 1; k <= kCurveCount; ++k) {
            const QString name = curveNames_(k);
            // An empty name keeps the caption the box already has rather than resetting it.
            if (!name.isEmpty()) setCurveCaption(k, name);
        }
    }
    // Point styles are reloaded on every non-spontaneous show.
    model_.LoadPointStyles();
}

// Every hide that is not the desktop's own (minimising) counts as closing the window, Esc
// included, so the point styles chosen are never lost.
void TfrmZobrazeni::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Saves point styles only on a hide the program itself causes, matching the load in showEvent.
    if (!event->spontaneous()) model_.SavePointStyles();
}

void TfrmZobrazeni::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // hide() gives a non-spontaneous hide, so hideEvent saves the point styles.
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmZobrazeni.cpp"
