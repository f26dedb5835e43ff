#include "graph/CurveTab.h"
