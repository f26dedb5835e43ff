// LiveGraphPage: the "Živý graf" page (tsZivyGraf).
#pragma once

#include <QWidget>

namespace plotwise {

// "Živý graf" (tsZivyGraf): the page of the live graph, which draws a growing data file as it
// grows. The page holds no controls yet; the live graph brings them here.
class LiveGraphPage : public QWidget {
    Q_OBJECT
public:
    explicit LiveGraphPage(QWidget* parent = nullptr);
};

}  // namespace plotwise
