// The main window's side of the curve filter and the row filter: the constants of the curves,
// "FILTRUJ", the last-filter button, the export of a filtered curve, the row filter window.

#include "app/ui/TfrmSGraf.h"
#include "base/ConversionError.h"
#include "base/Messages.h"
#include "base/NumberText.h"
#include "base/ui/BusyRun.h"
#include "base/ui/ColourToQt.h"
#include "calc/CalcKeys.h"
#include "calc/CalcMessages.h"
#include "calc/CurveFilter.h"
#include "calc/FilterExport.h"
#include "calc/ui/TfrmFiltrovani.h"
#include "calc/ui/TfrmMatematika.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/ui/CurveTab.h"
#include "graph/ui/GraphPage.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QToolButton>

namespace plotwise {

// Needs frmMatematika and graphPage_ to exist already, since their signals are connected here.
void TfrmSGraf::ConnectFilters() {
    frmFiltrovani = new TfrmFiltrovani(state_.languageCode, this);
    // The row filter and the sample step are copied from the window on each change, and ShowState
    // puts them back into it when it opens again.
    connect(frmFiltrovani, &TfrmFiltrovani::rowFilterChanged, this,
            [this](const RowFilter& f) { rowFilter_ = f; });
    connect(frmFiltrovani, &TfrmFiltrovani::sampleStepChanged, this,
            [this](const QString& step) { sampleStepText = step; });
    // Both buttons open the same filter window.
    for (QToolButton* b : {hbFiltruj, VrHyperButton2}) {
        connect(b, &QToolButton::clicked, this, [this] {
            frmFiltrovani->ShowState(rowFilter_, sampleStepText);
            frmFiltrovani->show();
            frmFiltrovani->raise();
        });
    }

    connect(frmMatematika, &TfrmMatematika::curveChosen, this, [this](int k) {
        // The chosen curve's caption, colour and stored constant are shown in the math window.
        frmMatematika->ShowFilterCurve(graphPage_->TabSheet11->curveCaption(k),
                                       ToQColor(curveStyles_.curve(k).colour),
                                       FloatToStr(filterConstant_[CurveIndex(k)]));
    });
    connect(frmMatematika, &TfrmMatematika::gammaEntered, this,
            [this](int k, const QString& text, bool filterNow) {
                // With filterNow the curves are filtered at once; otherwise only the constant is
                // stored, and curve 0 is ignored.
                if (filterNow) {
                    FilterCurves(k, text);
                } else if (k > 0) {
                    SetFilterConstantText(k, text);
                }
            });
    connect(frmMatematika, &TfrmMatematika::exportRequested, this,
            [this](int k) { ExportFilteredCurve(k); });
    connect(graphPage_->sbtnFiltr, &QToolButton::clicked, this,
            [this](bool down) { sbtnFiltrClick(down); });
    // An askYesNo set before this call is kept; otherwise a Yes/No question box is used.
    if (!askYesNo) {
        askYesNo = [this](const QString& caption, const QString& text) {
            return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes;
        };
    }
    ShowLastFilterHint();
}

// The settings' last filter in the hint of its button, which it enables.
void TfrmSGraf::ShowLastFilterHint() {
    const QString gamma = settings_.text(keys::LastFilterGamma);
    // With no last filter, or a last gamma of "0", the button keeps its hint and enabled state as
    // they are.
    if (gamma.isEmpty() || gamma == u"0") return;
    graphPage_->sbtnFiltr->setToolTip(
        LastFilterHint(settings_.integer(keys::LastFilterCurve), gamma, state_.languageCode));
    graphPage_->sbtnFiltr->setEnabled(true);
}

void TfrmSGraf::SetFilterConstantText(int k, const QString& text) {
    QString shown = text;
    try {
        // ReadGamma can rewrite the text it reads; on a conversion error the stored constant stays
        // as it was.
        filterConstant_[CurveIndex(k)] = ReadGamma(shown);
    } catch (const ConversionError& e) {
        ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }
    // The rewritten text is written back into the gamma field.
    if (shown != text) frmMatematika->leGama->setText(shown);
}

void TfrmSGraf::FilterCurves(int k, const QString& gammaText) {
    const int language = state_.languageCode;
    QString gamma = gammaText;
    double constant = 0;
    try {
        // The gamma text is checked before the curve number, so bad text is reported even when no
        // curve is chosen.
        constant = ReadGamma(gamma);
    } catch (const ConversionError& e) {
        ShowError(e.message(), Msg(MsgId::ErrorCaption, language));
        return;
    }
    if (gamma != gammaText) frmMatematika->leGama->setText(gamma);
    if (k < 1 || k > kCurveCount) {
        ShowMessage(QMessageBox::Warning, Msg(CalcMsg::FilterChooseCurve, language),
                    QStringLiteral("Info"));
        return;
    }
    filterConstant_[CurveIndex(k)] = constant;
    // Every curve with a constant comes out filtered, the others as read; the flag goes back
    // down whatever the build does.
    {
        const QScopedValueRollback<bool> filtering(filterOnLoad_, true);
        BuildGraph();
    }
    // A gamma of "0" is not remembered, so turning a filter off keeps the last real filter on the
    // button.
    if (gamma != u"0") {
        settings_.setText(keys::LastFilterGamma, gamma);
        // Stored from zero: curve 3 is saved as 2, and sbtnFiltrClick adds 1 again.
        settings_.setInteger(keys::LastFilterCurve, k - 1);
        ShowLastFilterHint();
    }
}

void TfrmSGraf::sbtnFiltrClick(bool down) {
    const int k = settings_.integer(keys::LastFilterCurve) + 1;
    if (k < 1 || k > kCurveCount) return;
    frmMatematika->ChooseCurve(k);
    // Pressed down applies the remembered gamma; released applies "0" to the same curve.
    const QString gamma = down ? settings_.text(keys::LastFilterGamma) : QStringLiteral("0");
    frmMatematika->leGama->setText(gamma);
    FilterCurves(k, gamma);
}

void TfrmSGraf::ExportFilteredCurve(int k) {
    const int language = state_.languageCode;
    // Export needs a built graph and a y column above zero for the curve.
    if (k < 1 || k > kCurveCount || !builtAssignment_ ||
        builtAssignment_->yColumn[CurveIndex(k)] <= 0) {
        ShowMessage(QMessageBox::Warning, Msg(CalcMsg::FilterChooseCurve, language),
                    QStringLiteral("Info"));
        return;
    }
    const std::size_t i = CurveIndex(k);
    // A y source of 2 means table 2; any other value means table 1.
    const int t = builtAssignment_->ySource[i] == 2 ? 2 : 1;
    // The file used when the graph was built, not the file name held now.
    const QString source = builtFiles_[static_cast<std::size_t>(t - 1)];
    const QString target = FilteredFileName(source);
    if (!askYesNo(QStringLiteral("Export filtrace"),
                  QStringLiteral("Exportovat do souboru \n(") + target +
                      QStringLiteral(") jako další sloupec dat ?"))) {
        return;
    }
    FilterExportRequest r;
    r.source = source;
    r.target = target;
    const int slot = CurveSeries(k);
    r.points = chart_->points(slot);
    r.sourceLines = std::span(sourceLines_[i].data(), sourceLines_[i].size());
    const FileLayout& layout = builtLayouts_[static_cast<std::size_t>(t - 1)];
    r.firstDataLine = layout.firstDataLine;
    // Files read with the space rule are exported with tabs.
    r.separator = layout.spaceRule ? SeparatorKind::Tab : layout.separator;
    r.manualSeparatorActive = state_.manualSeparatorActive;
    r.manualSeparatorText = state_.manualSeparatorText;
    // The series title, then "_Filtr", then the constant used when the graph was built.
    r.title = chart_->title(slot) + QStringLiteral("_Filtr") +
              FloatToStr(builtAssignment_->filterConstant[i]);
    FilterExportOutcome outcome;
    {
        BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
        // When the busy run cannot start, nothing is exported and no message is shown.
        if (!busy.started()) return;
        r.progress = [&busy](int lines) { return busy.keepGoing(lines); };
        outcome = plotwise::ExportFilteredCurve(r);
    }
    // A run stopped by the user ends without a message.
    if (outcome.stopped) return;
    if (!outcome.written) {
        ShowError(Msg(CalcMsg::FilterExportError, language)
                      .arg(QDir::toNativeSeparators(target), outcome.error),
                  Msg(MsgId::ErrorCaption, language));
        return;
    }
    if (askYesNo(QStringLiteral("Export Filtrace"),
                 QStringLiteral("Export dokončen\nChcete teď načíst exportovaný soubor?"))) {
        (t == 1 ? state_.fileName1 : state_.fileName2) = target;
        // The exported file replaces the name of its source table and is read at once, without the
        // dialog.
        ChooseAndOpenDataFile(t, true);
    }
}

}  // namespace plotwise
