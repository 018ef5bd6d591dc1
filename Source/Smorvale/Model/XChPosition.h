#pragma once

// XChPosition: a position of a sub-chart (a box, the sub-chart's root or a group). This header
// holds the operations the project's walks, counts and commands rely on: its kind and flags,
// its place in the tree, whether it can be removed or attached, and the moves that reorder its
// children. The chart content work extends the interface with the rest.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class XChBoxObject;
class XChSubChart;
class XIterator;

/// Bits of a position's flag word.
enum EPositionFlag : std::uint32_t {
    pfLinked = 0x4, ///< the box stands for another position (a linked box); not counted
    /// The branch is laid out through the position's groups: its branch style is given
    /// through the hierarchy, and its first child carries the special styles of the branch.
    pfGroupedBranch = 0x8,
    /// The position belongs to a set of peers that share one sub-chart link; the position's
    /// peer-group value goes with this bit.
    pfPeerGroup = 0x400000,
};

/// Kinds of positions (`GetKind`) that the branch-style and grouping code singles out.
enum EPositionKind : int {
    pkAssistant = 3,
    pkGroup = 6,
};

class XChPosition : public virtual XObj
{
public:
    /// The position's id.
    virtual long GetID() = 0;
    /// 1 a co-box, 2 a co-manager, 3 an assistant, 4 a box, 5 the sub-chart's root, 6 a group.
    /// Kinds 2 to 4 stand as boxes of their own.
    virtual int GetKind() = 0;
    /// The flag word; with `withConditions` the chart's conditional formats are applied to the
    /// bits they control. A linked position (pfLinked) cannot be attached on its own.
    virtual std::uint32_t GetFlags(bool withConditions) = 0;
    /// The depth of the position in its hierarchy (the root is the shallowest).
    virtual int GetLevel() = 0;
    /// The parent position; false and null for a root.
    virtual bool GetParent(XPtr<XChPosition> *out) = 0;
    /// The child positions in their order (never null after the call).
    virtual bool GetChildren(XPtr<XIterator> *out) = 0;
    /// The assistant child; when present it stands first among the children.
    virtual bool GetAssistant(XPtr<XChPosition> *out) = 0;
    /// The child held in the position's second special member.
    virtual bool GetSecondSpecial(XPtr<XChPosition> *out) = 0;
    /// Puts `child` before `before` among this position's children; a null `before` puts it
    /// at the end.
    virtual void PlaceBefore(XChPosition *child, XChPosition *before) = 0;
    /// True when the position may be removed (its container allows it, it is attachable and
    /// it stands for no other position).
    virtual bool IsRemovable() = 0;
    /// Takes the position out of its chart together with its branch.
    virtual void RemoveBranch() = 0;
    /// True when the position may be attached to another position.
    virtual bool IsAttachable() = 0;
    /// The position's state word; bit 0 marks a position whose subtree attach leaves alone.
    virtual int GetPositionState() = 0;
    /// The yes/no setting of a reference position that makes attach take every selected
    /// position on its own instead of attaching whole branches or groups.
    virtual bool GetReferenceFlag() = 0;
    /// The sub-chart that holds the position.
    virtual bool GetSubChart(XPtr<XObj> *out) = 0;
    /// The hierarchy the position belongs to.
    virtual bool GetHierarchy(XPtr<XObj> *out) = 0;

    // The tests of kind and flag word that designs and templates share.
    bool IsKindFrom2To4() { return GetKind() >= 2 && GetKind() <= 4; }
    /// An assistant.
    bool IsKind3() { return GetKind() == 3; }
    /// The sub-chart's root or a group.
    bool IsKindFrom5To6() { return GetKind() == 5 || GetKind() == 6; }
    /// A multi-record box (bit 22 of the flag word).
    bool HasFlag22() { return (GetFlags(false) & 0x400000u) != 0; }
    /// The child positions of `position` in their order (none for null); children that are
    /// not positions are left out.
    static std::vector<XPtr<XChPosition>> ChildrenOf(XChPosition *position);

    // Branch styles and groups.
    /// True when the position is a live position of its chart that may take part in an edit;
    /// false by default.
    virtual bool IsValid() { return false; }
    /// The child that the position (a parent or a group) keeps for itself in front of the
    /// others; null (and false) by default.
    virtual bool GetLeadingChild(XPtr<XChPosition> *out)
    {
        out->Release();
        return false;
    }
    /// The position's side group, which gathers children beside the branch; null (and false)
    /// by default or when the position has none.
    virtual bool GetSideGroup(XPtr<XChPosition> *out)
    {
        out->Release();
        return false;
    }
    /// The branch style the position's children are laid out with; 0 by default.
    virtual std::int32_t GetBranchStyle() { return 0; }
    /// The value that goes with pfPeerGroup; 0 by default.
    virtual std::int32_t GetPeerGroupValue() { return 0; }
    /// Sets (or clears) pfPeerGroup together with its value; does nothing by default.
    virtual void SetPeerGroup(bool on, std::int32_t value)
    {
        (void)on;
        (void)value;
    }

    /// The parent position, past a group: a position standing in a group answers the group's
    /// parent. False and null for a root.
    bool GetParentPastGroup(XPtr<XChPosition> *out)
    {
        if (!GetParent(out) || !*out)
            return false;
        if ((*out)->GetKind() == pkGroup) {
            XPtr<XChPosition> group = *out;
            return group->GetParent(out) && *out;
        }
        return true;
    }

    // Sub-chart links and peer groups (the upkeep at the end of a step). The bodies below are
    // the answers of a position that has no links.
    /// The number of the level the position is shown on; peers of a group share it. -1 here.
    virtual int GetLevelNumber() { return -1; }
    /// The sub-chart the position links to into `out`; false (`out` untouched) when it has
    /// none or it cannot be reached.
    virtual bool GetLinkedSubChart(XPtr<XChSubChart> *) { return false; }
    /// The linked sub-chart into `out`, made first when the position has none; false (`out`
    /// untouched) when none can be made.
    virtual bool MakeLinkedSubChart(XPtr<XChSubChart> *) { return false; }
    /// The position that stands for this one in its linked sub-chart; false (`out` untouched)
    /// when there is none.
    virtual bool GetLinkedPosition(XPtr<XChPosition> *) { return false; }
    /// The box object of the position; false (`out` untouched) when it has none.
    virtual bool GetBoxObject(XPtr<XChBoxObject> *) { return false; }

    /// The number of positions alive in the process that may show pfPeerGroup to the walk for
    /// groups of peers; with none the walk would find nothing. Every position counts, unless
    /// its class takes its count over (CountPeerGroupCandidates(-1) when made, +1 when
    /// destroyed) and counts it again only while its flag word holds the bit.
    static long PeerGroupCandidates();
    /// Adds `delta` to the number of positions that may show pfPeerGroup.
    static void CountPeerGroupCandidates(int delta);

protected:
    XChPosition();
    XChPosition(const XChPosition &other);
    XChPosition &operator=(const XChPosition &) = default;
    ~XChPosition() override;
};

} // namespace kvx
