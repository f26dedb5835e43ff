#include "graph/TfrmZobrazeni.h"
