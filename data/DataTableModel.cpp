#include "data/DataTableModel.h"
