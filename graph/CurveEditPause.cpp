#include "graph/CurveEditPause.h"
