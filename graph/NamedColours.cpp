#include "graph/NamedColours.h"
