#include "graph/PaletteGrid.h"
