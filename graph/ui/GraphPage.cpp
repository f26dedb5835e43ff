/*
 * Builds the "Graf" page in two columns: the chart column holds the tool row, Chart1 between two
 * vertical scroll bars, the horizontal bar and the tip strip, and the side column holds the
 * fixed-width panel with the two tabs. The constructor creates the chart adapter over Chart1, then
 * the styler over that adapter. The styler holds a reference to the adapter, so this order is
 * needed. BitBtn2Click switches the side panel between a narrow strip and the width the
 * constructor computes. LightLed recolours the three axis LEDs, and the tool row calls it so each
 * LED starts dark.
 */
#include "graph/ui/GraphPage.h"

#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/CurveTab.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace plotwise {
namespace {

// Auto-filled background lets the Window colour set by LightLed paint the whole sunken box; the
// minimum width of 22 keeps the box from shrinking below its short caption.
QLabel* Led(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(22);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    return l;
}

}  // namespace

GraphPage::GraphPage(CurveStyleModel& styles, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsGraf"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The chart with its tool row and its scroll bars.
    auto* chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(2);
    // The tool row is built first, so it sits at the top of the chart column above the chart row.
    chartColumn->addWidget(BuildChartTools());
    auto* chartRow = new QHBoxLayout;
    chartRow->setSpacing(0);
    sBarV = new QScrollBar(Qt::Vertical, this);
    sBarV->setObjectName(QStringLiteral("sBarV"));
    Chart1 = new ChartWidget(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    sbarV2 = new QScrollBar(Qt::Vertical, this);
    sbarV2->setObjectName(QStringLiteral("sbarV2"));
    chartRow->addWidget(sBarV);
    // Stretch factor 1 gives the chart all spare width; the two vertical scroll bars keep their
    // hinted width.
    chartRow->addWidget(Chart1, 1);
    chartRow->addWidget(sbarV2);
    chartColumn->addLayout(chartRow, 1);
    sbarH = new QScrollBar(Qt::Horizontal, this);
    sbarH->setObjectName(QStringLiteral("sbarH"));
    chartColumn->addWidget(sbarH);
    sbarInfo = new QLabel(this);
    sbarInfo->setObjectName(QStringLiteral("sbarInfo"));
    sbarInfo->setMinimumWidth(0);
    // The Ignored horizontal policy with minimum width 0 lets a long tip be cut off rather than
    // widen the window.
    sbarInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    sbarInfo->setAutoFillBackground(true);
    chartColumn->addWidget(sbarInfo);
    // Only the chart column stretches; the side panel has a fixed width and gets no spare room.
    layout->addLayout(chartColumn, 1);
    // The adapter wraps Chart1 and is owned here through unique_ptr; the styler is a Qt child of
    // the page, and both are handed out by chart() and styler().
    chart_ = std::make_unique<ChartAdapter>(Chart1);
    styler_ = new CurveStyler(styles, *chart_, this);

    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* side = new QVBoxLayout(Panel5);
    side->setContentsMargins(0, 0, 0, 0);
    BitBtn2 = new QToolButton(Panel5);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("<<"));
    connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
    side->addWidget(BitBtn2, 0, Qt::AlignLeft);
    PageControl6 = new QTabWidget(Panel5);
    PageControl6->setObjectName(QStringLiteral("PageControl6"));
    // Created without a parent; setWidget below reparents it into the scroll area.
    TabSheet11 = new CurveTab(styles);
    TabSheet11->setObjectName(QStringLiteral("TabSheet11"));
    // The tab scrolls when the window is lower than its controls.
    auto* curveScroll = new QScrollArea(PageControl6);
    curveScroll->setObjectName(QStringLiteral("sbxKrivky"));
    curveScroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the area's width, and with the horizontal bar off nothing can
    // scroll sideways, so the panel width computed below must cover the tab's minimum width.
    curveScroll->setWidgetResizable(true);
    curveScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    curveScroll->setWidget(TabSheet11);
    PageControl6->addTab(curveScroll, QStringLiteral("Křivky"));
    PageControl6->addTab(BuildTitleTab(), QStringLiteral("Popis"));
    side->addWidget(PageControl6, 1);
    // 207 pixels as designed, or what the curve controls need with this platform's fonts and a
    // vertical scroll bar beside them, when that is more: nothing in the panel is cut off.
    const int tabFrame = PageControl6->sizeHint().width() - curveScroll->sizeHint().width();
    // Worked example: a minimum width of 180, plus a scroll bar of 16, plus a frame of max(20, 8)
    // gives 216, which beats 207. With 150 + 16 + 8 = 174, the designed 207 stays.
    panelWidth_ = std::max(207, TabSheet11->minimumSizeHint().width() +
                                    curveScroll->verticalScrollBar()->sizeHint().width() +
                                    std::max(tabFrame, 8));
    Panel5->setFixedWidth(panelWidth_);
    layout->addWidget(Panel5);
}

// Defined here, not in the header, because unique_ptr<ChartAdapter> needs ChartAdapter's full type
// to delete it, and the header only forward-declares it.
GraphPage::~GraphPage() = default;

QWidget* GraphPage::BuildChartTools() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelGrafNastroje"));
    // A narrow window cuts the row off at the right instead of being held wide by it.
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The switches of the tool row: checkable buttons with a hint.
    auto toggle = [bar, row](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setCheckable(true);
        row->addWidget(b);
        return b;
    };
    sbtnLock =
        toggle("sbtnLock", QStringLiteral("Zámek"), QStringLiteral("Zamknutí rozsah os (ON/OFF)"));
    sbgrid = toggle("sbgrid", QStringLiteral("#"), QStringLiteral("Mřížka (ON/OFF)"));
    // The grid switch starts on; the other switches start off.
    sbgrid->setChecked(true);
    sbtnX_ =
        toggle("sbtnX_", QStringLiteral("X_"), QStringLiteral("Přichycení k hodnotám (ON/OFF)"));
    // The designed hint; the button itself stays small so the row keeps its room.
    sbShiftValue = toggle("sbShiftValue", QStringLiteral("Y…"),
                          QStringLiteral("zobraz hodnoty [F11]\ndočasné použití [SHIFT]"));
    sbucurve = toggle("sbucurve", QStringLiteral("dx dy"), QStringLiteral("Rozdíl křivek"));
    row->addSpacing(4);
    // Back to the view before the last clicks.
    vhbZpet = new QToolButton(bar);
    vhbZpet->setObjectName(QStringLiteral("vhbZpet"));
    vhbZpet->setText(QStringLiteral("↶"));
    vhbZpet->setToolTip(QStringLiteral("( Ctrl + Z )"));
    // The back button and its caption start disabled.
    vhbZpet->setEnabled(false);
    row->addWidget(vhbZpet);
    lback = new QLabel(QStringLiteral("zpět"), bar);
    lback->setObjectName(QStringLiteral("lback"));
    lback->setEnabled(false);
    row->addWidget(lback);
    vhbStrih = new QToolButton(bar);
    vhbStrih->setObjectName(QStringLiteral("vhbStrih"));
    vhbStrih->setText(QStringLiteral("✂"));
    vhbStrih->setToolTip(QStringLiteral("Oddělení zobrazené části grafu"));
    row->addWidget(vhbStrih);
    SpeedButton1 =
        toggle("SpeedButton1", QStringLiteral("Σ"), QStringLiteral("Matematický modul (ON/OFF)"));
    sbtnFiltr =
        toggle("sbtnFiltr", QStringLiteral("F"), QStringLiteral("Poslední filtrace (ON/OFF)"));
    // The filter switch starts disabled.
    sbtnFiltr->setEnabled(false);
    row->addSpacing(4);
    const char* ledNames[3] = {"vrLedB", "vrLedL", "vrLedR"};
    const char* ledTexts[3] = {"X", "Y1", "Y2"};
    const QString ledTips[3] = {
        QStringLiteral("osa X: svítí mezi dvěma pravými kliky výběru rozsahu (Esc ruší)"),
        QStringLiteral("osa Y: svítí mezi dvěma pravými kliky výběru rozsahu (Esc ruší)"),
        QStringLiteral("vedlejší osa Y: svítí mezi dvěma pravými kliky výběru rozsahu (Esc ruší)")};
    // vrLed[i] is stored before LightLed runs, because LightLed reads it from the array; the off
    // colours make each LED start dark.
    for (std::size_t i = 0; i < 3; ++i) {
        vrLed[i] = Led(QString::fromLatin1(ledNames[i]), QString::fromLatin1(ledTexts[i]), bar);
        vrLed[i]->setToolTip(ledTips[i]);
        LightLed(static_cast<int>(i), false);
        row->addWidget(vrLed[i]);
    }
    row->addSpacing(4);
    // Both radio buttons have bar as their parent, so Qt's auto-exclusivity makes them one group
    // in which checking one unchecks the other; neither starts checked.
    RadioGroup1L = new QRadioButton(QStringLiteral("L"), bar);
    RadioGroup1L->setObjectName(QStringLiteral("RadioGroup1L"));
    RadioGroup1P = new QRadioButton(QStringLiteral("P"), bar);
    RadioGroup1P->setObjectName(QStringLiteral("RadioGroup1P"));
    row->addWidget(RadioGroup1L);
    row->addWidget(RadioGroup1P);
    row->addSpacing(4);
    auto button = [bar, row](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // autoDefault off keeps these buttons from acting as auto-default buttons.
        b->setAutoDefault(false);
        b->setMinimumWidth(b->sizeHint().width());  // never squeezed below its caption
        row->addWidget(b);
        return b;
    };
    bbtnUloz = button("bbtnUloz", QStringLiteral("do obrázku"), QStringLiteral("( Ctrl + I )"));
    bbtnSchranka =
        button("bbtnSchranka", QStringLiteral("do schránky"), QStringLiteral("( Ctrl + C )"));
    BitBtn1 = button("BitBtn1", QStringLiteral("do tisku"), QStringLiteral("( Ctrl + P )"));
    // The trailing stretch keeps all tools packed at the left edge.
    row->addStretch(1);
    return bar;
}

QWidget* GraphPage::BuildTitleTab() {
    // Created without a parent; addTab reparents it into the tab widget.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet3"));
    auto* layout = new QVBoxLayout(tab);
    // Each field is a caption above its edit, appended in call order, so the three axis titles
    // stack top to bottom as X, Y, secondary Y.
    auto field = [tab, layout](const char* name, const QString& label) {
        layout->addWidget(new QLabel(label, tab));
        auto* e = new QLineEdit(tab);
        e->setObjectName(QString::fromLatin1(name));
        layout->addWidget(e);
        return e;
    };
    labedtOsax = field("labedtOsax", QStringLiteral("popis osy X"));
    labedtOsaY = field("labedtOsaY", QStringLiteral("popis osy Y"));
    labedtosaY2 = field("labedtosaY2", QStringLiteral("popis osy Y vedlejší"));
    for (QLineEdit* e : {labedtOsax, labedtOsaY, labedtosaY2})
        e->setToolTip(QStringLiteral("dvojklik..."));
    layout->addSpacing(8);
    // Labels and arrows, the marks' table, and the highlight line at a value.
    auto* newOnes = new QHBoxLayout;
    bbtnnNovyPopis = new QPushButton(QStringLiteral("Popisek"), tab);
    bbtnnNovyPopis->setObjectName(QStringLiteral("bbtnnNovyPopis"));
    bbtnnNovyPopis->setToolTip(QStringLiteral("nový popisek (dvojklik: nastavení)"));
    bbtnSipka = new QPushButton(QStringLiteral("Šipka"), tab);
    bbtnSipka->setObjectName(QStringLiteral("bbtnSipka"));
    bbtnSipka->setToolTip(QStringLiteral("nová šipka (dvojklik: nastavení)"));
    newOnes->addWidget(bbtnnNovyPopis);
    newOnes->addWidget(bbtnSipka);
    layout->addLayout(newOnes);
    bbtnkrizek = new QPushButton(QStringLiteral("Označení"), tab);
    bbtnkrizek->setObjectName(QStringLiteral("bbtnkrizek"));
    bbtnkrizek->setToolTip(QStringLiteral("označené body (prostřední tlačítko myši na křivce)"));
    bbtnkrizek->setEnabled(false);  // the first mark enables it
    layout->addWidget(bbtnkrizek);
    auto* highlight = new QGridLayout;
    chbxZvyrazni0 = new QCheckBox(QStringLiteral("zvýrazni 0"), tab);
    chbxZvyrazni0->setObjectName(QStringLiteral("chbxZvyrazni0"));
    lezvryzni0 = new QLineEdit(tab);
    lezvryzni0->setObjectName(QStringLiteral("lezvryzni0"));
    lezvryzni0->setPlaceholderText(QStringLiteral("Hodnota"));
    BitBtn4 = new QToolButton(tab);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setText(QStringLiteral("OK"));
    BitBtn4->setToolTip(QStringLiteral("převzít hodnotu"));
    cbxHVosa = new QCheckBox(QStringLiteral("Vedlejší osa"), tab);
    cbxHVosa->setObjectName(QStringLiteral("cbxHVosa"));
    lezvryzni0->setMinimumWidth(40);
    // The highlight grid: the checkbox spans both columns in row 0, the caption spans row 1, the
    // value edit and "OK" share row 2, and the secondary-axis box spans row 3.
    highlight->addWidget(chbxZvyrazni0, 0, 0, 1, 2);
    highlight->addWidget(new QLabel(QStringLiteral("Hodnota"), tab), 1, 0, 1, 2);
    highlight->addWidget(lezvryzni0, 2, 0);
    highlight->addWidget(BitBtn4, 2, 1);
    highlight->addWidget(cbxHVosa, 3, 0, 1, 2);
    layout->addLayout(highlight);
    layout->addSpacing(8);
    BitBtn6 = new QPushButton(QStringLiteral("Vzdálené volání\nparametry"), tab);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn6->setToolTip(QStringLiteral("vzdálené volání - parametry"));
    bitbtnUlozData = new QPushButton(QStringLiteral("do souboru"), tab);
    bitbtnUlozData->setObjectName(QStringLiteral("bitbtnUlozData"));
    bitbtnUlozData->setToolTip(QStringLiteral("( Ctrl + S )"));
    // The graph in a second window (beside the calls: it starts one).
    bbtnKlon = new QPushButton(QStringLiteral("klonovat"), tab);
    bbtnKlon->setObjectName(QStringLiteral("bbtnKlon"));
    bbtnKlon->setToolTip(QStringLiteral("Klonování"));
    bbtnKlon->setEnabled(false);  // a graph is built first
    layout->addWidget(BitBtn6);
    layout->addWidget(bitbtnUlozData);
    layout->addWidget(bbtnKlon);
    layout->addStretch(1);
    return tab;
}

// The current state decides the action, so each call flips the panel. When hidden, only the ">>"
// button stays in a 41-pixel strip. When shown again, the width computed in the constructor
// returns.
void GraphPage::BitBtn2Click() {
    const bool hide = sidePanelShown();
    PageControl6->setVisible(!hide);
    BitBtn2->setText(hide ? QStringLiteral(">>") : QStringLiteral("<<"));
    Panel5->setFixedWidth(hide ? 41 : panelWidth_);
}

bool GraphPage::sidePanelShown() const {
    // isVisibleTo asks only about the panel's own setting, so the answer holds even while the page
    // or window is hidden.
    return PageControl6->isVisibleTo(Panel5);
}

void GraphPage::LightLed(int axis, bool on) {
    // axis indexes the array directly, so it must be 0, 1 or 2.
    QLabel* led = vrLed[static_cast<std::size_t>(axis)];
    // Dark red with light text when off, bright red with dark text when lit: readable both ways.
    QPalette p = led->palette();
    p.setColor(QPalette::Window, on ? QColor(255, 40, 40) : QColor(110, 0, 0));
    p.setColor(QPalette::WindowText, on ? QColor(0, 0, 0) : QColor(255, 210, 210));
    led->setPalette(p);
    // The state is also kept as the dynamic property "lit", readable with property("lit").
    led->setProperty("lit", on);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_GraphPage.cpp"
