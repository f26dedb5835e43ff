/*
 * The FILTROVÁNÍ tool window: three fields for the row filter's column, value and tolerance, one
 * for the sample step, and a state line. Nothing is applied here. Each OK parses its fields, emits
 * rowFilterChanged or sampleStepChanged for the main window's next graph, then hides. ShowState
 * fills the fields from the current settings. ShowFilterState keeps the state line and the
 * "Vypnout" button in step with the filter last shown or emitted.
 */
#include "calc/ui/TfrmFiltrovani.h"

#include "base/ConversionError.h"
#include "base/Messages.h"
#include "base/NumberText.h"
#include "calc/CurveFilter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace plotwise {

TfrmFiltrovani::TfrmFiltrovani(int languageCode, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), languageCode_(languageCode) {
    setObjectName(QStringLiteral("frmFiltrovani"));
    setWindowTitle(QStringLiteral("FILTROVÁNÍ"));
    auto* layout = new QVBoxLayout(this);
    // Each field's caption goes in grid row 0 and the edit below it in row 1 of the same column.
    auto field = [](QWidget* parent, QGridLayout* grid, const char* name, const QString& caption,
                    int column) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(90);
        grid->addWidget(new QLabel(caption, parent), 0, column);
        grid->addWidget(e, 1, column);
        return e;
    };

    auto* criterion = new QGroupBox(QStringLiteral("Filtrování zobrazení podle kritéria"), this);
    auto* grid = new QGridLayout(criterion);
    lecissloupce = field(criterion, grid, "lecissloupce", QStringLiteral("číslo sloupce"), 0);
    lehodnota = field(criterion, grid, "lehodnota", QStringLiteral("hodnota"), 1);
    leplusmin = field(criterion, grid, "leplusmin", QStringLiteral("+ -"), 2);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), criterion);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Disabled at start; the textChanged handlers below enable it.
    BitBtn1->setEnabled(false);
    grid->addWidget(BitBtn1, 1, 3);
    bbtnFiltrVyp = new QPushButton(QStringLiteral("Vypnout"), criterion);
    bbtnFiltrVyp->setObjectName(QStringLiteral("bbtnFiltrVyp"));
    bbtnFiltrVyp->setToolTip(QStringLiteral("Filtr řádků vypnout: graf ukáže všechny řádky"));
    grid->addWidget(bbtnFiltrVyp, 1, 4);
    labFiltrStav = new QLabel(criterion);
    labFiltrStav->setObjectName(QStringLiteral("labFiltrStav"));
    grid->addWidget(labFiltrStav, 2, 0, 1, 5);
    layout->addWidget(criterion);

    auto* sampling = new QGroupBox(this);
    auto* samplingGrid = new QGridLayout(sampling);
    leNvzorek =
        field(sampling, samplingGrid, "leNvzorek", QStringLiteral("Zobraz každý N vzorek"), 0);
    // A step of 1 reads every line.
    leNvzorek->setText(QStringLiteral("1"));
    BitBtn2 = new QPushButton(QStringLiteral("OK"), sampling);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    samplingGrid->addWidget(BitBtn2, 1, 1);
    layout->addWidget(sampling);

    labFiltrPokyny = new QLabel(QStringLiteral("Po kliknutí na OK,  vytvoř graf [CTRL+Q]"), this);
    labFiltrPokyny->setObjectName(QStringLiteral("labFiltrPokyny"));
    labFiltrPokyny->setStyleSheet(QStringLiteral("color: blue;"));
    layout->addWidget(labFiltrPokyny);

    // OK only while all three fields have text.
    for (QLineEdit* e : {lecissloupce, lehodnota, leplusmin}) {
        connect(e, &QLineEdit::textChanged, this, [this] {
            // This checks only that the fields are not empty. Whether they convert is checked at
            // the click.
            BitBtn1->setEnabled(!lecissloupce->text().isEmpty() && !lehodnota->text().isEmpty() &&
                                !leplusmin->text().isEmpty());
        });
    }
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFiltrovani::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmFiltrovani::BitBtn2Click);
    connect(bbtnFiltrVyp, &QPushButton::clicked, this, [this] {
        // Switching off emits a default-constructed RowFilter, the one the constructor shows at
        // start. The fields keep their text, so OK can switch the same filter on again.
        RowFilter off;
        ShowFilterState(off);
        emit rowFilterChanged(off);
    });
    ShowFilterState({});
}

void TfrmFiltrovani::ShowState(const RowFilter& filter, const QString& sampleStep) {
    // An off filter leaves the fields as they were, so the last criterion typed stays ready.
    if (filter.on) {
        lecissloupce->setText(QString::number(filter.column));
        lehodnota->setText(FloatToStr(filter.value));
        leplusmin->setText(FloatToStr(filter.tolerance));
    }
    leNvzorek->setText(sampleStep);
    ShowFilterState(filter);
}

void TfrmFiltrovani::ShowFilterState(const RowFilter& filter) {
    labFiltrStav->setText(filter.on
                              ? QStringLiteral("zapnuto: sloupec %1 = %2 ± %3")
                                    .arg(filter.column)
                                    .arg(FloatToStr(filter.value), FloatToStr(filter.tolerance))
                              : QStringLiteral("vypnuto"));
    // "Vypnout" is enabled only while a filter is on.
    bbtnFiltrVyp->setEnabled(filter.on);
}

void TfrmFiltrovani::BitBtn1Click() {
    RowFilter filter;
    try {
        filter = ParseRowFilter(lecissloupce->text(), lehodnota->text(), leplusmin->text());
    } catch (const ConversionError& e) {
        ShowError(e.message());
        return;
    }
    ShowFilterState(filter);
    emit rowFilterChanged(filter);
    hide();
}

void TfrmFiltrovani::BitBtn2Click() {
    const std::optional<int> step = TryStrToInt(leNvzorek->text().trimmed());
    // Zero, negatives and text that is not a whole number are refused.
    if (!step || *step < 1) {
        ShowError(
            QStringLiteral("'%1' is not a valid sample step (1 or more)").arg(leNvzorek->text()));
        return;
    }
    // QString::number of the parsed value is emitted, not the typed text, so the surrounding
    // blanks are gone.
    emit sampleStepChanged(QString::number(*step));
    hide();
}

void TfrmFiltrovani::ShowError(const QString& text) {
    // Only the caption follows languageCode_; the text is shown as given.
    QMessageBox box(QMessageBox::Critical, Msg(MsgId::ErrorCaption, languageCode_), text,
                    QMessageBox::Ok, this);
    box.exec();
}

void TfrmFiltrovani::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc hides the window without destroying it, so the fields keep their text for the next
        // show.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmFiltrovani.cpp"
