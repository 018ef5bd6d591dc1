#pragma once

// The two generations of box layouts as the project hands them out: the version 5 layout
// (class -19) and the version 6 layout (class 4010). The host's backing services convert one
// into the other (XBacking::ConvertBoxLayout); the layout work extends the interfaces.

#include "Smorvale/Model/XObj.h"

namespace kvx {
class XIterator;
}

namespace kvxls {

class ILSBoxLayout : public virtual kvx::XObj
{};

} // namespace kvxls

class IXFieldAssigner;

namespace kvxl6 {

class ILSBoxLayout : public virtual kvx::XObj
{
public:
    /// Fills `target` with a copy of this layout, every field id mapped through `assigner`
    /// (kept as it is without one). False, `target` unchanged, for a layout that cannot copy
    /// its content.
    virtual bool CopyInto(ILSBoxLayout *target, IXFieldAssigner *assigner)
    {
        (void)target;
        (void)assigner;
        return false;
    }

    /// Whether `other` lays out a box the same way. A layout that cannot compare its content
    /// is equal only to itself.
    virtual bool IsEqual(kvx::XObj *other) { return other == static_cast<kvx::XObj *>(this); }
    /// The field definitions the layout shows, once per place that shows one, into `out` (one
    /// reference for the caller); false and null for a layout that shows no field.
    virtual bool GetFieldDefs(kvx::XIterator **out)
    {
        if (out)
            *out = nullptr;
        return false;
    }
};

} // namespace kvxl6
