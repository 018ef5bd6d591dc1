#pragma once

// CoActionUndo: the co-manager action around the undo or reject of a tracked removal or move of
// a shared subordinate, made from the box's holder before the change (the co-manager box or
// one of its demote groups). Once the box is back, the co-manager box's groups are settled as
// they stood: subordinates that stand loose beside a group were left so when their own group
// went, and go back into one group; loose subordinates without any group beside them were one
// group that went with the box, and are gathered again.

#include "Corvalin/HierarchyEdits/CoManagerAction.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CoActionUndo final : public ICoManagerAction
{
public:
    explicit CoActionUndo(CPosition *holder);
    ~CoActionUndo() override;
    CoActionUndo(const CoActionUndo &) = delete;
    CoActionUndo &operator=(const CoActionUndo &) = delete;

    void Apply(CPosition *) override {}
    CPosition *GetManager() override;
    bool CanRun() override;
    CPosition *GetPartner() override;
    void Settle(CPosition *partner) override;

private:
    XPtr<CPosition> m_holder;
};

} // namespace kvx
