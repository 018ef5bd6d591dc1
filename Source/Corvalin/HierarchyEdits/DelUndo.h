#pragma once

// CDelUndo: the fixer around the backward replay of a tracked removal of a co-manager (an
// undo or a reject), and of the box a resurrection brings back under a box. The co-managers'
// owner lost its co-manager style when the box left; once every twin of the box is back under
// the owner, the owner takes the kept style again, which forms the group (the co-manager box
// takes the co-managers' subordinates). A shared subordinate of co-managers is taken care of
// by the fixer's action (CoActionUndo) and its scope: once the box is back in every chart,
// the co-manager box's demote groups are put back as they stood. A kept style that is no
// co-manager style forms nothing. The multi-record number of the manager is taken away while
// the records play.

#include "Corvalin/HierarchyEdits/CoActionUndo.h"
#include "Corvalin/HierarchyEdits/CoManagerActionScope.h"
#include "Corvalin/HierarchyEdits/LayoutIndexGuard.h"
#include "Corvalin/Tracking/FixedBase.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <optional>

namespace kvx {

class CPosition;

namespace track_fixers {

class CDelUndo final : public CFixedBase
{
public:
    /// `box`, the box brought back (may be null and given later through Apply), `manager` its
    /// holder before the change, `style` the kept branch style.
    CDelUndo(CPosition *box, CPosition *manager, std::int32_t style);
    ~CDelUndo() override;
    CDelUndo(const CDelUndo &) = delete;
    CDelUndo &operator=(const CDelUndo &) = delete;
    /// The box brought back, in place of the one held.
    void Apply(CDataUnknown *object) override;

private:
    void formAgain();
    /// Whether every twin of the box is back under a twin of `owner`.
    bool backEverywhere(CPosition *owner) const;

    XPtr<CPosition> m_box;
    XPtr<CPosition> m_manager;
    std::int32_t m_style;
    std::optional<CLayoutIndexGuard> m_layoutIndex;
    CoActionUndo m_action;
    std::optional<CCoManagerActionScope> m_actionScope;
};

} // namespace track_fixers
} // namespace kvx
