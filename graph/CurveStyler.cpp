#include "graph/CurveStyler.h"
