#include "graph/chart/ChartWidget.h"
