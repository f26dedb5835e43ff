/*
 * The limits editor: a floating, non-modal dialog over a 52 × 4 table whose row 0 and column 0
 * hold fixed captions, whose row 1 holds the axis descriptions and whose rows 2 … 51 hold the
 * points. Loading fills the table through ParseLimitEditorText and remembers a file the table
 * could not show in full, so that a later save over that same file asks first. Saving and "Zobraz
 * meze" both write the table through LimitEditorText and WriteFileAtomically. The main window's
 * actions and the file choosers are optional std::function members, each checked before it is
 * called.
 */
#include "calc/ui/TfrmEditMeze.h"

#include "base/AtomicFile.h"
#include "calc/CalcMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

// Row 0 is the header and row 1 the descriptions, so point n sits in row n + 1.
constexpr int kFirstPointRow = 2;
const QString kFilter = u"*.mez (*.mez)"_s;

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // With auto-default off, none of these buttons becomes the dialog's default, so Enter typed in
    // a table cell does not press one.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmEditMeze::TfrmEditMeze(const QString& folder, int languageCode, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      folder_(folder),
      languageCode_(languageCode) {
    setObjectName(u"frmEditMeze"_s);
    setWindowTitle(u"Editor mezí"_s);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);

    auto* buttons = new QHBoxLayout;
    bbtnNactiMeze = Button(u"bbtnNactiMeze"_s, u"Načti meze"_s, this);
    bbtnUlozMeze = Button(u"bbtnUlozMeze"_s, u"Ulož meze"_s, this);
    bbtnZobrazMeze = Button(u"bbtnZobrazMeze"_s, u"Zobraz meze"_s, this);
    bbtnEditMezSmaz = Button(u"bbtnEditMezSmaz"_s, u"Smaž meze"_s, this);
    chbxEditMezBody = new QCheckBox(u"Zobrazit body"_s, this);
    chbxEditMezBody->setObjectName(u"chbxEditMezBody"_s);
    for (QWidget* w :
         {static_cast<QWidget*>(bbtnNactiMeze), static_cast<QWidget*>(bbtnUlozMeze),
          static_cast<QWidget*>(bbtnZobrazMeze), static_cast<QWidget*>(bbtnEditMezSmaz),
          static_cast<QWidget*>(chbxEditMezBody)}) {
        buttons->addWidget(w);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    sgrdMeze = new QTableWidget(kRows, kColumns, this);
    sgrdMeze->setObjectName(u"sgrdMeze"_s);
    sgrdMeze->horizontalHeader()->hide();
    sgrdMeze->verticalHeader()->hide();
    sgrdMeze->horizontalHeader()->setDefaultSectionSize(80);
    sgrdMeze->verticalHeader()->setDefaultSectionSize(24);
    layout->addWidget(sgrdMeze, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);

    connect(bbtnNactiMeze, &QPushButton::clicked, this, [this] { bbtnNactiMezeClick(); });
    connect(bbtnUlozMeze, &QPushButton::clicked, this, [this] { bbtnUlozMezeClick(); });
    connect(bbtnZobrazMeze, &QPushButton::clicked, this, [this] { bbtnZobrazMezeClick(); });
    connect(bbtnEditMezSmaz, &QPushButton::clicked, this, [this] { bbtnEditMezSmazClick(); });
    connect(chbxEditMezBody, &QCheckBox::toggled, this, [this](bool on) {
        // Without the callback, toggling the box changes nothing.
        if (showPoints) showPoints(on);
    });

    ClearTable();
    // Four 80-pixel columns plus 40, and sixteen 24-pixel rows plus 80: 360 × 464. The other rows
    // of the 52 scroll.
    resize(4 * 80 + 40, 16 * 24 + 80);
}

void TfrmEditMeze::showEvent(QShowEvent* event) {
    // A show the program asks for starts from an empty table and forgets the guarded file. A
    // spontaneous one from the window system keeps what was typed.
    if (!event->spontaneous()) ClearTable();
    QDialog::showEvent(event);
}

void TfrmEditMeze::ClearTable() {
    sgrdMeze->clearContents();
    auto fixed = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Only ItemIsEnabled: these cells can be neither selected nor edited.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
        sgrdMeze->setItem(row, column, item);
    };
    fixed(0, 0, QString());
    fixed(0, 1, u"osa X"_s);
    fixed(0, 2, u"osa Y"_s);
    fixed(0, 3, u"osa Y"_s);
    fixed(1, 0, u"popis X/Y"_s);
    // Row 1 gets editable placeholder texts, not fixed cells.
    sgrdMeze->setItem(1, 1, new QTableWidgetItem(u"popis X"_s));
    sgrdMeze->setItem(1, 2, new QTableWidgetItem(u"popis Y"_s));
    sgrdMeze->setItem(1, 3, new QTableWidgetItem(u"popis Y"_s));
    // Row 2 shows 1 and row 51 shows 50.
    for (int row = kFirstPointRow; row < kRows; ++row)
        fixed(row, 0, QString::number(row - 1));
    // A cleared table no longer comes from the lossy file, so saving must not warn about it.
    lossyFile_.clear();
}

std::vector<LimitEditorRow> TfrmEditMeze::TableRows() const {
    std::vector<LimitEditorRow> rows;
    for (int row = 1; row < kRows; ++row) {
        LimitEditorRow r;
        for (int c = 1; c < kColumns; ++c) {
            const QTableWidgetItem* item = sgrdMeze->item(row, c);
            // Table column c goes to index c − 1. A cell without an item gives an empty string, so
            // the result always has 51 rows.
            r[static_cast<std::size_t>(c - 1)] = item ? item->text() : QString();
        }
        rows.push_back(r);
    }
    return rows;
}

QString TfrmEditMeze::tabFilePath() const {
    return folder_ + u"/tab.mez"_s;
}

void TfrmEditMeze::LoadFile(const QString& path) {
    ClearTable();
    // This replaces ClearTable's placeholders with empty cells, so a file without a description
    // line does not appear to carry "popis X".
    sgrdMeze->setItem(1, 1, new QTableWidgetItem);
    sgrdMeze->setItem(1, 2, new QTableWidgetItem);
    sgrdMeze->setItem(1, 3, new QTableWidgetItem);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The table stays cleared, and the status bar names the path and Qt's reason.
        StatusBar1->showMessage(
            Msg(CalcMsg::LimitsReadError, languageCode_).arg(path, file.errorString()));
        return;
    }
    // A limits file for the editor is small; a huge one is read only as far as the table goes.
    constexpr qint64 kMostBytes = 16 * 1024 * 1024;
    const QByteArray bytes = file.read(kMostBytes);
    // When the file holds more than 16 MiB, cut is true and the lines past that point are not
    // counted.
    const bool cut = !file.atEnd();
    // kRows − 1 = 51 rows at most: the description and 50 points.
    const LimitEditorLoad load = ParseLimitEditorText(bytes, kRows - 1);
    for (std::size_t i = 0; i < load.rows.size(); ++i) {
        for (int c = 1; c < kColumns; ++c) {
            // Parsed row i goes to table row i + 1, below the fixed header.
            sgrdMeze->setItem(static_cast<int>(i) + 1, c,
                              new QTableWidgetItem(load.rows[i][static_cast<std::size_t>(c - 1)]));
        }
    }
    QString text = Msg(CalcMsg::LimitsLoaded, languageCode_) + path;
    const int lost = load.hiddenLines + load.unsplitLines + load.extraFieldLines;
    if (load.lossy() || cut) {
        // Example: 2 hidden, 1 unsplit and 0 extra-field lines give "3". If the file was also cut,
        // this is "> 3", because the count is only a lower bound.
        lossyLines_ = cut ? u"> %1"_s.arg(lost) : QString::number(lost);
        // The path is stored as an absolute path so that SaveFile can compare it with any way the
        // save path is written.
        lossyFile_ = QFileInfo(path).absoluteFilePath();
        text += u"  "_s + Msg(CalcMsg::LimitsNotShown, languageCode_).arg(lossyLines_);
    }
    StatusBar1->showMessage(text);
}

bool TfrmEditMeze::WriteTable(const QString& path) {
    QString error;
    // Shared by saving and by "Zobraz meze". On failure the status bar says why and the caller
    // stops.
    if (!WriteFileAtomically(path, LimitEditorText(TableRows()), &error)) {
        StatusBar1->showMessage(Msg(CalcMsg::LimitsSaveError, languageCode_).arg(path, error));
        return false;
    }
    return true;
}

bool TfrmEditMeze::SaveFile(const QString& path) {
    // Only a save to the very file that loaded incompletely asks, and No is the default. Any other
    // path is written straight away.
    if (!lossyFile_.isEmpty() && QFileInfo(path).absoluteFilePath() == lossyFile_) {
        QMessageBox ask(QMessageBox::Warning, windowTitle(),
                        Msg(CalcMsg::LimitsOverwriteLossy, languageCode_).arg(lossyLines_, path),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName(u"MessageBox"_s);
        ask.setDefaultButton(QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes) return false;
    }
    if (!WriteTable(path)) return false;
    StatusBar1->showMessage(Msg(CalcMsg::LimitsSaved, languageCode_) + path);
    return true;
}

void TfrmEditMeze::bbtnNactiMezeClick() {
    // The folder is created first so that the dialog can start there, even on the first run.
    QDir().mkpath(folder_);
    const QString path =
        chooseOpenFile ? chooseOpenFile(folder_)
                       : QFileDialog::getOpenFileName(
                             this, Msg(CalcMsg::LimitsOpenTitle, languageCode_), folder_, kFilter);
    if (path.isEmpty()) return;
    LoadFile(path);
}

void TfrmEditMeze::bbtnUlozMezeClick() {
    QDir().mkpath(folder_);
    QString path;
    if (chooseSaveFile) {
        path = chooseSaveFile(folder_);
    } else {
        QFileDialog dialog(this, Msg(CalcMsg::LimitsSaveTitle, languageCode_), folder_, kFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(u"mez"_s);
        // An accepted dialog with nothing selected counts as a cancel. The default suffix adds
        // ".mez" when no suffix is typed.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().first();
        }
    }
    if (path.isEmpty()) return;
    SaveFile(path);
}

void TfrmEditMeze::bbtnZobrazMezeClick() {
    QDir().mkpath(folder_);
    // tab.mez is overwritten without the lossy-file question. When that write fails, showLimits is
    // not called.
    if (!WriteTable(tabFilePath())) return;
    if (showLimits) showLimits(tabFilePath());
}

void TfrmEditMeze::bbtnEditMezSmazClick() {
    // Only the main window's slot 1 is cleared; the table keeps its contents.
    if (clearSlot1) clearSlot1();
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmEditMeze.cpp"
