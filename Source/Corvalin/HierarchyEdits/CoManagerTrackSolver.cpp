#include "Corvalin/HierarchyEdits/CoManagerTrackSolver.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Tracking/Tracking.h"

namespace kvx {

CCoManagerTrackSolver::CCoManagerTrackSolver(CPosition *box, int options, std::int32_t style)
    : m_box(box)
{
    CTracking *tracking = box ? CTracking::Of(box) : nullptr;
    const bool works =
        tracking && ((tracking->IsOn() && !tracking->IsSuspended()) || (options & soEvenWhenHeld));
    if (!works)
        return;
    m_tracking = XPtr<CTracking>(tracking);
    m_savedStyle = tracking->StyleValue();
    if (!(options & soNoStyleKeeper))
        m_styleKeeper.emplace(box);
    if (style == parentStyle) {
        CPosition *parent = box->ParentBox();
        style = parent ? parent->BranchStyle() : 0;
    }
    tracking->SetStyleValue(style);
    m_action.emplace(box);
    m_actionScope.emplace(*m_action);
    if (box->Flags() & CPosition::pfClone)
        return;
    m_manager = XPtr<CPosition>(CHierarchyEdit::OwnerOf(box));
    m_layoutIndex.emplace(m_manager.Get(), CLayoutIndexGuard::loUntracked);
    CHierarchy *hierarchy = box->OwnHierarchy();
    if (!(options & soKeepPair) && hierarchy && CHierarchyEdit::IsPairMember(box)) {
        XPtr<CPosition> pair(box->ParentBox());
        CTrackSuspendGuard untracked(box);
        CHierarchyEdit(*hierarchy).EndPairLeftBy(box);
    }
}

CCoManagerTrackSolver::~CCoManagerTrackSolver()
{
    if (!m_tracking)
        return;
    m_tracking->SetStyleValue(m_savedStyle);
    m_actionScope.reset();
    m_action.reset();
    m_styleKeeper.reset();
    m_layoutIndex.reset();
}

} // namespace kvx
