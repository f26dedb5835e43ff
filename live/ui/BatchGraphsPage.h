// BatchGraphsPage: the "Hromadné grafy" page (tsHromadneGrafy).
#pragma once

#include <QWidget>

namespace plotwise {

// "Hromadné grafy" (tsHromadneGrafy): the page of batch graphs, one column assignment over many
// data files. Its controls come with batch graphs; until then the page says so in one line.
class BatchGraphsPage : public QWidget {
    Q_OBJECT
public:
    explicit BatchGraphsPage(QWidget* parent = nullptr);
};

}  // namespace plotwise
