#pragma once

// The objects an iterator yields, taken into a list of counted references (null entries
// skipped), for code that walks them while the model changes underneath.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class XIterator;

/// Every non-null object `iterator` yields from its start; empty for a null iterator.
std::vector<XPtr<XObj>> IteratedObjects(XIterator *iterator);

} // namespace kvx
