// The main window's chart output: "do obrázku" (Ctrl+I), "do schránky" (Ctrl+C), "do tisku"
// (Ctrl+P) and the unattended picture of a batch start.
#include "app/ui/TfrmSGraf.h"
#include "base/ui/ColourToQt.h"
#include "base/ui/PngWriter.h"
#include "data/DataKeys.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/GraphPage.h"
#include "io/IoKeys.h"
#include "io/IoMessages.h"
#include "io/PictureFiles.h"
#include "io/ui/MetafileDevice.h"
#include "io/ui/TfrmTiskSestava.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

namespace plotwise {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kOnOffLegendSlot = 29;  // Series30, "ON/OFF"

// The chart's look for output (white background if asked, the "ON/OFF" legend entry hidden,
// the cursor lines off), put back when it goes, whatever happened meanwhile.
class ExportLook {
public:
    // Records the "ON/OFF" legend entry and the three cursor states before changing them. The
    // background turns white only when asked.
    ExportLook(ChartAdapter& chart, const CurveStyleModel& styles, bool white)
        : chart_(chart), styles_(styles), legend_(chart.showInLegend(kOnOffLegendSlot)) {
        for (std::size_t i = 0; i < 3; ++i)
            cursors_[i] = chart.active(CurveStyler::kCursorSlots[i]);
        if (white) {
            chart.setBackgroundGradient(kWhite, kWhite);
            chart.setLegendColour(kWhite);
        }
        chart.setShowInLegend(kOnOffLegendSlot, false);
        for (int slot : CurveStyler::kCursorSlots)
            chart.setActive(slot, false);
    }
    // The background and legend colour come back from the display settings, not from recorded
    // values. The legend entry and cursors get their recorded states back, then the chart replots.
    ~ExportLook() {
        const DisplaySettings& d = styles_.display();
        chart_.setBackgroundGradient(d.background1, d.background2);
        chart_.setLegendColour(d.background2);
        chart_.setShowInLegend(kOnOffLegendSlot, legend_);
        for (std::size_t i = 0; i < 3; ++i)
            chart_.setActive(CurveStyler::kCursorSlots[i], cursors_[i]);
        chart_.replot();
    }
    // Copying is disabled, so the restore runs only once, in the single owner's destructor.
    ExportLook(const ExportLook&) = delete;
    ExportLook& operator=(const ExportLook&) = delete;

private:
    ChartAdapter& chart_;
    const CurveStyleModel& styles_;
    bool legend_;
    std::array<bool, 3> cursors_{};
};

// The picture as the bytes of its file.
QByteArray EncodePicture(const QImage& image, PictureFormat format) {
    // For PDF, the RGB888 rows are copied tightly at width × 3 bytes, because QImage pads each
    // scan line to 4 bytes. A width of 5 gives 15 bytes per row from a 16-byte line.
    if (format == PictureFormat::Pdf) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        QByteArray pixels;
        pixels.reserve(rgb.width() * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y) {
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
        }
        return PdfOfPicture(rgb.width(), rgb.height(), pixels);
    }
    if (format == PictureFormat::Png) return EncodePng(image, kPngLevel);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // BMP and JPEG are saved from an opaque copy; JPEG uses quality 80, and BMP uses the default
    // quality of -1.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const bool bmp = format == PictureFormat::Bmp;
    // A failed encode returns empty bytes, which SaveChartPicture reports with its default error
    // text.
    if (!opaque.save(&buffer, bmp ? "BMP" : "JPG", bmp ? -1 : 80)) return {};
    return bytes;
}

}  // namespace

void TfrmSGraf::ConnectPictures() {
    frmTiskSestava = new TfrmTiskSestava(this);
    frmTiskSestava->setLanguage(state_.languageCode);
    connect(graphPage_->bbtnUloz, &QPushButton::clicked, this, [this] { bbtnUlozClick(); });
    connect(graphPage_->bbtnSchranka, &QPushButton::clicked, this, [this] { bbtnSchrankaClick(); });
    connect(graphPage_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    AddKey("PictureCtrlI", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { bbtnUlozClick(); });
    AddKey("PrintCtrlP", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { BitBtn1Click(); });
    // Copy means the chart only on the graph page: the tables keep Ctrl+C for their cells.
    AddKey(
        "CopyChartCtrlC", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { bbtnSchrankaClick(); },
        graphPage_, Qt::WidgetWithChildrenShortcut);
}

std::optional<bool> TfrmSGraf::AskKeepBackground() {
    // A set `askKeepBackground` hook replaces the question box.
    if (askKeepBackground) return askKeepBackground();
    QMessageBox box(QMessageBox::Question, Msg(IoMsg::BackgroundCaption, state_.languageCode),
                    Msg(IoMsg::KeepBackground, state_.languageCode),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("MessageBox"));
    const int answer = box.exec();
    // Yes keeps the background (true), No asks for white (false), and Cancel or closing the box
    // cancels the export.
    if (answer == QMessageBox::Cancel) return std::nullopt;
    return answer == QMessageBox::Yes;
}

bool TfrmSGraf::SaveChartPicture(const QString& path, PictureFormat format, bool white) {
    QByteArray bytes;
    {
        // The export look lives only inside this scope, so the chart is restored before the file
        // is written or an error is shown.
        ExportLook look(*chart_, curveStyles_, white);
        // The picture uses the chart widget's current size in pixels.
        const int width = graphPage_->Chart1->width(), height = graphPage_->Chart1->height();
        if (format == PictureFormat::Svg) {
            bytes = chart_->renderSvg(width, height);
        } else if (format == PictureFormat::Emf || format == PictureFormat::Wmf) {
            bytes = RenderChartMetafile(
                *chart_, format == PictureFormat::Emf ? MetafileKind::Emf : MetafileKind::Wmf,
                width, height);
        } else {
            bytes = EncodePicture(chart_->renderImage(width, height), format);
        }
    }
    // This text is shown only when encoding produced no bytes; otherwise WriteFileAtomically
    // supplies the error.
    QString error = QStringLiteral("the picture could not be encoded");
    if (!bytes.isEmpty() && WriteFileAtomically(path, bytes, &error)) {
        StatusPanel[3]->setText(Msg(IoMsg::PictureSaved, state_.languageCode).arg(path));
        return true;
    }
    ShowError(Msg(IoMsg::PictureNotSaved, state_.languageCode).arg(path, error),
              Msg(MsgId::ErrorCaption, state_.languageCode));
    return false;
}

bool TfrmSGraf::SaveUnattendedPicture() {
    const QString stem = AutomaticNameStem(state_.fileName1, state_.fileName2);
    if (stem.isEmpty()) {
        StatusPanel[3]->setText(Msg(IoMsg::NoDataFileForName, state_.languageCode));
        return false;
    }
    QString error;
    // The numbered name is claimed up front, so two unattended runs cannot pick the same file.
    const QString path = ClaimNumberedName(stem, QStringLiteral(".png"), &error);
    if (path.isEmpty()) {
        ShowError(Msg(IoMsg::PictureNotSaved, state_.languageCode)
                      .arg(stem + QStringLiteral(".png"), error),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return false;
    }
    // The unattended picture is always PNG with the chart's own background.
    const bool saved = SaveChartPicture(path, PictureFormat::Png, false);
    if (!saved) QFile::remove(path);  // the claimed, empty name
    return saved;
}

bool TfrmSGraf::AutoSavePicture(int item) {
    // The items of "do souboru" (*.jpg ... *.pdf) are the picture filters 1 ... 6, counted from 0.
    const PictureFormat format =
        item >= 0 && item < 6 ? PictureFormatFromIndex(item + 1) : PictureFormat::Png;
    const QString stem = AutomaticNameStem(state_.fileName1, state_.fileName2);
    if (stem.isEmpty()) {
        StatusPanel[3]->setText(Msg(IoMsg::NoDataFileForName, state_.languageCode));
        return false;
    }
    // Saves on white to the stem plus the format's extension, with no numbering and no question
    // asked.
    return SaveChartPicture(stem + PictureExtension(format), format, true);
}

void TfrmSGraf::bbtnUlozClick() {
    // The formats in the designed filter order, SVG last.
    static constexpr PictureFormat kFormats[] = {
        PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Emf,
        PictureFormat::Wmf,  PictureFormat::Pdf, PictureFormat::Svg};
    // The last used format preselects its filter in the dialog.
    PictureFormat format = PictureFormatFromIndex(settings_.integer(keys::PictureFilterIndex));
    QString path;
    if (choosePictureFile) {
        path = choosePictureFile(format);
    } else {
        QStringList filters;
        QString selected;
        // The filters are built in kFormats order, so the chosen filter's index maps straight back
        // to its format.
        for (PictureFormat f : kFormats) {
            const QString filter = QStringLiteral("*%1 (*%1)").arg(PictureExtension(f));
            filters << filter;
            if (f == format) selected = filter;
        }
        QFileDialog dialog(this, Msg(IoMsg::PictureDialogTitle, state_.languageCode),
                           QFileInfo(state_.fileName1).absolutePath(), filters.join(u";;"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (!selected.isEmpty()) dialog.selectNameFilter(selected);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        path = dialog.selectedFiles().first();
        const auto chosen = filters.indexOf(dialog.selectedNameFilter());
        if (chosen >= 0) format = kFormats[chosen];
    }
    if (path.isEmpty()) return;
    // NameWithExtension applies the format's extension to the chosen name.
    path = NameWithExtension(path, format);
    const std::optional<bool> keep = AskKeepBackground();
    if (!keep) return;
    // Keeping the background means no white, hence the negation.
    SaveChartPicture(path, format, !*keep);
    // The format is remembered only after a save attempt; a cancel leaves the setting unchanged.
    settings_.setInteger(keys::PictureFilterIndex, static_cast<int>(format));
}

void TfrmSGraf::bbtnSchrankaClick() {
    const std::optional<bool> keep = AskKeepBackground();
    if (!keep) return;
    // The look stays in place while the chart is rendered and is restored when this method
    // returns, after the clipboard has the image.
    ExportLook look(*chart_, curveStyles_, !*keep);
    QApplication::clipboard()->setImage(
        chart_->renderImage(graphPage_->Chart1->width(), graphPage_->Chart1->height()));
}

void TfrmSGraf::BitBtn1Click() {
    // The page is landscape at high resolution. A set `askPrinter` hook replaces the print dialog,
    // and a refusal from either cancels printing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (askPrinter) {
        if (!askPrinter(printer)) return;
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // "Automatické ukládání při tisku": a picture or the project beside the data file first.
    if (settings_.boolean(keys::AutoSave)) {
        // Item 6 saves the project beside data file 1, or beside file 2 when file 1 has no name;
        // the other items save a picture on white.
        const int item = settings_.integer(keys::AutoSaveType);
        if (item == 6) {
            SaveProjectAs(state_.fileName1.isEmpty() ? state_.fileName2 : state_.fileName1);
        } else {
            AutoSavePicture(item);
        }
    }
    // Printing is always on white and never asks.
    ExportLook look(*chart_, curveStyles_, true);
    // A failed print is reported with the output file name when printing to a file, otherwise with
    // the printer's name.
    if (!chart_->paintOnPage(printer, 7)) {
        ShowError(Msg(IoMsg::PictureNotSaved, state_.languageCode)
                      .arg(printer.outputFileName().isEmpty() ? printer.printerName()
                                                              : printer.outputFileName(),
                           QStringLiteral("the printer could not be started")),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
    }
}

}  // namespace plotwise
