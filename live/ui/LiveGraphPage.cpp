#include "live/ui/LiveGraphPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace plotwise {

LiveGraphPage::LiveGraphPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsZivyGraf"));
    // Until the feature lands, one line says what comes here.
    auto* layout = new QVBoxLayout(this);
    auto* notYet =
        new QLabel(QStringLiteral("Živý graf (data souboru nebo URL kreslená, jak přibývají) zatím "
                                  "není k dispozici; přijde s funkcí živého grafu."),
                   this);
    notYet->setObjectName(QStringLiteral("labNotYet"));
    notYet->setWordWrap(true);
    layout->addWidget(notYet);
    layout->addStretch(1);
}

}  // namespace plotwise
