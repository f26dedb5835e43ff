/*
 * Puts a word-wrapped label named "labNotYet" at the top of page, held there by a stretch beneath
 * it.
 */
#include "live/ui/NotYetLine.h"

#include <QLabel>
#include <QVBoxLayout>

namespace plotwise {

void ShowNotYetLine(QWidget* page, const QString& text) {
    auto* layout = new QVBoxLayout(page);
    auto* notYet = new QLabel(text, page);
    notYet->setObjectName(QStringLiteral("labNotYet"));
    notYet->setWordWrap(true);
    layout->addWidget(notYet);
    layout->addStretch(1);
}

}  // namespace plotwise
