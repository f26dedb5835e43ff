#include "live/ui/BatchGraphsPage.h"

#include "live/ui/NotYetLine.h"

namespace plotwise {

BatchGraphsPage::BatchGraphsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsHromadneGrafy"));
    // Until the feature lands, one line says what comes here.
    ShowNotYetLine(this,
                   QStringLiteral("Hromadné grafy (jedno přiřazení sloupců pro mnoho souborů) "
                                  "zatím nejsou k dispozici; přijdou s funkcí hromadných grafů."));
}

}  // namespace plotwise
