#include "Corvalin/Chart/ChartTree.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionTreeLinks.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/TrackScopes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kvx {

namespace chart_tree {
/// The excluded mark of the grouped view.
constexpr std::uint32_t excludedFlag = 0x10;
/// The mark of a box in a dotted-line ring, and the chart field that takes a box out of it.
constexpr std::uint32_t dottedLineFlag = 0x80;
constexpr int dottedLineLinkTag = 150;

bool isGroupBox(CPosition *box)
{
    return box && box->GetKind() == CPosition::pkGroupBox;
}
} // namespace chart_tree

CChartTree::CChartTree(CDataUnknown *chart)
    : m_chart(chart)
{}

CDataFactory *CChartTree::factory() const
{
    return model_services::FactoryOf(m_chart);
}

CPosition *CChartTree::PrimaryOf(CPosition *box)
{
    if (box && (box->Flags() & CPosition::pfClone) && box->Partner())
        return box->Partner();
    return box;
}

CPosition *CChartTree::BranchBoxOf(CPosition *box)
{
    if (box && (box->Flags() & CPosition::pfOwnSubChart) && box->Partner())
        return box->Partner();
    return box;
}

std::vector<CPosition *> CChartTree::RealSubordinatesOf(CPosition *box)
{
    std::vector<CPosition *> list;
    if (!box)
        return list;
    for (const XPtr<CPosition> &child : box->Children()) {
        if (child.Get() != box->AssistantGroup() && child.Get() != box->CoManagerBox())
            list.push_back(child.Get());
    }
    return list;
}

XPtr<CPosition> CChartTree::makeBox(CDataUnknown *holder, int id, std::uint32_t flags)
{
    CDataFactory *own = factory();
    XPtr<CDataUnknown> made;
    if (!own || !holder || !CDataHolder::CreateByClass(holder, ciPosition, id, &made) || !made)
        return {};
    auto *box = static_cast<CPosition *>(made.Get());
    box->SetFlagBits(flags, true);
    if (!own->InsertObject(box))
        return {};
    return XPtr<CPosition>(box);
}

void CChartTree::place(CPosition *box, int field, CPosition *other)
{
    CDataUnknown *holder = box ? box->GetHolder() : nullptr;
    if (!holder)
        return;
    CDataUnknown *pair[2] = {box, other};
    holder->SetFieldValue(field, pair, ciPosition);
}

XPtr<CPosition> CChartTree::CreateBox(CPosition *sibling, bool before, int id)
{
    if (!sibling)
        return {};
    CTrackOperationGuard tracked(sibling, track_kind::tkBoxAdded);
    XPtr<CPosition> made = makeBox(sibling->GetHolder(), id, 0);
    if (!made)
        return {};
    if (sibling->GetKind() == CPosition::pkCoManaged && sibling->Partner()) {
        // The clone's parent places the clone beside the sibling's clone when the new box is
        // placed below.
        makeBox(sibling->Partner()->GetHolder(), id, CPosition::pfClone);
    }
    place(made.Get(), before ? CPositionFields::tagPlaceBefore : CPositionFields::tagPlaceAfter,
          sibling);
    return made;
}

XPtr<CPosition> CChartTree::CreateBoxIn(CPosition *parent, int id, std::uint32_t flags)
{
    if (!parent)
        return {};
    CTrackOperationGuard tracked(parent, track_kind::tkBoxAdded);
    XPtr<CPosition> made = makeBox(parent, id, flags);
    CPosition *coManager = parent->CoManagerBox();
    if (made && coManager && coManager->Partner() && made.Get() != coManager)
        makeBox(coManager->Partner(), id, flags | CPosition::pfClone);
    return made;
}

XPtr<CPosition> CChartTree::CreateBoxForRecord(CPosition *box, int id)
{
    CPosition *parent = box ? box->ParentBox() : nullptr;
    if (!parent)
        return {};
    CTrackOperationGuard tracked(parent, track_kind::tkBoxAdded);
    XPtr<CPosition> manager = makeBox(parent, id, 0);
    if (!manager)
        return {};
    place(manager.Get(), CPositionFields::tagPlaceAfter, box);
    MoveBox(box, manager.Get(), false);
    const std::int32_t style = parent->BranchStyle();
    manager->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
    CDataUnknown *spacing = parent->Format(CPosition::fsSpacing);
    if (!spacing && parent->ParentBox())
        spacing = parent->ParentBox()->Format(CPosition::fsSpacing);
    if (spacing) {
        const std::int32_t spacingId = spacing->GetId();
        manager->SetFieldValue(CPositionFields::tagSpacing, &spacingId, 0);
    }
    return manager;
}

void CChartTree::deleteOne(CPosition *box)
{
    CDataFactory *own = factory();
    if (!box || !own)
        return;
    XPtr<CPosition> kept(box);
    CPositionTreeLinks::RecordPlace(*box);
    own->DeleteObject(box);
}

void CChartTree::DeleteBoxSubChart(CPosition *box)
{
    if (!box)
        return;
    if (box->Flags() & CPosition::pfOwnSubChart) {
        XPtr<XObj> subChart;
        if (m_chart && m_chart->FindChild(ciSubChart, box->GetId(), &subChart) && subChart) {
            if (CDataFactory *own = factory())
                own->DeleteObject(subChart->AsDataUnknown());
        }
        return;
    }
    if (CPosition *partner = box->Partner())
        deleteOne(partner);
}

void CChartTree::leaveDottedLines(CPosition *branch)
{
    // A dotted line to a deleted box would lead nowhere: the branch's boxes leave their rings
    // first, recorded, so that undo links them again.
    std::vector<std::int32_t> members;
    ForEachBox(
        branch,
        [&members](CPosition &box) {
            if (box.Flags() & chart_tree::dottedLineFlag)
                members.push_back(box.GetId());
        },
        false, false);
    for (std::int32_t id : members) {
        const std::int32_t pair[2] = {id, id};
        m_chart->SetFieldValue(chart_tree::dottedLineLinkTag, pair, 0);
    }
}

void CChartTree::DeleteBox(CPosition *box)
{
    if (!box)
        return;
    XPtr<CPosition> kept(box);
    // Everything that goes with the box (its sub-chart, its rings, the box itself) is one
    // tracked step of removing a box: a change saved and reopened brings all of it back.
    CTrackStepGuard tracked(box, track_kind::tkBoxRemoved);
    if (CProjectServices *project = ProjectOf(box))
        project->Notices().NoteForUpkeep(box, true); // while its sub-chart link can still be read
    leaveDottedLines(box);
    XPtr<CPosition> parent(box->ParentBox());
    DeleteBoxSubChart(box);
    deleteOne(box);
    if (chart_tree::isGroupBox(parent.Get()) && parent->Children().empty() && !parent->IsDeleted())
        deleteOne(parent.Get());
}

CChartTree::EMove CChartTree::MoveBox(CPosition *box, CPosition *newParent, bool dropEmptyGroup)
{
    if (!box || !newParent)
        return EMove::Refused;
    if (box->GetHolder() == newParent)
        return EMove::Unchanged;
    if (CPositionTreeLinks::IsSelfOrAncestorOf(*box, newParent))
        return EMove::WouldCycle;
    if (newParent->ChartObject() != box->ChartObject())
        return EMove::Refused;
    XPtr<CPosition> kept(box);
    CTrackOperationGuard tracked(box, track_kind::tkBoxMoved);
    if (CProjectServices *project = ProjectOf(box))
        project->Notices().NoteForUpkeep(box, false);
    XPtr<CPosition> oldParent(box->ParentBox());
    if (box->GetKind() == CPosition::pkCoManaged && box->Partner())
        deleteOne(box->Partner());
    box->SetFieldValue(CPositionFields::tagHolder, static_cast<CDataUnknown *>(newParent), 0);
    if (box->GetHolder() != newParent)
        return EMove::Refused;
    if (box->GetKind() == CPosition::pkCoManaged && !box->Partner()) {
        // Under a co-manager box whose branch continues on its own sub-chart, the co-managed
        // boxes stand in that sub-chart as well.
        CPosition *coManager = newParent->CoManagerBox();
        CPosition *clone = coManager && (coManager->Flags() & CPosition::pfOwnSubChart)
                               ? coManager->Partner()
                               : nullptr;
        if (clone && clone->ParentBox())
            makeBox(clone->ParentBox(), box->GetId(), CPosition::pfClone);
    }
    if (dropEmptyGroup && chart_tree::isGroupBox(oldParent.Get()) &&
        oldParent->Children().empty() && !oldParent->IsDeleted())
        deleteOne(oldParent.Get());
    return EMove::Moved;
}

void CChartTree::ForEachBox(CPosition *root, const std::function<void(CPosition &)> &fn,
                            bool subordinatesOnly, bool skipExcluded, bool collapsedAreLeaves)
{
    if (!root)
        return;
    std::vector<CPosition *> waiting{root};
    std::vector<CPosition *> children;
    while (!waiting.empty()) {
        CPosition *box = waiting.back();
        waiting.pop_back();
        if (skipExcluded && (box->Flags() & chart_tree::excludedFlag))
            continue;
        if (!subordinatesOnly || box->IsRecordBox())
            fn(*box);
        if (collapsedAreLeaves && (box->Flags() & CPosition::pfCollapsed))
            continue;
        // A branch that continues on a sub-chart of its own stays below its box: the clone
        // heading that sub-chart holds no children of its own.
        children.clear();
        if (CPosition *coManager = box->CoManagerBox()) {
            const auto &list = box->Children();
            const bool listed = std::any_of(list.begin(), list.end(), [coManager](auto &child) {
                return child.Get() == coManager;
            });
            if (!listed)
                children.push_back(coManager);
        }
        for (const XPtr<CPosition> &child : box->Children())
            children.push_back(child.Get());
        // Pushed last to first, so that they are taken first to last.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            waiting.push_back(*it);
    }
}

int CChartTree::BranchDepth(CPosition *box, bool includeExcluded)
{
    if (!box || box->ChartObject() != m_chart)
        return -1;
    CPosition *start = box;
    if (box->GetKind() == CPosition::pkCoManaged && box->ParentBox() &&
        box->ParentBox()->CoManagerBox())
        start = box->ParentBox()->CoManagerBox();
    const int ownLevel = box->GetLevel();
    int deepest = ownLevel;
    // The walk of ForEachBox with each box's level carried down from its parent: asking every
    // box for its level would climb the whole branch again from each of its boxes.
    std::vector<std::pair<CPosition *, int>> waiting{{start, start->GetLevel()}};
    while (!waiting.empty()) {
        const auto [visited, level] = waiting.back();
        waiting.pop_back();
        if (!includeExcluded && (visited->Flags() & chart_tree::excludedFlag))
            continue;
        if (visited != start && visited->IsRecordBox())
            deepest = std::max(deepest, level);
        if (CPosition *coManager = visited->CoManagerBox()) {
            const auto &list = visited->Children();
            if (std::none_of(list.begin(), list.end(),
                             [coManager](auto &child) { return child.Get() == coManager; }))
                waiting.emplace_back(coManager, level + 1);
        }
        for (const XPtr<CPosition> &child : visited->Children())
            waiting.emplace_back(child.Get(), level + 1);
    }
    return deepest - ownLevel;
}

} // namespace kvx
