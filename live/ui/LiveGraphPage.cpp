#include "live/ui/LiveGraphPage.h"

#include "live/ui/NotYetLine.h"

namespace plotwise {

LiveGraphPage::LiveGraphPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tsZivyGraf"));
    // Until the feature lands, one line says what comes here.
    ShowNotYetLine(this,
                   QStringLiteral("Živý graf (data souboru nebo URL kreslená, jak přibývají) zatím "
                                  "není k dispozici; přijde s funkcí živého grafu."));
}

}  // namespace plotwise
