#pragma once
// The values one field holds in a chart: every position of every hierarchy of the project
// visited once, each value of the field handed on as it is stored.

#include "Smorvale/Model/XVariant.h"

#include <functional>

namespace kvx {

class XProject;

namespace nmChartFieldValues {

/// Calls `visit` with each stored value of field `fieldId` over the project's positions.
void ForEachValue(XProject *project, long fieldId, const std::function<void(const XVariant &)> &visit);

} // namespace nmChartFieldValues
} // namespace kvx
