#include "app/TfrmSGraf.h"
