/*
 * A tool window that stays on top lays out up to four chart pictures under a title and subtitle on
 * a white page, then prints, copies or saves that page as one image. Fill puts pictures into free
 * places, and Arrange sets the places in a grid or a column. Picture renders the page, and all
 * three outputs use it. When set, the askPrinter and chooseFile hooks replace the print and save
 * dialogs. Closing the window clears every place, so the next Fill starts empty.
 */
#include "io/ui/TfrmTiskSestava.h"

#include "base/AtomicFile.h"
#include "base/ui/PngWriter.h"
#include "io/IoMessages.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace plotwise {

using namespace Qt::StringLiterals;

namespace {

// The size of a place that holds no picture; Clear restores it.
constexpr int kEmptyPlace = 105;  // an empty place is 105 x 105 pixels

void ShowFont(QLabel* label, const QString& text, const QFont& font, const QColor& colour) {
    label->setText(text);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

}  // namespace

TfrmTiskSestava::TfrmTiskSestava(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(u"frmTiskSestava"_s);
    setWindowTitle(u"Tisková sestava"_s);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    Tisk1 = MainMenu1->addAction(u"Tisk"_s);
    Tisk1->setObjectName(u"Tisk1"_s);
    Schrnka1 = MainMenu1->addAction(u"Schránka"_s);
    Schrnka1->setObjectName(u"Schrnka1"_s);
    QMenu* file = MainMenu1->addMenu(u"Soubor"_s);
    file->setObjectName(u"Soubor1"_s);
    Uloit1 = file->addAction(u"Uložit"_s);
    Uloit1->setObjectName(u"Uloit1"_s);
    outer->setMenuBar(MainMenu1);

    // The page: titles above the four places, on white.
    page_ = new QWidget(this);
    page_->setObjectName(u"Page"_s);
    page_->setAutoFillBackground(true);
    page_->setPalette(white);
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(8, 8, 8, 8);
    Label1 = new QLabel(page_);
    Label1->setObjectName(u"Label1"_s);
    Label1->setAlignment(Qt::AlignHCenter);
    Label2 = new QLabel(page_);
    Label2->setObjectName(u"Label2"_s);
    Label2->setAlignment(Qt::AlignHCenter);
    // Arrange finds the grid as the third item of this column, so both labels must be added before
    // it.
    column->addWidget(Label1);
    column->addWidget(Label2);
    auto* places = new QGridLayout;
    places->setSpacing(4);
    // The places are created here but put into the grid only by Arrange.
    for (std::size_t i = 0; i < Image.size(); ++i) {
        Image[i] = new QLabel(page_);
        Image[i]->setObjectName(u"Image%1"_s.arg(i + 1));
        Image[i]->setFixedSize(kEmptyPlace, kEmptyPlace);
    }
    column->addLayout(places);
    column->addStretch(1);
    outer->addWidget(page_);
    // At this first arrangement only the first place, still empty, is shown.
    Arrange();

    connect(Tisk1, &QAction::triggered, this, [this] { Tisk1Click(); });
    connect(Schrnka1, &QAction::triggered, this, [this] { Schrnka1Click(); });
    connect(Uloit1, &QAction::triggered, this, [this] { Uloit1Click(); });
}

void TfrmTiskSestava::Arrange() {
    // Item 2 is the grid, because Label1 and Label2 come first in the column.
    auto* places = static_cast<QGridLayout*>(page_->layout()->itemAt(2)->layout());
    // Removing every place first means a switch between grid and column leaves no old cells
    // behind.
    for (QLabel* image : Image)
        places->removeWidget(image);
    for (int i = 0; i < static_cast<int>(Image.size()); ++i) {
        QLabel* image = Image[static_cast<std::size_t>(i)];
        if (layout_ == Layout::Grid) {
            // Two columns: places 0 and 1 fill the first row, and places 2 and 3 the second.
            places->addWidget(image, i / 2, i % 2, Qt::AlignLeft | Qt::AlignTop);
        } else {
            places->addWidget(image, i, 0, Qt::AlignLeft | Qt::AlignTop);
        }
        // Empty places take no room below the pictures.
        image->setVisible(!image->pixmap().isNull() || i == 0);
    }
    // Activating both layouts before adjustSize lets the window shrink or grow to the places just
    // shown.
    page_->layout()->activate();
    layout()->activate();
    adjustSize();
}

void TfrmTiskSestava::Fill(const std::vector<QImage>& pictures, Layout layout) {
    layout_ = layout;
    // Places that already hold a picture are kept: with two filled, three new pictures fill places
    // 3 and 4, and the third picture is dropped.
    for (const QImage& picture : pictures) {
        const auto free = std::find_if(Image.begin(), Image.end(),
                                       [](QLabel* place) { return place->pixmap().isNull(); });
        if (free == Image.end()) break;  // four at most: the rest is left out
        (*free)->setPixmap(QPixmap::fromImage(picture));
        (*free)->setFixedSize(picture.size());
    }
    Arrange();
    show();
    raise();
}

void TfrmTiskSestava::SetTitles(const QString& title, const QFont& titleFont,
                                const QColor& titleColour, const QString& subtitle,
                                const QFont& subtitleFont, const QColor& subtitleColour) {
    // An empty title empties both labels whatever the subtitle is, and leaves the subtitle's
    // visibility as it was.
    if (title.isEmpty()) {
        Label1->clear();
        Label2->clear();
        return;
    }
    QString lines = title;
    // Only the first semicolon breaks the line: A;B;C shows A above B;C.
    if (const qsizetype at = lines.indexOf(u';'); at >= 0) lines[at] = u'\n';
    ShowFont(Label1, lines, titleFont, titleColour);
    ShowFont(Label2, subtitle, subtitleFont, subtitleColour);
    Label2->setVisible(!subtitle.isEmpty());
}

void TfrmTiskSestava::Clear() {
    for (QLabel* place : Image) {
        place->clear();
        place->setFixedSize(kEmptyPlace, kEmptyPlace);
    }
    Arrange();
}

void TfrmTiskSestava::closeEvent(QCloseEvent* event) {
    // Empties the places before closing, so a reopened window shows no old pictures.
    Clear();
    QWidget::closeEvent(event);
}

QImage TfrmTiskSestava::Picture() {
    // adjustSize fits the page to its current content before its size is taken.
    page_->adjustSize();
    QImage image(page_->size(), QImage::Format_RGB32);
    // The image starts white, with no alpha channel, under what the page paints.
    image.fill(Qt::white);
    page_->render(&image);
    return image;
}

void TfrmTiskSestava::Tisk1Click() {
    QPrinter printer(QPrinter::HighResolution);
    // When askPrinter is set it replaces the print dialog, and a false answer cancels without
    // printing.
    if (askPrinter) {
        if (!askPrinter(printer)) return;
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    const QImage picture = Picture();
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The message names the output file when printing to a file, and otherwise the printer.
        QMessageBox::warning(this, windowTitle(),
                             Msg(IoMsg::PictureNotSaved, language_)
                                 .arg(printer.outputFileName().isEmpty() ? printer.printerName()
                                                                         : printer.outputFileName(),
                                      u"the printer could not be started"_s));
        return;
    }
    const QRect page = painter.viewport();
    // The picture is scaled up or down to the printable area, keeping its aspect: 600 x 400 into
    // 4800 x 6600 gives 4800 x 3200, placed at the top left.
    const QSize fitted = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), fitted), picture);
    painter.end();
}

void TfrmTiskSestava::Schrnka1Click() {
    QApplication::clipboard()->setImage(Picture());
}

void TfrmTiskSestava::Uloit1Click() {
    QString path;
    // chooseFile replaces the dialog; an empty answer cancels at the check below.
    if (chooseFile) {
        path = chooseFile();
    } else {
        QFileDialog dialog(this, u"Uložit"_s, QString(), u"*.png (*.png);;*.bmp (*.bmp)"_s);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(u"png"_s);
        // The suffix a typed name gets follows the chosen filter.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter.startsWith(u"*.bmp"_s) ? u"bmp"_s : u"png"_s);
        });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        path = dialog.selectedFiles().first();
    }
    if (path.isEmpty()) return;
    // The name's suffix decides the format, so the bytes always match the name.
    const bool bmp = path.endsWith(u".bmp"_s, Qt::CaseInsensitive);
    QByteArray bytes;
    if (bmp) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A failed BMP encoding leaves no bytes, which leads to the encoding message below.
        if (!Picture().save(&buffer, "BMP")) bytes.clear();
    } else {
        bytes = EncodePng(Picture(), kPngLevel);
    }
    // This text is shown when encoding gave no bytes; the write receives the same string for its
    // own reason.
    QString error = u"the picture could not be encoded"_s;
    if (bytes.isEmpty() || !WriteFileAtomically(path, bytes, &error)) {
        QMessageBox::warning(this, windowTitle(),
                             Msg(IoMsg::PictureNotSaved, language_).arg(path, error));
    }
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmTiskSestava.cpp"
