#include "app/TfrmPracuji.h"
