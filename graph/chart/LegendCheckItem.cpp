#include "graph/chart/LegendCheckItem.h"
