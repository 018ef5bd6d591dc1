#pragma once
// The charts of a project in the order a user meets them: scenario by scenario, each
// hierarchy once (scenarios share hierarchies), its charts in their order; and the elements
// of a model iterator as a list.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class XIterator;
class XObj;
class XProject;

/// The elements an iterator gives, none left out but empty ones.
std::vector<XPtr<XObj>> listedObjects(XIterator *iterator);

/// Every chart of `project`, hierarchy by hierarchy, each chart once.
std::vector<XPtr<XObj>> projectChartsInOrder(XProject &project);

} // namespace kvx
