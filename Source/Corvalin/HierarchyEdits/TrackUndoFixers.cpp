#include "Corvalin/HierarchyEdits/TrackUndoFixers.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/DelRedo.h"
#include "Corvalin/HierarchyEdits/DelUndo.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/HierarchyEdits/MoveRedo.h"
#include "Corvalin/HierarchyEdits/MoveUndo.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XIterator.h"

#include <vector>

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

/// The boxes a doing moved away from `from` or one of its twins (the subordinates a branch
/// handed to a co-manager box when it joined co-managers).
class CHandedSearch final : public IBufObjEnumer
{
public:
    CHandedSearch(int property, CPosition *from)
        : m_property(property)
        , m_from(from)
    {}
    std::uint32_t GetMask() override { return drfOld | drfNew; }
    bool Visit(CDataUnknown **slot, int property, std::uint32_t operation, int role) override
    {
        CDataUnknown *object = slot ? *slot : nullptr;
        if (property != m_property || operation != drkReference)
            return true;
        // A record hands out its old side, its new side and then its own object.
        if (role == oldReferenceRole)
            m_oldSide = object && object->GetClassId() == ciPosition ? object->AsBox() : nullptr;
        if (role != ownRole || !object || object->GetClassId() != ciPosition)
            return true;
        CPosition *moved = object->AsBox();
        if (moved && m_oldSide && m_oldSide->GetId() == m_from->GetId() &&
            moved->GetId() != m_from->GetId())
            handed.emplace_back(moved);
        m_oldSide = nullptr;
        return true;
    }
    static constexpr int ownRole = 1;
    static constexpr int oldReferenceRole = 4;
    std::vector<XPtr<CPosition>> handed;

private:
    int m_property;
    CPosition *m_from;
    CPosition *m_oldSide = nullptr;
};

std::unique_ptr<ITrackFixer> makeMoveFixer(std::int32_t style, CPosition *oldManager,
                                           CPosition *box,
                                           const std::vector<XPtr<CPosition>> &handed, int mode)
{
    if (mode == track_fixer::fmForward)
        return std::make_unique<CMoveRedo>(box, oldManager, style, handed);
    if (mode == track_fixer::fmBackward)
        return std::make_unique<CMoveUndo>(box, oldManager, style, handed);
    return nullptr;
}

std::unique_ptr<ITrackFixer> makeForDoing(CTrackDoing &doing, int mode)
{
    const int kind = doing.GetKind();
    const std::int32_t style = doing.GetFixerValue();
    if (!doing.Step())
        return nullptr;
    const bool coManaged = PositionStyleCode::IsCoManager(style);
    constexpr int managerReference = -4;
    constexpr int ownRole = CHandedSearch::ownRole;
    constexpr int oldReferenceRole = CHandedSearch::oldReferenceRole;
    if (tk::HasAll(kind, tk::tkBoxRemoved)) {
        if (!coManaged)
            return nullptr;
        CPosition *box = findPosition(doing, lcDeleted, drkLife, ownRole | 2 | oldReferenceRole);
        if (!box)
            return nullptr;
        return MakeFixer(fkRemoval, style, box->ParentBox(), box, mode);
    }
    if (tk::HasAll(kind, tk::tkBoxMoved)) {
        // The records are walked newest first: the box moved last is the doing's own.
        CPosition *box = findPosition(doing, managerReference, drkReference, ownRole);
        CPosition *oldManager =
            findPosition(doing, managerReference, drkReference, oldReferenceRole);
        if (!box || !oldManager)
            return nullptr;
        CHandedSearch search(managerReference, box);
        CDoing::EnumObjects(doing.Step(), search);
        if (!coManaged && search.handed.empty())
            return nullptr;
        return makeMoveFixer(style, oldManager, box, search.handed, mode);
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

std::unique_ptr<ITrackFixer> MakeFixer(int kind, std::int32_t style, CPosition *manager,
                                       CPosition *box, int mode)
{
    const bool forward = mode == track_fixer::fmForward;
    if (mode != track_fixer::fmBackward && !forward)
        return nullptr;
    if (kind == fkRemoval) {
        if (forward)
            return std::make_unique<CDelRedo>(box, manager);
        return std::make_unique<CDelUndo>(box, manager, style);
    }
    if (kind == fkMove)
        return track_undo_fixers_impl::makeMoveFixer(style, manager, box, {}, mode);
    return nullptr;
}

} // namespace kvx::track_fixers
