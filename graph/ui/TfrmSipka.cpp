/*
 * Edits one chart arrow in a tool window that stays on top of the chart. Open stores the arrow
 * number and colour in arrow_ and colour_, loads the controls and shows the window. A palette-grid
 * click changes only colour_, and the anchor box reports each toggle at once through
 * anchorToggled. OK emits applied with colour_ and the spin value, and the two delete buttons emit
 * their requests. Each of these buttons then hides the window rather than closing it.
 */
#include "graph/ui/TfrmSipka.h"

#include "base/NamedColours.h"
#include "base/ui/PaletteGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace plotwise {

TfrmSipka::TfrmSipka(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSipka"));
    setWindowTitle(QStringLiteral("Šipka - nastavení"));
    auto* grid = new QGridLayout(this);
    ColorGrid1 = new PaletteGrid(this);
    ColorGrid1->setObjectName(QStringLiteral("ColorGrid1"));
    grid->addWidget(ColorGrid1, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("šířka šipky"), this), 1, 0);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 10);
    grid->addWidget(SpinEdit1, 1, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("Ukotvit šipku"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    grid->addWidget(CheckBox1, 2, 0, 1, 3);
    // Builds one push button with the given object name and puts it in row 3 of the grid at the
    // given column.
    auto button = [this, grid](const char* name, const QString& text, int column) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        grid->addWidget(b, 3, column);
        return b;
    };
    // OK, "Smaž šipku" and "Smaž všechny šipky" fill columns 0, 1 and 2 of that row, below the
    // grid, the spin box and the check box.
    bbtnOK = button("bbtnOK", QStringLiteral("OK"), 0);
    bbtnSmaz = button("bbtnSmaz", QStringLiteral("Smaž šipku"), 1);
    bbtnSmazVse = button("bbtnSmazVse", QStringLiteral("Smaž všechny šipky"), 2);

    // Only the stored colour changes here; nothing is emitted until OK, so a cancelled edit leaves
    // the arrow unchanged.
    connect(ColorGrid1, &PaletteGrid::clicked, this,
            [this](int, std::uint32_t colour) { colour_ = colour; });
    connect(CheckBox1, &QCheckBox::toggled, this,
            [this](bool on) { Q_EMIT anchorToggled(arrow_, on); });
    connect(bbtnOK, &QPushButton::clicked, this, [this] {
        Q_EMIT applied(arrow_, colour_, SpinEdit1->value());
        hide();
    });
    connect(bbtnSmaz, &QPushButton::clicked, this, [this] {
        Q_EMIT deleteRequested(arrow_);
        hide();
    });
    connect(bbtnSmazVse, &QPushButton::clicked, this, [this] {
        Q_EMIT deleteAllRequested();
        hide();
    });
}

// The arrow number given here is the one every later signal carries, until the next Open.
void TfrmSipka::Open(int arrow, std::uint32_t colour, int width, bool anchored, bool labelsExist) {
    arrow_ = arrow;
    colour_ = colour;
    // A colour with no palette index (a negative result) leaves the grid's marked cell as it was,
    // but colour_ still holds the given colour, so OK returns it unchanged unless a cell is
    // clicked.
    if (const int i = PaletteIndexOf(colour); i >= 0) ColorGrid1->setForegroundIndex(i);
    SpinEdit1->setValue(width);
    {
        // Blocks toggled while the box is loaded, so loading the caller's own state does not emit
        // anchorToggled back to it.
        const QSignalBlocker quiet(CheckBox1);
        CheckBox1->setChecked(anchored);
    }
    // Without any label the box is disabled but still shows the anchored state passed in.
    CheckBox1->setEnabled(labelsExist);
    show();
    raise();
}

void TfrmSipka::keyPressEvent(QKeyEvent* event) {
    // Escape hides without emitting applied, so colour and width edits since Open are dropped; an
    // anchor toggle has already been reported.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmSipka.cpp"
