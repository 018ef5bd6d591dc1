#pragma once
// CAuxLinePaste: the auxiliary lines of pasted boxes. The engine's branch copy copies boxes,
// not the lines drawn between them; for each auxiliary line of a source sub-chart whose two
// ends are boxes that were copied, this draws a new line between the two copies on the chart
// that holds them. The new line takes the source line's look through a CPropPasteCopier (so
// nothing of the source's ends comes along), then its ends: the sides of the source's ends on
// the copies' records. A line one of whose ends was not copied is left out, and so is a line
// the same paste drew already (one paste reads the chart and its sub-charts, where a line can
// show twice). Runs inside the paste's step: a failure leaves the step to be rolled back whole.

#include "ZentrelClient/Model/Copy/PastedBranches.h"

#include <set>
#include <vector>

class IXFieldAssigner;

namespace kvx {

class CZTModel;
class XChSubChart;
class XObj;

class CAuxLinePaste
{
public:
    /// `assigner` (may be null) pairs the target's fields with the source's; `drawn` holds the
    /// source lines the paste drew already, and takes each line drawn here.
    CAuxLinePaste(CZTModel &model, IXFieldAssigner *assigner, std::set<XObj *> &drawn);

    /// The lines of `source` between boxes of the branches of `tops` (each source top with
    /// its copy) drawn again between the copies; the number drawn, -1 when one could not be
    /// made.
    int Paste(XChSubChart *source, const std::vector<CPastedBranches::CPair> &tops);

private:
    CZTModel &m_model;
    IXFieldAssigner *m_assigner;
    std::set<XObj *> &m_drawn;
};

} // namespace kvx
