/*
 * Builds a non-modal tool window that stays above its parent and shows an explanation over a
 * read-only command line. One button copies that line to the clipboard; OK only hides the window.
 * ShowCall refills and shows it each time, so one instance is reused for every call, and the
 * status message of an earlier copy is cleared each time.
 */
#include "io/ui/Tfrmvvzive.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace plotwise {

using namespace Qt::StringLiterals;

Tfrmvvzive::Tfrmvvzive(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(u"frmvvzive"_s);
    setWindowTitle(u"Vzdálené volání - parametry"_s);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // The bottom margin is 0 so the status bar sits on the window's lower edge.
    layout->setContentsMargins(6, 6, 6, 0);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    // Stretch factor 1 gives the command line all extra height when the window is resized.
    layout->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"Zkopírovat do schránky"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    // With auto-default off, this button does not become the dialog's default when it gets focus,
    // so Enter is not taken by the copy button.
    BitBtn1->setAutoDefault(false);
    Button1 = new QPushButton(u"OK"_s, this);
    Button1->setObjectName(u"Button1"_s);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Hiding rather than closing keeps the widgets for the next ShowCall.
    connect(Button1, &QPushButton::clicked, this, &QDialog::hide);
    resize(720, 360);
}

void Tfrmvvzive::ShowCall(const QString& explanation, const QString& commandLine) {
    // Without this, "copied" from an earlier line would stay beside a new one.
    StatusBar1->clearMessage();
    Memo1->clear();
    Label1->setText(explanation);
    Memo1->setPlainText(commandLine);
    show();
    // Brings a window that is already open to the front.
    raise();
}

void Tfrmvvzive::BitBtn1Click() {
    // Copies the whole text, not a selection.
    QApplication::clipboard()->setText(Memo1->toPlainText());
    StatusBar1->showMessage(u" Zkopírováno do schránky..."_s);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_Tfrmvvzive.cpp"
