#pragma once

// Box designs and the rule items that carry them, as the project reaches them. This header
// holds the operations the project relies on; the design work extends the interfaces.

#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

/// A box design: the look of the boxes that a level, a rule or a template gives.
class XChBoxDesign : public virtual XObj
{
public:
    // What a design tells when it is copied along with a sub-chart. The bodies below are the
    // answers of a design that tells nothing.
    /// The design's kind (1 to 6 for the designs a sub-chart gives its boxes); 0 here.
    virtual int GetDesignKind() { return 0; }
    /// The design's own properties (not copies), appended to `out`; none here.
    virtual void GetDesignProps(std::vector<XPtr<XProperty>> &) {}

    // A design's lists: one per field (keyed by the field definition's id), one per profile
    // item or rule part, and list -1 for the box as a whole. The bodies below are the answers
    // of a design without lists.
    /// The design's id; -1 here.
    virtual int GetDesignId() { return -1; }
    /// The design itself as a box, so that a sample box can be drawn from it; none here.
    virtual bool AsPosition(XPtr<XChPosition> *out)
    {
        if (out)
            out->Release();
        return false;
    }
    /// An iterator over the design's lists; null here.
    virtual void GetLists(XPtr<XIterator> *out)
    {
        if (out)
            out->Release();
    }
    /// The list with that id (an XChDesignEntry); false and null here.
    virtual bool FindList(int id, XPtr<XObj> *out)
    {
        (void)id;
        if (out)
            out->Release();
        return false;
    }
};

/// A rule item: one rule of a chart, hierarchy or profile, holding the box design that gives
/// the rule's format.
class XChClampingItem : public virtual XObj
{
public:
    /// The box design the item holds into `out`; false (and null) when it holds none.
    virtual bool GetBoxDesign(XPtr<XChBoxDesign> *out) = 0;
};

} // namespace kvx
