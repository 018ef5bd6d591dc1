#include "Corvalin/Position/PositionLevel.h"

#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XPtr.h"

#include <utility>

namespace kvx {

int PositionLevel(XChPosition *position)
{
    if (!position || position->IsKindFrom5To6())
        return -1;
    int level = 1;
    XPtr<XChPosition> held; // the ancestor being asked, kept while it is
    XPtr<XChPosition> parent;
    for (XChPosition *at = position; at->GetParent(&parent) && parent; at = held.Get()) {
        if (!parent->IsKindFrom5To6())
            ++level;
        held = std::move(parent);
    }
    return level;
}

} // namespace kvx
