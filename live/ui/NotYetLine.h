// NotYetLine: the one line a page shows until its feature lands.
#pragma once

class QString;
class QWidget;

namespace plotwise {

// Lays out page with the label "labNotYet" holding text at its top.
void ShowNotYetLine(QWidget* page, const QString& text);

}  // namespace plotwise
