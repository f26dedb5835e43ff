#include "graph/HitTest.h"
