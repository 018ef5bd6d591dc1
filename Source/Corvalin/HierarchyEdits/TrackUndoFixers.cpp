#include "Corvalin/HierarchyEdits/TrackUndoFixers.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx::track_fixers {

namespace track_undo_fixers_impl {

namespace tk = track_kind;

CHierarchy *hierarchyOf(CPosition *box)
{
    return box ? box->OwnHierarchy() : nullptr;
}

/// The first own position of a doing's records with the wanted property and operation.
class CPositionSearch final : public IBufObjEnumer
{
public:
    CPositionSearch(int property, std::uint32_t operation, int roles)
        : m_property(property)
        , m_operation(operation)
        , m_roles(roles)
    {}
    std::uint32_t GetMask() override { return drfOld | drfNew; }
    bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role) override
    {
        CDataUnknown *object = slot ? *slot : nullptr;
        if (object && (role & m_roles) && property == m_property && operation == m_operation &&
            object->GetClassId() == ciPosition)
            found = object ? object->AsBox() : nullptr;
        return found == nullptr;
    }
    CPosition *found = nullptr;

private:
    int m_property;
    std::uint32_t m_operation;
    int m_roles;
};

CPosition *findPosition(CTrackDoing &doing, int property, std::uint32_t operation, int roles)
{
    CPositionSearch search(property, operation, roles);
    CDoing::EnumObjects(doing.Step(), search);
    return search.found;
}

std::unique_ptr<ITrackFixer> makeForDoing(CTrackDoing &doing, int mode)
{
    const int kind = doing.GetKind();
    const std::int32_t style = doing.GetFixerValue();
    if (!doing.Step() || !PositionStyleCode::IsCoManager(style))
        return nullptr;
    constexpr int managerReference = -4;
    constexpr int ownRole = 1;
    constexpr int oldReferenceRole = 4;
    if (tk::HasAll(kind, tk::tkBoxRemoved)) {
        CPosition *box = findPosition(doing, lcDeleted, drkLife, ownRole | 2 | oldReferenceRole);
        if (!box)
            return nullptr;
        return MakeFixer(fkRemoval, style, box->ParentBox(), box, mode);
    }
    if (tk::HasAll(kind, tk::tkBoxMoved)) {
        CPosition *box = findPosition(doing, managerReference, drkReference, ownRole);
        CPosition *oldManager =
            findPosition(doing, managerReference, drkReference, oldReferenceRole);
        if (!box || !oldManager)
            return nullptr;
        return MakeFixer(fkMove, style, oldManager, box, mode);
    }
    return nullptr;
}

std::unique_ptr<ITrackFixer> makeForBox(int kind, std::int32_t style, CDataUnknown *manager,
                                        CDataUnknown *box, int mode)
{
    auto *managerBox = manager ? manager->AsBox() : nullptr;
    auto *ownBox = box ? box->AsBox() : nullptr;
    if ((manager && !managerBox) || (box && !ownBox))
        return nullptr;
    return MakeFixer(kind, style, managerBox, ownBox, mode);
}

bool endGroup(CDataUnknown *holder, int stayingId)
{
    auto *box = holder ? holder->AsBox() : nullptr;
    CHierarchy *hierarchy = hierarchyOf(box);
    if (!box || box->IsDeleted() || !hierarchy || !box->CoManagerBox())
        return false;
    XPtr<CPosition> kept(box);
    CTrackSuspendGuard untracked(box);
    CHierarchyEdit(*hierarchy).SetBranchStyle(box, 0, stayingId);
    return !box->CoManagerBox();
}

const struct CTrackUndoFixersRegistration
{
    CTrackUndoFixersRegistration()
    {
        track_fixer::RegisterMaker(&makeForDoing);
        track_fixer::RegisterBoxFixer(&makeForBox);
        track_fixer::RegisterGroupEnd(&endGroup);
    }
} g_trackUndoFixersRegistration;

} // namespace track_undo_fixers_impl

CGroupFixer::CGroupFixer(std::int32_t style, CPosition *manager, CPosition *box)
    : m_style(style)
    , m_manager(manager)
    , m_box(box)
{}

void CGroupFixer::Apply(CDataUnknown *object)
{
    if (!m_box)
        m_box = XPtr<CPosition>(object ? object->AsBox() : nullptr);
}

void CGroupFixer::formAgain()
{
    // Without a kept co-manager style (a fixer made before its doing was known) there is no
    // group to form: a plain style given to the owner would overwrite its own.
    if (!m_box || m_box->IsDeleted() || !PositionStyleCode::IsCoManager(m_style))
        return;
    CPosition *owner = CHierarchyEdit::OwnerOf(m_box.Get());
    CHierarchy *hierarchy = track_undo_fixers_impl::hierarchyOf(m_box.Get());
    if (!owner || owner->IsDeleted() || !hierarchy ||
        PositionStyleCode::IsCoManager(owner->BranchStyle()))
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
        }
    }
    XPtr<CPosition> kept(owner);
    CTrackSuspendGuard untracked(owner);
    CHierarchyEdit(*hierarchy).SetBranchStyle(owner, m_style, -1);
}

void CGroupFixer::endPairArrangement()
{
    if (!m_box || m_box->GetKind() != CPosition::pkCoManaged)
        return;
    CPosition *pair = m_box->ParentBox();
    CHierarchy *hierarchy = track_undo_fixers_impl::hierarchyOf(m_box.Get());
    if (!pair || !hierarchy || !PositionStyleCode::IsCoManager(pair->BranchStyle()) ||
        CChartTree::RealSubordinatesOf(pair).size() > 2)
        return;
    // As the edit did it: the co-manager that stays takes the shared subordinates.
    int staying = -1;
    for (CPosition *other : CChartTree::RealSubordinatesOf(pair)) {
        if (other != m_box.Get())
            staying = other->GetId();
    }
    XPtr<CPosition> kept(pair);
    CTrackSuspendGuard untracked(pair);
    CHierarchyEdit(*hierarchy).SetBranchStyle(pair, 0, staying);
}

std::unique_ptr<ITrackFixer> MakeFixer(int kind, std::int32_t style, CPosition *manager,
                                       CPosition *box, int mode)
{
    const bool forward = mode == track_fixer::fmForward;
    if (mode != track_fixer::fmBackward && !forward)
        return nullptr;
    if (kind == fkRemoval)
        return forward ? std::unique_ptr<ITrackFixer>(new CDelRedo(style, manager, box))
                       : std::unique_ptr<ITrackFixer>(new CDelUndo(style, manager, box));
    if (kind == fkMove)
        return forward ? std::unique_ptr<ITrackFixer>(new CMoveRedo(style, manager, box))
                       : std::unique_ptr<ITrackFixer>(new CMoveUndo(style, manager, box));
    return nullptr;
}

} // namespace kvx::track_fixers
