/*
 * Builds a tool window that reads a stretch of one curve back from its data file, computes
 * statistics and fits for it, and hands a chosen result series to the main window. The main window
 * supplies three callbacks: sourceFor, bottomRange and showResult. "Vypočti" runs ReadSource, then
 * ReadMathRange under BusyRun, then ComputeResults, WriteResults and ApplyDisplayChoice. It keeps
 * points_, results_ and curveOfResults_ so that later degree or display changes can redraw without
 * reading again. "ODDĚLIT" uses the same ReadSource, writes the stretch with CutLines and emits
 * cutWritten. The filter controls only emit signals that carry the chosen curve and the gamma
 * text.
 */
#include "calc/ui/TfrmMatematika.h"

#include "base/AppState.h"
#include "base/ConversionError.h"
#include "base/Messages.h"
#include "base/NumberText.h"
#include "base/ui/BusyRun.h"
#include "calc/CalcMessages.h"
#include "data/FileCut.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace plotwise {

namespace {

QTableWidget* Grid(QWidget* parent, const char* name, int columns) {
    // The row count is fixed at 20 and the grid is read-only, so only this code fills it.
    auto* g = new QTableWidget(20, columns, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each row is the font height plus 4 pixels; the constructor sizes the tables' minimum heights
    // in these rows.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    return g;
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    // An existing item is reused so only its text changes; the first write to a cell creates the
    // item, and setItem hands it to the grid.
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

// Each column as wide as its longest text among the first rows, plus 16, at least 64.
void FitColumns(QTableWidget* grid, int rows) {
    const QFontMetrics metrics = grid->fontMetrics();
    for (int c = 0; c < grid->columnCount(); ++c) {
        int width = 0;
        // The row count of the grid also bounds the loop, so fittedRows may exceed it.
        for (int r = 0; r < rows && r < grid->rowCount(); ++r) {
            if (const QTableWidgetItem* item = grid->item(r, c))
                width = std::max(width, metrics.horizontalAdvance(item->text()));
        }
        // A longest text of 100 pixels gives 116; a column of 30-pixel texts still gets 64.
        grid->setColumnWidth(c, std::max(64, width + 16));
    }
}

// The non-empty texts of a table of cells into the grid, then the columns fitted to the first
// rows.
template <std::size_t Rows, std::size_t Columns>
void WriteCells(QTableWidget* grid, const std::array<std::array<QString, Columns>, Rows>& cells,
                int fittedRows) {
    for (std::size_t r = 0; r < Rows; ++r) {
        for (std::size_t c = 0; c < Columns; ++c) {
            // Empty texts leave the cell as it was, so a grid must be cleared first when old
            // values must not stay; ClearResults and WritePolynomial do that.
            if (!cells[r][c].isEmpty())
                SetCell(grid, static_cast<int>(r), static_cast<int>(c), cells[r][c]);
        }
    }
    FitColumns(grid, fittedRows);
}

}  // namespace

TfrmMatematika::TfrmMatematika(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), state_(state) {
    setObjectName(QStringLiteral("frmMatematika"));
    setWindowTitle(QStringLiteral("Matematický modul"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    // The range and the cut.
    auto* range = new QWidget(this);
    auto* rangeRow = new QGridLayout(range);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    // Each field goes in its own column with its caption above it, and this window filters its
    // events so that a click selects the whole text.
    auto field = [this, range, rangeRow](const char* name, const QString& caption, int column) {
        auto* e = new QLineEdit(range);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(90);
        e->installEventFilter(this);
        rangeRow->addWidget(new QLabel(caption, range), 0, column);
        rangeRow->addWidget(e, 1, column);
        return e;
    };
    labedtpozOD = field("labedtpozOD", QStringLiteral("pozice OD"), 0);
    labedtpozDO = field("labedtpozDO", QStringLiteral("pozice DO"), 1);
    bbtnSeparate = new QPushButton(QStringLiteral("ODDĚLIT"), range);
    bbtnSeparate->setObjectName(QStringLiteral("bbtnSeparate"));
    bbtnSeparate->setToolTip(QStringLiteral("Uloží vybraný úsek do souboru <soubor>_cut"));
    rangeRow->addWidget(bbtnSeparate, 1, 2);
    layout->addWidget(range, 0, 0, 1, 2);

    // The curve.
    rgrpKrivka = new QGroupBox(QStringLiteral("křivka"), this);
    rgrpKrivka->setObjectName(QStringLiteral("rgrpKrivka"));
    auto* curveGrid = new QGridLayout(rgrpKrivka);
    curves_ = new QButtonGroup(this);
    // The button ids equal the curve numbers 1 … 16, so checkedId is the curve number directly;
    // four per row, so Y6 lands in row 1, column 1.
    for (int k = 1; k <= 16; ++k) {
        auto* b = new QRadioButton(QStringLiteral("Y%1").arg(k), rgrpKrivka);
        b->setObjectName(QStringLiteral("rgrpKrivkaY%1").arg(k));
        curves_->addButton(b, k);
        curveButtons_[static_cast<std::size_t>(k - 1)] = b;
        curveGrid->addWidget(b, (k - 1) / 4, (k - 1) % 4);
    }
    layout->addWidget(rgrpKrivka, 1, 0);
    gbxFiltrace = new QGroupBox(QStringLiteral("FILTRACE"), this);
    gbxFiltrace->setObjectName(QStringLiteral("gbxFiltrace"));
    auto* filterGrid = new QGridLayout(gbxFiltrace);
    filterGrid->addWidget(new QLabel(QStringLiteral("konstanta Gama"), gbxFiltrace), 0, 0);
    leGama = new QLineEdit(QStringLiteral("0"), gbxFiltrace);
    leGama->setObjectName(QStringLiteral("leGama"));
    leGama->setFixedWidth(80);
    leGama->installEventFilter(this);
    filterGrid->addWidget(leGama, 0, 1);
    bbtnFiltruj = new QPushButton(QStringLiteral("FILTRUJ"), gbxFiltrace);
    bbtnFiltruj->setObjectName(QStringLiteral("bbtnFiltruj"));
    bbtnFiltruj->setAutoDefault(false);
    filterGrid->addWidget(bbtnFiltruj, 1, 0);
    bbtnFiltrExport = new QPushButton(QStringLiteral("Export"), gbxFiltrace);
    bbtnFiltrExport->setObjectName(QStringLiteral("bbtnFiltrExport"));
    bbtnFiltrExport->setAutoDefault(false);
    filterGrid->addWidget(bbtnFiltrExport, 1, 1);
    auto strip = [](QWidget* parent, const char* name) {
        auto* f = new QFrame(parent);
        f->setObjectName(QString::fromLatin1(name));
        f->setFixedHeight(4);
        // Without auto-fill the Window colour set by ShowFilterCurve would not be painted.
        f->setAutoFillBackground(true);
        return f;
    };
    Panel2 = strip(gbxFiltrace, "Panel2");
    filterGrid->addWidget(Panel2, 2, 0, 1, 2);
    Panel1 = strip(rgrpKrivka, "Panel1");
    curveGrid->addWidget(Panel1, 4, 0, 1, 4);
    layout->addWidget(gbxFiltrace, 1, 1);

    // The results.
    sgrdMatika = Grid(this, "sgrdMatika", 3);
    sgrdMatika->setMinimumHeight(12 * sgrdMatika->verticalHeader()->defaultSectionSize());
    layout->addWidget(sgrdMatika, 2, 0, 1, 2);

    auto* controls = new QWidget(this);
    auto* controlsRow = new QHBoxLayout(controls);
    controlsRow->setContentsMargins(0, 0, 0, 0);
    rgrpZobraz = new QGroupBox(QStringLiteral("Z O B R A Z"), controls);
    rgrpZobraz->setObjectName(QStringLiteral("rgrpZobraz"));
    auto* displayColumn = new QVBoxLayout(rgrpZobraz);
    display_ = new QButtonGroup(this);
    // Button id i is cast to ResultShown in displayChoice, so the order of these captions must
    // match the values of ResultShown.
    const QString choices[5] = {QStringLiteral("nic"), QStringLiteral("regresi"),
                                QStringLiteral("polynom"), QStringLiteral("klouzavý průměr"),
                                QStringLiteral("průměrná hodnota")};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(choices[i], rgrpZobraz);
        b->setObjectName(QStringLiteral("rgrpZobraz%1").arg(i));
        display_->addButton(b, i);
        displayColumn->addWidget(b);
    }
    display_->button(0)->setChecked(true);
    // Disabled until a computation has finished; ApplyDisplayChoice draws nothing while it is
    // disabled.
    rgrpZobraz->setEnabled(false);
    auto* period = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("perioda"), rgrpZobraz);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpinEdit1 = new QSpinBox(rgrpZobraz);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The moving-average period runs from 2 to 255; ApplyDisplayChoice shows it only while the
    // moving average is chosen.
    SpinEdit1->setRange(2, 255);
    SpinEdit1->setValue(2);
    period->addWidget(Label1);
    period->addWidget(SpinEdit1);
    displayColumn->addLayout(period);
    Label1->hide();
    SpinEdit1->hide();
    controlsRow->addWidget(rgrpZobraz);

    auto* polynomial = new QGroupBox(QStringLiteral("POLYNOM"), controls);
    polynomial->setObjectName(QStringLiteral("gbxPolynom"));
    auto* polyLayout = new QGridLayout(polynomial);
    polyLayout->addWidget(new QLabel(QStringLiteral("STUPEŇ"), polynomial), 0, 0);
    polStupen = new QComboBox(polynomial);
    polStupen->setObjectName(QStringLiteral("polStupen"));
    // Combo index i stands for degree i + 2, so index 3 is degree 5; the code reads the degree
    // back the same way.
    for (int d = 2; d <= 6; ++d)
        polStupen->addItem(QString::number(d));
    polStupen->setEnabled(false);
    polyLayout->addWidget(polStupen, 0, 1);
    // The starting equation is for degree 2, matching combo index 0.
    labPolynom = new QLabel(PolynomialEquation(2), polynomial);
    labPolynom->setObjectName(QStringLiteral("labPolynom"));
    polyLayout->addWidget(labPolynom, 1, 0, 1, 2);
    sgrdpolynom = Grid(polynomial, "sgrdpolynom", 2);
    sgrdpolynom->setMinimumHeight(8 * sgrdpolynom->verticalHeader()->defaultSectionSize());
    polyLayout->addWidget(sgrdpolynom, 2, 0, 1, 2);
    controlsRow->addWidget(polynomial, 1);
    layout->addWidget(controls, 3, 0, 1, 2);

    auto* bottom = new QHBoxLayout;
    bbtnVypocti = new QPushButton(QStringLiteral("Vypočti"), this);
    bbtnVypocti->setObjectName(QStringLiteral("bbtnVypocti"));
    bbtnVypocti->setDefault(true);
    labMatInfo = new QLabel(this);
    labMatInfo->setObjectName(QStringLiteral("labMatInfo"));
    bottom->addWidget(bbtnVypocti);
    bottom->addWidget(labMatInfo, 1);
    layout->addLayout(bottom, 4, 0, 1, 2);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    StatusBar1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(StatusBar1, 5, 0, 1, 2);
    TimeStBar = new QTimer(this);
    TimeStBar->setObjectName(QStringLiteral("TimeStBar"));
    TimeStBar->setSingleShot(true);
    // A single 2-second shot clears the status line; only the copy in eventFilter starts it.
    TimeStBar->setInterval(2000);
    connect(TimeStBar, &QTimer::timeout, StatusBar1, &QLabel::clear);

    connect(bbtnVypocti, &QPushButton::clicked, this, &TfrmMatematika::bbtnVypoctiClick);
    // idToggled fires for the button losing the check as well; only the newly checked one emits
    // curveChosen.
    connect(curves_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) emit curveChosen(id);
    });
    connect(leGama, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field emits only when a curve is chosen and the text was edited.
        // returnPressed clears the modified flag, so an editingFinished following the same Enter
        // emits nothing more.
        if (chosenCurve() > 0 && leGama->isModified()) {
            leGama->setModified(false);
            emit gammaEntered(chosenCurve(), leGama->text(), false);
        }
    });
    connect(leGama, &QLineEdit::returnPressed, this, [this] {
        leGama->setModified(false);
        // Enter and "FILTRUJ" emit even with curve 0 chosen.
        emit gammaEntered(chosenCurve(), leGama->text(), true);
    });
    connect(bbtnFiltruj, &QPushButton::clicked, this,
            [this] { emit gammaEntered(chosenCurve(), leGama->text(), true); });
    connect(bbtnFiltrExport, &QPushButton::clicked, this,
            [this] { emit exportRequested(chosenCurve()); });
    connect(bbtnSeparate, &QPushButton::clicked, this, &TfrmMatematika::bbtnSeparateClick);
    connect(display_, &QButtonGroup::idClicked, this, [this] { ApplyDisplayChoice(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
        // A new period redraws only when the moving average is the shown result.
        if (displayChoice() == ResultShown::MovingAverage) ApplyDisplayChoice();
    });
    connect(polStupen, &QComboBox::currentIndexChanged, this, [this] { polStupenChange(); });
    // Both tables are filtered so that Ctrl+C copies the current cell.
    sgrdMatika->installEventFilter(this);
    sgrdpolynom->installEventFilter(this);
    // showResult is still unset here, so this only clears the tables and labels.
    ClearResults();
    resize(560, 640);
}

void TfrmMatematika::ResetAfterBuild(int dataCount) {
    // Points, results and the result's curve are all dropped. The display group and degree box
    // keep their enabled state.
    points_.clear();
    results_ = MathResults{};
    curveOfResults_ = 0;
    ClearResults();
    labedtpozOD->setText(QStringLiteral("1"));
    labedtpozDO->setText(QString::number(dataCount));
}

void TfrmMatematika::SetRange(int from, int to) {
    // The fields are ordered: (50, 10) gives OD 10 and DO 50.
    labedtpozOD->setText(QString::number(std::min(from, to)));
    labedtpozDO->setText(QString::number(std::max(from, to)));
}

void TfrmMatematika::SetPickedRange(int from, int to, int curve) {
    // Shown first: showing sets the range of the shown part of the graph.
    if (!isVisible()) show();
    raise();
    SetRange(from, to);
    ChooseCurve(curve);
}

void TfrmMatematika::SetCurveCaptions(const std::array<QString, 16>& captions) {
    for (int k = 1; k <= 16; ++k) {
        const QString& c = captions[static_cast<std::size_t>(k - 1)];
        curveButtons_[static_cast<std::size_t>(k - 1)]->setText(
            c.isEmpty() ? QStringLiteral("Y%1").arg(k) : c);
    }
}

void TfrmMatematika::ChooseCurve(int curve) {
    if (curve < 1 || curve > 16) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // switched off while all are cleared. Unchecking emits no curveChosen.
        curves_->setExclusive(false);
        for (QRadioButton* b : curveButtons_)
            b->setChecked(false);
        curves_->setExclusive(true);
        return;
    }
    curveButtons_[static_cast<std::size_t>(curve - 1)]->setChecked(true);
}

int TfrmMatematika::chosenCurve() const {
    // checkedId is -1 when nothing is checked, which becomes 0.
    return std::max(0, curves_->checkedId());
}

void TfrmMatematika::ShowFilterCurve(const QString& caption, const QColor& colour,
                                     const QString& constant) {
    gbxFiltrace->setTitle(QStringLiteral("FILTRACE ") + caption);
    rgrpKrivka->setToolTip(caption);
    // Both strips take the curve's colour in their Window role.
    for (QFrame* f : {Panel1, Panel2}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Window, colour);
        f->setPalette(p);
    }
    leGama->setText(constant);
    // The constant counts as unedited, so leaving the field without typing does not emit
    // gammaEntered.
    leGama->setModified(false);
}

void TfrmMatematika::ClearResults() {
    sgrdMatika->clearContents();
    sgrdpolynom->clearContents();
    labMatInfo->clear();
    resultName_.clear();
    // An empty series for curve 0 lets the main window drop any drawn result.
    if (showResult) showResult({}, 0, QString());
}

ResultShown TfrmMatematika::displayChoice() const {
    // No checked button gives 0, the id of "nic".
    return static_cast<ResultShown>(std::max(0, display_->checkedId()));
}

// The range fields and the curve, read into the source of the stretch; nothing (with a
// message) when they do not give one.
std::optional<MathSource> TfrmMatematika::ReadSource() {
    // Checks run in order: empty fields or no curve chosen, then numbers, then the main window's
    // answer. Each failure shows its own message, so callers only return.
    const int curve = chosenCurve();
    if (labedtpozOD->text().trimmed().isEmpty() || labedtpozDO->text().trimmed().isEmpty() ||
        curve == 0) {
        ShowMessage(QStringLiteral("Zadej POZICI OD >> DO a zvol křivku"),
                    QStringLiteral("I N F O"), false);
        return std::nullopt;
    }
    int from = 0, to = 0;
    try {
        from = StrToInt(labedtpozOD->text().trimmed());
        to = StrToInt(labedtpozDO->text().trimmed());
    } catch (const ConversionError& e) {
        ShowMessage(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode), true);
        return std::nullopt;
    }
    QString why;
    // From and to go on as typed, not ordered; no callback counts as no source, with the default
    // message.
    std::optional<MathSource> source = sourceFor ? sourceFor(curve, from, to, why) : std::nullopt;
    if (!source) {
        ShowMessage(why.isEmpty() ? QStringLiteral("Nejdříve vytvoř graf.") : why,
                    QStringLiteral("I N F O"), false);
    }
    return source;
}

void TfrmMatematika::bbtnVypoctiClick() {
    // Each failure has already been shown by ReadSource.
    std::optional<MathSource> source = ReadSource();
    if (!source) return;
    const int curve = chosenCurve();
    MathRange range;
    {
        // BusyRun stays alive only within this block, so the busy state ends before messages or
        // result writing.
        BusyRun busy(state_, busy_, labMatInfo, false);
        if (!busy.started()) return;
        // Clearing happens only once the busy run has started, so a refused start leaves the old
        // results shown.
        ClearResults();
        // The callback captures busy by reference and is used only by ReadMathRange within this
        // block. It shows the point count so far, and its return value lets the user stop the
        // reading.
        source->request.progress = [this, &busy](int, int points) {
            labMatInfo->setText(QString::number(points));
            return busy.keepGoing(points);
        };
        range = ReadMathRange(source->request);
    }
    labMatInfo->clear();
    if (!range.error.isEmpty()) {
        ShowMessage(Msg(CalcMsg::MathReadError, state_.languageCode)
                        .arg(QDir::toNativeSeparators(source->request.file), range.error),
                    Msg(MsgId::ErrorCaption, state_.languageCode), true);
        return;
    }
    if (range.stopped) {
        ShowStatus(Msg(CalcMsg::MathStopped, state_.languageCode));
        return;
    }
    points_ = std::move(range.points);
    dateFormat_ = range.context.dateFormat;
    // X is taken as date-time if the last graph had it or the reading saw it; the degree comes
    // from the combo index + 2.
    results_ = ComputeResults(points_, source->dateTimeX || range.dateTimeSeen,
                              polStupen->currentIndex() + 2);
    // Later redraws go to the curve that was computed, even after another curve is chosen.
    curveOfResults_ = curve;
    WriteResults();
    rgrpZobraz->setEnabled(true);
    polStupen->setEnabled(true);
    const QString lines =
        QStringLiteral("%1 … %2").arg(source->request.fromLine).arg(source->request.toLine);
    // A stretch without values reports the curve's caption and the line range instead of a count.
    if (results_.statistics.count == 0) {
        ShowStatus(Msg(CalcMsg::MathNoValues, state_.languageCode)
                       .arg(curveButtons_[static_cast<std::size_t>(curve - 1)]->text(), lines));
    } else {
        ShowStatus(Msg(CalcMsg::MathComputed, state_.languageCode)
                       .arg(results_.statistics.count)
                       .arg(lines));
    }
    // The chart is redrawn with whatever display choice is checked.
    ApplyDisplayChoice();
}

void TfrmMatematika::WriteResults() {
    // Fits columns to the first 11 rows of the results table.
    WriteCells(sgrdMatika, ResultTexts(results_, dateFormat_), 11);
    WritePolynomial();
}

void TfrmMatematika::WritePolynomial() {
    // Cleared first because WriteCells skips empty texts, and a lower degree leaves fewer rows.
    sgrdpolynom->clearContents();
    labPolynom->setText(PolynomialEquation(results_.degree));
    WriteCells(sgrdpolynom, PolynomialTexts(results_.polynomial, results_.degree), 20);
}

void TfrmMatematika::polStupenChange() {
    const int degree = polStupen->currentIndex() + 2;
    // The equation follows the combo even before any computation.
    labPolynom->setText(PolynomialEquation(degree));
    // Only after a computation whose points gave a fit.
    if (!results_.regression) return;
    // Refits from the kept points_ without reading the file again.
    results_.degree = degree;
    try {
        PolynomialResult p;
        FitPolynomial(points_, degree + 1, p);
        results_.polynomial = std::move(p);
    } catch (const MathError& e) {
        // On a failed fit the polynomial is dropped and its table shows empty, but the chart is
        // not redrawn.
        results_.polynomial.reset();
        WritePolynomial();
        ShowMessage(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode), true);
        return;
    }
    WritePolynomial();
    ApplyDisplayChoice();
}

void TfrmMatematika::ApplyDisplayChoice() {
    const ResultShown shown = displayChoice();
    // The period controls follow the choice even while the group is disabled.
    Label1->setVisible(shown == ResultShown::MovingAverage);
    SpinEdit1->setVisible(shown == ResultShown::MovingAverage);
    if (!rgrpZobraz->isEnabled()) return;
    // "nic" and the mean keep the previous name, so showResult gets the last other result's name.
    if (shown != ResultShown::Nothing && shown != ResultShown::Mean)
        resultName_ = ResultName(shown);
    // Without a callback the bottom range is (0, 0).
    const auto [low, high] = bottomRange ? bottomRange() : std::pair<double, double>{0, 0};
    const std::vector<CurvePoint> p =
        ResultPoints(shown, results_, points_, SpinEdit1->value(), low, high);
    if (showResult) showResult(p, curveOfResults_, resultName_);
}

void TfrmMatematika::bbtnSeparateClick() {
    std::optional<MathSource> source = ReadSource();
    if (!source) return;
    const MathRequest& r = source->request;
    // The target name derives from the data file of the request, computed before the busy run so
    // the messages can name it.
    const QString target = CutFileName(r.file);
    CutOutcome outcome;
    {
        BusyRun busy(state_, busy_, labMatInfo, true);
        if (!busy.started()) return;
        CutRequest cut;
        cut.source = r.file;
        cut.target = target;
        cut.headerLines = r.firstDataLine > 0 ? r.firstDataLine - 1 : 0;
        cut.fromLine = r.fromLine;
        cut.toLine = r.toLine;
        // As in bbtnVypoctiClick, the callback lives only within this block and lets the user stop
        // the cut.
        cut.progress = [&busy](int lines) { return busy.keepGoing(lines); };
        outcome = CutLines(cut);
    }
    if (outcome.stopped) {
        ShowStatus(Msg(CalcMsg::MathStopped, state_.languageCode));
        return;
    }
    if (!outcome.written) {
        ShowMessage(Msg(CalcMsg::MathCutError, state_.languageCode)
                        .arg(QDir::toNativeSeparators(target), outcome.error),
                    Msg(MsgId::ErrorCaption, state_.languageCode), true);
        return;
    }
    ShowStatus(QStringLiteral("uloženo do...") + QDir::toNativeSeparators(target) +
               QStringLiteral("  (řádky %1 … %2)").arg(r.fromLine).arg(r.toLine));
    TimeStBar->stop();  // the path stays until the next status
    // The path and the data file number go to the main window, and then the window hides.
    emit cutWritten(target, source->file);
    hide();
}

void TfrmMatematika::ShowStatus(const QString& text) {
    StatusBar1->setText(text);
    // The tooltip holds the full text when the label is too narrow; no timer is started, so the
    // text stays until replaced.
    StatusBar1->setToolTip(text);
}

void TfrmMatematika::ShowMessage(const QString& text, const QString& caption, bool error) {
    // Shown modally; the choice between the critical and information icon is the only difference.
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, this);
    box.exec();
}

void TfrmMatematika::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed only on the first show, so later shows keep where the user left the window.
    if (!placed_ && parentWidget()) {
        // The first time centred on the main window, within the screen.
        placed_ = true;
        const QRect owner = parentWidget()->window()->frameGeometry();
        QRect r(QPoint(0, 0), frameGeometry().size());
        r.moveCenter(owner.center());
        if (const QScreen* screen = parentWidget()->screen()) {
            const QRect room = screen->availableGeometry();
            r.moveLeft(
                std::clamp(r.left(), room.left(), std::max(room.left(), room.right() - r.width())));
            r.moveTop(
                std::clamp(r.top(), room.top(), std::max(room.top(), room.bottom() - r.height())));
        }
        move(r.topLeft());
    }
    // Emitted on every show, not only the first.
    emit shown();
}

void TfrmMatematika::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

void TfrmMatematika::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc hides rather than closes, so the window keeps its state for the next show.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmMatematika::eventFilter(QObject* watched, QEvent* event) {
    // A click into a position or the gamma field selects its whole text.
    if ((watched == labedtpozOD || watched == labedtpozDO || watched == leGama) &&
        event->type() == QEvent::MouseButtonRelease) {
        static_cast<QLineEdit*>(watched)->selectAll();
    }
    // Ctrl+C copies the current cell of a result table.
    if ((watched == sgrdMatika || watched == sgrdpolynom) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            const QTableWidgetItem* item = static_cast<QTableWidget*>(watched)->currentItem();
            // No current cell copies an empty text.
            QApplication::clipboard()->setText(item ? item->text() : QString());
            StatusBar1->setText(QStringLiteral(" Zkopírováno do schránky"));
            TimeStBar->start();
            // Returning true eats the key, so the table does not handle the copy itself.
            return true;
        }
    }
    // Every other event goes on to the watched object.
    return QWidget::eventFilter(watched, event);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmMatematika.cpp"
