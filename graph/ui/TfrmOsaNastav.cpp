/*
 * Edits one axis of the chart through ChartAdapter and stores some of the choices in Settings.
 * OpenFor picks the target axis and fills every control from the chart while filling_ is set, so
 * the change handlers do not write back. Grid, grid colour, minor ticks, label separation,
 * decimals and position apply at once. Range, inversion, logarithmic scale, iM and increment wait
 * for OK (bbtnOKClick). Limits appear as text: fixed-point numbers, or dates on a date-time bottom
 * axis. limitsEdited_ tells OK whether to parse those texts or keep the exact chart range. Drag
 * zoom on the chart is off while the window is visible.
 */
#include "graph/ui/TfrmOsaNastav.h"
#include "base/ConversionError.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/ui/ColourBox.h"
#include "base/ui/ColourToQt.h"
#include "graph/AxisKeys.h"
#include "graph/chart/ChartWidget.h"
#include "graph/chart/DayTicker.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plotwise {
namespace {

// This format serves both for showing and for parsing bottom-axis limits; LimitValue also accepts
// the date alone.
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

QSpinBox* Spin(const QString& name, int low, int high, int step, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    s->setSingleStep(step);
    return s;
}

QCheckBox* Check(const QString& name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

}  // namespace

// chart and settings are held by reference, so both must outlive the window.
TfrmOsaNastav::TfrmOsaNastav(ChartAdapter& chart, Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), chart_(chart), settings_(settings) {
    setObjectName(QStringLiteral("frmOsaNastav"));
    setWindowTitle(QStringLiteral("nastavení Osy"));
    auto* layout = new QVBoxLayout(this);

    auto* range = new QGridLayout;
    labmin = new QLabel(QStringLiteral("min X"), this);
    labmax = new QLabel(QStringLiteral("max X"), this);
    labedtmin = new QLineEdit(this);
    labedtmin->setObjectName(QStringLiteral("labedtmin"));
    labedtmax = new QLineEdit(this);
    labedtmax->setObjectName(QStringLiteral("labedtmax"));
    scrMin = new QScrollBar(Qt::Horizontal, this);
    scrMin->setObjectName(QStringLiteral("scrMin"));
    scrMax = new QScrollBar(Qt::Horizontal, this);
    scrMax->setObjectName(QStringLiteral("scrMax"));
    // Both bars span 0..kLimitScrollSteps, with a page step of a twentieth of that. Positions map
    // to values inside full_ through LimitScrollValue and LimitScrollPosition.
    for (QScrollBar* bar : {scrMin, scrMax}) {
        bar->setRange(0, kLimitScrollSteps);
        bar->setPageStep(kLimitScrollSteps / 20);
        bar->setSingleStep(kLimitScrollSteps / 1000);
    }
    range->addWidget(labmin, 0, 0);
    range->addWidget(labedtmin, 0, 1);
    range->addWidget(scrMin, 1, 0, 1, 2);
    range->addWidget(labmax, 2, 0);
    range->addWidget(labedtmax, 2, 1);
    range->addWidget(scrMax, 3, 0, 1, 2);
    layout->addLayout(range);

    auto* flags = new QHBoxLayout;
    chbxAuto = Check(QStringLiteral("chbxAuto"), QStringLiteral("Automatic"), this);
    chbxZameklimit =
        Check(QStringLiteral("chbxZameklimit"), QStringLiteral("Zamknout rozsahy os"), this);
    chbxIM = Check(QStringLiteral("chbxIM"), QStringLiteral("iM"), this);
    chbxIM->setToolTip(QStringLiteral("inteligentní měřítko"));
    flags->addWidget(chbxAuto);
    flags->addWidget(chbxZameklimit);
    flags->addWidget(chbxIM);
    layout->addLayout(flags);

    auto* grid = new QGroupBox(QStringLiteral("Mřížka"), this);
    auto* gridRow = new QHBoxLayout(grid);
    chbxGrid = Check(QStringLiteral("chbxGrid"), QStringLiteral("Mřížka (ON/OFF)"), grid);
    mrizkacolor = new ColourBox(grid);
    mrizkacolor->setObjectName(QStringLiteral("mrizkacolor"));
    gridRow->addWidget(chbxGrid);
    gridRow->addWidget(new QLabel(QStringLiteral("barva"), grid));
    gridRow->addWidget(mrizkacolor, 1);
    layout->addWidget(grid);

    GroupJednotka = new QGroupBox(QStringLiteral("Jednotka osy X"), this);
    GroupJednotka->setObjectName(QStringLiteral("GroupJednotka"));
    auto* unit = new QGridLayout(GroupJednotka);
    labedtJednotka = new QLineEdit(GroupJednotka);
    labedtJednotka->setObjectName(QStringLiteral("labedtJednotka"));
    // Its value is used as the minor tick count: applied at once by its handler and again on OK.
    sejednotka = Spin(QStringLiteral("sejednotka"), -1000, 1000000, 1, GroupJednotka);
    SpinEdit2 = Spin(QStringLiteral("SpinEdit2"), 0, 500, 10, GroupJednotka);
    unit->addWidget(labedtJednotka, 0, 0);
    unit->addWidget(sejednotka, 0, 1);
    unit->addWidget(new QLabel(QStringLiteral("popisek"), GroupJednotka), 1, 0);
    unit->addWidget(SpinEdit2, 1, 1);
    layout->addWidget(GroupJednotka);

    auto* format = new QGroupBox(QStringLiteral("Formát osy"), this);
    auto* formatRow = new QHBoxLayout(format);
    SpinEdit1 = Spin(QStringLiteral("SpinEdit1"), 1, 6, 1, format);
    BitBtn1 = new QPushButton(QStringLiteral("FONT"), format);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    chbxAllOsF =
        Check(QStringLiteral("chbxAllOsF"), QStringLiteral("nastavit pro všechny osy"), format);
    formatRow->addWidget(new QLabel(QStringLiteral("Desetin.míst"), format));
    formatRow->addWidget(SpinEdit1);
    formatRow->addWidget(BitBtn1);
    formatRow->addWidget(chbxAllOsF);
    layout->addWidget(format);

    GroupPosun = new QGroupBox(QStringLiteral("Posunutí osy (%)"), this);
    auto* posRow = new QHBoxLayout(GroupPosun);
    sePosunOsy = Spin(QStringLiteral("sePosunOsy"), 0, 100, 1, GroupPosun);
    posRow->addWidget(sePosunOsy);
    layout->addWidget(GroupPosun);

    chbxInvert = Check(QStringLiteral("chbxInvert"), QStringLiteral("Obrácená osa"), this);
    chbxLogaritmic =
        Check(QStringLiteral("chbxLogaritmic"), QStringLiteral("Logaritmické měřítko"), this);
    layout->addWidget(chbxInvert);
    layout->addWidget(chbxLogaritmic);
    bbtnOK = new QPushButton(QStringLiteral("OK"), this);
    bbtnOK->setObjectName(QStringLiteral("bbtnOK"));
    layout->addWidget(bbtnOK);

    // Typing a limit or moving a limit bar leaves the automatic range.
    for (QLineEdit* e : {labedtmin, labedtmax}) {
        // textEdited fires only when the user types, not on setText, so filling the edits from
        // code leaves Automatic alone.
        connect(e, &QLineEdit::textEdited, this, [this] {
            chbxAuto->setChecked(false);
            limitsEdited_ = true;
        });
    }
    // A moved bar rewrites its edit with the value at that position. While OpenFor sets the bars,
    // ScrollToLimit returns early.
    connect(scrMin, &QScrollBar::valueChanged, this, [this] { ScrollToLimit(scrMin, labedtmin); });
    connect(scrMax, &QScrollBar::valueChanged, this, [this] { ScrollToLimit(scrMax, labedtmax); });
    connect(chbxZameklimit, &QCheckBox::clicked, this,
            [this](bool on) { Q_EMIT rangeLockChanged(on); });
    // clicked is not emitted by setChecked, so filling the check box in OpenFor does not reapply
    // or restore the grid.
    connect(chbxGrid, &QCheckBox::clicked, this, [this](bool on) {
        chart_.setGridVisible(target_, on);
        settings_.setBoolean(AxisKeysOf(target_).gridVisible, on);
        chart_.replot();
        Q_EMIT gridChanged();
    });
    // This and the spin box handlers below check filling_, because setColour and setValue in
    // OpenFor emit their change signals.
    connect(mrizkacolor, &ColourBox::colourChanged, this, [this](std::uint32_t colour) {
        if (filling_) return;
        chart_.setGridColour(target_, colour);
        settings_.setColour(AxisKeysOf(target_).gridColour, colour);
        chart_.replot();
    });
    connect(sejednotka, &QSpinBox::valueChanged, this, [this](int n) {
        if (filling_) return;
        chart_.setMinorTicks(target_, n);
        settings_.setText(AxisKeysOf(target_).minor, QString::number(n));
        chart_.replot();
    });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this](int percent) {
        if (filling_) return;
        chart_.setLabelSeparation(target_, percent);
        settings_.setInteger(AxisKeysOf(target_).separation, percent);
        chart_.replot();
    });
    // Decimals never apply to the bottom axis, where the box is disabled; they are set on the
    // chart but not written to the settings here.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int decimals) {
        if (filling_ || target_ == AxisId::Bottom) return;
        chart_.setDecimals(target_, decimals);
        chart_.replot();
    });
    // Position never applies to the right axis, whose group is disabled.
    connect(sePosunOsy, &QSpinBox::valueChanged, this, [this](int percent) {
        if (filling_ || target_ == AxisId::Right) return;
        chart_.setPositionPercent(target_, percent);
        chart_.replot();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ChooseFont(chbxAllOsF->isChecked()); });
    // Ticking "all axes" opens the font dialog at once; unticking only changes what the next FONT
    // press affects.
    connect(chbxAllOsF, &QCheckBox::clicked, this, [this](bool on) {
        if (on) ChooseFont(true);
    });
    connect(bbtnOK, &QPushButton::clicked, this, [this] { bbtnOKClick(); });
}

QString TfrmOsaNastav::axisName() const {
    // Bottom gives X, Left gives Y1, and any other axis gives Y2.
    return target_ == AxisId::Bottom ? QStringLiteral("X")
           : target_ == AxisId::Left ? QStringLiteral("Y1")
                                     : QStringLiteral("Y2");
}

bool TfrmOsaNastav::rangeLock() const {
    return chbxZameklimit->isChecked();
}

void TfrmOsaNastav::setRangeLock(bool on) {
    chbxZameklimit->setChecked(on);
}

void TfrmOsaNastav::setIntelligentScale(AxisId axis, bool on) {
    // The bottom axis has no iM. For the left and right axes the flag sits in fit_, indexed by the
    // integer value of AxisId. The axis line turns black again when iM is off.
    if (axis == AxisId::Bottom) return;
    fit_[static_cast<int>(axis)] = on;
    chart_.setAxisLineColour(axis, on ? 0x0000FF : 0x000000);  // red while it fits
}

QString TfrmOsaNastav::LimitText(double value) const {
    // Dates are used only for the bottom axis when the chart says it is a date-time axis.
    // Otherwise the value is formatted with 8 width and 2 decimals, so 3.14159 shows as "
    // 3.14".
    if (target_ == AxisId::Bottom && chart_.dateTimeAxis(AxisId::Bottom)) {
        return DayTicker::DayToDateTime(value).toString(kDateTimeFormat);
    }
    return FormatFixed(value, 8, 2);
}

double TfrmOsaNastav::LimitValue(const QString& text) const {
    if (target_ == AxisId::Bottom && chart_.dateTimeAxis(AxisId::Bottom)) {
        // Tries the full date-time first, then the date alone (midnight); if both fail,
        // ConversionError is thrown.
        QDateTime t = QDateTime::fromString(text.trimmed(), kDateTimeFormat);
        if (!t.isValid()) {
            t = QDateTime::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        }
        if (!t.isValid()) {
            throw ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(text));
        }
        // The typed fields are read as UTC before conversion to a day number.
        t.setTimeSpec(Qt::UTC);
        return DayTicker::DateTimeToDay(t);
    }
    return StrToFloat(text.trimmed());
}

void TfrmOsaNastav::ShowLimits(double minimum, double maximum) {
    labedtmin->setText(LimitText(minimum));
    labedtmax->setText(LimitText(maximum));
    // Every call marks the limits as edited, including the one inside OpenFor, which clears the
    // flag again at its end.
    limitsEdited_ = true;  // a picked range: OK applies these texts
}

void TfrmOsaNastav::ScrollToLimit(QScrollBar* bar, QLineEdit* edit) {
    if (filling_) return;
    // The bar position is turned into a value inside full_, written as limit text, and the axis
    // leaves Automatic.
    edit->setText(LimitText(LimitScrollValue(bar->value(), full_)));
    chbxAuto->setChecked(false);
    limitsEdited_ = true;
}

void TfrmOsaNastav::OpenFor(AxisId axis, AxisRange full) {
    target_ = axis;
    full_ = full;
    // filling_ must be set before any control changes, or the handlers would write the controls'
    // old values to the chart and settings.
    filling_ = true;
    // Showing first disables drag zoom through showEvent.
    show();
    raise();
    chbxAuto->setChecked(chart_.automatic(axis));
    const QString name = axisName();
    labmin->setText(QStringLiteral("min ") + name);
    labmax->setText(QStringLiteral("max ") + name);
    ShowLimits(chart_.minimum(axis), chart_.maximum(axis));
    // For the right axis the position box keeps the previous axis's value; for the bottom axis the
    // same holds for decimals and iM.
    GroupPosun->setEnabled(axis != AxisId::Right);
    if (axis != AxisId::Right) sePosunOsy->setValue(chart_.positionPercent(axis));
    chbxIM->setVisible(axis != AxisId::Bottom);
    if (axis != AxisId::Bottom) {
        chbxIM->setChecked(fit_[static_cast<int>(axis)]);
        SpinEdit1->setValue(chart_.decimals(axis));
    }
    SpinEdit1->setEnabled(axis != AxisId::Bottom);
    chbxGrid->setChecked(chart_.gridVisible(axis));
    mrizkacolor->setColour(chart_.gridColour(axis));
    const AxisSettingKeys k = AxisKeysOf(axis);
    GroupJednotka->setTitle(
        (languageCode_ == 2 ? QStringLiteral("Axis unit ") : QStringLiteral("Jednotka osy ")) +
        name);
    labedtJednotka->setText(settings_.text(k.unit));
    // Empty or unreadable stored text gives 3 minor ticks.
    sejednotka->setValue(TryStrToInt(settings_.text(k.minor)).value_or(3));
    SpinEdit2->setValue(chart_.labelSeparation(axis));
    // Set while filling_ is true, so the bars do not rewrite the limit edits.
    scrMin->setValue(LimitScrollPosition(chart_.minimum(axis), full));
    scrMax->setValue(LimitScrollPosition(chart_.maximum(axis), full));
    chbxInvert->setChecked(chart_.inverted(axis));
    chbxLogaritmic->setChecked(chart_.logarithmic(axis));
    filling_ = false;
    // Cleared last, because ShowLimits has just set it.
    limitsEdited_ = false;
}

void TfrmOsaNastav::ApplyLimitTexts(AxisId axis, AxisRange full, const QString& minimum,
                                    const QString& maximum) {
    // OpenFor shows the window and fills it. The given texts then replace the shown limits,
    // Automatic is turned off, and the texts are applied as OK would apply them, which hides the
    // window again.
    OpenFor(axis, full);
    labedtmin->setText(minimum);
    labedtmax->setText(maximum);
    chbxAuto->setChecked(false);
    limitsEdited_ = true;
    bbtnOKClick();
}

// On a ConversionError the remaining steps of the try block are skipped: the window stays open and
// shows the error. The chart is still replotted and applied is still emitted.
void TfrmOsaNastav::bbtnOKClick() {
    const AxisId id = target_;
    const AxisSettingKeys k = AxisKeysOf(id);
    try {
        if (chbxAuto->isChecked()) {
            chart_.setAutomatic(id, true);
        } else if (limitsEdited_) {
            // Both limits are parsed before setRange, so a bad text in either one leaves the range
            // untouched.
            const double low = LimitValue(labedtmin->text());
            const double high = LimitValue(labedtmax->text());
            chart_.setRange(id, low, high);
        } else {
            // The shown texts are rounded: untouched limits keep the exact range.
            chart_.setRange(id, chart_.minimum(id), chart_.maximum(id));
        }
        hide();
        // The settings writes below all happen while this IniFile::Batch lives, up to the end of
        // the try block.
        IniFile::Batch batch(settings_.ini());
        // Only X and Y1 keep their last typed limit texts; the right axis stores none.
        if (id == AxisId::Bottom) {
            settings_.setText(keys::LastMinX, labedtmin->text());
            settings_.setText(keys::LastMaxX, labedtmax->text());
        } else if (id == AxisId::Left) {
            settings_.setText(keys::LastMinY, labedtmin->text());
            settings_.setText(keys::LastMaxY, labedtmax->text());
        }
        chart_.setInverted(id, chbxInvert->isChecked());
        chart_.setLogarithmic(id, chbxLogaritmic->isChecked());
        // setIntelligentScale also recolours the axis line.
        if (id != AxisId::Bottom) setIntelligentScale(id, chbxIM->isChecked());
        // A date-time axis keeps its calendar steps.
        if (!(id == AxisId::Bottom && chart_.dateTimeAxis(id))) {
            const QString unit = labedtJednotka->text().trimmed();
            // An empty unit text gives an increment of 0.
            chart_.setIncrement(id, unit.isEmpty() ? 0.0 : StrToFloat(unit));
            settings_.setText(k.unit, labedtJednotka->text());
        }
        chart_.setMinorTicks(id, sejednotka->value());
    } catch (const ConversionError& e) {
        showError(e.message());
    }
    chart_.replot();
    Q_EMIT applied();
}

// Cancelling the dialog changes nothing. The target axis's label colour is kept and, with allAxes,
// copied to the other axes together with the font; each changed axis has its font written to the
// settings.
void TfrmOsaNastav::ChooseFont(bool allAxes) {
    bool ok = false;
    const QFont font =
        QFontDialog::getFont(&ok, chart_.labelFont(target_), this, QStringLiteral("FONT"));
    if (!ok) return;
    const std::uint32_t colour = chart_.labelColour(target_);
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
        if (id != target_ && !allAxes) continue;
        chart_.setLabelFont(id, font, colour);
        FontToSettings(settings_, AxisKeysOf(id).font, font, colour);
    }
    chart_.replot();
}

// languageCode_ 2 gives an English title; any other code gives Czech.
void TfrmOsaNastav::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical,
                    languageCode_ == 2 ? QStringLiteral("Error") : QStringLiteral("Chyba"), text,
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

void TfrmOsaNastav::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

// No drag zoom on the chart while the window is open.
void TfrmOsaNastav::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    chart_.widget()->setZoomEnabled(false);
}

// Any hide re-enables zoom, whether it comes from OK, Esc or ApplyLimitTexts.
void TfrmOsaNastav::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    chart_.widget()->setZoomEnabled(true);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmOsaNastav.cpp"
