#include "data/DataGrid.h"
