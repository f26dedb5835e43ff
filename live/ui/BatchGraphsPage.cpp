/*
 * Builds a page of widgets for one column assignment shared by many data files. The left column
 * holds a caption, the file button and a memo with one file path per line. The right column holds
 * the row and X-column fields, a tab widget with sixteen Y-column fields in two pages of eight,
 * and three buttons. files() and setFiles() turn the memo text into a list and back, and
 * assignment() and setAssignment() copy every field to and from a BatchAssignment. The page
 * connects no signal itself: its buttons and fields are public members.
 */
#include "live/ui/BatchGraphsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plotwise {

using namespace Qt::StringLiterals;

namespace {

// Offers exactly two items, so index 0 picks the first source and 1 the second, the same numbers
// that xSource and ySource hold.
QComboBox* SourceChooser(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems({u"soubor 1"_s, u"soubor 2"_s});
    return box;
}

// Fields are at most 70 pixels wide. A tooltip is set only for a non-empty hint, so the default
// argument leaves none.
QLineEdit* Field(QWidget* parent, const QString& name, const QString& hint = {}) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(70);
    if (!hint.isEmpty()) edit->setToolTip(hint);
    return edit;
}

}  // namespace

BatchGraphsPage::BatchGraphsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tsHromadneGrafy"_s);
    auto* outer = new QHBoxLayout(this);

    // The files.
    auto* left = new QVBoxLayout;
    auto* about = new QLabel(u"Vytvoří všechny grafy pro více souborů s podobnými daty."_s, this);
    about->setWordWrap(true);
    left->addWidget(about);
    bbtnOpenFileHG = new QPushButton(u"VYBER DATA"_s, this);
    bbtnOpenFileHG->setObjectName(u"bbtnOpenFileHG"_s);
    left->addWidget(bbtnOpenFileHG);
    left->addWidget(new QLabel(u"VYBRANÉ DATA"_s, this));
    memSelectFileHG = new QPlainTextEdit(this);
    memSelectFileHG->setObjectName(u"memSelectFileHG"_s);
    memSelectFileHG->setLineWrapMode(QPlainTextEdit::NoWrap);
    left->addWidget(memSelectFileHG, 1);
    // The stretch factors 2 here and 1 for the right column give the file list two thirds of the
    // page's width.
    outer->addLayout(left, 2);

    // The assignment.
    auto* right = new QVBoxLayout;
    auto* rows = new QGridLayout;
    labedt1radekDatHG = Field(this, u"labedt1radekDatHG"_s);
    // The tooltip explains the "0" default set on the next line.
    labedtDoRadkuHG = Field(this, u"labedtDoRadkuHG"_s, u"0 = všechny data"_s);
    labedtDoRadkuHG->setText(u"0"_s);
    labedtCSXHG = Field(this, u"labedtCSXHG"_s, u"0 = pořadí dat"_s);
    cbxXsoub1HG = SourceChooser(this, u"cbxXsoub1HG"_s);
    rows->addWidget(new QLabel(u"Číslo 1 řádku s daty"_s, this), 0, 0);
    rows->addWidget(labedt1radekDatHG, 0, 1);
    rows->addWidget(new QLabel(u"do řádku č."_s, this), 1, 0);
    rows->addWidget(labedtDoRadkuHG, 1, 1);
    rows->addWidget(new QLabel(u"čis. sl. pro Xgrafu"_s, this), 2, 0);
    rows->addWidget(labedtCSXHG, 2, 1);
    rows->addWidget(cbxXsoub1HG, 2, 2);
    right->addLayout(rows);

    PageControlHG = new QTabWidget(this);
    PageControlHG->setObjectName(u"PageControlHG"_s);
    // k numbers the Y fields 1 to 16 across both pages, and i = k - 1 indexes both arrays. For
    // example, page 1 with j = 0 gives Y9 at index 8.
    for (int page = 0; page < 2; ++page) {
        auto* sheet = new QWidget(PageControlHG);
        auto* grid = new QGridLayout(sheet);
        for (int j = 0; j < 8; ++j) {
            const int k = page * 8 + j + 1;
            const auto i = static_cast<std::size_t>(k - 1);
            // Y1 has no number in its object name ("labedtCSYHG"), while the others carry one,
            // such as "labedtCSY2HG".
            labedtCSYHG[i] = Field(sheet, k == 1 ? u"labedtCSYHG"_s : u"labedtCSY%1HG"_s.arg(k));
            chbxYsoubHG[i] = SourceChooser(sheet, u"chbxYsoub%1HG"_s.arg(k));
            grid->addWidget(new QLabel(u"čis. sl. pro Y%1"_s.arg(k), sheet), j, 0);
            grid->addWidget(labedtCSYHG[i], j, 1);
            grid->addWidget(chbxYsoubHG[i], j, 2);
        }
        PageControlHG->addTab(sheet, page == 0 ? u"1..8"_s : u"9..16"_s);
    }
    right->addWidget(PageControlHG);

    auto* buttons = new QHBoxLayout;
    bbtnImportHG = new QPushButton(u"IMPORT Z NÁHLEDU"_s, this);
    bbtnImportHG->setObjectName(u"bbtnImportHG"_s);
    bbtnGrafHG = new QPushButton(u"Vytvoř GRAFY"_s, this);
    bbtnGrafHG->setObjectName(u"bbtnGrafHG"_s);
    bbtnPorovnani = new QPushButton(u"Porovnání"_s, this);
    bbtnPorovnani->setObjectName(u"bbtnPorovnani"_s);
    for (QPushButton* b : {bbtnImportHG, bbtnGrafHG, bbtnPorovnani})
        buttons->addWidget(b);
    right->addLayout(buttons);
    // The stretch keeps the fields and buttons at the top when the page is taller than they need.
    right->addStretch(1);
    outer->addLayout(right, 1);
}

// Splits on '\n' only and drops empty lines. Lines are not trimmed, so a line of spaces is kept.
// For example, "a\n\nb\n" gives {"a", "b"}.
QStringList BatchGraphsPage::files() const {
    QStringList out;
    for (const QString& line : memSelectFileHG->toPlainText().split(u'\n')) {
        if (!line.isEmpty()) out << line;
    }
    return out;
}

// Joins with '\n'. An empty entry in the list does not survive a round trip through files().
void BatchGraphsPage::setFiles(const QStringList& files) {
    memSelectFileHG->setPlainText(files.join(u'\n'));
}

// The texts are copied raw and untrimmed, and the sources as combo indexes. The same i indexes
// b.y, b.ySource and both widget arrays.
BatchAssignment BatchGraphsPage::assignment() const {
    BatchAssignment b;
    b.firstRow = labedt1radekDatHG->text();
    b.lastRow = labedtDoRadkuHG->text();
    b.xColumn = labedtCSXHG->text();
    b.xSource = cbxXsoub1HG->currentIndex();
    for (std::size_t i = 0; i < b.y.size(); ++i) {
        b.y[i] = labedtCSYHG[i]->text();
        b.ySource[i] = chbxYsoubHG[i]->currentIndex();
    }
    return b;
}

// The reverse of assignment(), filling the widgets in the same order.
void BatchGraphsPage::setAssignment(const BatchAssignment& b) {
    labedt1radekDatHG->setText(b.firstRow);
    labedtDoRadkuHG->setText(b.lastRow);
    labedtCSXHG->setText(b.xColumn);
    cbxXsoub1HG->setCurrentIndex(b.xSource);
    for (std::size_t i = 0; i < b.y.size(); ++i) {
        labedtCSYHG[i]->setText(b.y[i]);
        chbxYsoubHG[i]->setCurrentIndex(b.ySource[i]);
    }
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_BatchGraphsPage.cpp"
