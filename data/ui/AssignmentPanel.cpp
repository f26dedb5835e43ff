/*
 * Lays out the line edits and source combo boxes that edit an Assignment model. These cover the
 * data rows, the X column and source, the X of file 2, and the Y column and source of each curve.
 * Every user change is written into the model at once and announced with assignmentEdited.
 * ShowAssignment goes the other way: it sets showing_ while copying the model into the widgets, so
 * the change signals this fires neither write back nor emit. The button and the checkbox only
 * re-emit panel signals, and leaving the first-row, X or Y fields emits menuFieldLeft with a field
 * number.
 */
#include "data/ui/AssignmentPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace plotwise {
namespace {

// Combo box indexes 0 and 1 are what the model stores as source.
const char16_t* const kSourceItems[] = {u"soubor 1", u"soubor 2"};

QComboBox* SourceBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const char16_t* item : kSourceItems)
        box->addItem(QString::fromUtf16(item));
    box->setCurrentIndex(0);
    // Narrow enough for eight columns of fields in the window's default width.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Six characters of minimum content keep each box narrow while the items stay readable.
    box->setMinimumContentsLength(6);
    return box;
}

QLineEdit* Field(const QString& name, int width, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

}  // namespace

AssignmentPanel::AssignmentPanel(Assignment& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("PanelPrirazeni"));
    // Controls are built before the connections exist, so the "0" put into labedtDoRadku during
    // building neither reaches the model nor emits assignmentEdited.
    BuildControls();
    ConnectFields();
}

void AssignmentPanel::BuildControls() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    // The captions may take two lines, so eight columns of them fit a window 1000 pixels wide.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        return l;
    };

    labedt1radekDat = Field(QStringLiteral("labedt1radekDat"), 60, this);
    labedtDoRadku = Field(QStringLiteral("labedtDoRadku"), 60, this);
    labedtDoRadku->setToolTip(QStringLiteral("0 = všechny data"));
    labedtDoRadku->setText(QStringLiteral("0"));
    labedtCSX = Field(QStringLiteral("labedtCSX"), 60, this);
    labedtCSX->setToolTip(QStringLiteral("0 = pořadí dat"));
    cbxXsoub1 = SourceBox(QStringLiteral("cbxXsoub1"), this);
    labedtCSX2 = Field(QStringLiteral("labedtCSX2"), 60, this);
    cbxXsoub2 = SourceBox(QStringLiteral("cbxXsoub2"), this);
    chbxROD = new QCheckBox(QStringLiteral("ROD"), this);
    chbxROD->setObjectName(QStringLiteral("chbxROD"));
    chbxROD->setToolTip(QStringLiteral("Ruční oddělovač dat"));
    // clicked fires only on user action, not when the check state is set in code.
    connect(chbxROD, &QCheckBox::clicked, this, [this] { Q_EMIT chbxRODClicked(); });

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
    bbtnGraf = new QPushButton(QStringLiteral("Vytvoř GRAF"), this);
    bbtnGraf->setObjectName(QStringLiteral("bbtnGraf"));
    connect(bbtnGraf, &QPushButton::clicked, this, [this] { Q_EMIT bbtnGrafClicked(); });
    // The button spans columns 5 and 6 of row 1.
    grid->addWidget(bbtnGraf, 1, 5, 1, 2);

    for (int k = 1; k <= kCurveCount; ++k) {
        QString name = k == 1 ? QStringLiteral("labedtCSY") : QStringLiteral("labedtCSY%1").arg(k);
        auto* edit = Field(name, 60, this);
        auto* source = SourceBox(QStringLiteral("chbxYsoub%1").arg(k), this);
        labedtCSY[static_cast<std::size_t>(k - 1)] = edit;
        chbxYsoub[static_cast<std::size_t>(k - 1)] = source;
        QString caption = k == 1 ? QStringLiteral("čis. sl. pro Y grafu")
                                 : QStringLiteral("čis. sl. pro Y%1 grafu").arg(k);
        // Curves fill rows of eight, and each curve takes three grid rows: caption, field and
        // source. Example: curve 1 sits at row 3, column 0, and curve 9 at row 6, column 0.
        int row = 3 + ((k - 1) / 8) * 3;
        int col = (k - 1) % 8;
        grid->addWidget(label(caption, edit), row, col);
        grid->addWidget(edit, row + 1, col);
        grid->addWidget(source, row + 2, col);
    }
}

void AssignmentPanel::ConnectFields() {
    // Wraps a model update so it is skipped while ShowAssignment fills the widgets; otherwise each
    // setText there would rewrite the model and emit assignmentEdited once per field.
    auto changed = [this](auto update) {
        return [this, update] {
            if (showing_) return;
            update();
            Q_EMIT assignmentEdited();
        };
    };
    connect(labedt1radekDat, &QLineEdit::textChanged, this,
            changed([this] { model_.firstRow = labedt1radekDat->text(); }));
    connect(labedtDoRadku, &QLineEdit::textChanged, this,
            changed([this] { model_.lastRow = labedtDoRadku->text(); }));
    connect(labedtCSX, &QLineEdit::textChanged, this,
            changed([this] { model_.x.column = labedtCSX->text(); }));
    connect(cbxXsoub1, &QComboBox::currentIndexChanged, this,
            changed([this] { model_.x.source = std::max(0, cbxXsoub1->currentIndex()); }));
    connect(labedtCSX2, &QLineEdit::textChanged, this,
            changed([this] { model_.xFile2.column = labedtCSX2->text(); }));
    connect(cbxXsoub2, &QComboBox::currentIndexChanged, this,
            changed([this] { model_.xFile2.source = std::max(0, cbxXsoub2->currentIndex()); }));
    for (std::size_t k = 0; k < labedtCSY.size(); ++k) {
        connect(labedtCSY[k], &QLineEdit::textChanged, this,
                changed([this, k] { model_.y[k].column = labedtCSY[k]->text(); }));
        connect(chbxYsoub[k], &QComboBox::currentIndexChanged, this, changed([this, k] {
                    model_.y[k].source = std::max(0, chbxYsoub[k]->currentIndex());
                }));
        // Field numbers: 1 is the first data row, 2 the X column and k + 3 the Y field of curve k
        // counted from 0, so the first Y field is 3. The last-row and X-for-file-2 fields report
        // none.
        connect(labedtCSY[k], &QLineEdit::editingFinished, this,
                [this, k] { Q_EMIT menuFieldLeft(static_cast<int>(k) + 3); });
    }
    connect(labedt1radekDat, &QLineEdit::editingFinished, this,
            [this] { Q_EMIT menuFieldLeft(1); });
    connect(labedtCSX, &QLineEdit::editingFinished, this, [this] { Q_EMIT menuFieldLeft(2); });
}

void AssignmentPanel::ShowAssignment() {
    // The widgets and this panel live in one thread, so each setText below emits textChanged
    // synchronously while the flag is still set.
    showing_ = true;
    labedt1radekDat->setText(model_.firstRow);
    labedtDoRadku->setText(model_.lastRow);
    labedtCSX->setText(model_.x.column);
    cbxXsoub1->setCurrentIndex(model_.x.source);
    labedtCSX2->setText(model_.xFile2.column);
    cbxXsoub2->setCurrentIndex(model_.xFile2.source);
    for (std::size_t k = 0; k < labedtCSY.size(); ++k) {
        labedtCSY[k]->setText(model_.y[k].column);
        chbxYsoub[k]->setCurrentIndex(model_.y[k].source);
    }
    // The flag is cleared only after every widget is filled; the guarded slots cannot see the
    // model half-copied.
    showing_ = false;
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_AssignmentPanel.cpp"
