#include "live/ui/LiveGraphPage.h"

namespace plotwise {

LiveGraphPage::LiveGraphPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsZivyGraf"));
}

}  // namespace plotwise
