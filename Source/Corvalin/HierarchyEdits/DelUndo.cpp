#include "Corvalin/HierarchyEdits/DelUndo.h"

#include "Corvalin/Chart/ChartTree.h"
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
{
    if (!manager || !manager->ChartObject())
        return;
    CReplayFlagGuard outsideReplay(manager);
    m_layoutIndex.emplace(manager, CLayoutIndexGuard::loOutsideReplay);
}

CDelUndo::~CDelUndo()
{
    if (m_box && m_box->ChartObject()) {
        CReplayFlagGuard outsideReplay(m_box.Get());
        formAgain();
    }
    m_layoutIndex.reset();
}

void CDelUndo::Apply(CDataUnknown *object)
{
    m_box = XPtr<CPosition>(object ? object->AsBox() : nullptr);
}

void CDelUndo::formAgain()
{
    // Without a kept co-manager style (a fixer made before its doing was known) there is no
    // group to form: a plain style given to the owner would overwrite its own.
    if (m_box->IsDeleted() || !PositionStyleCode::IsCoManager(m_style))
        return;
    CPosition *owner = CHierarchyEdit::OwnerOf(m_box.Get());
    CHierarchy *hierarchy = m_box->OwnHierarchy();
    // A shared subordinate back below the co-manager box, whose group went when it left:
    // the co-manager box gathers its subordinates in a group again.
    const bool shared = owner && owner->GetKind() == CPosition::pkCoManager;
    if (!owner || owner->IsDeleted() || !hierarchy ||
        (!shared && PositionStyleCode::IsCoManager(owner->BranchStyle())))
        return;
    if (shared && ((owner->Flags() & CPosition::pfHasGroups) ||
                   CChartTree::RealSubordinatesOf(owner).size() < 2))
        return;
    // The box comes back chart by chart (one doing each): the group is formed once the last
    // twin is back.
    XPtr<XIterator> charts;
    hierarchy->GetCharts(&charts);
    if (charts && charts->xiRestart()) {
        for (XPtr<XObj> chart; charts->Next(chart);) {
            CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
            CPosition *twin = data ? m_box->FindTwin(data) : nullptr;
            CPosition *ownerTwin = data ? owner->FindTwin(data) : nullptr;
            if (twin && ownerTwin && CHierarchyEdit::OwnerOf(twin) != ownerTwin)
                return;
            // A removed subordinate is back once it is back in every chart of its owner.
            if (shared && ownerTwin && !twin)
                return;
        }
    }
    XPtr<CPosition> kept(owner);
    CTrackSuspendGuard untracked(owner);
    if (shared)
        CHierarchyEdit(*hierarchy).SetDemoteGroup(owner, true, CHierarchyEdit::keepStyle, -1, true);
    else
        CHierarchyEdit(*hierarchy).SetBranchStyle(owner, m_style, -1);
}

} // namespace kvx::track_fixers
