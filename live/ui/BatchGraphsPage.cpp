#include "live/ui/BatchGraphsPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace plotwise {

BatchGraphsPage::BatchGraphsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsHromadneGrafy"));
    // Until the feature lands, one line says what comes here.
    auto* layout = new QVBoxLayout(this);
    auto* notYet =
        new QLabel(QStringLiteral("Hromadné grafy (jedno přiřazení sloupců pro mnoho souborů) "
                                  "zatím nejsou k dispozici; přijdou s funkcí hromadných grafů."),
                   this);
    notYet->setObjectName(QStringLiteral("labNotYet"));
    notYet->setWordWrap(true);
    layout->addWidget(notYet);
    layout->addStretch(1);
}

}  // namespace plotwise
