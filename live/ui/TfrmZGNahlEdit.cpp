/*
 * Shows the first lines of a data file in a grid, split into fields by the same SplitLiveLine and
 * LiveSeparator calls the live reading uses. Clicks with Shift and Ctrl pick the first data row
 * and the X, Y and time columns. The row and the X and Y columns live in the line edits; the time
 * column lives only in timeColumn_. Every edit change and every click recolours the grid from
 * those values. readSettings turns the edits into LiveSettings for the caller, and START only
 * emits startRequested, leaving the start itself to whatever is connected.
 */
#include "live/ui/TfrmZGNahlEdit.h"

#include "base/NumberText.h"
#include "base/TextCodec.h"
#include "base/ui/ColourToQt.h"
#include "data/Assignment.h"
#include "data/LineReader.h"
#include "live/LiveLines.h"
#include "live/ui/LiveColours.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace plotwise {

namespace {

// Fill for the time column's cells, as a colour word that ToQColor converts; in repaintMarks a
// zero word means no colour.
constexpr std::uint32_t kMarkLiveTime = 0xFFAAFF;  // light violet

// The object name lets findChild reach the edit, and the width cap keeps the row of small number
// edits compact.
QLineEdit* Edit(QWidget* parent, const char* name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(width);
    return edit;
}

}  // namespace

TfrmZGNahlEdit::TfrmZGNahlEdit(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TfrmZGNahlEdit"));
    setWindowTitle(QStringLiteral("Náhled / Editace - Živý graf"));
    auto* layout = new QVBoxLayout(this);

    // Starts with no rows; showPreview sets the row count, and no edit triggers are set, so a
    // click only selects.
    sgZiveTab = new QTableWidget(0, kColumns, this);
    sgZiveTab->setObjectName(QStringLiteral("sgZiveTab"));
    sgZiveTab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgZiveTab->verticalHeader()->setDefaultSectionSize(20);
    sgZiveTab->horizontalHeader()->setDefaultSectionSize(70);
    // The headers are one-based, matching the numbers the edits hold and that gridClicked writes.
    QStringList headers;
    for (int c = 1; c <= kColumns; ++c)
        headers << QString::number(c);
    sgZiveTab->setHorizontalHeaderLabels(headers);
    // The modifiers are read at the moment of the click, and the work goes through gridClicked so
    // the keys can also be passed in directly.
    connect(sgZiveTab, &QTableWidget::cellClicked, this, [this](int row, int column) {
        gridClicked(row, column, QApplication::keyboardModifiers());
    });
    layout->addWidget(sgZiveTab, 1);

    auto* hint = new QLabel(
        QStringLiteral("Shift + klik na řádek: 1. řádek s daty;  Ctrl + klik na sloupec: X, Y1 … "
                       "Y4;  Ctrl + Shift + klik: sloupec s časem"),
        this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    // Row 0 holds the captions and row 1 the edits: column 0 is the first row, column 1 is X,
    // columns 2 to 5 are Y1 to Y4, then the two buttons, then a stretching column.
    auto* edits = new QGridLayout;
    le1rdk = Edit(this, "le1rdk", 60);
    leZGx = Edit(this, "leZGx", 60);
    edits->addWidget(new QLabel(QStringLiteral("Číslo 1 řádku s daty"), this), 0, 0);
    edits->addWidget(le1rdk, 1, 0);
    edits->addWidget(new QLabel(QStringLiteral("čis. sl. pro Xgrafu"), this), 0, 1);
    edits->addWidget(leZGx, 1, 1);
    for (int k = 0; k < kLiveCurves; ++k) {
        QLineEdit* y = Edit(this, QStringLiteral("leZGy%1").arg(k + 1).toLatin1().constData(), 60);
        leZGy[static_cast<std::size_t>(k)] = y;
        edits->addWidget(new QLabel(QStringLiteral("Y%1").arg(k + 1), this), 0, k + 2);
        edits->addWidget(y, 1, k + 2);
    }
    bbNulujHodnotyZG = new QPushButton(QStringLiteral("nuluj hodnoty"), this);
    bbNulujHodnotyZG->setObjectName(QStringLiteral("bbNulujHodnotyZG"));
    bbStartZG = new QPushButton(QStringLiteral("START"), this);
    bbStartZG->setObjectName(QStringLiteral("bbStartZG"));
    edits->addWidget(bbNulujHodnotyZG, 1, kLiveCurves + 2);
    edits->addWidget(bbStartZG, 1, kLiveCurves + 3);
    edits->setColumnStretch(kLiveCurves + 4, 1);
    layout->addLayout(edits);

    // Typing in any edit recolours the grid at once.
    for (QLineEdit* edit : {le1rdk, leZGx, leZGy[0], leZGy[1], leZGy[2], leZGy[3]})
        connect(edit, &QLineEdit::textChanged, this, [this] { repaintMarks(); });
    // Each clear fires textChanged and so a repaint; the time column, kept outside the edits,
    // stays as it was.
    connect(bbNulujHodnotyZG, &QPushButton::clicked, this, [this] {
        for (QLineEdit* edit : {le1rdk, leZGx, leZGy[0], leZGy[1], leZGy[2], leZGy[3]})
            edit->clear();
    });
    // START only signals.
    connect(bbStartZG, &QPushButton::clicked, this, [this] { Q_EMIT startRequested(); });
    resize(820, 520);
}

void TfrmZGNahlEdit::clearPreview() {
    sgZiveTab->setRowCount(0);
}

// Clears first, so a file that cannot be opened or is too short leaves an empty grid rather than
// the old one.
void TfrmZGNahlEdit::showPreview(const QString& path, const SplitSettings& split) {
    clearPreview();
    QFile file(path);
    if (!NotARegularFileReason(path).isEmpty() || !file.open(QIODevice::ReadOnly)) return;
    LineReader reader(file, LineReader::Limits{1024 * 1024, 4 * 1024 * 1024});
    std::vector<std::string> lines;
    // Reads at most kRows (31) lines.
    for (std::string_view line; lines.size() < kRows && reader.next(line);)
        lines.emplace_back(line);
    // A file of 5 lines shows nothing; one of 6 lines shows six rows.
    if (lines.size() <= 5) return;  // too short to show anything useful
    const TextDecoder decoder;
    Fields8 fields;
    sgZiveTab->setRowCount(static_cast<int>(lines.size()));
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const std::string_view line = lines[r];
        // The separator is chosen for each line on its own, with the same split settings the live
        // graph gets.
        SplitLiveLine(line, LiveSeparator(line, split), fields);
        // Fields past column kColumns (66) are dropped.
        for (std::size_t c = 0; c < fields.size() && c < kColumns; ++c) {
            const std::string_view f = fields[c];
            sgZiveTab->setItem(static_cast<int>(r), static_cast<int>(c),
                               new QTableWidgetItem(decoder.decode(f.data(), f.size())));
        }
    }
    // The new items carry no colours until this call.
    repaintMarks();
}

bool TfrmZGNahlEdit::readSettings(LiveSettings& settings) const {
    const std::optional<int> firstRow = TryStrToInt(le1rdk->text());
    const std::optional<int> x = TryStrToInt(leZGx->text());
    // Zero passes for the row and X; a negative value or non-number returns false before anything
    // in settings is changed.
    if (!firstRow || !x || *firstRow < 0 || *x < 0) return false;
    settings.firstRow = *firstRow;
    settings.xColumn = *x;
    for (int k = 0; k < kLiveCurves; ++k)
        settings.yColumns[static_cast<std::size_t>(k)] =
            std::max(0, ColumnNumber(leZGy[static_cast<std::size_t>(k)]->text()));
    settings.timeColumn = timeColumn_;
    return true;
}

// row and column are zero-based and the edits one-based: a Ctrl+click on column index 2 writes
// "3".
void TfrmZGNahlEdit::gridClicked(int row, int column, Qt::KeyboardModifiers keys) {
    const bool shift = keys & Qt::ShiftModifier;
    const bool ctrl = keys & Qt::ControlModifier;
    const QString number = QString::number(column + 1);  // column c holds field c + 1
    if (shift && ctrl) {
        // This toggles against any time column, not just the clicked one: with time column 4 set,
        // Ctrl+Shift on column index 6 clears it to 0 rather than setting 7.
        timeColumn_ = timeColumn_ != 0 ? 0 : column + 1;
    } else if (shift) {
        le1rdk->setText(QString::number(row + 1));
    } else if (ctrl) {
        const std::array<QLineEdit*, kLiveCurves + 1> order{leZGx, leZGy[0], leZGy[1], leZGy[2],
                                                            leZGy[3]};
        QLineEdit* holding = nullptr;
        // The loop does not stop at a match, so if several edits hold the number, the last of X,
        // Y1 to Y4 is the one cleared.
        for (QLineEdit* edit : order)
            if (edit->text().trimmed() == number) holding = edit;
        if (holding) {
            holding->clear();
        } else {
            // Fills the first empty edit in X, Y1 to Y4 order; if all five are filled, the click
            // changes nothing.
            for (QLineEdit* edit : order) {
                if (edit->text().trimmed().isEmpty()) {
                    edit->setText(number);
                    break;
                }
            }
        }
    }
    // Needed for the time column, whose change touches no edit; the other changes have already
    // repainted through textChanged.
    repaintMarks();
}

void TfrmZGNahlEdit::repaintMarks() {
    // One fill per column, with 0 meaning unmarked.
    std::array<std::uint32_t, kColumns> colour{};
    auto mark = [&](int column, std::uint32_t c) {
        if (column >= 1 && column <= kColumns) colour[static_cast<std::size_t>(column - 1)] = c;
    };
    // Marks are laid down as time, then Y1 to Y4, then X, so a later one wins: if X and Y2 name
    // the same column, it shows the X colour.
    mark(timeColumn_, kMarkLiveTime);
    for (int k = 0; k < kLiveCurves; ++k)
        mark(ColumnNumber(leZGy[static_cast<std::size_t>(k)]->text()), LiveCurveMark(k));
    mark(ColumnNumber(leZGx->text()), kMarkX);
    const int firstRow = ColumnNumber(le1rdk->text()) - 1;
    for (int r = 0; r < sgZiveTab->rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            QTableWidgetItem* item = sgZiveTab->item(r, c);
            std::uint32_t fill = colour[static_cast<std::size_t>(c)];
            // The first data row is coloured only in columns with no mark, so column colours show
            // through it.
            if (r == firstRow && fill == 0) fill = kMarkFirstRow;
            // Cells beyond a line's fields have no item; one is made only when there is a colour
            // to show.
            if (!item) {
                if (fill == 0) continue;
                item = new QTableWidgetItem;
                sgZiveTab->setItem(r, c, item);
            }
            // An empty brush removes a mark left by an earlier paint.
            item->setBackground(fill == 0 ? QBrush() : QBrush(ToQColor(fill)));
        }
    }
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmZGNahlEdit.cpp"
