/*
 * A small non-modal tool window that shows a counter and a hint while a long run works. It cannot
 * stop the run itself: Esc and the close button only set the shared AppState's stopRequested flag,
 * for the run to notice, and the window stays open.
 */
#include "base/ui/TfrmPracuji.h"

#include "base/AppState.h"
#include "base/Messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace plotwise {

TfrmPracuji::TfrmPracuji(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), state_(state) {
    setObjectName(QStringLiteral("frmPracuji"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    setMinimumWidth(240);
    // Texts follow the language at construction; applyLanguage must be called again when it
    // changes.
    applyLanguage(state.languageCode);
}

void TfrmPracuji::applyLanguage(int languageCode) {
    setWindowTitle(Msg(MsgId::BusyCaption, languageCode));
    Label2->setText(Msg(MsgId::EscToStop, languageCode));
}

void TfrmPracuji::setCounter(int value) {
    // Zero or a negative count blanks the counter.
    Label1->setText(value > 0 ? QString::number(value) : QString());
}

void TfrmPracuji::keyPressEvent(QKeyEvent* event) {
    // Esc is accepted here, so it goes no further up the key handling.
    if (event->key() == Qt::Key_Escape) {
        state_.stopRequested = true;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPracuji::reject() {
    // QDialog::reject is not called, so the window is not hidden or closed.
    state_.stopRequested = true;
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmPracuji.cpp"
