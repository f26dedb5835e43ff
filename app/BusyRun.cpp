#include "app/BusyRun.h"
