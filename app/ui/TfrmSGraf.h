// TfrmSGraf: the main window, the frame of the four working pages.
#pragma once

#include "app/CommandLine.h"
#include "base/AppState.h"
#include "base/Counts.h"
#include "calc/ColumnFormula.h"
#include "data/Assignment.h"
#include "data/RememberedSettings.h"
#include "graph/Annotations.h"
#include "graph/AxisMath.h"
#include "graph/ClickActions.h"
#include "graph/CurveStyleModel.h"
#include "graph/DifferenceMeasure.h"
#include "graph/LimitSlots.h"
#include "graph/Readout.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/reading/CurveReader.h"
#include "io/PictureFiles.h"
#include "io/ProjectFile.h"
#include "live/BatchGraphs.h"

#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;
class QToolButton;

namespace plotwise {

// A status bar panel: takes the width the window's proportions give it when there is room
// and shrinks when there is not, so the panels never hold the window wider than it is; what
// does not fit is shortened in the middle.
class StatusPanelLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setPreferredWidth(int w) {
        preferred_ = w;
        updateGeometry();
    }
    QSize sizeHint() const override { return {preferred_, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    // The text as it fits the panel: a long path loses its middle to "…" (the tooltip, or the
    // text itself when there is none, gives it whole).
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int preferred_ = 100;
};

class AssignmentPanel;
class BatchGraphsPage;
class ChartAdapter;
class CurveStyler;
class DataGrid;
class DataTable;
class FormulaStore;
class GraphPage;
class LiveGraphPage;
class LimitStyler;
class TfrmEditMeze;
class Tfrmvvzive;
class TfrmTiskSestava;
struct BatchSettings;
class TfrmOsaNastav;
class TfrmPracuji;
class TfrmDelta;
class TfrmKrizek;
class TfrmFiltrovani;
class TfrmMatematika;
struct MathSource;
class TfrmPopis;
class TfrmSipka;
class TfrmVyberKrivku;
class TfrmZobrazeni;

// The main window: the frame of the four working pages (the preview tables with the column
// assignment, the graph, batch graphs, live graph), the menus and the status bar, start-up and
// shutdown, and the operations that span pages. Pages and panels hold their own controls.
class TfrmSGraf : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation handler: settings, tables, window title, a data file given as the
    // only argument. The secondary windows are created next, by CreateSecondaryWindows.
    explicit TfrmSGraf(AppState& state, QWidget* parent = nullptr);
    ~TfrmSGraf() override;

    void CreateSecondaryWindows();

    DataTable& table(int t) const { return t == 1 ? *table1_ : *table2_; }

    // Data files (the open dialogs are skipped when skipDialog is set).
    void ChooseAndOpenDataFile(int t, bool skipDialog);
    void OpenDataFile(int t);
    void OpenRecentFile(int k);
    void AutoSizeColumns(int t);
    void ResetTable(int t);
    void FreezeHeaderRows(int f);
    void OpenDroppedFiles(const QStringList& paths);
    void SetManualSeparatorActive(bool active);

    // "Vytvoř GRAF": reads the data files again and draws the assigned curves.
    void BuildGraph();
    void bbtnGrafClick() { BuildGraph(); }
    // The data line each point of curve k (1 ... 16) came from.
    const LargeVector<std::uint32_t>& curveSourceLines(int k) const;
    QString sampleStepText{QStringLiteral("1")};  // "Zobraz každý N vzorek" (filter window)

    ChartAdapter& chart() const { return *chart_; }
    CurveStyleModel& curveStyles() { return curveStyles_; }

    // Shutdown: writes the settings (also run by the destructor if not run before).
    void FormDestroy();

    // The secondary windows, created once by CreateSecondaryWindows.
    TfrmZobrazeni* frmZobrazeni = nullptr;
    TfrmPracuji* frmPracuji = nullptr;
    TfrmOsaNastav* frmOsaNastav = nullptr;
    TfrmEditMeze* frmEditMeze = nullptr;
    Tfrmvvzive* frmvvzive = nullptr;
    TfrmTiskSestava* frmTiskSestava = nullptr;  // filled by the scope windows
    TfrmDelta* frmDelta = nullptr;              // " Rozdíl křivek"
    TfrmKrizek* frmKrizek = nullptr;            // "Označení": the marks
    TfrmVyberKrivku* frmVyberKrivku = nullptr;  // "Zvolená křivka": the curve picker
    TfrmPopis* frmPopis = nullptr;              // "Popisek - nastavení"
    TfrmSipka* frmSipka = nullptr;              // "Šipka - nastavení"
    TfrmMatematika* frmMatematika = nullptr;    // "Matematický modul"
    static constexpr int kMathResultSlot = 13;  // Series14: its result on the chart
    TfrmFiltrovani* frmFiltrovani = nullptr;    // "FILTROVÁNÍ": row filter, sample step

    // The column assignment. The fields show the model; typing and the commands change it.
    const Assignment& assignment() const { return assignment_; }
    void SetAssignment(const Assignment& a);
    void AssignByClick(int t, int column, int row, Qt::KeyboardModifiers keys);
    void SetClickMode(ClickMode mode);
    ClickMode clickMode() const { return clickMode_; }
    void PopupMenuCommand(int t, int item, int column, int row);  // items 0 ... 18 of the menus
    void ToggleTimeColumnCommand(int column);                     // "X2" of table 1's menu
    void ClearAssignment();                                       // "nuluj hodnoty"
    void SaveLastSetting(bool skip = false);
    void ApplyLastSetting();
    void ApplyLastSettingFrom(const RememberedSetting& r);
    int lastSettingSlot() const { return lastSettingSlot_; }
    void hbbtnLastSetClick();
    void vrdefaultClick();
    void chbxDefaultClick();
    void SaveProfile(const QString& typedName);
    void LoadProfile(const QString& name);
    void bbtnsmazatProfilClick();
    void ReloadProfileNames();
    void PaintAssignmentMarks();

    // Axes, zoom and scrolling of the main chart.
    void Chart1ClickAxis(AxisId axis, Qt::MouseButton button, Qt::KeyboardModifiers keys,
                         QPointF pixel);
    void ZoomAtPointer(bool zoomIn, QPointF pixel, double step = kWheelZoomStep);
    void AllAxesAutomatic();  // Ctrl+0
    void ScrollAxis(AxisId axis, int position);
    void BuildAxisTitles();
    void Chart1Zoom();
    void Chart1UndoZoom();
    void CurveWidthByWheel(bool up, QPointF pixel);
    bool rangeLock() const;
    void setRangeLock(bool on);
    AxisRange fullRange(AxisId axis) const;

    // The cursor readout of the main chart (coordinate line, value bubble, aim markers).
    void Chart1MouseMove(QPointF pixel, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);
    const ReadoutTexts& readout() const { return readout_; }

    // Clicks on the main chart: the actions on the curves under the mouse, the view history
    // behind "zpět" (Ctrl+Z), the from/to pick of the math module (double click).
    void Chart1Press(QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void Chart1DblClick(QPointF pixel);
    void vhbZpetClick();
    int viewHistoryDepth() const { return viewHistory_.depth(); }
    // Reads the data files again with the curves' multipliers and X offsets; the chart title,
    // the shown states, the axis titles and the difference points stay. False when nothing
    // was read (no graph yet, Esc, a read error, which is shown).
    bool RebuildCurves();
    double curveMultiplier(int k) const { return curveMultiplier_[CurveIndex(k)]; }
    double curveXOffset(int k) const { return curveXOffset_[CurveIndex(k)]; }
    // The curve filter's constant of curve k (0: not filtered); the filter sets it.
    void setCurveFilterConstant(int k, double constant) { curveFilterK_[CurveIndex(k)] = constant; }
    // Alt + left click on a filtered curve: the point's value as its data line holds it.
    void ShowValueBeforeFilter(int k, int index);
    // The difference measurement: point p (1 or 2) from the point of curve k under the mouse,
    // and the searches of the point menus.
    void SetDifferencePoint(int p, int k, int index, QPointF pixel);
    void MoveDifferencePoint(int p, SearchMode mode);
    const DiffPoint& differencePoint(int p) const { return diffPoints_[p == 2 ? 1 : 0]; }
    // The input box of the click actions (tests answer it): caption, prompt and default text;
    // nothing when cancelled.
    std::function<std::optional<QString>(const QString& caption, const QString& prompt,
                                         const QString& text)>
        askText;
    QTimer* Timer2 = nullptr;  // zooming comes back 1200 ms after a click on a curve

    // Annotations: marks (middle click on Y1 … Y8) with their table and title tails, the
    // highlight line, the curve picker.
    void MarkPoint(int k, int index, QPointF pixel);
    const MarkList& marks() const { return marks_; }
    void ClearAllMarks();         // "Smazat VŠE"
    void ClearLastMarks();        // "X  smazat poslední"
    void DeleteMarkRow(int row);  // Delete in the marks' table
    void BitBtn4Click();          // takes the highlight value
    void RedrawHighlightLine();
    void bVKClick();  // the curve picker
    // Labels and arrows 1 … 4: new ones in the middle of the view ("Popisek", "Šipka"), their
    // places, the one under a pixel (labels 1 … 4, arrows 5 … 8, 0: none; `inflated` takes the
    // rectangle spanned by an arrow, a few pixels wider), and a label made of a text.
    int NewLabel(const QStringList& lines = {QStringLiteral("Text")});
    int NewArrow();
    bool labelShown(int i) const;
    bool arrowShown(int i) const;
    LabelBox labelBox(int i) const;
    ArrowLine arrowLine(int i) const;
    int AnnotationAt(QPointF pixel, bool inflated) const;
    void OpenAnnotationSettings(int annotation);  // TfrmPopis or TfrmSipka
    // Error bars of the selected curve from a column of its own file ("Chybové úsečky"), and
    // its points at or below a value in another colour ("Zvýraznit hodnotu").
    void sberrorbarClick(bool on);
    void bbKrOkClick();
    // The column's number at each point of curve k, read from the point's own data line in the
    // curve's own file (NaN: none there); nothing when the file cannot be read or Esc stops it.
    std::optional<std::vector<double>> ReadColumnAtPoints(int k, int column);
    void HideFirstLabelsAndArrows();  // a new graph: labels and arrows 1, 2 go
    // A project's labels, arrows, marks and highlight line.
    void CaptureAnnotations(ProjectState& p) const;
    void ApplyAnnotations(const ProjectState& p);

    // The math module: the stretch of curve k between points from and to in the curve's own
    // file, as the last graph building read it (nothing, with the reason, without one); the
    // result series; "Oddělení zobrazené části grafu".
    std::optional<MathSource> MathSourceFor(int k, int from, int to, QString& why) const;
    void ShowMathResult(const std::vector<CurvePoint>& points, int k, const QString& name);
    void MathModuleShown();
    void vhbStrihClick();
    // Opens the cut of a data file in that file's place and builds the graph with the same
    // assignment.
    void OpenCutFile(const QString& path, int t);

    // The curve filter: each curve's constant (0: not filtered), "FILTRUJ" (the graph read
    // again with every curve whose constant is not 0 filtered), the last filter button, the
    // export of a filtered curve; the row filter of the next graphs.
    double filterConstant(int k) const { return filterConstant_[CurveIndex(k)]; }
    void SetFilterConstantText(int k, const QString& text);  // a conversion error is shown
    void FilterCurves(int k, const QString& gammaText);
    void sbtnFiltrClick(bool down);
    void ExportFilteredCurve(int k);
    const RowFilter& rowFilter() const { return rowFilter_; }
    // The questions of the export (tests answer them).
    std::function<bool(const QString& caption, const QString& text)> askYesNo;

    // Limits: up to four ".mez" files drawn over the curves.
    LimitSlots& limits() { return limits_; }
    // Into the first free slot (the menu, Ctrl+M); false when nothing was loaded.
    bool LoadLimitFile(const QString& path);
    // Into slot k, whatever it held; a read error keeps the name in the slot.
    bool LoadLimitFileIntoSlot(int k, const QString& path);
    // A restore (recent file, graph call, project): all four slots emptied, file k into slot k.
    void RestoreLimits(const std::array<QString, kLimitSlotCount>& paths);
    void Meze1Click();
    void LastLimitsFileCtrlM();
    // The open dialog of "Meze" (tests answer it); an empty answer cancels.
    std::function<QString()> chooseLimitsFile;

    // Graph calls: the remote-call window, the batch script with its companion ("do souboru").
    void BitBtn6Click();
    void BitBtn5Click();  // the live graph's call
    void bitbtnUlozDataClick();
    bool WriteBatchFiles(const QString& scriptPath);
    // The companion settings of the batch file a start was called from (300 ms after start).
    void ApplyBatchSettings(const QString& batchPath);
    // The save dialog of "do souboru" (tests answer it); an empty answer cancels.
    std::function<QString()> chooseBatchFile;

    // Batch graphs ("Hromadné grafy"): one assignment over many files, a window each
    // ("Vytvoř GRAFY") or all in one chart ("Porovnání"); and the clone of the graph.
    void bbtnImportHGClick();
    void bbtnOpenFileHGClick();
    void bbtnGrafHGClick();
    void CompareFiles();
    void bbtnKlonClick();
    // The open dialog of "VYBER DATA", the start of another program window, the question before
    // many windows open (tests answer them).
    std::function<QStringList()> chooseBatchDataFiles;
    std::function<bool(const QString& program, const QStringList& args)> startInstance;
    std::function<bool(int windows)> confirmManyWindows;

    // The chart as a picture, on the clipboard, on paper.
    void bbtnUlozClick();      // "do obrázku" (Ctrl+I)
    void bbtnSchrankaClick();  // "do schránky" (Ctrl+C on the graph page)
    void BitBtn1Click();       // "do tisku" (Ctrl+P)
    // Writes the chart (rendered at the size it has on screen) in one atomic save; false, with
    // a message, when it cannot. The chart's look is restored either way.
    bool SaveChartPicture(const QString& path, PictureFormat format, bool whiteBackground);
    // A batch start's picture: PNG beside the data file, under the first free numbered name.
    bool SaveUnattendedPicture();
    // Printing's automatic save: the chart on white beside the data file as item 0 ... 5 of
    // "do souboru" (JPEG, BMP, PNG, EMF, WMF, PDF), over an older picture of that name.
    bool AutoSavePicture(int item);
    // The dialogs (tests answer them): the picture's name (the format may be changed), keep the
    // background (nothing: cancel), the printer set up (false: cancel).
    std::function<QString(PictureFormat& format)> choosePictureFile;
    std::function<std::optional<bool>()> askKeepBackground;
    std::function<bool(QPrinter& printer)> askPrinter;

    // Projects: the whole graph setup in a ".pwp" file.
    void Uloprojekt1Click();                      // "Ulož projekt..."
    void SaveProjectAs(const QString& fileName);  // beside a file, with no dialog
    void Oteviprojekt1Click();                    // "Otevři projekt..."
    // Opens a project: the data file, the build, the look. False, with a message and nothing
    // changed, when the project or its data file cannot be read.
    bool OpenProject(const QString& path);
    ProjectState CaptureProject() const;
    bool projectLoading() const { return projectLoading_; }
    // The project dialogs (tests answer them): save or open, the folder to start in; an empty
    // answer cancels.
    std::function<QString(bool save, const QString& folder)> chooseProjectFile;

    // Column formulas typed into the tables, and table 1's formula bar.
    void EvaluateFormulaCell(int t, int column, int row);
    void ShowFormulaBar(int column, int row);  // also makes the cell the bar's target
    void edtvzorec1Enter();
    FormulaStore& formulaStore() const { return *formulaStore_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Controls of the frame, by their designed names (pages and panels hold their own).
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl4 = nullptr;
    DataGrid* sgridNahled = nullptr;
    DataGrid* sgridNahled2 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* labSouradnice = nullptr;  // the coordinate line in Panel3
    QLabel* labelHodnota = nullptr;   // the value bubble on the chart
    QMenu* Aktulnhodnoty1 = nullptr;
    QAction* rvale1 = nullptr;
    QAction* Pokliknut1 = nullptr;
    std::array<StatusPanelLabel*, 4> StatusPanel{};  // status bar panels 1 ... 4
    QAction* Otevi1 = nullptr;
    QAction* Otevisoubor21 = nullptr;
    QAction* Nedvnsoubor1 = nullptr;
    QAction* Nedvnsoubor2 = nullptr;
    QAction* Hornpanel1 = nullptr;
    QAction* Autrychlreim1 = nullptr;
    QAction* ZobrazeniCtrlY1 = nullptr;
    QAction* Meze1 = nullptr;
    QAction* Oteviprojekt1 = nullptr;
    QAction* Uloprojekt1 = nullptr;
    QAction* Editormez1 = nullptr;
    QAction* Matematickmodul1 = nullptr;  // F4
    QAction* OsyAutomaticky = nullptr;    // Ctrl+0
    QAction* Velikostokna100 = nullptr;
    QAction* Velikostoknarozmer = nullptr;
    QAction* Velikostoknaulozit = nullptr;
    QLineEdit* edtbunka1 = nullptr;
    QLineEdit* edtvzorec1 = nullptr;
    QToolButton* bbVzorec1 = nullptr;
    QToolButton* hbbtnLastSet = nullptr;
    QToolButton* hbbtnLastSet2 = nullptr;
    QToolButton* hbFiltruj = nullptr;       // the row filter window (page "Tabulka 1")
    QToolButton* VrHyperButton2 = nullptr;  // … (page "Tabulka 2")
    QToolButton* pan1rdk = nullptr;
    QToolButton* panX = nullptr;
    QToolButton* panY = nullptr;
    QToolButton* panX2 = nullptr;
    QToolButton* panLog = nullptr;
    QPushButton* vrdefault = nullptr;
    QCheckBox* chbxDefault = nullptr;  // "Použít defaultní nastavení"
    QComboBox* cbxProfil = nullptr;
    QToolButton* bbtnsmazatProfil = nullptr;
    QMenu* PopupMenuNahled = nullptr;
    QMenu* PopupMenuNahled2 = nullptr;
    QAction* PosledniNastaveni = nullptr;  // Ctrl+A
    // Items 0 ... 18 of the two context menus (index 0 table 1).
    std::array<std::array<QAction*, 19>, 2> menuItems{};

    void BuildControls();
    void BuildMenu();
    // A key of the window (or of owner and its children) that runs action; named for tests.
    QAction* AddKey(const char* name, QKeySequence sequence, std::function<void()> action,
                    QWidget* owner = nullptr, Qt::ShortcutContext context = Qt::WindowShortcut);
    void ConnectReadout();
    void ConnectLimits();
    void ConnectRemoteCall();
    void ConnectPictures();
    void ConnectBatchGraphs();
    void ConnectClicks();
    void ConnectAnnotations();
    void ConnectLabelsAndArrows();
    void ConnectCurveDecorations();
    void ConnectMathModule();
    void ConnectFilters();
    void ShowLastFilterHint();
    void ShowMarks();
    void EditMarks(const std::function<void(MarkList&)>& edit);
    CurvePoint ReadoutValues(int slot, int index, QPointF pixel) const;
    void SetHighlightValue(const QString& value);
    bool HighlightControlEvent(QObject* watched, QEvent* event);
    void BeginAnnotationDrag(int annotation, QPointF pixel);
    bool DragAnnotation(QPointF pixel, Qt::MouseButtons buttons);
    void EndAnnotationDrag();
    void SetLabel(int i, const LabelBox& box, const LabelLook& look);
    void SetArrow(int i, const ArrowLine& line, std::uint32_t colour, int width);
    void LabelFromDifferencePoint(int p);
    void ReleaseErrorBars();
    void ShowValueHighlightOf(int k);
    void SetMarks(const std::vector<CurvePoint>& left, const std::vector<CurvePoint>& right);
    void RunClickPlan(const std::vector<ClickAction>& plan,
                      const std::array<int, kCurveCount>& hovered, QPointF pixel);
    std::array<int, kCurveCount> HoveredPoints(QPointF pixel) const;
    void UpdateReadout(QPointF pixel, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                       bool bubbleNow);
    bool AskCurveScale(int k);
    void ShiftCurve(int k, double x0);
    void JumpToDataRow(int k, int index);
    void SelectClickedCurve(int k);
    bool FactorsApply(int k);
    void ConfirmMultipliers();
    void PlaceDifferenceMarker(int p);
    void ShowDifferenceWindow();
    void ClearDifferencePoints();
    ReadRequest CurrentReadRequest(const CurveAssignment& a) const;
    std::optional<ReadResult> ReadAgain(const CurveAssignment& a);
    // Series32 and Series33: the lines of a picked range, of an axis or of the math module.
    static constexpr int kPickLineSlots[2] = {31, 32};
    static std::size_t CurveIndex(int k) {
        return static_cast<std::size_t>(std::clamp(k, 1, kCurveCount) - 1);
    }
    bool StartInstance(const QStringList& args, const QString& dataFile);
    bool BatchFieldsFilled(const BatchAssignment& b, int messages);
    QString ProjectFolder();
    QString AskProjectFile(bool save);
    void ApplyProjectBeforeBuild(const ProjectState& p);
    void ApplyProjectAfterBuild(const ProjectState& p);
    std::optional<bool> AskKeepBackground();
    bool CallPreconditions();
    GraphCallSpec CurrentGraphCall(const QString& batchPath);
    BatchSettings CurrentBatchSettings() const;
    void ApplyGraphCallAfterBuild(const GraphCallSpec& call);
    bool ReadLimitsInto(int k, const QString& path);
    void ShowLimitsFull();
    void ShowBubble(QPointF pixel);
    void AutoHideBubble(QPointF pixel);
    void MoveAimMarkers(QPointF pixel);
    void ToggleAimCross();
    void GraphEscape();            // Esc on the chart
    void ShowStatusTip(int type);  // 0 clears the tip strip
    void InitChart();
    void FormCreate();
    void FormShow();
    void FormActivate();
    void HighlightActiveTab();
    void RefreshRecentFileCaptions();
    void SetUpperPanelHeight(int height);
    void ApplyGraphCall(const GraphCallSpec& call);
    void ShowError(const QString& text, const QString& caption);
    void ShowMessage(QMessageBox::Icon icon, const QString& text, const QString& caption);
    void ApplyFastMode();
    void ShowCurves(ReadResult& result, const CurveAssignment& a);
    QString AskDataFile(int t);
    void Otevi1Click();
    void Otevisoubor21Click();
    void chbxRODClick();
    QWidget* BuildAssignmentTools();
    QWidget* BuildFormulaBar();
    void ConnectAxes();
    void ApplyAxisLooksFromSettings();
    void AxesAfterBuild(bool dateTimeX);
    void IntelligentScale();
    void ShowScrollBarSide(int side);
    void SyncGridButton();
    void ClearRangePick();
    QMenu* BuildTableMenu(int t);
    void ShowAssignmentInFields();
    void ConnectAssignmentFields();
    void SetMenuCaption(int t, int item, const QString& value);
    void RefreshMenuCaptions(int t);
    void ShowMessageText(const QString& text);
    RememberedSetting CurrentRememberedSetting() const;
    // Hooks of later features; each does nothing until its feature exists.
    void EndEditMode(int /*t*/) {}

    Assignment assignment_;
    ClickMode clickMode_ = ClickMode::None;
    int lastSettingSlot_ = 1;
    std::array<QPoint, 2> clickedCell_{QPoint(-1, -1), QPoint(-1, -1)};  // ClickedCell per table
    bool buildingRecentFile_ = false;     // the recent-file command builds: it saves afterwards
    std::array<int, 2> lastBuildRows_{};  // F and T of the last graph building
    QWidget* formulaBar_ = nullptr;
    QPoint formulaCell_{-1, -1};  // table 1's current cell, the formula bar's target
    FormulaMemory formulaMemory_;
    std::unique_ptr<FormulaStore> formulaStore_;
    std::unique_ptr<RegressionChart> regressionChart_;
    AxisRangePick rangePick_;
    std::array<int, 3> scrollPositions_{50000, 50000, 50000};
    std::array<AxisRange, 3> fullRanges_{};  // bottom, left, right, recorded after each build
    QPointF lastMouse_;
    int wheelNotches_ = 0;
    int wheelRest_ = 0;
    QString baseHint_;
    QString buildNote_;  // what the last build put into the fourth status panel
    ReadoutTexts readout_;
    bool readoutFrozen_ = false;  // the click actions' dialogs hold the texts
    QPointF readoutMousePos_;
    std::array<int, kCurveCount> hovered_{};  // the point of each curve under the mouse, or -1
    bool aimCrossOn_ = false;                 // F8
    // The click actions: scaling and X shifts of the curves for this run, the view history,
    // the math module's from/to pick, the difference points.
    std::array<double, kCurveCount> curveMultiplier_ = MakeOnes();
    std::array<double, kCurveCount> curveXOffset_{};
    std::array<double, kCurveCount> curveFilterK_{};
    std::array<bool, kCurveCount> factorsApplied_ = MakeTrues();
    std::optional<CurveAssignment> builtAssignment_;  // what the last graph building read
    // … from which files, cut how, and what each curve got: the math module goes back to them.
    std::array<QString, 2> builtFiles_;
    std::array<FileLayout, 2> builtLayouts_{};
    bool builtXSwitched_ = false;
    std::array<bool, kCurveCount> curveDateTime_{};
    std::array<double, kCurveCount> filterConstant_{};
    bool filterOnLoad_ = false;  // "FILTRUJ" is building the graph
    RowFilter rowFilter_;
    ViewHistory viewHistory_;
    RangePickPoints mathRangePick_;
    QString lastTypedChar_;
    std::array<DiffPoint, 2> diffPoints_;
    MarkList marks_;
    QString highlightValue_;  // the highlight line's value as taken ("highlight value")
    // A label or arrow being dragged: a move (left button) or a resize / end drag (right).
    struct AnnotationDragState {
        int annotation = 0;  // labels 1 … 4, arrows 5 … 8; 0: no drag
        bool resize = false;
        double pressX = 0, pressY = 0;  // axis values
        LabelBox label;                 // at the press
        ArrowLine arrow;
        ArrowEnd end = ArrowEnd::Head;
    } drag_;
    Qt::MouseButton pressButton_ = Qt::NoButton;
    std::array<ArrowAnchor, kAnnotationCount> arrowAnchors_{};
    struct ValueHighlightEntry {
        bool on = false;
        QString value;
        int colourIndex = 12;  // blue
    };
    std::array<ValueHighlightEntry, kCurveCount> valueHighlights_{};
    static std::array<double, kCurveCount> MakeOnes() {
        std::array<double, kCurveCount> a;
        a.fill(1.0);
        return a;
    }
    static std::array<bool, kCurveCount> MakeTrues() {
        std::array<bool, kCurveCount> a;
        a.fill(true);
        return a;
    }
    AppState& state_;
    Settings& settings_;
    std::unique_ptr<DataTable> table1_;
    std::unique_ptr<DataTable> table2_;
    CurveStyleModel curveStyles_;
    LimitSlots limits_;
    LimitStyler* limitStyler_ = nullptr;
    AssignmentPanel* assignmentPanel_ = nullptr;
    GraphPage* graphPage_ = nullptr;
    LiveGraphPage* liveGraphPage_ = nullptr;
    BatchGraphsPage* batchGraphsPage_ = nullptr;
    ChartAdapter* chart_ = nullptr;  // the graph page's
    CurveStyler* styler_ = nullptr;  // the graph page's
    ParseContext parseContext_;      // graph building's own decimal mark and date order
    std::array<int, 2> dataCounts_{};
    std::array<LargeVector<std::uint32_t>, kCurveCount> sourceLines_;
    QString autoSampleStep_;
    CommandLineForm form_ = CommandLineForm::Plain;
    std::optional<GraphCallSpec> pendingCall_;  // applied after the start's build
    QTimer* Timer4 = nullptr;                   // the companion settings, 300 ms after start
    QString lastBatchScript_;                   // the batch script saved last ("do souboru")
    bool projectLoading_ = false;               // an open is under way (graph building shows it)
    bool skipProjectDialog_ = false;            // the start-up's project: no open dialog
    QString projectOpenName_;                   // the open dialog's file name
    QString projectSaveName_;                   // set by SaveProjectAs: the save asks nothing
    // What a project carries for features of the chart not built yet (magnifier, subtitle),
    // kept from the last project opened on data file 1 so a save writes it back; the character
    // sets of the axis fonts, kept for the same reason.
    ProjectState projectExtras_;
    QString projectExtrasFile_;
    std::array<int, 3> labelCharsets_{238, 238, 238};
    std::array<int, 3> titleCharsets_{238, 238, 238};
    int startPage_ = 1;
    int upperPanelHeight_ = 5;
    bool shown_ = false;
    bool destroyed_ = false;
    // Stored settings this window keeps for features that are not built yet.
    int scrollBarSide_ = 0;
    bool bubbleAlways_ = true;
    bool bubbleOnClick_ = false;
    bool darkMode_ = false;
    bool darkModeAuto_ = false;
    bool sidePanel_ = true;
};

}  // namespace plotwise
