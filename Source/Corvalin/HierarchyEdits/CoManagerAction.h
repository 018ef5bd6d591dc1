#pragma once

// ICoManagerAction: what a tracked change of a shared subordinate of co-managers (a box whose
// owner is a co-manager box) does to the co-manager box around the change, held by a
// CCoManagerActionScope. The co-manager box keeps the co-managers' own subordinates in demote
// groups, one per co-manager, and lets a group that serves one box at most go unrecorded; the
// action arranges that the change's records name holders that stay, and settles the groups the
// change left behind. CoActionStd acts around the edit and its redo, CoActionUndo around its
// undo and reject.

namespace kvx {

class CPosition;

class ICoManagerAction
{
public:
    virtual ~ICoManagerAction() = default;
    /// The first half's work, on the partner (GetPartner), before the change.
    virtual void Apply(CPosition *partner) = 0;
    /// The co-manager box whose shared subordinate the change is about; null for none.
    virtual CPosition *GetManager() = 0;
    /// Whether the scope has anything to do.
    virtual bool CanRun() = 0;
    /// The box the scope rebuilds around the change.
    virtual CPosition *GetPartner() = 0;
    /// The second half's work, on the partner, after the change.
    virtual void Settle(CPosition *partner) = 0;
};

} // namespace kvx
