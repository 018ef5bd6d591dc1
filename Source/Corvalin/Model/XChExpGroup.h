#pragma once

// XChExpGroup: an expression group of the project, a named condition that selects positions.
// This header holds the operations the project relies on; the group class extends it.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class XIterator;

class XChExpGroup : public virtual XObj
{
public:
    /// Stores, with a reference for the caller, an iterator over the field definitions that
    /// the group's expression uses; answers whether the expression holds ANYFIELD, in which
    /// case every field definition of the project counts as used. `out` may be null.
    virtual bool GetFieldDefs(XIterator **out) = 0;
    /// The group's own check: true when the group cannot be the shown group of a chart.
    virtual bool Check() = 0;
    /// Whether the group's membership depends on values worked out while a chart is shown.
    virtual bool IsVolatile() { return false; }

protected:
    ~XChExpGroup() override = default;
};

} // namespace kvx
