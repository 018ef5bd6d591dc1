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
    /// Gives `position` the branch style `style` in every hierarchy that shows it; does nothing
    /// by default.
    virtual void SetBranchStyleEverywhere(XChPosition *position, std::int32_t style)
    {
        (void)position;
        (void)style;
    }

    // Adding and removing boxes in every chart. The Add operations take the record id of the
    // new box (-1: a new record; for groups the group's id) and answer it, the new box of the
    // home chart in `out` (may be null); -1 and nothing made by default.
    /// A co-worker of `box`, right behind it or (`before`) right in front of it.
    virtual int AddCoWorker(XPtr<XChPosition> *out, XChPosition *box, bool before, int id)
    {
        return (void)box, (void)before, (void)id, refuseEdit(out);
    }
    /// A subordinate of `box`, at the end of its children.
    virtual int AddSubordinate(XPtr<XChPosition> *out, XChPosition *box, int id)
    {
        return (void)box, (void)id, refuseEdit(out);
    }
    /// An assistant of `box`, in its assistant group (made when missing).
    virtual int AddAssistant(XPtr<XChPosition> *out, XChPosition *box, int id)
    {
        return (void)box, (void)id, refuseEdit(out);
    }
    /// A manager between `box` and its parent.
    virtual int AddManager(XPtr<XChPosition> *out, XChPosition *box, int id)
    {
        return (void)box, (void)id, refuseEdit(out);
    }
    /// The assistant group of `box`.
    virtual int AddAssistantGroup(XPtr<XChPosition> *out, XChPosition *box, int id)
    {
        return (void)box, (void)id, refuseEdit(out);
    }
    /// A demote group under `box`, gathering its subordinates.
    virtual int AddDemoteGroup(XPtr<XChPosition> *out, XChPosition *box, int id)
    {
        return (void)box, (void)id, refuseEdit(out);
    }
    /// Gives `box` its parent's branch, line and shadow formats, in `chart` (null: every
    /// chart); false by default.
    virtual bool ApplyParentFormats(XChPosition *box, XObj *chart)
    {
        return (void)box, (void)chart, false;
    }
    /// Gives `box` the formats of its level's box design, in `chart` (null: every chart);
    /// false by default.
    virtual bool ApplyDefaultFormat(XChPosition *box, XObj *chart)
    {
        return (void)box, (void)chart, false;
    }
    /// Moves `box` with its branch next to `target` in every chart (mode 0 after, 1 before,
    /// 2 under); nothing by default.
    virtual void MoveBoxInCharts(XChPosition *box, XChPosition *target, int mode)
    {
        (void)box, (void)target, (void)mode;
    }
    /// Deletes `box` with its branch in every chart; nothing by default.
    virtual void DeleteBoxInCharts(XChPosition *box) { (void)box; }
    /// Gathers the subordinates of `box` under a demote group (`make`) or dissolves it; `style`
    /// 256 keeps the branch style, `id` -1 asks for a new group id. Nothing by default.
    virtual void SetDemoteGroup(XChPosition *box, bool make, std::int32_t style, long id,
                                bool copyFormats)
    {
        (void)box, (void)make, (void)style, (void)id, (void)copyFormats;
    }

private:
    static int refuseEdit(XPtr<XChPosition> *out)
    {
        if (out)
            out->Release();
        return -1;
    }
};

} // namespace kvx
