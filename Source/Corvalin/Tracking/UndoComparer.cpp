#include "Corvalin/Tracking/UndoComparer.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/DoingCollector.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/Tracking.h"

#include <unordered_set>

namespace kvx {

namespace undo_comparer_impl {

/// The property of a record that replaces a field value's whole value: two edits of one value
/// are the same change only when both or neither are of it.
constexpr int wholeValueProperty = 99;
/// The property of a box's manager reference.
constexpr int managerProperty = -4;
/// The role of a record's own object (not one it refers to).
constexpr int ownObjectRole = 1;

/// Keys the comparer on the first doing that gives a key.
class CKeyFromDoings final : public CTrackItem::IDoingEnumerator
{
public:
    explicit CKeyFromDoings(int kind)
        : m_kind(kind)
    {}
    bool OnDoing(CTrackDoing *doing) override
    {
        key = CUndoComparer::KeyOf(doing, m_kind);
        return key.IsSet();
    }
    bool IsReverse() override { return false; }

    CUndoComparer::SKey key;

private:
    int m_kind;
};

} // namespace undo_comparer_impl

bool CUndoComparer::CCmp::Visit(CDataUnknown **slot, int property, std::uint32_t operation,
                                int role)
{
    using namespace undo_comparer_impl;
    CDataUnknown *object = slot ? *slot : nullptr;
    if (!object || role != ownObjectRole)
        return true;
    bool takes = false;
    switch (track_kind::ChangeOf(m_kind)) {
    case track_kind::tkEdit:
        takes = object->GetClassId() == ciFieldVal;
        break;
    case track_kind::tkMove:
        takes = object->GetClassId() == ciPosition && property == managerProperty;
        break;
    default:
        break;
    }
    if (!takes)
        return true;
    m_found.property = property;
    m_found.object = object;
    m_found.operation = static_cast<int>(operation);
    return false;
}

CUndoComparer::SKey CUndoComparer::KeyOf(CTrackDoing *doing, int kind)
{
    return KeyOfStep(doing ? doing->Step() : nullptr, kind);
}

CUndoComparer::SKey CUndoComparer::KeyOfStep(CDoing *step, int kind)
{
    if (!step)
        return {};
    CCmp cmp(kind);
    CDoing::EnumObjects(step, cmp);
    return cmp.Found();
}

bool CUndoComparer::SameTarget(const SKey &found, const SKey &wanted, int kind)
{
    using namespace undo_comparer_impl;
    if (!found.IsSet() || found.object != wanted.object)
        return false;
    if (track_kind::ChangeOf(kind) == track_kind::tkEdit &&
        (found.property == wholeValueProperty || wanted.property == wholeValueProperty))
        return found.property == wanted.property;
    return true;
}

CItemUndoComparer::CItemUndoComparer(CTrackItem *item)
    : CUndoComparer(item ? item->GetFlags() : 0)
    , m_item(item)
{
    if (!item)
        return;
    undo_comparer_impl::CKeyFromDoings keyer(m_kind);
    item->EnumDoings(&keyer);
    m_key = keyer.key;
}

CItemUndoComparer::CItemUndoComparer(int kind, const SKey &key)
    : CUndoComparer(kind)
    , m_item(nullptr)
{
    m_key = key;
}

bool CItemUndoComparer::Matches(CTrackItem *other)
{
    // Without an item only a key given for an item not made yet can match.
    if (!other || (!m_item && !m_key.IsSet()) || other == m_item)
        return false;
    const int change = track_kind::ChangeOf(m_kind);
    if ((change != track_kind::tkEdit && change != track_kind::tkMove) ||
        change != track_kind::ChangeOf(other->GetFlags()))
        return false;
    if ((track_kind::ChangeOf(other->GetFlags()) & m_kind & track_kind::tkChangeMask) == 0)
        return false;
    // Only a plain change: one doing, or one doing per chart of the hierarchy (a box moves in
    // every chart that shows it), each of the change's own kind. An item that gathered steps
    // of other kinds never matches.
    CTrackItem::CDoingCollector collector;
    other->EnumDoings(&collector);
    if (collector.doings.empty())
        return false;
    const int kindWord = collector.doings.front()->GetKind();
    for (const CTrackDoing *doing : collector.doings) {
        if (doing->GetKind() != kindWord || track_kind::ChangeOf(kindWord) != change)
            return false;
    }
    return SameTarget(KeyOf(collector.doings.front(), m_kind), m_key, m_kind);
}

// ---- the tracking's searches for an earlier change ----

CTrackItem *CTracking::FindMatchingItem(CUndoComparer &comparer)
{
    if (!comparer.Key().IsSet())
        return nullptr;
    if (!m_loading) {
        // Asked at the end of every tracked edit and move: only the items whose doings name
        // the key's object can match, and the object index lists them. The newest wins.
        CTrackItem *newest = nullptr;
        std::unordered_set<const CTrackItem *> tried;
        const auto [first, last] = m_index.equal_range(comparer.Key().object);
        for (auto entry = first; entry != last; ++entry) {
            CTrackItem *owner = entry->second.doing ? entry->second.doing->Owner() : nullptr;
            if (!owner || owner->IsDeleted() || !tried.insert(owner).second ||
                (newest && owner->GetId() < newest->GetId()))
                continue;
            if (comparer.Matches(owner))
                newest = owner;
        }
        return newest;
    }
    for (const XPtr<CTrackItem> &item : m_items) {
        if (!item->IsDeleted() && comparer.Matches(item.Get()))
            return item.Get();
    }
    return nullptr;
}

CTrackItem *CTracking::FindMergeCandidate(CTrackItem *item)
{
    CItemUndoComparer comparer(item);
    return FindMatchingItem(comparer);
}

} // namespace kvx
