#pragma once

// XChBox: a box of a chart as the project reaches it when an undo step ends and as a chart's
// walk over its boxes hands it out. A box is a position with a record of its own
// (XChRecordBox); these are the upkeep operations the project runs on the boxes whose changes
// the step reported. The sub-chart a box is drawn in is the position's GetSubChart.

#include "Smorvale/Model/XChRecordBox.h"

namespace kvx {

class XChBox : public XChRecordBox
{
public:
    /// Spreads the box's children over its rows again after the row size or the children
    /// changed.
    virtual void NormalizeEmployeeRows() = 0;
    /// Puts the children after the assistant group back into the order of their groups.
    virtual void SortGroups() = 0;
    /// Forgets what the box's formatting rules resolved, so that they are applied afresh.
    virtual void ResetRuleCache() = 0;
};

} // namespace kvx
