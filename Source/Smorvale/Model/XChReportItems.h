#pragma once

// XChReportItems: a report's making of its own items. A copy into a report asks the report to
// make an item of a negative id itself (group, sort and selection items carry the report's
// set-up), before it looks the item up among the report's children.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChReportItems : public virtual XObj
{
public:
    /// Makes the report's group item (class -58), sort item (-57) or selection item (-56) of
    /// that id; by default nothing is made.
    virtual void MakeGroupItem(int /*id*/) {}
    virtual void MakeSortItem(int /*id*/) {}
    virtual void MakeSelectionItem(int /*id*/) {}
};

} // namespace kvx
