// LiveGraphPage: the "Živý graf" page (tsZivyGraf).
#pragma once

#include <QWidget>

namespace plotwise {

// "Živý graf" (tsZivyGraf): the page of the live graph, which draws a growing data file as it
// grows. Its controls come with the live graph; until then the page says so in one line.
class LiveGraphPage : public QWidget {
    Q_OBJECT
public:
    explicit LiveGraphPage(QWidget* parent = nullptr);
};

}  // namespace plotwise
