// The walks over a node's branch. Each keeps its pending nodes on a list of its own instead of
// the call stack, so that a chart as deep as its model allows is walked on any thread. In a
// layout run a walk asks each node for its position's kind and flags as the node keeps them
// for the run's styles epoch (read once at the walk's start), not the position itself.

#include "Tessarin/Elements/ZTGroupBox.h"

#include <vector>

namespace kvx {

namespace {
bool walkVisits(CZTGroupBox *node, int flags, std::uint32_t epoch)
{
    if (!(flags & wfHidden) && (node->KeptPositionFlags(epoch) & zpfHidden))
        return false;
    return !(flags & wfSkipClones) || !(node->KeptPositionFlags(epoch) & zpfClone);
}

/// Whether the walk goes no further below `node`. A node without children has nothing below
/// it: its position's flags (costly to work out) are not asked.
bool walkStopsAt(CZTGroupBox *node, int flags, std::uint32_t epoch)
{
    return node->GetChildList().IsEmpty() ||
           (!(flags & wfCollapsed) && node->IsCollapsedIn(epoch));
}

/// A walk's visit of the record boxes of one node.
struct SRecordWalk
{
    ForEachBoxFn callback;
    FindFirstOfFn predicate;
    int flags;
    void *data;
    CZTGroupBox *found;
    std::uint32_t epoch;
};

bool walkRecordEach(CZTGroupBox *record, void *data)
{
    auto &walk = *static_cast<SRecordWalk *>(data);
    if (walkVisits(record, walk.flags, walk.epoch))
        walk.callback(record, walk.data);
    return false;
}

bool walkRecordFind(CZTGroupBox *record, void *data)
{
    auto &walk = *static_cast<SRecordWalk *>(data);
    if (!walkVisits(record, walk.flags, walk.epoch) || !walk.predicate(record, walk.data))
        return false;
    walk.found = record;
    return true;
}
} // namespace

void CZTGroupBox::ForEachBox(ForEachBoxFn callback, int flags, void *data)
{
    if (!callback)
        return;
    const std::uint32_t epoch = WalkStylesEpoch();
    std::vector<CZTGroupBox *> pending{this};
    std::vector<CZTGroupBox *> children;
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        if (walkVisits(node, flags, epoch))
            callback(node, data);
        if (flags & wfRecordBoxes) {
            SRecordWalk walk{callback, nullptr, flags, data, nullptr, epoch};
            node->VisitRecordBoxes(walkRecordEach, &walk, false);
        }
        if (walkStopsAt(node, flags, epoch))
            continue;
        // Co-boxes are held back: only the last of them follows all the other children. The
        // children's kept kinds are asked for from memory together.
        if (epoch != 0)
            for (CZTGroupBox *child : node->m_children)
                child->PrefetchKeptAnswers();
        children.clear();
        CZTGroupBox *lastCoBox = nullptr;
        for (CZTGroupBox *child : node->m_children) {
            if (child->KeptPositionKind(epoch) == zpkCoBox)
                lastCoBox = child;
            else
                children.push_back(child);
        }
        if (lastCoBox)
            children.push_back(lastCoBox);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

CZTGroupBox *CZTGroupBox::FindFirstOf(FindFirstOfFn predicate, int flags, void *data)
{
    if (!predicate)
        return nullptr;
    const int findFlags = flags & ~wfSkipClones;
    const std::uint32_t epoch = WalkStylesEpoch();
    std::vector<CZTGroupBox *> pending{this};
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        if (findFlags & wfRecordBoxes) {
            SRecordWalk walk{nullptr, predicate, findFlags, data, nullptr, epoch};
            if (node->VisitRecordBoxes(walkRecordFind, &walk, false))
                return walk.found;
        }
        if (walkVisits(node, findFlags, epoch) && predicate(node, data))
            return node;
        if (walkStopsAt(node, findFlags, epoch))
            continue;
        for (auto child = node->m_children.rbegin(); child != node->m_children.rend(); ++child)
            pending.push_back(*child);
    }
    return nullptr;
}

CZTGroupBox *CZTGroupBox::FindFirstOfRight(FindFirstOfFn predicate, int flags, void *data)
{
    if (!predicate)
        return nullptr;
    const int findFlags = flags & ~wfSkipClones;
    const std::uint32_t epoch = WalkStylesEpoch();
    std::vector<CZTGroupBox *> pending{this};
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        if (findFlags & wfRecordBoxes) {
            SRecordWalk walk{nullptr, predicate, findFlags, data, nullptr, epoch};
            if (node->VisitRecordBoxes(walkRecordFind, &walk, true))
                return walk.found;
        }
        if (walkVisits(node, findFlags, epoch) && predicate(node, data))
            return node;
        if (walkStopsAt(node, findFlags, epoch))
            continue;
        for (CZTGroupBox *child : node->m_children)
            pending.push_back(child);
    }
    return nullptr;
}

namespace {
void appendVisitedBox(CZTGroupBox *node, void *data)
{
    if (CZTBox *box = node->AsBox())
        static_cast<CZTBoxList *>(data)->AddTail(box);
}
} // namespace

void CZTGroupBox::GetBranchBoxes(CZTBoxList *list, int flags)
{
    if (!list)
        return;
    list->SetOwner(false);
    if (GetPositionKind() == zpkCoManager && m_parent) {
        for (CZTGroupBox *sibling : m_parent->m_children) {
            if (sibling->AsBox())
                sibling->ForEachBox(appendVisitedBox, flags, list);
        }
        return;
    }
    ForEachBox(appendVisitedBox, flags, list);
}

void CZTGroupBox::GetChildBranchBoxes(CZTBoxList *list, int flags)
{
    if (!list)
        return;
    CZTGroupBox *holder = this;
    if (GetPositionKind() == zpkCoManager) {
        holder = nullptr;
        if (m_parent) {
            for (CZTGroupBox *sibling : m_parent->m_children) {
                if (sibling->GetPositionKind() == zpkCoBox) {
                    holder = sibling;
                    break;
                }
            }
        }
    }
    if (!holder)
        return;
    for (CZTGroupBox *child : holder->m_children)
        child->ForEachBox(appendVisitedBox, flags, list);
}

} // namespace kvx
