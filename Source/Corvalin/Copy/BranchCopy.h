#pragma once

// CBranchCopy: a box with its whole subtree of boxes copied under a target box. Each new box
// takes the id of its source box, and a box that shows a record gets a record of that id in
// the target's hierarchy, so the copy of a branch into another hierarchy keeps its ids. Where
// an id is taken already (a copy inside its own chart, or a target hierarchy that holds a
// record of that id) the new box and record get a new id instead.
//
// The copy runs as one step of the target project: when it fails half-way the step is rolled
// back and the target is left as it was. A copy into another project brings the formats,
// field definitions and persons the branch refers to, and remaps every reference of the new
// objects (CCopyRemap), so nothing refers back into the source. The boxes are copied without
// recursion over the depth of the branch.

#include "Corvalin/Copy/FullCopy.h"

class IXFieldAssigner;

namespace kvx {

class XChPosition;

class CBranchCopy : public CFullCopy
{
public:
    enum class EResult {
        Copied,
        NothingToCopy, ///< no source, no target box, or a target inside the copied branch
        Failed,        ///< a box or record could not be made; the target is as it was
    };

    explicit CBranchCopy(XObj *targetBox);

    /// Without `asChild`, the source box's own fields and non-box children go into the target
    /// box and its subordinate boxes (every child box, in the box's order) are copied under
    /// it; with `asChild`, the source box itself is copied under the target box. With
    /// `withChartItems` and another chart as target, the source chart's drawings, the
    /// auxiliary lines between copied records and their formats come along.
    EResult CopyBranch(XChPosition *sourceBox, bool asChild, bool withChartItems);

    /// Into another project, the fields of the copied values are paired by `assigner` (not
    /// owned; null, the default: by id, a field the target lacks comes along); a field it
    /// gives no partner is left out.
    void SetFieldAssigner(IXFieldAssigner *assigner) { m_fieldAssigner = assigner; }

    /// Boxes are placed by CopyBranch, not by the walk of their parent.
    void OnChild(XObj *child) override;

private:
    IXFieldAssigner *m_fieldAssigner = nullptr;
};

} // namespace kvx
