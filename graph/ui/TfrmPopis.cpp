/*
 * Edits the look of one chart label. Open loads a label number and its LabelLook, then shows the
 * window. Changes to font, background and text colour repaint the memo at once through
 * ShowMemoLook. OK emits the label number with a look rebuilt from the controls, and the two
 * delete buttons emit their requests; each of these three buttons hides the window. The window
 * keeps no labels of its own, only the number of the one being edited.
 */
#include "graph/ui/TfrmPopis.h"

#include "base/NamedColours.h"
#include "base/ui/ColourToQt.h"
#include "base/ui/PaletteGrid.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace plotwise {

TfrmPopis::TfrmPopis(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmPopis"));
    setWindowTitle(QStringLiteral("Popisek - nastavení"));
    // The default chooser asks QFontDialog and returns nullopt on cancel, so the font stays as it
    // was. chooseFont is public and can be replaced.
    chooseFont = [](const QFont& current, QWidget* p) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, current, p);
        if (!ok) return std::nullopt;
        return f;
    };
    auto* grid = new QGridLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    grid->addWidget(Memo1, 0, 0, 1, 3);
    bbtnFont = new QPushButton(QStringLiteral("Font"), this);
    bbtnFont->setObjectName(QStringLiteral("bbtnFont"));
    grid->addWidget(bbtnFont, 1, 0);
    cbBarvaPisma = new ColourBox(this);
    cbBarvaPisma->setObjectName(QStringLiteral("cbBarvaPisma"));
    cbBarvaPisma->setToolTip(QStringLiteral("barva písma"));
    grid->addWidget(cbBarvaPisma, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("barva pozadí"), this), 2, 0);
    ColorGrid1 = new PaletteGrid(this);
    ColorGrid1->setObjectName(QStringLiteral("ColorGrid1"));
    grid->addWidget(ColorGrid1, 2, 1, 1, 2);
    auto check = [this, grid](const char* name, const QString& text, int row) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        grid->addWidget(c, row, 0, 1, 3);
        return c;
    };
    chbxFrame = check("chbxFrame", QStringLiteral("Rámeček"), 3);
    chbxzakulroh = check("chbxzakulroh", QStringLiteral("Zakulacené rohy"), 4);
    chbxTransparent = check("chbxTransparent", QStringLiteral("Transparentní"), 5);
    auto button = [this, grid](const char* name, const QString& text, int row, int column) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        grid->addWidget(b, row, column);
        return b;
    };
    bbtnOK = button("bbtnOK", QStringLiteral("OK"), 6, 0);
    bbtnSmaz = button("bbtnSmaz", QStringLiteral("Smaž popisek"), 6, 1);
    bbtnSmazVse = button("bbtnSmazVse", QStringLiteral("Smaž všechny popisky"), 6, 2);

    connect(bbtnFont, &QPushButton::clicked, this, [this] {
        if (const auto f = chooseFont(font_, this)) {
            font_ = *f;
            ShowMemoLook();
        }
    });
    // The palette index is ignored; only the colour becomes the fill.
    connect(ColorGrid1, &PaletteGrid::clicked, this, [this](int, std::uint32_t colour) {
        fill_ = colour;
        ShowMemoLook();
    });
    // The text colour is not stored separately but read from the box whenever the memo is painted
    // and when look() is built.
    connect(cbBarvaPisma, &ColourBox::colourChanged, this, [this] { ShowMemoLook(); });
    connect(bbtnOK, &QPushButton::clicked, this, [this] {
        // look() is built at this moment, so the memo text as it stands now is what gets applied.
        Q_EMIT applied(label_, look());
        hide();
    });
    connect(bbtnSmaz, &QPushButton::clicked, this, [this] {
        Q_EMIT deleteRequested(label_);
        hide();
    });
    connect(bbtnSmazVse, &QPushButton::clicked, this, [this] {
        Q_EMIT deleteAllRequested();
        hide();
    });
}

void TfrmPopis::Open(int label, const LabelLook& look) {
    label_ = label;
    font_ = look.font;
    fill_ = look.fill;
    Memo1->setPlainText(look.lines.join(u'\n'));
    cbBarvaPisma->setColour(look.textColour);
    // A fill that is not in the palette leaves the grid's selection as it was, yet fill_ still
    // holds that colour.
    if (const int i = PaletteIndexOf(look.fill); i >= 0) ColorGrid1->setForegroundIndex(i);
    chbxFrame->setChecked(look.frame);
    chbxzakulroh->setChecked(look.rounded);
    chbxTransparent->setChecked(look.transparent);
    ShowMemoLook();
    show();
    raise();
}

LabelLook TfrmPopis::look() const {
    LabelLook l;
    // Open joins the lines with '\n' and this splits them again. An empty memo gives one empty
    // line rather than none.
    l.lines = Memo1->toPlainText().split(u'\n');
    l.font = font_;
    l.textColour = cbBarvaPisma->colour();
    l.fill = fill_;
    l.frame = chbxFrame->isChecked();
    l.rounded = chbxzakulroh->isChecked();
    l.transparent = chbxTransparent->isChecked();
    return l;
}

// The memo shows the text as the label will.
void TfrmPopis::ShowMemoLook() {
    // Base becomes the background fill and Text the text colour.
    Memo1->setFont(font_);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, ToQColor(fill_));
    p.setColor(QPalette::Text, ToQColor(cbBarvaPisma->colour()));
    Memo1->setPalette(p);
}

void TfrmPopis::keyPressEvent(QKeyEvent* event) {
    // Esc hides without emitting anything; the edits stay in the controls until the next Open
    // overwrites them.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmPopis.cpp"
