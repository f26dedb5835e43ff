#include "graph/chart/DayTicker.h"
