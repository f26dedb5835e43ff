/*
 * A tool window that edits one chart axis at a time through the ChartAdapter it is given. openFor
 * fills the edits from the axis's limits, increment, minor ticks and automatic flag, and the
 * edits' signals write back to the chart. The automatic box and the minor-tick box apply at once.
 * The increment applies as it is typed, or only on Enter for a date-time X axis. The limits apply
 * only on OK, both together. The filling_ flag keeps openFor's own updates from being sent back to
 * the chart. The moving-window box and its step are not applied here; shiftOn and shiftText hand
 * them out.
 */
#include "live/ui/TfrmZGnastavOsu.h"

#include "base/NumberText.h"
#include "graph/chart/ChartAdapter.h"
#include "live/LiveAxis.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plotwise {

namespace {

// Bottom gives X, Left gives Y1, and any other axis is named Y2.
QString AxisName(AxisId axis) {
    return axis == AxisId::Bottom ? QStringLiteral("X")
           : axis == AxisId::Left ? QStringLiteral("Y1")
                                  : QStringLiteral("Y2");
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

// The window holds the chart by reference, so the chart must outlive it.
TfrmZGnastavOsu::TfrmZGnastavOsu(ChartAdapter& chart, QWidget* parent)
    : QWidget(parent, Qt::Tool), chart_(chart) {
    setObjectName(QStringLiteral("TfrmZGnastavOsu"));
    setWindowTitle(QStringLiteral("Nastavení osy"));
    auto* layout = new QVBoxLayout(this);

    auto* limits = new QGridLayout;
    labMinZG = new QLabel(this);
    labMaxZG = new QLabel(this);
    labedtMinZG = Edit(this, "labedtMinZG");
    labedtMaxZG = Edit(this, "labedtMaxZG");
    limits->addWidget(labMinZG, 0, 0);
    limits->addWidget(labedtMinZG, 1, 0);
    limits->addWidget(labMaxZG, 0, 1);
    limits->addWidget(labedtMaxZG, 1, 1);
    layout->addLayout(limits);

    gbJednotkaZG = new QGroupBox(this);
    gbJednotkaZG->setObjectName(QStringLiteral("gbJednotkaZG"));
    auto* unit = new QHBoxLayout(gbJednotkaZG);
    labedtJednotkaZG = Edit(gbJednotkaZG, "labedtJednotkaZG");
    sejednotkaZG = new QSpinBox(gbJednotkaZG);
    sejednotkaZG->setObjectName(QStringLiteral("sejednotkaZG"));
    // A chart count above 100 likewise shows as 100 when openFor fills the box.
    sejednotkaZG->setRange(0, 100);  // a negative count becomes 0
    unit->addWidget(labedtJednotkaZG);
    unit->addWidget(sejednotkaZG);
    layout->addWidget(gbJednotkaZG);

    chbxAutoZG = new QCheckBox(QStringLiteral("Automatic"), this);
    chbxAutoZG->setObjectName(QStringLiteral("chbxAutoZG"));
    layout->addWidget(chbxAutoZG);

    gbPosunZG = new QGroupBox(QStringLiteral("posun X  osy"), this);
    gbPosunZG->setObjectName(QStringLiteral("gbPosunZG"));
    auto* shift = new QHBoxLayout(gbPosunZG);
    chbxPosunZG = new QCheckBox(QStringLiteral("ZAP/VYP"), gbPosunZG);
    chbxPosunZG->setObjectName(QStringLiteral("chbxPosunZG"));
    labPosunZG = new QLabel(QStringLiteral("posun o"), gbPosunZG);
    lePosunZG = Edit(gbPosunZG, "lePosunZG");
    // The same default that setDateTimeX(false) restores.
    lePosunZG->setText(QStringLiteral("5"));
    shift->addWidget(chbxPosunZG);
    shift->addWidget(labPosunZG);
    shift->addWidget(lePosunZG);
    layout->addWidget(gbPosunZG);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(BitBtn1);

    // Typing a limit or switching the moving window on makes the axis fixed.
    for (QLineEdit* edit : {labedtMinZG, labedtMaxZG}) {
        // textEdited fires only on user typing, not on openFor's setText, so filling the window
        // does not switch off Automatic.
        connect(edit, &QLineEdit::textEdited, this, [this] { chbxAutoZG->setChecked(false); });
    }
    // Switching the moving window off leaves Automatic as it is.
    connect(chbxPosunZG, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chbxAutoZG->setChecked(false);
    });
    // Turning Automatic on refits at once; turning it off keeps the axis at its current range.
    connect(chbxAutoZG, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        if (on) {
            chart_.setAutomatic(axis_, true);
            chart_.fitAutomaticAxes();
        } else {
            chart_.setAutomatic(axis_, false);
        }
        chart_.replot();
    });
    // The step is read as it is typed and again on Enter; applyIncrement decides which of the two
    // counts.
    connect(labedtJednotkaZG, &QLineEdit::textEdited, this, [this] { applyIncrement(false); });
    connect(labedtJednotkaZG, &QLineEdit::returnPressed, this, [this] { applyIncrement(true); });
    connect(sejednotkaZG, &QSpinBox::valueChanged, this, [this](int count) {
        if (filling_) return;
        chart_.setMinorTicks(axis_, count);
        chart_.replot();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Only the X axis can be a date-time axis.
bool TfrmZGnastavOsu::dateAxis() const {
    return axis_ == AxisId::Bottom && dateTimeX_;
}

// The early return keeps a typed step when nothing changes; a real change resets the caption and
// step to that format's default, "0:5:0" or "5".
void TfrmZGnastavOsu::setDateTimeX(bool on) {
    if (dateTimeX_ == on) return;
    dateTimeX_ = on;
    labPosunZG->setText(on ? QStringLiteral("posun o h:m:s") : QStringLiteral("posun o"));
    lePosunZG->setText(on ? QStringLiteral("0:5:0") : QStringLiteral("5"));
}

bool TfrmZGnastavOsu::shiftOn() const {
    return chbxPosunZG->isChecked();
}

QString TfrmZGnastavOsu::shiftText() const {
    return lePosunZG->text();
}

void TfrmZGnastavOsu::openFor(AxisId axis, const DateFormatState& dateFormat) {
    axis_ = axis;
    format_ = dateFormat;
    // While filling_ is set, the Automatic and minor-tick handlers return early, so showing the
    // axis's state does not rewrite the chart.
    filling_ = true;
    const QString name = AxisName(axis);
    labMinZG->setText(QStringLiteral("min ") + name);
    labMaxZG->setText(QStringLiteral("max ") + name);
    gbJednotkaZG->setTitle(QStringLiteral("Jednotka osy ") + name);
    labedtMinZG->setText(LiveAxisText(chart_.minimum(axis), dateAxis(), format_));
    labedtMaxZG->setText(LiveAxisText(chart_.maximum(axis), dateAxis(), format_));
    const double step = chart_.increment(axis);
    // An increment of zero or less shows as an empty edit.
    labedtJednotkaZG->setText(step > 0 ? LiveAxisText(step, dateAxis(), format_) : QString());
    sejednotkaZG->setValue(chart_.minorTicks(axis));
    chbxAutoZG->setChecked(chart_.automatic(axis));
    // The moving-window group applies to the X axis only.
    gbPosunZG->setVisible(axis == AxisId::Bottom);
    filling_ = false;
    // Calling openFor on a window that is already open refills it and brings it to the front.
    show();
    raise();
}

void TfrmZGnastavOsu::applyIncrement(bool enterPressed) {
    if (dateAxis() && !enterPressed) return;  // a date-time is read once it is complete
    const std::optional<double> step =
        ReadLiveAxisText(labedtJednotkaZG->text(), dateAxis(), format_);
    if (!step || !(*step > 0)) return;  // a text that does not read is left alone
    // A text that reads but is zero or negative never reaches the chart.
    chart_.setIncrement(axis_, *step);
    chart_.replot();
}

void TfrmZGnastavOsu::BitBtn1Click() {
    const std::optional<double> low = ReadLiveAxisText(labedtMinZG->text(), dateAxis(), format_);
    const std::optional<double> high = ReadLiveAxisText(labedtMaxZG->text(), dateAxis(), format_);
    // Limits apply only with Automatic off and both texts readable; min 10 and max 2 give the
    // range 2 to 10.
    if (!chbxAutoZG->isChecked() && low && high) {
        // Both limits at once: the axis never holds a minimum above its maximum.
        chart_.setRange(axis_, std::min(*low, *high), std::max(*low, *high));
        chart_.replot();
    }
    // The window closes whether or not the limits were applied, so unreadable limits are dropped
    // without a message.
    hide();
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmZGnastavOsu.cpp"
