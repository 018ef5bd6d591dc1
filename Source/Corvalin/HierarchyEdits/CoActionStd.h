#pragma once

// CoActionStd: the co-manager action around a tracked removal or move of a shared subordinate,
// and around the redo of one. Before the change, a box whose demote group goes once it has
// left (the group serves one other box and is the co-manager box's only one) leaves the group
// for the co-manager box itself, so that the change names a holder that stays; after it (once the box has
// left in every chart), the co-manager box's one group that serves a single box at most goes,
// as after an untracked change.

#include "Corvalin/HierarchyEdits/CoManagerAction.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CoActionStd final : public ICoManagerAction
{
public:
    explicit CoActionStd(CPosition *box);
    ~CoActionStd() override;
    CoActionStd(const CoActionStd &) = delete;
    CoActionStd &operator=(const CoActionStd &) = delete;

    void Apply(CPosition *partner) override;
    CPosition *GetManager() override;
    bool CanRun() override;
    CPosition *GetPartner() override;
    void Settle(CPosition *partner) override;

private:
    /// Whether no twin of the box is left below a twin of `partner`.
    bool leftEverywhere(CPosition *partner) const;

    XPtr<CPosition> m_box;
};

} // namespace kvx
