#include "live/ui/BatchGraphsPage.h"

namespace plotwise {

BatchGraphsPage::BatchGraphsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsHromadneGrafy"));
}

}  // namespace plotwise
