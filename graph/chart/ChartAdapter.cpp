#include "graph/chart/ChartAdapter.h"
