#pragma once

// XCompare: the order of a sort command: which class of objects it sorts and how two of
// them compare.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XCompare : public virtual XObj
{
public:
    /// The class id of the objects the comparer orders (-39 positions, -36 drawings).
    virtual int GetSortedClassId() = 0;
    /// Negative when `first` comes before `second`, 0 when they are equal, positive after.
    virtual int Compare(XObj *first, XObj *second) = 0;
};

} // namespace kvx
