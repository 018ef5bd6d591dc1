#pragma once

// XChHierarchyEdit: the edits of a hierarchy that reattach and group positions. A hierarchy
// applies each of them to every chart that shows the positions.

#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class XChHierarchyEdit : public virtual XObj
{
public:
    /// Attaches `position` with its branch to `reference` in `mode` (1 and 2 and the other
    /// modes as the hierarchy defines them).
    virtual void AttachPosition(XChPosition *position, XChPosition *reference, int mode) = 0;
    /// Attaches the group that `group` heads to `reference` in `mode`.
    virtual void AttachGroup(XChPosition *group, XChPosition *reference, int mode) = 0;

    // Groups and branch styles.
    /// Makes a new group position under `parent` (at the end of its children); answers it in
    /// `out`. Makes nothing and answers false (null) by default.
    virtual bool CreateGroup(XChPosition *parent, XPtr<XChPosition> *out)
    {
        (void)parent;
        out->Release();
        return false;
    }
    /// Makes the side group of `parent`; answers it in `out`. Makes nothing and answers false
    /// (null) by default.
    virtual bool CreateSideGroup(XChPosition *parent, XPtr<XChPosition> *out)
    {
        (void)parent;
        out->Release();
        return false;
    }
    /// Gathers the subordinates of `position` under a demote group (`make`) or spreads its
    /// demote groups out again; `style` 256 keeps the branch style, `id` -1 asks for a new group
    /// id. Does nothing by default.
    virtual void SetDemoteGroup(XChPosition *position, bool make, std::int32_t style, long id,
                                bool copyFormats)
    {
        (void)position, (void)make, (void)style, (void)id, (void)copyFormats;
    }
    /// Gives a group box its parent's branch, line and shadow formats, in `chart` (null: every
    /// chart); false (nothing given) by default.
    virtual bool ApplyParentFormats(XChPosition *position, XObj *chart)
    {
        return (void)position, (void)chart, false;
    }
    /// Gives a box the formats of its level's box design, in `chart` (null: every chart); false
    /// (nothing given) by default.
    virtual bool ApplyDefaultFormat(XChPosition *position, XObj *chart)
    {
        return (void)position, (void)chart, false;
    }
    /// Moves `position` with its branch under `parent`, to the end of its children; does
    /// nothing by default.
    virtual void MoveUnder(XChPosition *position, XChPosition *parent)
    {
        (void)position;
        (void)parent;
    }
    /// Moves `position` in front of `before` among the children of `before`'s parent (a null
    /// `before`: to the end of its own parent's children); `tag` is the change the move is
    /// noted as. Does nothing by default.
    virtual void MoveBefore(XChPosition *position, XChPosition *before, int tag)
    {
        (void)position;
        (void)before;
        (void)tag;
    }
    /// Gives `position` the branch style `style`, keyed to the child whose id is `id`; does
    /// nothing by default.
    virtual void SetBranchStyle(XChPosition *position, std::int32_t style, long id)
    {
        (void)position;
        (void)style;
        (void)id;
    }
    /// Switches `position` to show several records (`on`) in group `group`, or back, in every
    /// chart; answers whether the hierarchy did it (false, nothing done, by default).
    virtual bool SetMultiRecordBox(XChPosition *position, bool on, std::int32_t group)
    {
        return (void)position, (void)on, (void)group, false;
    }
    /// Gives `position` the branch style `style` in every hierarchy that shows it; does nothing
    /// by default.
    virtual void SetBranchStyleEverywhere(XChPosition *position, std::int32_t style)
    {
        (void)position;
        (void)style;
    }

    // Adding and removing boxes in every chart of the hierarchy.
    /// What AddBoxInCharts adds, relative to the given position.
    enum EAddBox : int {
        abRightCoWorker = 0,
        abLeftCoWorker = 1,
        abSubordinate = 2,
        abAssistant = 3,
        abManager = 4,
    };
    /// Adds a box of the record `id` (-1: a new record) as `kind` says to `position` and to its
    /// twin in every other chart; answers the record id and the new box of `position`'s chart
    /// in `out` (may be null). Makes nothing and answers -1 by default.
    virtual int AddBoxInCharts(XChPosition *position, int kind, int id, XPtr<XChPosition> *out)
    {
        (void)position, (void)kind, (void)id;
        if (out)
            out->Release();
        return -1;
    }
    /// Deletes `position` with its branch and its twins in every other chart; does nothing by
    /// default.
    virtual void DeleteBoxInCharts(XChPosition *position) { (void)position; }
    /// Makes the auxiliary-line format `id` (-1: a new id) and its line in every chart, in one
    /// undoable step; answers the id, -1 (nothing made) by default.
    virtual int CreateAuxLine(int id) { return (void)id, -1; }
};

} // namespace kvx
