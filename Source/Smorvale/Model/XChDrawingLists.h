#pragma once

// XChDrawingLists: the two ordered lists of drawings a chart keeps (the drawings behind the
// boxes and the drawings in front of them), as the sort command reorders them.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class XIterator;

class XChDrawingLists : public virtual XObj
{
public:
    /// The drawings of list 0 or 1, in their order (never null after the call).
    virtual void GetDrawings(int which, XPtr<XIterator> *out) = 0;
    /// Gives list 0 or 1 the order of `drawings`, which holds exactly that list's drawings.
    virtual void SetDrawingOrder(int which, const std::vector<XObj *> &drawings) = 0;
};

} // namespace kvx
