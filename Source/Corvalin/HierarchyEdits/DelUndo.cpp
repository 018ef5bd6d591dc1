#include "Corvalin/HierarchyEdits/DelUndo.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/ReplayFlagGuard.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx::track_fixers {

CDelUndo::CDelUndo(CPosition *box, CPosition *manager, std::int32_t style)
    : CFixedBase(0)
    , m_box(box)
    , m_manager(manager)
    , m_style(style)
    , m_action(manager)
{
    // Without a kept co-manager style (a fixer made before its doing was known) the box took
    // no part in co-managers' groups.
    if (PositionStyleCode::IsCoManager(style))
        m_actionScope.emplace(m_action);
    if (!manager || !manager->ChartObject())
        return;
    CReplayFlagGuard outsideReplay(manager);
    m_layoutIndex.emplace(manager, CLayoutIndexGuard::loOutsideReplay);
}

CDelUndo::~CDelUndo()
{
    const bool back = m_box && m_box->ChartObject() && !m_box->IsDeleted();
    if (back) {
        CReplayFlagGuard outsideReplay(m_box.Get());
        formAgain();
    }
    m_layoutIndex.reset();
    // The box comes back chart by chart (one doing each): the groups are settled once the last
    // twin is back.
    CPosition *coManager = m_action.GetManager();
    if (m_actionScope && !(back && coManager && backEverywhere(coManager)))
        m_actionScope->Dismiss();
    m_actionScope.reset();
}

void CDelUndo::Apply(CDataUnknown *object)
{
    m_box = XPtr<CPosition>(object ? object->AsBox() : nullptr);
}

bool CDelUndo::backEverywhere(CPosition *owner) const
{
    CHierarchy *hierarchy = m_box->OwnHierarchy();
    if (!hierarchy)
        return false;
    XPtr<XIterator> charts;
    hierarchy->GetCharts(&charts);
    if (!charts || !charts->xiRestart())
        return true;
    for (XPtr<XObj> chart; charts->Next(chart);) {
        CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
        CPosition *twin = data ? m_box->FindTwin(data) : nullptr;
        CPosition *ownerTwin = data ? owner->FindTwin(data) : nullptr;
        if (ownerTwin && (!twin || CHierarchyEdit::OwnerOf(twin) != ownerTwin))
            return false;
    }
    return true;
}

void CDelUndo::formAgain()
{
    // Without a kept co-manager style there is no group to form: a plain style given to the
    // owner would overwrite its own. A shared subordinate's groups are the action's.
    if (m_box->IsDeleted() || !PositionStyleCode::IsCoManager(m_style) ||
        CHierarchyEdit::SharedOwnerOf(m_box.Get()))
        return;
    CPosition *owner = CHierarchyEdit::OwnerOf(m_box.Get());
    CHierarchy *hierarchy = m_box->OwnHierarchy();
    if (!owner || owner->IsDeleted() || !hierarchy ||
        PositionStyleCode::IsCoManager(owner->BranchStyle()) || !backEverywhere(owner))
        return;
    XPtr<CPosition> kept(owner);
    CTrackSuspendGuard untracked(owner);
    CHierarchyEdit(*hierarchy).SetBranchStyle(owner, m_style, -1);
}

} // namespace kvx::track_fixers
