#pragma once

// Box designs and the rule items that carry them, as the project reaches them. This header
// holds the operations the project relies on; the design work extends the interfaces.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

/// A box design: the look of the boxes that a level, a rule or a template gives.
class XChBoxDesign : public virtual XObj
{};

/// A rule item: one rule of a chart, hierarchy or profile, holding the box design that gives
/// the rule's format.
class XChClampingItem : public virtual XObj
{
public:
    /// The box design the item holds into `out`; false (and null) when it holds none.
    virtual bool GetBoxDesign(XPtr<XChBoxDesign> *out) = 0;
};

} // namespace kvx
