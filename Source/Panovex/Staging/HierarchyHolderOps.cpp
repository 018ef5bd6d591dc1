// SAWrap::HierarchyHolder's operations: boxes taken with their branches out of the chart into
// the staging area, entries rearranged, added and deleted inside it, and entries placed back
// into the chart as new boxes. Every change is a command of the project or an operation of the
// staging-area items, inside the step the caller holds open.

#include "Panovex/Staging/HierarchyHolder.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/StagingAreaItemStyle.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Staging/BranchNormalizer.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingWrites.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChStagingAreaItem.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <unordered_set>

namespace kvx::SAWrap {
namespace {

/// The branch layout whose boxes the saved layout 21 gives as 53 when placed back.
constexpr std::int32_t kLayoutMask = 0x1F;
constexpr std::int32_t kSavedLayout = 0x15;
constexpr std::int32_t kPlacedLayout = 0x35;

XProject *projectOfBox(XChPosition *box)
{
    return Utils::ProjectOf(static_cast<XObj *>(box));
}

XPtr<XChScenario> scenarioOf(XChHierarchy *hierarchy)
{
    XPtr<XChScenario> scenario;
    if (!hierarchy || hierarchy->GetScenario(&scenario) == -1)
        scenario.Release();
    return scenario;
}

/// The group that holds the subordinates a co-manager shares with the other co-managers of its
/// manager; none for another box.
XChPosition *coManagerGroupOf(XChPosition *box)
{
    CPosition *own = CPosition::Of(box);
    XPtr<XChPosition> group;
    return own && own->GetCoManagerBox(&group) ? group.Get() : nullptr; // the chart holds it
}

/// Post-order: the nodes of `wanted` below and at `node`, children before their parents.
void collectPostOrder(ItemBase *node, const std::unordered_set<ItemBase *> &wanted,
                      std::vector<ItemBase *> &out)
{
    for (ItemBase *child : std::vector<ItemBase *>(node->GetChildren()))
        collectPostOrder(child, wanted, out);
    if (wanted.count(node))
        out.push_back(node);
}

} // namespace

// ---- boxes and people into the staging area ----

bool HierarchyHolder::fillFromBox(XChPosition *box, ItemBase *node,
                                  std::vector<XPtr<XChPosition>> &removed)
{
    CPosition *own = CPosition::Of(box);
    XPtr<XChRecord> record;
    XPtr<XChPerson> person;
    XChStagingAreaItem *item = node ? node->GetStagingAreaItem() : nullptr;
    bool remove = false;
    if (item && own && own->GetRecord(&record) && record && record->GetPerson(&person) &&
        person) {
        XProject *project = projectOfBox(box);
        // The person leaves the box and goes into the item.
        Utils::Execute(project, XCommand(static_cast<XObj *>(record.Get()), XVariant()));
        Utils::Execute(project, XCommand(static_cast<XObj *>(item),
                                         Utils::PersonAsValue(person.Get())));
        remove = true;
    } else {
        // An empty box leaves a blank item all the same.
        const int kind = box->GetKind();
        remove = kind >= 2 && kind <= 6;
    }
    if (remove) {
        // A box that stands for another (a clone heading the sub-chart its original's branch
        // continues on) is taken out through the box it stands for: removing that one takes
        // the sub-chart and the clone along. Without the other box the clone goes itself.
        XPtr<XChPosition> standsFor;
        if ((box->GetFlags(false) & CPosition::pfClone) && box->GetLinkedPosition(&standsFor) &&
            standsFor)
            removed.push_back(standsFor);
        else
            removed.emplace_back(box);
    }
    return remove;
}

ItemBase *HierarchyHolder::takeBranch(XChPosition *box, ItemBase *parent,
                                      std::vector<XPtr<XChPosition>> &removed)
{
    ItemBase *node = parent;
    if (box->IsKindFrom2To4()) {
        ItemBase *under = parent ? parent : m_root.get();
        node = under->Content() ? under->Content()->AddNewChild() : nullptr;
        if (!node)
            return nullptr;
        fillFromBox(box, node, removed);
    }
    // The subordinates follow the box, except in a multi-record box, whose leader carries
    // them, and in a co-manager, whose group holds the subordinates the co-managers share:
    // the first co-manager of the group taken brings them, the others come alone.
    XChPosition *found = box;
    XPtr<XChPosition> standsFor;
    if ((box->GetFlags(false) & CPosition::pfClone) && box->GetLinkedPosition(&standsFor) &&
        standsFor) {
        // A clone only stands for its original, below which the branch stays.
        found = standsFor.Get();
    } else if (box->HasFlag22()) {
        CPosition *own = CPosition::Of(box);
        CPosition *leader = own ? own->GetMultiRecordLeader() : nullptr;
        if (leader && static_cast<XChPosition *>(leader) != box)
            found = nullptr;
    } else if (box->GetKind() == CPosition::pkCoManaged) {
        XChPosition *group = coManagerGroupOf(box);
        const bool taken =
            std::any_of(removed.begin(), removed.end(), [&](const XPtr<XChPosition> &other) {
                return other.Get() != box && other->GetKind() == CPosition::pkCoManaged &&
                       coManagerGroupOf(other.Get()) == group;
            });
        found = group && !taken ? group : nullptr;
    }
    if (found) {
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(found))
            if (child && child->GetKind() != 1)
                takeBranch(child.Get(), node, removed);
        if (node && node != parent) {
            XPropAuto<CStagingAreaItemStyleProp> style(CStagingAreaItemStyle::mFirstValue);
            style.m_firstValue = found->GetBranchStyle();
            node->SetProperty(&style);
        }
    }
    return node;
}

bool HierarchyHolder::movePositions(ItemBase *parent, ItemBase *before,
                                    std::vector<XChPosition *> &boxes)
{
    if (parent && !parent->CanConnectChild())
        return false;
    std::vector<XChPosition *> tops = boxes;
    tops.erase(std::remove(tops.begin(), tops.end(), nullptr), tops.end());
    PosBranchNormalizer(&tops).Normalize();
    bool changed = false;
    for (XChPosition *box : tops) {
        if (!Utils::IsLive(static_cast<XObj *>(box)))
            continue;
        std::vector<XPtr<XChPosition>> removed;
        ItemBase *node = takeBranch(box, parent, removed);
        if (!node)
            break;
        changed = true;
        if (removed.empty())
            continue;
        nmZTUI::View::CXObjList list;
        for (const XPtr<XChPosition> &gone : removed)
            list.AddTail(static_cast<XObj *>(gone.Get()));
        XCommand remove(static_cast<XObj *>(static_cast<XIterator *>(&list)));
        Utils::Execute(projectOfBox(box), remove);
        if (before && node != parent)
            before->InsertBeforeThis({node});
    }
    return changed;
}

bool HierarchyHolder::MovePositionsToItems(ItemBase *parent, std::vector<XChPosition *> &boxes)
{
    return movePositions(parent, nullptr, boxes);
}

bool HierarchyHolder::InsertPositionsToItems(ItemBase *node, std::vector<XChPosition *> &boxes)
{
    if (!node)
        return movePositions(nullptr, nullptr, boxes);
    if (!node->CanConnectBefore())
        return false;
    ItemBase *parent = node->GetParent() == m_root.get() ? nullptr : node->GetParent();
    return movePositions(parent, node, boxes);
}

std::vector<XChPosition *> HierarchyHolder::boxesOfPeople(std::vector<XPtr<XChPerson>> &people)
{
    std::vector<XChPosition *> boxes;
    if (!m_hierarchy)
        return boxes;
    XPtr<XIterator> records;
    m_hierarchy->GetRecords(&records);
    XPtr<XObj> next;
    while (records && records->Next(next)) {
        XPtr<XChRecord> record(next.Get());
        XPtr<XChPerson> person;
        if (!record || !record->GetPerson(&person) || !person)
            continue;
        const auto at = std::find_if(people.begin(), people.end(), [&](const XPtr<XChPerson> &p) {
            return p.Get() == person.Get();
        });
        if (at == people.end())
            continue;
        XPtr<XIterator> positions;
        XPtr<XObj> first;
        if (m_hierarchy->GetRecordPositions(Utils::IdOf(static_cast<XObj *>(record.Get())),
                                            &positions) &&
            positions && positions->Next(first))
            if (XPtr<XChPosition> box(first.Get()); box)
                boxes.push_back(box.Get());
        people.erase(at);
    }
    return boxes;
}

bool HierarchyHolder::MovePersonsToItems(ItemBase *parent, std::vector<XPtr<XChPerson>> &people)
{
    std::vector<XChPosition *> boxes = boxesOfPeople(people);
    return !boxes.empty() && MovePositionsToItems(parent, boxes);
}

bool HierarchyHolder::InsertPersonsToItems(ItemBase *node, std::vector<XPtr<XChPerson>> &people)
{
    std::vector<XChPosition *> boxes = boxesOfPeople(people);
    return !boxes.empty() && InsertPositionsToItems(node, boxes);
}

// ---- inside the staging area ----

bool HierarchyHolder::MoveItems(ItemBase *parent, std::vector<ItemBase *> &nodes)
{
    if (nodes.empty())
        return false;
    StagingAreaBranchNormalizer(&nodes).Normalize();
    return (parent ? parent : m_root.get())->AddChildren(nodes);
}

bool HierarchyHolder::InsertItems(ItemBase *node, std::vector<ItemBase *> &nodes)
{
    if (nodes.empty())
        return false;
    ItemBase *parent = node && node->GetParent() ? node->GetParent() : m_root.get();
    StagingAreaBranchNormalizer(&nodes).Normalize();
    if (!parent->AddChildren(nodes))
        return false;
    if (node)
        node->InsertBeforeThis(nodes);
    return true;
}

bool HierarchyHolder::DeleteItems(std::vector<ItemBase *> &nodes)
{
    std::unordered_set<ItemBase *> removed;
    for (ItemBase *node : nodes) {
        if (!node || node == m_root.get() || removed.count(node))
            continue;
        if (node->CanConnectChild() && !node->GetChildren().empty())
            node->InsertBeforeThis(std::vector<ItemBase *>(node->GetChildren()));
        if (node->Content())
            node->Content()->Remove();
        removed.insert(node);
    }
    if (removed.empty())
        return false;
    std::vector<ItemBase *> order;
    collectPostOrder(m_root.get(), removed, order);
    for (ItemBase *node : order)
        delete node;
    return true;
}

ItemBase *HierarchyHolder::AddNewItem(ItemBase *parent)
{
    ItemBase *under = parent ? parent : m_root.get();
    ItemBase *child = under->Content() ? under->Content()->AddNewChild() : nullptr;
    if (!child)
        return nullptr;
    XPtr<XChScenario> scenario = scenarioOf(m_hierarchy);
    XPtr<XChPerson> person;
    if (Utils::NewPerson(scenario.Get(), &person))
        Utils::Execute(child->GetProject(),
                       XCommand(static_cast<XObj *>(child->GetStagingAreaItem()),
                                Utils::PersonAsValue(person.Get())));
    return child;
}

bool HierarchyHolder::AddNewPerson(ItemBase *node)
{
    XChStagingAreaItem *item = node ? node->GetStagingAreaItem() : nullptr;
    XPtr<XChScenario> scenario = scenarioOf(m_hierarchy);
    XPtr<XChPerson> person;
    if (!item || !Utils::NewPerson(scenario.Get(), &person))
        return false;
    return Utils::Execute(node->GetProject(), XCommand(static_cast<XObj *>(item),
                                                       Utils::PersonAsValue(person.Get()))) == 0;
}

// ---- out of the staging area into the chart ----

bool HierarchyHolder::placeNode(ItemBase *node, XChPosition *target,
                                EStagingPosInsert placement, bool copy)
{
    IContent *content = node ? node->Content() : nullptr;
    if (!content || !target)
        return false;
    // A box that refuses the new box takes nothing: the entry stays as it was.
    XChPosition *made = content->CreatePosition(target, placement);
    if (!made)
        return false;
    if (copy) {
        for (ItemBase *child : std::vector<ItemBase *>(node->GetChildren()))
            if (!placeNode(child, made, spSubordinate, true))
                break;
    } else {
        while (!node->GetChildren().empty())
            if (!placeNode(node->GetChildren().front(), made, spSubordinate, false))
                break;
    }
    if (copy)
        content->CopyToPosition(made, target);
    else
        content->MoveToPosition(made, target);
    XPropAuto<CStagingAreaItemStyleProp> style(CStagingAreaItemStyle::mFirstValue);
    if (placement == spSubordinate && node->GetProperty(&style) &&
        (style.m_members & CStagingAreaItemStyle::mFirstValue)) {
        std::int32_t layout = style.m_firstValue;
        if ((layout & kLayoutMask) == kSavedLayout) {
            layout = kPlacedLayout;
            for (const XPtr<XChPosition> &below : XChPosition::ChildrenOf(target))
                if (below && below->GetKind() == pkAssistant) {
                    layout = target->GetBranchStyle();
                    break;
                }
        }
        nmZTUI::View::CXObjList list;
        list.AddTail(static_cast<XObj *>(made));
        Utils::Execute(projectOfBox(target),
                       XCommand(static_cast<XIterator *>(&list), layout));
    }
    // An entry that still holds children it could not place stays, with them.
    if (!copy && node->GetChildren().empty()) {
        content->Remove();
        delete node;
    }
    return true;
}

bool HierarchyHolder::placeNodes(XChPosition *target, EStagingPosInsert placement,
                                 std::vector<ItemBase *> &nodes, bool copy)
{
    if (!target)
        return false;
    std::vector<ItemBase *> tops = nodes;
    tops.erase(std::remove(tops.begin(), tops.end(), nullptr), tops.end());
    StagingAreaBranchNormalizer(&tops).Normalize();
    bool changed = false;
    for (ItemBase *node : tops) {
        if (!placeNode(node, target, placement, copy))
            break;
        changed = true;
    }
    return changed;
}

bool HierarchyHolder::MoveItemsToHierarchy(XChPosition *target, EStagingPosInsert placement,
                                           std::vector<ItemBase *> &nodes)
{
    return placeNodes(target, placement, nodes, false);
}

bool HierarchyHolder::CopyItemsToHierarchy(XChPosition *target, EStagingPosInsert placement,
                                           std::vector<ItemBase *> &nodes)
{
    return placeNodes(target, placement, nodes, true);
}

} // namespace kvx::SAWrap
