#include "graph/chart/OrderedLine.h"
