// BatchGraphsPage: the "Hromadné grafy" page (tsHromadneGrafy).
#pragma once

#include <QWidget>

namespace plotwise {

// "Hromadné grafy" (tsHromadneGrafy): the page of batch graphs, one column assignment over many
// data files. The page holds no controls yet; batch graphs bring them here.
class BatchGraphsPage : public QWidget {
    Q_OBJECT
public:
    explicit BatchGraphsPage(QWidget* parent = nullptr);
};

}  // namespace plotwise
