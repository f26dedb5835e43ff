#include "graph/CurveStyleModel.h"
