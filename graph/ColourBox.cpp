#include "graph/ColourBox.h"
