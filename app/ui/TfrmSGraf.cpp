/*
 * Main window of the program. It builds its menus, tab pages, tables and status bar, then walks a
 * start-up sequence driven by Qt events: the constructor runs FormCreate, the first showEvent runs
 * FormShow, and the first activation runs FormActivate. Together they read the settings file and
 * apply the command-line form (data file, project, graph call or live graph call). Shutdown runs
 * FormDestroy once, from closeEvent or the destructor, and writes window and user settings in one
 * batched save. Its destroyed_ flag then keeps resizes and queued messages from touching members.
 */
#include "app/ui/TfrmSGraf.h"

#include "app/AppKeys.h"
#include "app/Version.h"
#include "base/ConversionError.h"
#include "base/Messages.h"
#include "base/ui/BusyRun.h"
#include "base/ui/TfrmPracuji.h"
#include "calc/FormulaStore.h"
#include "calc/ui/TfrmMatematika.h"
#include "data/DataKeys.h"
#include "data/DataTable.h"
#include "data/SplitRules.h"
#include "data/ui/AssignmentPanel.h"
#include "data/ui/DataGrid.h"
#include "graph/GraphKeys.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/GraphPage.h"
#include "graph/ui/LimitStyler.h"
#include "graph/ui/TfrmZobrazeni.h"
#include "io/RemoteCall.h"
#include "live/ui/BatchGraphsPage.h"
#include "live/ui/LiveGraphPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace plotwise {
namespace {

// Creates the IniFile and the Settings over it only when AppState has none yet, so a second window
// over the same state shares them. setRemovesLeftoverSaves is applied on every call, also to an
// IniFile that already exists.
Settings& EnsureSettings(AppState& state) {
    // FormCreate step "ProgramIni is opened": the settings file stays open for the whole run.
    if (!state.programIni) state.programIni = std::make_unique<IniFile>(state.paths.programIni());
    state.programIni->setRemovesLeftoverSaves(true);
    if (!state.settings) {
        state.settings = std::make_unique<Settings>(*state.programIni, state.computerSuffix);
    }
    return *state.settings;
}

}  // namespace

// Order matters here. EnsureSettings runs in the initializer list, so settings_ is bound before
// FormCreate reads it. BuildControls must run before FormCreate, which writes to PageControl1, the
// status panels, Panel3 and Hornpanel1.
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

// FormDestroy is guarded by destroyed_, so after closeEvent has already run it this call does
// nothing.
TfrmSGraf::~TfrmSGraf() {
    FormDestroy();
    // The controls are deleted after this window's members: none of their signals (a field
    // losing the focus, a page control losing its pages) may reach the members any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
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
    // This window's eventFilter turns a mouse press on Panel3 into toggling its height between 25
    // and 5.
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
    // t numbers the tables 1 and 2 for the lambdas below. Each lambda captures its own copy, so
    // the first grid reports table 1 and the second reports table 2.
    int t = 1;
    for (DataGrid* grid : {sgridNahled, sgridNahled2}) {
        connect(
            grid, &DataGrid::cellClicked, this,
            [this, t](int c, int r, Qt::KeyboardModifiers keys) { AssignByClick(t, c, r, keys); });
        connect(grid, &DataGrid::cellMenuRequested, this, [this, t](int c, int r, QPoint at) {
            // The clicked cell is stored per table (index t − 1) before the popup opens, so the
            // cell is already recorded when a menu action runs.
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
    assignmentPanel_ = new AssignmentPanel(assignment_, assignmentScroll);
    QWidget* assignment = assignmentPanel_;
    ConnectAssignmentFields();
    assignmentScroll->setWidget(assignment);
    // The minimum height is the panel's own height plus a horizontal scroll bar's height, so the
    // bar never covers the fields when it appears. Vertical scrolling is switched off just above.
    assignmentScroll->setMinimumHeight(
        assignment->sizeHint().height() +
        assignmentScroll->horizontalScrollBar()->sizeHint().height());
    tablesLayout->addWidget(assignmentScroll);
    tablesLayout->addStretch(1);
    PageControl1->addTab(pageTables, QStringLiteral("Náhled / Editace"));

    graphPage_ = new GraphPage(curveStyles_, PageControl1);
    // chart_ and styler_ point into graphPage_, which PageControl1 owns; they stay valid while
    // that page lives.
    chart_ = &graphPage_->chart();
    styler_ = &graphPage_->styler();
    limitStyler_ = new LimitStyler(limits_, *chart_, this);
    PageControl1->addTab(graphPage_, QStringLiteral("Graf"));
    batchGraphsPage_ = new BatchGraphsPage(PageControl1);
    PageControl1->addTab(batchGraphsPage_, QStringLiteral("Hromadné grafy"));
    liveGraphPage_ = new LiveGraphPage(PageControl1);
    // The live page asks for these values through callbacks at each use. It therefore sees the
    // current language, dark mode, background colours and separator, not those in force at build
    // time.
    liveGraphPage_->language = [this] { return state_.languageCode; };
    liveGraphPage_->darkMode = [this] { return darkMode_; };
    liveGraphPage_->urlFilePath = [this] {
        return state_.paths.instanceDir() + QStringLiteral("/PWzg.txt");
    };
    liveGraphPage_->backgroundColours = [this] {
        const DisplaySettings& d = curveStyles_.display();
        return std::pair(d.background1, d.background2);
    };
    liveGraphPage_->splitFor = [this](const QString& file) {
        return MakeSplitSettings(file, state_.manualSeparatorActive, state_.manualSeparatorText);
    };
    PageControl1->addTab(liveGraphPage_, QStringLiteral("Živý graf"));
    // Any page change recolours the tab captions; coming back to page 0 also repaints the
    // assignment marks.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        HighlightActiveTab();
        if (page == 0) PaintAssignmentMarks();
    });
    connect(PageControl4, &QTabWidget::currentChanged, this, [this] { HighlightActiveTab(); });

    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Four status panels are built. Only the third (index 2) gets stretch factor 1 and takes the
    // spare width; resizeEvent sets the widths of the other three.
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

// Room is the contents width less both margins and one more pixel on each side, the same rectangle
// paintEvent draws into. std::max stops it going negative in a tiny panel. Example: width 100 and
// margin 3 give room 92, and a longer text is cut in the middle with an ellipsis.
QString StatusPanelLabel::shownText() const {
    const int room = contentsRect().width() - 2 * margin() - 2;
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(room, 0));
}

void StatusPanelLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect r = contentsRect().adjusted(margin() + 1, margin(), -margin() - 1, -margin());
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

bool StatusPanelLabel::event(QEvent* event) {
    // The full text appears as a tooltip only when no tooltip was set and the text is shown
    // shortened. A set tooltip, such as the settings-error one, goes through QLabel as usual.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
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
    Oteviprojekt1 = file->addAction(QStringLiteral("Otevři projekt..."));
    Oteviprojekt1->setObjectName(QStringLiteral("Oteviprojekt1"));
    connect(Oteviprojekt1, &QAction::triggered, this, [this] { Oteviprojekt1Click(); });
    Uloprojekt1 = file->addAction(QStringLiteral("Ulož projekt..."));
    Uloprojekt1->setObjectName(QStringLiteral("Uloprojekt1"));
    connect(Uloprojekt1, &QAction::triggered, this, [this] { Uloprojekt1Click(); });
    file->addSeparator();
    // Both recent-file entries start with empty captions; RefreshRecentFileCaptions fills them in
    // FormShow.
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
    Meze1 = view->addAction(QStringLiteral("Meze..."));
    Meze1->setObjectName(QStringLiteral("Meze1"));
    Meze1->setShortcut(Qt::Key_F6);
    connect(Meze1, &QAction::triggered, this, [this] { Meze1Click(); });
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

    QMenu* functions = bar->addMenu(QStringLiteral("Funkce"));
    functions->setObjectName(QStringLiteral("Funkce1"));
    Matematickmodul1 = functions->addAction(QStringLiteral("Matematický modul..."));
    Matematickmodul1->setObjectName(QStringLiteral("Matematickmodul1"));
    Matematickmodul1->setShortcut(Qt::Key_F4);
    Editormez1 = functions->addAction(QStringLiteral("Editor mezí"));
    Editormez1->setObjectName(QStringLiteral("Editormez1"));
}

// Each guarded step runs only while the window pointer tested before it is null, so repeated calls
// create nothing twice. setBusyWindow is called on every call, after frmPracuji has been created.
void TfrmSGraf::CreateSecondaryWindows() {
    // In the designed order; the windows of features not built yet join this list with them.
    if (!frmOsaNastav) ConnectAxes();
    if (!frmZobrazeni) frmZobrazeni = new TfrmZobrazeni(curveStyles_, this, &limits_);
    if (!labSouradnice) ConnectReadout();
    if (!frmDelta) ConnectClicks();
    if (!frmKrizek) ConnectAnnotations();
    if (!frmMatematika) {
        ConnectMathModule();
        ConnectFilters();
    }
    if (!frmEditMeze) ConnectLimits();
    if (!frmvvzive) {
        ConnectRemoteCall();
        ConnectPictures();
        ConnectBatchGraphs();
    }
    if (!frmPracuji) frmPracuji = new TfrmPracuji(state_, this);
    frmMatematika->setBusyWindow(frmPracuji);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TfrmSGraf::FormCreate() {
    state_.formulaStorePath = state_.paths.defaultFormulaStore();
    // A file left behind by an update of the program.
    QFile::remove(QCoreApplication::applicationFilePath() + QStringLiteral("_smaz"));
    state_.startupComplete = false;
    state_.firstActivation = true;
    // form_ decides which command-line path FormCreate, FormShow and FormActivate take.
    form_ = ClassifyCommandLine(state_.arguments);

    // Window position, pulled back onto the desktop.
    QRect desktop = QGuiApplication::primaryScreen()
                        ? QGuiApplication::primaryScreen()->virtualGeometry()
                        : QRect(0, 0, 1920, 1080);
    WindowPosition pos{settings_.integer(keys::PositionLeft), settings_.integer(keys::PositionTop)};
    pos =
        ClampWindowPosition(pos, desktop.left(), desktop.top(), desktop.width(), desktop.height());
    // Left and Top are where the window's inside starts, written and read the same way: a
    // window manager's frame then never shifts the window at the next start.
    setGeometry(pos.left, pos.top, width(), height());
    state_.alwaysOpenFile1 = settings_.boolean(keys::AlwaysFile1);

    startPage_ = settings_.integer(keys::StartPage);
    state_.languageCode = settings_.integer(keys::Language);
    bubbleAlways_ = settings_.boolean(keys::BubbleAlways);
    bubbleOnClick_ = settings_.boolean(keys::BubbleOnClick);
    scrollBarSide_ = settings_.integer(keys::ScrollBarSide);
    darkMode_ = settings_.boolean(keys::DarkMode);
    darkModeAuto_ = settings_.boolean(keys::DarkModeAuto);
    sidePanel_ = settings_.boolean(keys::SidePanel);

    // Both tables are reset before any data file from the command line is opened at the end of
    // FormCreate.
    ResetTable(1);
    ResetTable(2);

    // Cleared here; ApplyGraphCall sets it during FormShow, and FormShow then builds the graph.
    state_.graphCallPending = false;
    setAcceptDrops(true);

    QFileInfo exe(QCoreApplication::applicationFilePath());
    QString version = VersionText(kVersionMajor, kVersionMinor);
    // The title joins the executable's base name, the version text and the executable file's
    // modification date in the system locale's short format.
    const QString titleText =
        exe.completeBaseName() + QStringLiteral("   ver. ") + version + QStringLiteral("  - ") +
        QLocale::system().toString(exe.lastModified().date(), QLocale::ShortFormat);
    setWindowTitle(titleText);

    InitChart();

    // Also sets Hornpanel1's check mark, which is on only for height 25.
    SetUpperPanelHeight(settings_.integer(keys::UpperPanelHeight));

    state_.manualSeparatorText = SeparatorFromCodes(settings_.text(keys::SeparatedMark));
    state_.manualSeparatorActive = settings_.boolean(keys::SeparatedData);

    // Saves that another instance's lock held back are tried again now and then.
    auto* retry = new QTimer(this);
    retry->setObjectName(QStringLiteral("SettingsRetry"));
    // Every 2 s a held-back save is tried once with argument 0, where closeEvent's waiting loop
    // passes 100.
    retry->setInterval(2000);
    connect(retry, &QTimer::timeout, this, [this] {
        if (state_.programIni->hasUnsaved()) state_.programIni->saveUnsaved(0);
    });
    retry->start();

    state_.programIni->setWriteErrorHandler([this](const QString& what) {
        // Reported once: the settings of this run cannot be kept. The status bar says so in a
        // few words (its tooltip and a message name the file and the reason); the message waits
        // for the event loop, so no save is held up by it, and is dropped at shutdown.
        const int language = state_.languageCode;
        StatusPanel[3]->setText(Msg(MsgId::SettingsNotWritableShort, language));
        StatusPanel[3]->setToolTip(Msg(MsgId::SettingsNotWritable, language).arg(what));
        // destroyed_ is checked again inside the queued call, because shutdown can begin between
        // queueing it and running it.
        if (destroyed_) return;
        QTimer::singleShot(0, this, [this, what, language] {
            if (!destroyed_) {
                ShowMessage(QMessageBox::Warning,
                            Msg(MsgId::SettingsNotWritable, language).arg(what),
                            Msg(MsgId::ErrorCaption, language));
            }
        });
    });

    if (form_ == CommandLineForm::DataFile) {
        // DataFile form: the first argument is opened into table 1, and the preview page is shown.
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
    assignmentPanel_->chbxROD->setChecked(state_.manualSeparatorActive);

    if (form_ == CommandLineForm::GraphCall) {
        // The whole call is read before anything of it is applied: a number that does not
        // convert shows the conversion message and the call is skipped; start-up goes on.
        std::optional<GraphCallSpec> call;
        try {
            call = ParseGraphCall(state_.arguments);
        } catch (const ConversionError& e) {
            ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        }
        // ApplyGraphCall runs only if parsing succeeded; after a ConversionError, call stays
        // empty.
        if (call) ApplyGraphCall(*call);
    }

    // Curve appearance from the settings file; the chart starts on white.
    curveStyles_.attachSettings(&settings_);
    // Settings are attached before each Load call, because the Load calls read through them.
    curveStyles_.LoadGraphUserSettings();
    limits_.attachSettings(&settings_);
    limits_.LoadSettings();
    curveStyles_.ResetBackgroundColors();
    styler_->ApplyAll();
    ApplyAxisLooksFromSettings();
    if (form_ == CommandLineForm::ProjectFile) {
        // The only argument is a project: opened with no dialog, over the look just applied.
        projectOpenName_ = state_.arguments.value(0);
        skipProjectDialog_ = true;
        Oteviprojekt1Click();
        // If opening the project left the graph page (index 1) showing, FormActivate keeps it
        // instead of the stored start page.
        if (PageControl1->currentIndex() == 1) startPage_ = 1;
    }
    if (state_.graphCallPending) {
        // The call's files and columns are in place: the graph is built, then the call's axes,
        // titles and chart types follow, and its companion settings 300 ms later.
        startPage_ = 1;
        // Cleared before BuildGraph, so the pending call is used only once.
        state_.graphCallPending = false;
        BuildGraph();
        if (pendingCall_) ApplyGraphCallAfterBuild(*pendingCall_);
    }
    // Start-up is marked complete before the live graph call, which runs after it.
    state_.startupComplete = true;

    if (form_ == CommandLineForm::LiveGraphCall) {
        // Index 3 is the live graph page, added fourth in BuildControls; FormActivate leaves the
        // page alone for this form.
        PageControl1->setCurrentIndex(3);
        // Read whole before anything of it is applied, as a graph call is.
        std::optional<LiveGraphCallSpec> call;
        try {
            call = ParseLiveGraphCall(state_.arguments);
        } catch (const ConversionError& e) {
            ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        }
        if (call) liveGraphPage_->startFromCall(*call);
    }
    // BitBtn2Click runs once when the stored side-panel flag is off. FormDestroy later stores
    // graphPage_->sidePanelShown() back into the same key.
    if (!sidePanel_) graphPage_->BitBtn2Click();
}

// Fills the assignment fields from the call and opens the named files. The graph itself is built
// afterwards by FormShow, which finds graphCallPending set here.
void TfrmSGraf::ApplyGraphCall(const GraphCallSpec& call) {
    pendingCall_ = call;
    // The logic strips of the batch file's companion (none without one).
    if (!call.batchPath.isEmpty()) {
        // The assignment is copied, changed and handed back whole through SetAssignment; it is not
        // edited in place.
        Assignment a = assignment_;
        if (const std::optional<QString> companion = CompanionPath(call.batchPath)) {
            a.logicColumns = ReadBatchSettings(*companion, BatchSettings()).logicColumns;
        } else {
            a.logicColumns = {};
        }
        SetAssignment(a);
    }
    state_.fileName1 = call.file1;
    state_.fileName2 = call.file2;
    assignmentPanel_->labedtCSX->setText(call.xColumn);
    // Only the curves the call names change: an empty optional leaves that curve's column field
    // and source choice as they were.
    for (int k = 0; k < kCurveCount; ++k) {
        auto i = static_cast<std::size_t>(k);
        if (call.yColumn[i]) assignmentPanel_->labedtCSY[i]->setText(*call.yColumn[i]);
        if (call.ySource[i]) assignmentPanel_->chbxYsoub[i]->setCurrentIndex(*call.ySource[i]);
    }
    assignmentPanel_->labedt1radekDat->setText(call.firstRow);
    assignmentPanel_->labedtDoRadku->setText(call.lastRow);
    styler_->setRemoteCallStart(true);
    // setSecondaryAxis counts curves from 1 and the call's array counts from 0, so curve 1 takes
    // secondaryAxis[0].
    for (int k = 1; k <= kCurveCount; ++k) {
        curveStyles_.setSecondaryAxis(k, call.secondaryAxis[static_cast<std::size_t>(k - 1)]);
    }
    state_.graphCallPending = true;

    ResetTable(1);
    ResetTable(2);
    // An empty file name leaves that table reset and unopened.
    if (!state_.fileName1.isEmpty()) {
        OpenDataFile(1);
        AutoSizeColumns(1);
    }
    if (!state_.fileName2.isEmpty()) {
        OpenDataFile(2);
        AutoSizeColumns(2);
    }
    RestoreLimits(call.limitsFiles);
}

// The body runs once. It can be reached both from WindowActivate and from the call queued in
// showEvent, and whichever comes first clears firstActivation.
void TfrmSGraf::FormActivate() {
    if (!state_.firstActivation) return;
    state_.firstActivation = false;
    // The stored size is applied on first activation; FormCreate set only the position.
    resize(settings_.integer(keys::SizeWidth), settings_.integer(keys::SizeHeight));
    // A stored start page out of range is ignored, such as 7 with four tabs, or −1. The live graph
    // form keeps the page 3 that FormShow selected.
    if (form_ != CommandLineForm::LiveGraphCall && startPage_ >= 0 &&
        startPage_ < PageControl1->count()) {
        PageControl1->setCurrentIndex(startPage_);
    }
    HighlightActiveTab();
    PaintAssignmentMarks();
}

void TfrmSGraf::HighlightActiveTab() {
    // The current tab's caption is drawn dark blue (0, 0, 160), and every other caption in the
    // palette's window-text colour, so switching tabs moves the highlight.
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
    // shown_ limits FormShow to the first show; hiding and showing the window again does not
    // repeat it.
    if (!shown_) {
        shown_ = true;
        FormShow();
        // Where the platform sends no activation (offscreen), the first show stands in for it.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

bool TfrmSGraf::event(QEvent* event) {
    // Activations before the first show are ignored, so FormActivate never runs ahead of FormShow.
    if (event->type() == QEvent::WindowActivate && shown_) FormActivate();
    return QMainWindow::event(event);
}

void TfrmSGraf::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Skipped once FormDestroy has run.
    if (destroyed_) return;
    // ComputeResizeLayout turns the window size into widths for panels 1, 2 and 4 and heights for
    // both grids. Panel 3 is left out because it stretches.
    ResizeLayout l = ComputeResizeLayout(width(), height());
    StatusPanel[0]->setPreferredWidth(l.statusPanel12Width);
    StatusPanel[1]->setPreferredWidth(l.statusPanel12Width);
    StatusPanel[3]->setPreferredWidth(l.statusPanel4Width);
    sgridNahled->setPreferredHeight(l.table1Height);
    sgridNahled2->setPreferredHeight(l.table2Height);
    PaintAssignmentMarks();
}

// Handles the chart's events first, then whatever HighlightControlEvent claims, then the Panel3
// click. Mouse moves, releases and typed characters on the chart are passed on after handling;
// Escape, Ctrl+wheel and plain wheel are consumed.
bool TfrmSGraf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == graphPage_->Chart1) {
        if (event->type() == QEvent::MouseMove) {
            const auto* e = static_cast<QMouseEvent*>(event);
            Chart1MouseMove(e->position(), e->modifiers(), e->buttons());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // On a release, buttons() lists the buttons still held, so the drag ends only when the
            // last one is let go.
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
                DragAnnotation({}, Qt::NoButton);  // the drag ends
            }
        } else if (event->type() == QEvent::KeyPress &&
                   !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
                   static_cast<QKeyEvent*>(event)->text().at(0).isPrint()) {
            // Only text starting with a printable character is stored. Escape carries
            // non-printable text and so reaches the branch below.
            lastTypedChar_ = static_cast<QKeyEvent*>(event)->text();  // "1", "+", "ě" ...
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            GraphEscape();
            return true;
        } else if (event->type() == QEvent::Wheel) {
            auto* e = static_cast<QWheelEvent*>(event);
            const int delta = e->angleDelta().y();
            // A purely horizontal scroll has a y delta of 0 and is left to other handlers.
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
    if (graphPage_ && HighlightControlEvent(watched, event)) return true;
    if (watched == Panel3 && event->type() == QEvent::MouseButtonPress) {
        SetUpperPanelHeight(upperPanelHeight_ == 25 ? 5 : 25);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Negative heights are stored as given, but the panel is fixed at 0; the menu check mark is on
// only at 25.
void TfrmSGraf::SetUpperPanelHeight(int height) {
    upperPanelHeight_ = height;
    Panel3->setFixedHeight(std::max(0, height));
    Hornpanel1->setChecked(height == 25);
}

// ---------------------------------------------------------------------------------------------
// Shutdown

void TfrmSGraf::closeEvent(QCloseEvent* event) {
    // FormDestroy runs first, so its batched save is what the loop below waits to finish.
    FormDestroy();
    // Settings that another instance's lock still holds back are not lost: the window waits
    // for the lock, busy, as long as it takes (a lock left by a dead instance goes stale).
    IniFile& ini = *state_.programIni;
    if (ini.hasUnsaved()) {
        BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
        QElapsedTimer waited;
        waited.start();
        // Events are processed between tries, so the window stays responsive. After 60 s of Busy
        // outcomes the loop stops and the close goes on.
        while (ini.saveUnsaved(100) == IniFile::SaveOutcome::Busy && waited.elapsed() < 60000)
            QApplication::processEvents();
    }
    event->accept();
}

void TfrmSGraf::FormDestroy() {
    // Runs once, whether reached from closeEvent or from the destructor. The flag it sets also
    // stops resizeEvent and queued settings messages.
    if (destroyed_) return;
    destroyed_ = true;
    // The default formula store file, where FormCreate pointed state_.formulaStorePath, is deleted
    // at shutdown.
    QFile::remove(state_.paths.defaultFormulaStore());
    IniFile::Batch batch(*state_.programIni);  // one save for everything below
    SaveLastSetting();
    settings_.setInteger(keys::ScrollBarSide, scrollBarSide_);
    // The geometry is stored, not the frame position, matching how FormCreate restores it with
    // setGeometry.
    settings_.setInteger(keys::PositionLeft, geometry().x());
    settings_.setInteger(keys::PositionTop, geometry().y());
    settings_.setInteger(keys::SizeWidth, width());
    settings_.setInteger(keys::SizeHeight, height());
    settings_.setInteger(keys::Language, state_.languageCode);
    settings_.setBoolean(keys::BubbleAlways, bubbleAlways_);
    settings_.setBoolean(keys::BubbleOnClick, bubbleOnClick_);
    settings_.setBoolean(keys::SnapToValues, graphPage_->sbtnX_->isChecked());
    settings_.setInteger(keys::UpperPanelHeight, upperPanelHeight_);
    // The page showing at close becomes the next start page, subject to FormActivate's range
    // check.
    settings_.setInteger(keys::StartPage, PageControl1->currentIndex());
    // Stored as codes; FormCreate reads it back through SeparatorFromCodes.
    settings_.setText(keys::SeparatedMark, SeparatorToCodes(state_.manualSeparatorText));
    settings_.setBoolean(keys::DarkMode, darkMode_);
    settings_.setBoolean(keys::DarkModeAuto, darkModeAuto_);
    settings_.setBoolean(keys::SidePanel, graphPage_->sidePanelShown());
}

// ---------------------------------------------------------------------------------------------
// Messages

void TfrmSGraf::ShowError(const QString& text, const QString& caption) {
    ShowMessage(QMessageBox::Critical, text, caption);
}

void TfrmSGraf::ShowMessage(QMessageBox::Icon icon, const QString& text, const QString& caption) {
    // Modal: exec() blocks until the box is closed, with this window as its parent.
    QMessageBox box(icon, caption, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmSGraf.cpp"
