#include "graph/CurveStyleModel.h"

namespace plotwise {

// First stand-in; the full model follows.
CurveStyleModel::CurveStyleModel(QObject* parent) : QObject(parent) {}

}  // namespace plotwise
