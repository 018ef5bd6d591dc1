#pragma once

// CSubChartCopy: a sub-chart copied into another: its own fields and titles, its root box's
// branch (a branch copy with the chart's items), and the drawings bound to it. Like the branch
// copy it runs as one step of the target project (rolled back when it fails), and a copy into
// another project remaps every reference of what it made.

#include "Corvalin/Copy/BranchCopy.h"

namespace kvx {

class CSubChart;

class CSubChartCopy : public CFullCopy
{
public:
    explicit CSubChartCopy(XObj *targetSubChart);

    /// Copies `source` into the target sub-chart; the branch copy's result (NothingToCopy
    /// without a source or target sub-chart).
    CBranchCopy::EResult CopyFromSubChart(XObj *source);

    /// The source's root box is copied as a branch under the target's root box.
    void OnChild(XObj *child) override;

private:
    void copyBoundDrawings(CSubChart &from, CDataUnknown *targetChart);

    CBranchCopy::EResult m_branchResult = CBranchCopy::EResult::NothingToCopy;
};

} // namespace kvx
