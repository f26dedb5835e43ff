/*
 * Shows a tool window that stays on top and reads out two picked points and their difference. Two
 * checkable panels choose which point the next chart click sets: pressedPanel gives 1, 2, or 0 for
 * neither. ShowDifferences fills the two point memos and the difference line. It enables each
 * point's menu only when that point is set. The menus, colour buttons and show, hide and Escape
 * events do no work here; they only emit signals for the owner to act on.
 */
#include "graph/ui/TfrmDelta.h"

#include "base/ui/ColourToQt.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace plotwise {

namespace {

// Point memos are read-only, unwrapped and 44 pixels high; Memo3 reuses this and is then cut to
// one line.
QPlainTextEdit* Memo(QWidget* parent, const char* name) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFixedHeight(44);
    return m;
}

}  // namespace

// Qt::Tool with WindowStaysOnTopHint makes a small floating window that stays above the main
// window.
TfrmDelta::TfrmDelta(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmDelta"));
    setWindowTitle(QStringLiteral(" Rozdíl křivek"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(4);
    auto panel = [this](const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setStyleSheet(QStringLiteral(
            "QToolButton { border: 2px outset palette(mid); padding: 2px; }"
            "QToolButton:checked { border: 1px solid palette(dark); background: palette(base); }"));
        return b;
    };
    panB1 = panel("panB1", QStringLiteral("Bod 1  (1+ click)"));
    panB2 = panel("panB2", QStringLiteral("Bod 2 (2+ click)"));
    // Pressing one panel releases the other; both may be up.
    connect(panB1, &QToolButton::toggled, this, [this](bool on) {
        if (on) panB2->setChecked(false);
    });
    connect(panB2, &QToolButton::toggled, this, [this](bool on) {
        if (on) panB1->setChecked(false);
    });
    Memo1 = Memo(this, "Memo1");
    Memo2 = Memo(this, "Memo2");
    Memo3 = Memo(this, "Memo3");
    Memo3->setFixedHeight(26);
    QPalette cream = Memo3->palette();
    cream.setColor(QPalette::Base, QColor(255, 251, 240));
    Memo3->setPalette(cream);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(28);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("..."));
    Button2 = button("Button2", QStringLiteral("..."));
    // The colour buttons have no caption; PaintPanel fills their background with the point's
    // colour.
    ButtonColor1 = button("ButtonColor1", QString());
    ButtonColor2 = button("ButtonColor2", QString());
    PopupMenu1 = BuildMenu(1);
    PopupMenu2 = BuildMenu(2);
    connect(Button1, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    connect(Button2, &QPushButton::clicked, this, [this] { PopupMenu2->popup(QCursor::pos()); });
    // point is captured by value, so each button's handler keeps its own number.
    for (int point : {1, 2}) {
        QPushButton* b = point == 1 ? ButtonColor1 : ButtonColor2;
        connect(b, &QPushButton::clicked, this, [this, point] {
            // When the picker yields no colour, nothing changes and no signal is sent;
            // colourChanged comes only from a user pick, never from setColour.
            if (const auto c = picker_(colour(point), this)) {
                setColour(point, *c);
                Q_EMIT colourChanged(point, *c);
            }
        });
    }
    grid->addWidget(panB1, 0, 0);
    grid->addWidget(ButtonColor1, 0, 1);
    grid->addWidget(Memo1, 1, 0);
    grid->addWidget(Button1, 1, 1, Qt::AlignTop);
    grid->addWidget(panB2, 2, 0);
    grid->addWidget(ButtonColor2, 2, 1);
    grid->addWidget(Memo2, 3, 0);
    grid->addWidget(Button2, 3, 1, Qt::AlignTop);
    grid->addWidget(Memo3, 4, 0, 1, 2);
    // Paints both panels and buttons from the colours_ values the window starts with.
    PaintPanel(1);
    PaintPanel(2);
    // Starts with no points set: empty memos, a zero difference line and both menus disabled.
    ShowDifferences({}, {});
    resize(300, 200);
}

QMenu* TfrmDelta::BuildMenu(int point) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu%1").arg(point));
    // Every action sends the menu's point with its own search mode; searching is left to the
    // receiver.
    auto item = [this, menu, point](const QString& text, SearchMode mode) {
        QAction* a = menu->addAction(text);
        connect(a, &QAction::triggered, this,
                [this, point, mode] { Q_EMIT searchRequested(point, mode); });
    };
    item(QStringLiteral("Přejdi na Ymax"), SearchMode::GlobalMax);
    item(QStringLiteral("Přejdi na Ymin"), SearchMode::GlobalMin);
    item(QStringLiteral("Přejdi na další Ymax"), SearchMode::NextMax);
    item(QStringLiteral("Přejdi na další Ymin"), SearchMode::NextMin);
    menu->addSeparator();
    item(QStringLiteral("Nastav hodnotu Y  >="), SearchMode::FirstYAtLeast);
    item(QStringLiteral("Nastav hodnotu Y  <="), SearchMode::FirstYAtMost);
    item(QStringLiteral("Nastav hodnotu X"), SearchMode::FirstXAtLeast);
    menu->addSeparator();
    QAction* label = menu->addAction(QStringLiteral("Přidat do popisku"));
    label->setObjectName(QStringLiteral("PridatDoPopisku%1").arg(point));
    connect(label, &QAction::triggered, this, [this, point] { Q_EMIT labelRequested(point); });
    return menu;
}

void TfrmDelta::ShowDifferences(const DiffPoint& p1, const DiffPoint& p2) {
    // An unset point clears its memo instead of showing stale text.
    Memo1->setPlainText(p1.set ? MemoText(p1) : QString());
    Memo2->setPlainText(p2.set ? MemoText(p2) : QString());
    for (QPlainTextEdit* m : {Memo1, Memo2})
        m->moveCursor(QTextCursor::Start);
    const auto d = ComputeDifferences(p1, p2);
    const bool dateTime = p1.dateTimeX && p2.dateTimeX;
    // The difference is shown as date-time only when both points have date-time X. With no
    // difference, zeros are shown in the style of p1 if set, else p2. For example, only p2 set
    // with date-time X gives DifferenceLine(0, 0, true).
    Memo3->setPlainText(d ? DifferenceLine(d->dx, d->dy, dateTime)
                          : DifferenceLine(0, 0, p1.set ? p1.dateTimeX : p2.dateTimeX));
    // A search needs the point it starts from.
    for (QAction* a : PopupMenu1->actions())
        a->setEnabled(p1.set);
    for (QAction* a : PopupMenu2->actions())
        a->setEnabled(p2.set);
}

int TfrmDelta::pressedPanel() const {
    // Panel 1 is checked first; the toggled handlers keep both from being checked at once.
    return panB1->isChecked() ? 1 : panB2->isChecked() ? 2 : 0;
}

void TfrmDelta::releasePanels() {
    panB1->setChecked(false);
    panB2->setChecked(false);
}

void TfrmDelta::setColour(int point, std::uint32_t colour) {
    // Point 2 uses index 1; any other number, not just 1, falls to index 0.
    colours_[point == 2 ? 1 : 0] = colour;
    PaintPanel(point);
}

void TfrmDelta::PaintPanel(int point) {
    // The point's colour becomes the panel's text colour and its colour button's background.
    const QColor c = ToQColor(colour(point));
    QToolButton* panel = point == 2 ? panB2 : panB1;
    QPalette p = panel->palette();
    p.setColor(QPalette::ButtonText, c);
    panel->setPalette(p);
    (point == 2 ? ButtonColor2 : ButtonColor1)
        ->setStyleSheet(QStringLiteral("background: %1;").arg(c.name()));
}

void TfrmDelta::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The signal follows the base handling, so receivers see the window already shown.
    Q_EMIT shown();
}

void TfrmDelta::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Q_EMIT hidden();
}

void TfrmDelta::keyPressEvent(QKeyEvent* event) {
    // Escape hides the window, which goes through hideEvent and emits hidden(); all other keys go
    // to the base handler.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmDelta.cpp"
