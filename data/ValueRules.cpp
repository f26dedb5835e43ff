#include "data/ValueRules.h"
