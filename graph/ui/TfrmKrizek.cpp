/*
 * Builds the marks window as a tool window that stays on top, and turns its controls into signals.
 * The two buttons ask to clear all marks or the last ones, the check box reports snapping, and the
 * radio buttons and the decimals box report a label change. Delete on the table asks to delete the
 * current row. ShowMarks refills the table from a MarkList on each call, while labelMode and
 * decimals let the owner read the label settings back. Nothing here changes the marks themselves.
 */
#include "graph/ui/TfrmKrizek.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace plotwise {

TfrmKrizek::TfrmKrizek(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmKrizek"));
    setWindowTitle(QStringLiteral("Označení"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    // The table starts with no rows and ShowMarks sets the count. It is read-only and selects one
    // whole row, so Delete always refers to a single row.
    sgKrizek = new QTableWidget(0, 2, this);
    sgKrizek->setObjectName(QStringLiteral("sgKrizek"));
    sgKrizek->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    sgKrizek->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgKrizek->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgKrizek->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgKrizek->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter sees Delete before the table's own key handling does.
    sgKrizek->installEventFilter(this);
    layout->addWidget(sgKrizek, 1);
    layout->addWidget(new QLabel(QStringLiteral("[Delete] - maže bod"), this));

    auto* buttons = new QHBoxLayout;
    bbtnSmazatVSE = new QPushButton(QStringLiteral("Smazat VŠE"), this);
    bbtnSmazatVSE->setObjectName(QStringLiteral("bbtnSmazatVSE"));
    bbtnclearX_ = new QPushButton(QStringLiteral("X  smazat poslední"), this);
    bbtnclearX_->setObjectName(QStringLiteral("bbtnclearX_"));
    bbtnclearX_->setToolTip(QStringLiteral("zpět"));
    buttons->addWidget(bbtnSmazatVSE);
    buttons->addWidget(bbtnclearX_);
    layout->addLayout(buttons);

    sbtnX_ = new QCheckBox(QStringLiteral("přichycení k hodnotám"), this);
    sbtnX_->setObjectName(QStringLiteral("sbtnX_"));
    layout->addWidget(sbtnX_);

    auto* group = new QGroupBox(QStringLiteral("POPISEK X"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QVBoxLayout(group);
    auto radio = [group, radios](const char* name, const QString& text) {
        auto* r = new QRadioButton(text, group);
        r->setObjectName(QString::fromLatin1(name));
        radios->addWidget(r);
        return r;
    };
    RadioGroup1Vypnuto = radio("RadioGroup1Vypnuto", QStringLiteral("Vypnuto"));
    RadioGroup1Y = radio("RadioGroup1Y", QStringLiteral("Zapnuto y"));
    RadioGroup1XY = radio("RadioGroup1XY", QStringLiteral("Zapnuto x,y"));
    layout->addWidget(group);
    auto* decimalsRow = new QHBoxLayout;
    decimalsRow->addWidget(new QLabel(QStringLiteral("Desetin.míst"), this));
    sepocdestmist = new QSpinBox(this);
    sepocdestmist->setObjectName(QStringLiteral("sepocdestmist"));
    // Decimals are limited to 1..3 and start at 3; setDecimals clamps into the same range.
    sepocdestmist->setRange(1, 3);
    sepocdestmist->setValue(3);
    decimalsRow->addWidget(sepocdestmist);
    decimalsRow->addStretch(1);
    layout->addLayout(decimalsRow);

    connect(bbtnSmazatVSE, &QPushButton::clicked, this, [this] { Q_EMIT clearAllRequested(); });
    connect(bbtnclearX_, &QPushButton::clicked, this, [this] { Q_EMIT clearLastRequested(); });
    connect(sbtnX_, &QCheckBox::toggled, this, [this](bool on) { Q_EMIT snapToggled(on); });
    // Each radio emits only when it becomes checked, so switching modes emits labelsChanged once,
    // not once for the old button and once for the new.
    for (QRadioButton* r : {RadioGroup1Vypnuto, RadioGroup1Y, RadioGroup1XY}) {
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Q_EMIT labelsChanged();
        });
    }
    connect(sepocdestmist, &QSpinBox::valueChanged, this, [this] { Q_EMIT labelsChanged(); });
    // This is checked after the connections exist, so construction itself emits labelsChanged once
    // for mode 1.
    RadioGroup1Y->setChecked(true);
    resize(260, 380);
}

void TfrmKrizek::ShowMarks(const MarkList& marks) {
    // The table grows with the marks.
    sgKrizek->setRowCount(marks.count());
    for (int r = 0; r < marks.count(); ++r) {
        // RowTexts must return at least two strings: index 0 goes to column "x" and index 1 to
        // column "y".
        const QStringList texts = MarkList::RowTexts(marks.marks()[static_cast<std::size_t>(r)]);
        for (int c = 0; c < 2; ++c)
            sgKrizek->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
}

int TfrmKrizek::labelMode() const {
    // XY gives 2 and Y gives 1. Anything else, Vypnuto or no checked button, gives 0.
    return RadioGroup1XY->isChecked() ? 2 : RadioGroup1Y->isChecked() ? 1 : 0;
}

void TfrmKrizek::setLabelMode(int mode) {
    (mode == 2 ? RadioGroup1XY : mode == 1 ? RadioGroup1Y : RadioGroup1Vypnuto)->setChecked(true);
}

int TfrmKrizek::decimals() const {
    return sepocdestmist->value();
}

void TfrmKrizek::setDecimals(int decimals) {
    // For example 5 becomes 3 and 0 becomes 1.
    sepocdestmist->setValue(std::clamp(decimals, 1, 3));
}

bool TfrmKrizek::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgKrizek && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int row = sgKrizek->currentRow();
        // The signal carries a 1-based row, so table row 0 emits 1. With no current row (-1)
        // nothing is emitted.
        if (row >= 0 && row < sgKrizek->rowCount()) Q_EMIT rowDeleteRequested(row + 1);
        // Delete is consumed either way, so the table never handles it itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmKrizek::keyPressEvent(QKeyEvent* event) {
    // Esc only hides the window; every other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmKrizek.cpp"
