#include "app/ui/TfrmSGraf.h"
#include "app/AppKeys.h"
#include "data/DataKeys.h"
#include "graph/GraphKeys.h"

#include "app/Version.h"
#include "base/ConversionError.h"
#include "base/Messages.h"
#include "base/NumberText.h"
#include "base/ui/BusyRun.h"
#include "base/ui/TfrmPracuji.h"
#include "calc/FormulaStore.h"
#include "data/DataLoader.h"
#include "data/DataMessages.h"
#include "data/DataTable.h"
#include "data/ui/DataGrid.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/reading/GraphTexts.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/CurveTab.h"
#include "graph/ui/CurvesOnChart.h"
#include "graph/ui/TfrmOsaNastav.h"
#include "graph/ui/TfrmZobrazeni.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace plotwise {
namespace {

Settings& EnsureSettings(AppState& state) {
    // FormCreate step "ProgramIni is opened": the settings file stays open for the whole run.
    if (!state.programIni) state.programIni = std::make_unique<IniFile>(state.paths.programIni());
    if (!state.settings) {
        state.settings = std::make_unique<Settings>(*state.programIni, state.computerSuffix);
    }
    return *state.settings;
}

const char16_t* const kSourceItems[] = {u"soubor 1", u"soubor 2"};

QComboBox* SourceBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const char16_t* item : kSourceItems)
        box->addItem(QString::fromUtf16(item));
    box->setCurrentIndex(0);
    return box;
}

QLineEdit* Field(const QString& name, int width, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

}  // namespace

TfrmSGraf::TfrmSGraf(AppState& state, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      settings_(EnsureSettings(state)),
      table1_(std::make_unique<DataTable>(1)),
      table2_(std::make_unique<DataTable>(2)) {
    setObjectName(QStringLiteral("frmSGraf"));
    BuildControls();
    FormCreate();
}

TfrmSGraf::~TfrmSGraf() {
    FormDestroy();
}

// ---------------------------------------------------------------------------------------------
// Controls

void TfrmSGraf::BuildControls() {
    BuildMenu();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    Panel3 = new QFrame(central);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Panel3->setToolTip(QStringLiteral("klik / click"));
    Panel3->installEventFilter(this);
    layout->addWidget(Panel3);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    // Page 0: the two tables and the column assignment.
    auto* pageTables = new QWidget(PageControl1);
    pageTables->setObjectName(QStringLiteral("tsNahled"));
    auto* tablesLayout = new QVBoxLayout(pageTables);
    tablesLayout->setContentsMargins(2, 2, 2, 2);
    PageControl4 = new QTabWidget(pageTables);
    PageControl4->setObjectName(QStringLiteral("PageControl4"));
    sgridNahled = new DataGrid(*table1_, QStringLiteral("sgridNahled"), PageControl4);
    sgridNahled2 = new DataGrid(*table2_, QStringLiteral("sgridNahled2"), PageControl4);
    PageControl4->addTab(sgridNahled, QStringLiteral("Tabulka 1"));
    PageControl4->addTab(sgridNahled2, QStringLiteral("Tabulka 2"));
    tablesLayout->addWidget(BuildAssignmentTools());
    formulaBar_ = BuildFormulaBar();
    tablesLayout->addWidget(formulaBar_);
    tablesLayout->addWidget(PageControl4);
    PopupMenuNahled = BuildTableMenu(1);
    PopupMenuNahled2 = BuildTableMenu(2);
    int t = 1;
    for (DataGrid* grid : {sgridNahled, sgridNahled2}) {
        connect(
            grid, &DataGrid::cellClicked, this,
            [this, t](int c, int r, Qt::KeyboardModifiers keys) { AssignByClick(t, c, r, keys); });
        connect(grid, &DataGrid::cellMenuRequested, this, [this, t](int c, int r, QPoint at) {
            clickedCell_[static_cast<std::size_t>(t - 1)] = {c, r};
            (t == 1 ? PopupMenuNahled : PopupMenuNahled2)->popup(at);
        });
        ++t;
    }
    // The assignment fields scroll sideways when the window is narrower than they are.
    auto* assignmentScroll = new QScrollArea(pageTables);
    assignmentScroll->setObjectName(QStringLiteral("sbxPrirazeni"));
    assignmentScroll->setFrameShape(QFrame::NoFrame);
    assignmentScroll->setWidgetResizable(true);
    assignmentScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* assignment = BuildAssignmentPanel();
    ConnectAssignmentFields();
    assignmentScroll->setWidget(assignment);
    assignmentScroll->setMinimumHeight(
        assignment->sizeHint().height() +
        assignmentScroll->horizontalScrollBar()->sizeHint().height());
    tablesLayout->addWidget(assignmentScroll);
    tablesLayout->addStretch(1);
    PageControl1->addTab(pageTables, QStringLiteral("Náhled / Editace"));

    auto addPage = [this](const char* name, const QString& caption) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(page, caption);
    };
    PageControl1->addTab(BuildGraphPage(), QStringLiteral("Graf"));
    addPage("tsHromadneGrafy", QStringLiteral("Hromadné grafy"));
    addPage("tsZivyGraf", QStringLiteral("Živý graf"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        HighlightActiveTab();
        if (page == 0) PaintAssignmentMarks();
    });
    connect(PageControl4, &QTabWidget::currentChanged, this, [this] { HighlightActiveTab(); });

    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 4; ++i) {
        auto* panel = new StatusPanelLabel(bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        StatusPanel[static_cast<std::size_t>(i)] = panel;
        bar->addWidget(panel, i == 2 ? 1 : 0);
    }
    StatusPanel[2]->setPreferredWidth(150);
    StatusPanel[2]->setMinimumWidth(120);  // "i Dat: n1 / n2" and "ČEKEJ PRACUJI..." stay readable
    setStatusBar(bar);
}

QWidget* TfrmSGraf::BuildAssignmentPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPrirazeni"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    auto label = [panel](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, panel);
        l->setBuddy(buddy);
        return l;
    };

    labedt1radekDat = Field(QStringLiteral("labedt1radekDat"), 60, panel);
    labedtDoRadku = Field(QStringLiteral("labedtDoRadku"), 60, panel);
    labedtDoRadku->setToolTip(QStringLiteral("0 = všechny data"));
    labedtDoRadku->setText(QStringLiteral("0"));
    labedtCSX = Field(QStringLiteral("labedtCSX"), 60, panel);
    labedtCSX->setToolTip(QStringLiteral("0 = pořadí dat"));
    cbxXsoub1 = SourceBox(QStringLiteral("cbxXsoub1"), panel);
    labedtCSX2 = Field(QStringLiteral("labedtCSX2"), 60, panel);
    cbxXsoub2 = SourceBox(QStringLiteral("cbxXsoub2"), panel);
    chbxROD = new QCheckBox(QStringLiteral("ROD"), panel);
    chbxROD->setObjectName(QStringLiteral("chbxROD"));
    chbxROD->setToolTip(QStringLiteral("Ruční oddělovač dat"));
    connect(chbxROD, &QCheckBox::clicked, this, [this] { chbxRODClick(); });

    grid->addWidget(label(QStringLiteral("Číslo 1 řádku s daty"), labedt1radekDat), 0, 0);
    grid->addWidget(labedt1radekDat, 1, 0);
    grid->addWidget(label(QStringLiteral("do řádku č."), labedtDoRadku), 0, 1);
    grid->addWidget(labedtDoRadku, 1, 1);
    grid->addWidget(label(QStringLiteral("Čis. sl. pro Xgrafu"), labedtCSX), 0, 2);
    grid->addWidget(labedtCSX, 1, 2);
    grid->addWidget(cbxXsoub1, 2, 2);
    grid->addWidget(label(QStringLiteral("X pro soubor 2"), labedtCSX2), 0, 3);
    grid->addWidget(labedtCSX2, 1, 3);
    grid->addWidget(cbxXsoub2, 2, 3);
    grid->addWidget(chbxROD, 1, 4);
    bbtnGraf = new QPushButton(QStringLiteral("Vytvoř GRAF"), panel);
    bbtnGraf->setObjectName(QStringLiteral("bbtnGraf"));
    connect(bbtnGraf, &QPushButton::clicked, this, [this] { bbtnGrafClick(); });
    grid->addWidget(bbtnGraf, 1, 5, 1, 2);

    for (int k = 1; k <= kCurveCount; ++k) {
        QString name = k == 1 ? QStringLiteral("labedtCSY") : QStringLiteral("labedtCSY%1").arg(k);
        auto* edit = Field(name, 60, panel);
        auto* source = SourceBox(QStringLiteral("chbxYsoub%1").arg(k), panel);
        labedtCSY[static_cast<std::size_t>(k - 1)] = edit;
        chbxYsoub[static_cast<std::size_t>(k - 1)] = source;
        QString caption = k == 1 ? QStringLiteral("čis. sl. pro Y grafu")
                                 : QStringLiteral("čis. sl. pro Y%1 grafu").arg(k);
        int row = 3 + ((k - 1) / 8) * 3;
        int col = (k - 1) % 8;
        grid->addWidget(label(caption, edit), row, col);
        grid->addWidget(edit, row + 1, col);
        grid->addWidget(source, row + 2, col);
    }
    return panel;
}

QWidget* TfrmSGraf::BuildGraphPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("tsGraf"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The chart with its tool row and its scroll bars.
    auto* chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(2);
    chartColumn->addWidget(BuildChartTools());
    auto* chartRow = new QHBoxLayout;
    chartRow->setSpacing(0);
    sBarV = new QScrollBar(Qt::Vertical, page);
    sBarV->setObjectName(QStringLiteral("sBarV"));
    Chart1 = new ChartWidget(page);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    sbarV2 = new QScrollBar(Qt::Vertical, page);
    sbarV2->setObjectName(QStringLiteral("sbarV2"));
    chartRow->addWidget(sBarV);
    chartRow->addWidget(Chart1, 1);
    chartRow->addWidget(sbarV2);
    chartColumn->addLayout(chartRow, 1);
    sbarH = new QScrollBar(Qt::Horizontal, page);
    sbarH->setObjectName(QStringLiteral("sbarH"));
    chartColumn->addWidget(sbarH);
    layout->addLayout(chartColumn, 1);
    chart_ = std::make_unique<ChartAdapter>(Chart1);
    styler_ = new CurveStyler(curveStyles_, *chart_);

    Panel5 = new QWidget(page);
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
    TabSheet11 = new CurveTab(curveStyles_);
    TabSheet11->setObjectName(QStringLiteral("TabSheet11"));
    // The tab scrolls when the window is lower than its controls.
    auto* curveScroll = new QScrollArea(PageControl6);
    curveScroll->setObjectName(QStringLiteral("sbxKrivky"));
    curveScroll->setFrameShape(QFrame::NoFrame);
    curveScroll->setWidgetResizable(true);
    curveScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    curveScroll->setWidget(TabSheet11);
    PageControl6->addTab(curveScroll, QStringLiteral("Křivky"));
    PageControl6->addTab(BuildTitleTab(), QStringLiteral("Popis"));
    side->addWidget(PageControl6, 1);
    Panel5->setFixedWidth(207);
    layout->addWidget(Panel5);
    return page;
}

void TfrmSGraf::BitBtn2Click() {
    const bool hide = PageControl6->isVisibleTo(Panel5);
    PageControl6->setVisible(!hide);
    BitBtn2->setText(hide ? QStringLiteral(">>") : QStringLiteral("<<"));
    Panel5->setFixedWidth(hide ? 41 : 207);
    sidePanel_ = !hide;
}

void TfrmSGraf::InitChart() {
    // All three axes automatic, a white background, the curves inactive and out of the legend.
    chart_->setAllAutomatic();
    chart_->setBackgroundGradient(0xFFFFFF, 0xFFFFFF);
    chart_->setLegendColour(SystemColour(24));
    for (int k = 1; k <= kCurveCount; ++k) {
        chart_->setActive(CurveSeries(k), false);
        chart_->setShowInLegend(CurveSeries(k), false);
        chart_->setTitle(CurveSeries(k), QStringLiteral("křivka Y%1").arg(k));
    }
    chart_->setShowInLegend(29, false);  // Series30
    chart_->setShowInLegend(52, false);  // Series53
}

void TfrmSGraf::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = bar->addMenu(QStringLiteral("Soubor"));
    file->setObjectName(QStringLiteral("Soubor1"));
    Otevi1 = file->addAction(QStringLiteral("Otevři soubor 1..."));
    Otevi1->setObjectName(QStringLiteral("Otevi1"));
    Otevi1->setShortcut(Qt::Key_F1);
    connect(Otevi1, &QAction::triggered, this, [this] { Otevi1Click(); });
    Otevisoubor21 = file->addAction(QStringLiteral("Otevři soubor 2..."));
    Otevisoubor21->setObjectName(QStringLiteral("Otevisoubor21"));
    Otevisoubor21->setShortcut(Qt::Key_F2);
    connect(Otevisoubor21, &QAction::triggered, this, [this] { Otevisoubor21Click(); });
    file->addSeparator();
    Nedvnsoubor1 = file->addAction(QString());
    Nedvnsoubor1->setObjectName(QStringLiteral("Nedvnsoubor1"));
    connect(Nedvnsoubor1, &QAction::triggered, this, [this] { OpenRecentFile(1); });
    Nedvnsoubor2 = file->addAction(QString());
    Nedvnsoubor2->setObjectName(QStringLiteral("Nedvnsoubor2"));
    connect(Nedvnsoubor2, &QAction::triggered, this, [this] { OpenRecentFile(2); });

    QMenu* view = bar->addMenu(QStringLiteral("Zobrazit"));
    view->setObjectName(QStringLiteral("Zobrazeni1"));
    ZobrazeniCtrlY1 = view->addAction(QStringLiteral("Zobrazení"));
    ZobrazeniCtrlY1->setObjectName(QStringLiteral("ZobrazeniCtrlY1"));
    ZobrazeniCtrlY1->setShortcut(Qt::Key_F3);
    connect(ZobrazeniCtrlY1, &QAction::triggered, this, [this] {
        if (!frmZobrazeni) return;
        frmZobrazeni->show();
        frmZobrazeni->raise();
    });
    Hornpanel1 = view->addAction(QStringLiteral("Horní panel"));
    Hornpanel1->setObjectName(QStringLiteral("Hornpanel1"));
    Hornpanel1->setCheckable(true);
    connect(Hornpanel1, &QAction::triggered, this,
            [this] { SetUpperPanelHeight(upperPanelHeight_ == 25 ? 5 : 25); });

    QMenu* graph = bar->addMenu(QStringLiteral("Graf"));
    graph->setObjectName(QStringLiteral("Graf1"));
    Autrychlreim1 = graph->addAction(QStringLiteral("Aut.rychlý režim"));
    Autrychlreim1->setObjectName(QStringLiteral("Autrychlreim1"));
    Autrychlreim1->setCheckable(true);
    Autrychlreim1->setChecked(true);
}

void TfrmSGraf::CreateSecondaryWindows() {
    // In the designed order; the windows of features not built yet join this list with them.
    if (!frmOsaNastav) ConnectAxes();
    if (!frmZobrazeni) frmZobrazeni = new TfrmZobrazeni(curveStyles_, this);
    if (!frmPracuji) frmPracuji = new TfrmPracuji(state_, this);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TfrmSGraf::FormCreate() {
    state_.formulaStorePath = state_.paths.defaultFormulaStore();
    // A file left behind by an update of the program.
    QFile::remove(QCoreApplication::applicationFilePath() + QStringLiteral("_smaz"));
    state_.startupComplete = false;
    state_.firstActivation = true;
    form_ = ClassifyCommandLine(state_.arguments);

    // Window position, pulled back onto the desktop.
    QRect desktop = QGuiApplication::primaryScreen()
                        ? QGuiApplication::primaryScreen()->virtualGeometry()
                        : QRect(0, 0, 1920, 1080);
    WindowPosition pos{settings_.integer(keys::PositionLeft), settings_.integer(keys::PositionTop)};
    pos =
        ClampWindowPosition(pos, desktop.left(), desktop.top(), desktop.width(), desktop.height());
    move(pos.left, pos.top);
    state_.alwaysOpenFile1 = settings_.boolean(keys::AlwaysFile1);

    startPage_ = settings_.integer(keys::StartPage);
    state_.languageCode = settings_.integer(keys::Language);
    bubbleAlways_ = settings_.boolean(keys::BubbleAlways);
    bubbleOnClick_ = settings_.boolean(keys::BubbleOnClick);
    scrollBarSide_ = settings_.integer(keys::ScrollBarSide);
    darkMode_ = settings_.boolean(keys::DarkMode);
    darkModeAuto_ = settings_.boolean(keys::DarkModeAuto);
    sidePanel_ = settings_.boolean(keys::SidePanel);

    ResetTable(1);
    ResetTable(2);

    state_.graphCallPending = false;
    setAcceptDrops(true);

    QFileInfo exe(QCoreApplication::applicationFilePath());
    QString version = VersionText(kVersionMajor, kVersionMinor);
    const QString titleText =
        exe.completeBaseName() + QStringLiteral("   ver. ") + version + QStringLiteral("  - ") +
        QLocale::system().toString(exe.lastModified().date(), QLocale::ShortFormat);
    setWindowTitle(titleText);

    InitChart();

    SetUpperPanelHeight(settings_.integer(keys::UpperPanelHeight));

    state_.manualSeparatorText = SeparatorFromCodes(settings_.text(keys::SeparatedMark));
    state_.manualSeparatorActive = settings_.boolean(keys::SeparatedData);

    state_.programIni->setWriteErrorHandler([this](const QString& what) {
        // Reported once, in the status bar: the settings of this run cannot be kept.
        StatusPanel[3]->setText(Msg(MsgId::SettingsNotWritable, state_.languageCode).arg(what));
        StatusPanel[3]->setToolTip(StatusPanel[3]->text());
    });

    if (form_ == CommandLineForm::DataFile) {
        state_.fileName1 = state_.arguments[0];
        OpenDataFile(1);
        PageControl1->setCurrentIndex(0);
        AutoSizeColumns(1);
    }
}

void TfrmSGraf::FormShow() {
    RefreshRecentFileCaptions();
    chbxDefault->setChecked(settings_.boolean(keys::DefaultAssignmentUse));
    chbxDefault->setToolTip(DefaultAssignmentLines(settings_).join(u'\n'));
    ReloadProfileNames();
    chbxROD->setChecked(state_.manualSeparatorActive);

    if (form_ == CommandLineForm::GraphCall) {
        // The whole call is read before anything of it is applied: a number that does not
        // convert shows the conversion message and the call is skipped; start-up goes on.
        std::optional<GraphCallSpec> call;
        try {
            call = ParseGraphCall(state_.arguments);
        } catch (const ConversionError& e) {
            ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        }
        if (call) ApplyGraphCall(*call);
    }
    if (state_.graphCallPending) {
        // Drawing the graph and applying the axis and title parameters join with graph
        // building; the call's files and columns are in place already.
        startPage_ = 1;
        state_.graphCallPending = false;
    }

    // Curve appearance from the settings file; the chart starts on white.
    curveStyles_.attachSettings(&settings_);
    curveStyles_.LoadGraphUserSettings();
    curveStyles_.ResetBackgroundColors();
    styler_->ApplyAll();
    ApplyAxisLooksFromSettings();
    state_.startupComplete = true;

    if (form_ == CommandLineForm::LiveGraphCall) PageControl1->setCurrentIndex(3);
    if (!sidePanel_) BitBtn2Click();
}

void TfrmSGraf::ApplyGraphCall(const GraphCallSpec& call) {
    state_.fileName1 = call.file1;
    state_.fileName2 = call.file2;
    labedtCSX->setText(call.xColumn);
    for (int k = 0; k < kCurveCount; ++k) {
        auto i = static_cast<std::size_t>(k);
        if (call.yColumn[i]) labedtCSY[i]->setText(*call.yColumn[i]);
        if (call.ySource[i]) chbxYsoub[i]->setCurrentIndex(*call.ySource[i]);
    }
    labedt1radekDat->setText(call.firstRow);
    labedtDoRadku->setText(call.lastRow);
    styler_->setRemoteCallStart(true);
    for (int k = 1; k <= kCurveCount; ++k) {
        curveStyles_.setSecondaryAxis(k, call.secondaryAxis[static_cast<std::size_t>(k - 1)]);
    }
    state_.graphCallPending = true;

    ResetTable(1);
    ResetTable(2);
    if (!state_.fileName1.isEmpty()) {
        OpenDataFile(1);
        AutoSizeColumns(1);
    }
    if (!state_.fileName2.isEmpty()) {
        OpenDataFile(2);
        AutoSizeColumns(2);
    }
}

void TfrmSGraf::FormActivate() {
    if (!state_.firstActivation) return;
    state_.firstActivation = false;
    resize(settings_.integer(keys::SizeWidth), settings_.integer(keys::SizeHeight));
    if (form_ != CommandLineForm::LiveGraphCall && startPage_ >= 0 &&
        startPage_ < PageControl1->count()) {
        PageControl1->setCurrentIndex(startPage_);
    }
    HighlightActiveTab();
    PaintAssignmentMarks();
}

void TfrmSGraf::HighlightActiveTab() {
    auto highlight = [this](QTabWidget* tabs) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->tabBar()->setTabTextColor(i, i == tabs->currentIndex()
                                                   ? QColor(0, 0, 160)
                                                   : palette().color(QPalette::WindowText));
        }
    };
    highlight(PageControl1);
    highlight(PageControl4);
}

void TfrmSGraf::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
        // Where the platform sends no activation (offscreen), the first show stands in for it.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

bool TfrmSGraf::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && shown_) FormActivate();
    return QMainWindow::event(event);
}

void TfrmSGraf::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (destroyed_) return;
    ResizeLayout l = ComputeResizeLayout(width(), height());
    StatusPanel[0]->setPreferredWidth(l.statusPanel12Width);
    StatusPanel[1]->setPreferredWidth(l.statusPanel12Width);
    StatusPanel[3]->setPreferredWidth(l.statusPanel4Width);
    sgridNahled->setPreferredHeight(l.table1Height);
    sgridNahled2->setPreferredHeight(l.table2Height);
    PaintAssignmentMarks();
}

bool TfrmSGraf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Chart1) {
        if (event->type() == QEvent::MouseMove) {
            lastMouse_ = static_cast<QMouseEvent*>(event)->position();
        } else if (event->type() == QEvent::Wheel) {
            auto* e = static_cast<QWheelEvent*>(event);
            const int delta = e->angleDelta().y();
            if (delta == 0) return false;
            lastMouse_ = e->position();
            if (e->modifiers() == Qt::ControlModifier) {
                ZoomAtPointer(delta > 0, e->position());
                return true;
            }
            if (e->modifiers() == Qt::NoModifier) {
                // Notches, not events: a touchpad sends many small ones. Every sixth acts.
                wheelRest_ += delta;
                while (std::abs(wheelRest_) >= 120) {
                    const bool up = wheelRest_ > 0;
                    wheelRest_ -= up ? 120 : -120;
                    if (wheelNotches_ == 0) CurveWidthByWheel(up, e->position());
                    wheelNotches_ = (wheelNotches_ + 1) % 6;
                }
                return true;
            }
        }
    }
    if (watched == Panel3 && event->type() == QEvent::MouseButtonPress) {
        SetUpperPanelHeight(upperPanelHeight_ == 25 ? 5 : 25);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmSGraf::SetUpperPanelHeight(int height) {
    upperPanelHeight_ = height;
    Panel3->setFixedHeight(std::max(0, height));
    Hornpanel1->setChecked(height == 25);
}

// ---------------------------------------------------------------------------------------------
// Shutdown

void TfrmSGraf::closeEvent(QCloseEvent* event) {
    FormDestroy();
    event->accept();
}

void TfrmSGraf::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    QFile::remove(state_.paths.defaultFormulaStore());
    IniFile::Batch batch(*state_.programIni);  // one save for everything below
    SaveLastSetting();
    settings_.setInteger(keys::ScrollBarSide, scrollBarSide_);
    settings_.setInteger(keys::PositionLeft, x());
    settings_.setInteger(keys::PositionTop, y());
    settings_.setInteger(keys::SizeWidth, width());
    settings_.setInteger(keys::SizeHeight, height());
    settings_.setInteger(keys::Language, state_.languageCode);
    settings_.setBoolean(keys::BubbleAlways, bubbleAlways_);
    settings_.setBoolean(keys::BubbleOnClick, bubbleOnClick_);
    settings_.setInteger(keys::UpperPanelHeight, upperPanelHeight_);
    settings_.setInteger(keys::StartPage, PageControl1->currentIndex());
    settings_.setText(keys::SeparatedMark, SeparatorToCodes(state_.manualSeparatorText));
    settings_.setBoolean(keys::DarkMode, darkMode_);
    settings_.setBoolean(keys::DarkModeAuto, darkModeAuto_);
    settings_.setBoolean(keys::SidePanel, sidePanel_);
}

// ---------------------------------------------------------------------------------------------
// Tables and data files

void TfrmSGraf::ResetTable(int t) {
    table(t).reset();
}

void TfrmSGraf::AutoSizeColumns(int t) {
    (t == 1 ? sgridNahled : sgridNahled2)->autoSizeColumns();
    PaintAssignmentMarks();
}

void TfrmSGraf::FreezeHeaderRows(int f) {
    table1_->freezeHeaderRows(f);
}

void TfrmSGraf::ShowError(const QString& text, const QString& caption) {
    ShowMessage(QMessageBox::Critical, text, caption);
}

void TfrmSGraf::ShowMessage(QMessageBox::Icon icon, const QString& text, const QString& caption) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

// ---------------------------------------------------------------------------------------------
// Graph building

const LargeVector<std::uint32_t>& TfrmSGraf::curveSourceLines(int k) const {
    return sourceLines_[static_cast<std::size_t>(std::clamp(k, 1, kCurveCount) - 1)];
}

// Large files are read every N-th line ("Rychlý režim").
void TfrmSGraf::ApplyFastMode() {
    const int used = table1_->usedColumnCount;
    if (used <= 0) return;
    if (Autrychlreim1->isChecked()) {
        const auto bytes = static_cast<qint64>(state_.fileSizeMiB * 1024.0 * 1024.0);
        const int step = FastModeStep(bytes, used);
        sampleStepText = QString::number(std::max(step, 1));
        autoSampleStep_ = sampleStepText;
        chart_->setFootText(sampleStepText != u"1" ? QStringLiteral("Rychlý režim") : QString());
    } else {
        if (sampleStepText == autoSampleStep_) sampleStepText = QStringLiteral("1");
        chart_->setFootText(QString());
    }
}

void TfrmSGraf::BuildGraph() {
    if (state_.longRunActive) return;
    ClearRangePick();
    ApplyFastMode();
    TabSheet11->Label5->setText(QStringLiteral("žádná"));
    dataCounts_ = {0, 0};

    // Every number field is checked before anything is read.
    CurveAssignment a;
    const Assignment& f = assignment_;
    try {
        auto whole = [](const QString& text) { return text.isEmpty() ? 0 : StrToInt(text); };
        a.xColumn = whole(f.x.column);
        for (std::size_t k = 0; k < static_cast<std::size_t>(kCurveCount); ++k) {
            a.yColumn[k] = whole(f.y[k].column);
            a.ySource[k] = f.y[k].source == 1 ? 2 : 1;
        }
        a.xColumnFile2 = whole(f.xFile2.column);
        const int step = StrToInt(sampleStepText.isEmpty() ? QStringLiteral("1") : sampleStepText);
        if (step < 1) {
            throw ConversionError(
                QStringLiteral("'%1' is not a valid sample step (1 or more)").arg(sampleStepText));
        }
        a.sampleStep = step;
        if (!f.firstRow.isEmpty()) a.firstRow = StrToInt(f.firstRow);
        a.lastRow = whole(f.lastRow);
        a.timeColumn = f.timeColumn;
        for (std::size_t i = 0; i < a.stripColumn.size() && i < f.logicColumns.size(); ++i)
            a.stripColumn[i] = f.logicColumns[i];
    } catch (const ConversionError& e) {
        ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }

    if (state_.fileName1.isEmpty() && state_.fileName2.isEmpty()) {
        ShowMessage(QMessageBox::Information, QStringLiteral("Nejdříve načti soubor s daty."),
                    QStringLiteral("INFO"));
    } else if (f.firstRow.isEmpty() || f.x.column.isEmpty()) {
        ShowMessage(QMessageBox::Warning,
                    QStringLiteral("Nejdříve vyplň povinné parametry.\nčíslo 1 řádku s daty...\n"
                                   "čis.sl.pro X grafu\nčis.sl.pro Y grafu"),
                    QStringLiteral("CHYBA"));
        PageControl1->setCurrentIndex(0);
    } else {
        ReadResult result;
        lastBuildRows_ = {a.firstRow, a.lastRow};
        {
            BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
            if (!busy.started()) return;
            ReadRequest request;
            request.file1 = state_.fileName1;
            request.file2 = state_.fileName2;
            request.fixedRows1 = table1_->fixedRows();
            request.fixedRows2 = table2_->fixedRows();
            request.manualSeparatorActive = state_.manualSeparatorActive;
            request.manualSeparatorText = state_.manualSeparatorText;
            request.assignment = a;
            // The range lock keeps the left axis where it is.
            if (rangeLock() && chart_->automatic(AxisId::Left)) {
                chart_->setRange(AxisId::Left, chart_->minimum(AxisId::Left),
                                 chart_->maximum(AxisId::Left));
            }
            request.progress = [&busy](int lines) { return busy.keepGoing(lines); };
            result = ReadCurveData(request, parseContext_);
            parseContext_ = result.context;
            ShowCurves(result, a);
            PageControl1->setCurrentIndex(1);
            HighlightActiveTab();
        }
        if (result.failedFile != 0) {
            ShowError(Msg(DataMsg::FileLocked, state_.languageCode),
                      Msg(MsgId::ErrorCaption, state_.languageCode));
        }
    }

    // Always, also after the messages above; the recent-file command saves after its build.
    if (!buildingRecentFile_) SaveLastSetting();
    RefreshRecentFileCaptions();
    auto modified = [](const QString& f) {
        // The program's short date, as the table texts write dates.
        return f.isEmpty() ? QString()
                           : QFileInfo(f).lastModified().toString(QStringLiteral("dd.MM.yyyy"));
    };
    chart_->setLegendTitle(DataSourceText(settings_.boolean(keys::SourceOfData),
                                          state_.languageCode, state_.fileName1, state_.fileName2,
                                          modified(state_.fileName1), modified(state_.fileName2)));
    if (!styler_->remoteCallStart() && !rangeLock()) chart_->setAllAutomatic();
    chart_->replot();
    const QString counts = QStringLiteral("i Dat: %1 / %2").arg(dataCounts_[0]).arg(dataCounts_[1]);
    StatusPanel[2]->setText(counts);
    baseHint_ = state_.fileName1 + u'\n' + state_.fileName2 + u'\n' + counts + u'\n' +
                StatusPanel[3]->text() + u'\n' +
                QStringLiteral("zobrazen každý %1 vzorek").arg(sampleStepText);
    statusBar()->setToolTip(baseHint_);
    AxesAfterBuild(chart_->dateTimeAxis(AxisId::Bottom));
    chart_->replot();
}

void TfrmSGraf::ShowCurves(ReadResult& r, const CurveAssignment& a) {
    dataCounts_ = r.dataCounts;
    state_.decimalMark = DecimalMarkText(r.context.decimalMark);
    // The header lines read by the build name the columns of the tables.
    for (int t = 1; t <= 2; ++t) {
        const QStringList& names = r.columnNames[static_cast<std::size_t>(t - 1)];
        if (names.isEmpty()) continue;
        QStringList shifted;
        shifted << QString();
        for (int c = 1; c <= DataTable::kNamedColumns; ++c)
            shifted << names.value(c - 1);
        table(t).columnNames = shifted;
    }
    const bool both = !state_.fileName1.isEmpty() && !state_.fileName2.isEmpty();
    const CurveTitles titles = PutCurvesOnChart(*chart_, r, a, both, &sourceLines_);
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        TabSheet11->setCurveCaption(k, a.yColumn[i] > 0 ? titles.legend[i] : QString());
    }
}

void TfrmSGraf::OpenDataFile(int t) {
    const QString fileName = t == 1 ? state_.fileName1 : state_.fileName2;
    DataTable& tab = table(t);
    EndEditMode(t);
    if (IsSpreadsheetFileName(fileName)) {
        ShowError(Msg(DataMsg::SpreadsheetNotYet, state_.languageCode).arg(fileName),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }

    state_.currentTable = t;
    state_.decimalMark.clear();
    LoadResult result;
    {
        BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
        if (!busy.started()) return;
        QFileInfo info(fileName);
        settings_.setText(keys::OpenPath, info.absolutePath());

        LoadRequest request;
        request.fileName = fileName;
        request.fullPreview = state_.fullPreview;
        request.manualActive = state_.manualSeparatorActive;
        request.manualText = state_.manualSeparatorText;
        LoadState loadState;
        loadState.detectedFirstDataRow = state_.detectedFirstDataRow;
        result = LoadDataFile(request, tab, loadState,
                              [&busy](int lines) { return busy.keepGoing(lines); });
        state_.detectedFirstDataRow = loadState.detectedFirstDataRow;

        if (result.ok) {
            state_.decimalMark = result.decimalMark;
            QString text = (t == 1 ? QStringLiteral("sb1> ") : QStringLiteral("sb2> ")) +
                           info.absoluteFilePath() + SizeText(result.fileSize);
            StatusPanel[static_cast<std::size_t>(t - 1)]->setText(text);
            StatusPanel[static_cast<std::size_t>(t - 1)]->setToolTip(text);
            state_.fileSizeMiB = static_cast<double>(result.fileSize) / (1024.0 * 1024.0);
            statusBar()->setToolTip(state_.fileName1 + u'\n' + state_.fileName2);
        }
    }
    if (!result.ok) {
        ShowError(Msg(DataMsg::FileLocked, state_.languageCode),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
    }

    if (settings_.boolean(keys::AutoFirstRow) && !state_.graphCallPending) {
        labedt1radekDat->setText(QString::number(state_.detectedFirstDataRow));
        FreezeHeaderRows(state_.detectedFirstDataRow);
    }
    if (!state_.fileName1.isEmpty()) state_.formulaStorePath = FormulaStorePath(state_.fileName1);
}

// The open dialog of table t, starting in the folder of the last opened file (the process
// folder stays as it is). Empty when the user cancels.
QString TfrmSGraf::AskDataFile(int t) {
    QString folder = settings_.text(keys::OpenPath);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
    return QFileDialog::getOpenFileName(
        this,
        Msg(t == 1 ? DataMsg::OpenDialogTitle1 : DataMsg::OpenDialogTitle2, state_.languageCode),
        folder, QStringLiteral("*.* (*)"));
}

void TfrmSGraf::ChooseAndOpenDataFile(int t, bool skipDialog) {
    if (state_.longRunActive) return;
    if (t == 1) {
        state_.detectedFirstDataRow = 0;
        SaveLastSetting(skipDialog);
    }
    state_.currentTable = t;
    bool open = skipDialog;
    if (!skipDialog) {
        const QString chosen = AskDataFile(t);
        if (!chosen.isEmpty()) {
            (t == 1 ? state_.fileName1 : state_.fileName2) = chosen;
            open = true;
        }
    }
    if (open) {
        ResetTable(t);
        OpenDataFile(t);
    }
    PageControl1->setCurrentIndex(0);
    HighlightActiveTab();
    EndEditMode(t);
    AutoSizeColumns(t);
    if (t == 1) {
        labedt1radekDat->setFocus();
        // The default assignment, and the graph at once.
        if (open && !skipDialog && !state_.fileName1.isEmpty() &&
            settings_.boolean(keys::DefaultAssignmentUse)) {
            Assignment a = assignment_;
            ApplyDefaultAssignment(settings_, a);
            SetAssignment(a);
            BuildGraph();
        }
        table1_->setCell(0, 0, QStringLiteral("Pořadí dat"));
    }
}

void TfrmSGraf::Otevi1Click() {
    ChooseAndOpenDataFile(1, false);
    PageControl4->setCurrentIndex(0);
}

void TfrmSGraf::Otevisoubor21Click() {
    if (state_.longRunActive) return;
    state_.currentTable = 2;
    if (state_.fullPreview) {
        ResetTable(2);
        OpenDataFile(2);
        table2_->setCell(0, 0, QStringLiteral("Pořadí dat"));
    } else {
        const QString chosen = AskDataFile(2);
        if (!chosen.isEmpty()) {
            state_.fileName2 = chosen;
            ResetTable(2);
            OpenDataFile(2);
        }
    }
    PageControl1->setCurrentIndex(0);
    EndEditMode(2);
    AutoSizeColumns(2);
    PageControl4->setCurrentIndex(1);
}

void TfrmSGraf::SetManualSeparatorActive(bool active) {
    state_.manualSeparatorActive = active;
    chbxROD->setChecked(active);
    settings_.setBoolean(keys::SeparatedData, active);
    if (!state_.fileName1.isEmpty()) ChooseAndOpenDataFile(1, true);
    if (!state_.fileName2.isEmpty()) ChooseAndOpenDataFile(2, true);
}

void TfrmSGraf::chbxRODClick() {
    SetManualSeparatorActive(chbxROD->isChecked());
}

void TfrmSGraf::RefreshRecentFileCaptions() {
    QString f1 = settings_.text(keys::RecentFile1);
    QString f2 = settings_.text(keys::RecentFile2);
    Nedvnsoubor1->setText(f1);
    Nedvnsoubor1->setVisible(!f1.isEmpty());
    Nedvnsoubor2->setText(f2);
    Nedvnsoubor2->setVisible(!f2.isEmpty());
}

void TfrmSGraf::OpenRecentFile(int k) {
    if (state_.longRunActive) return;
    // The slot is read before the settings of the file shown now are saved: that save can move
    // slot 1 to slot 2, and the item the user chose must open the file it names.
    const RememberedSetting remembered = ReadRememberedSetting(settings_, k);
    const QString name = remembered.openFile;
    // A file that is gone changes nothing: the table, the limits and file 1 stay as they are.
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        ShowError(Msg(DataMsg::FileNotFound, state_.languageCode).arg(name),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }
    if (!state_.fileName1.isEmpty()) SaveLastSetting();
    ResetTable(1);
    state_.fileName1 = name;
    OpenDataFile(1);
    AutoSizeColumns(1);
    lastSettingSlot_ = k;
    ApplyLastSettingFrom(remembered);
    buildingRecentFile_ = true;
    BuildGraph();
    buildingRecentFile_ = false;
    SaveLastSetting();
    RefreshRecentFileCaptions();
}

void TfrmSGraf::OpenDroppedFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        int t = DropTargetTable(!state_.fileName1.isEmpty(), state_.alwaysOpenFile1);
        (t == 1 ? state_.fileName1 : state_.fileName2) = path;
        ChooseAndOpenDataFile(t, true);
    }
}

void TfrmSGraf::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
}

void TfrmSGraf::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();  // the whole path, never cut
    }
    event->acceptProposedAction();
    // Opening can show message boxes: leave the drop handler first.
    QTimer::singleShot(0, this, [this, paths] { OpenDroppedFiles(paths); });
}

}  // namespace plotwise
