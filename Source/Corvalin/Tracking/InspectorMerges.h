#pragma once

// The merges of the item inspector (ItemInspector.h).

#include "Corvalin/Tracking/ItemInspector.h"

namespace kvx {

/// Holds each new non-person add or removal as a merge waiting for its partner. When one is
/// waiting already, that one is handed on (the tracking goes on with it) before the new one
/// waits: the next add or removal is never swallowed.
class CTracking::CItemInspector::CPositionRecordMergeCreator final
    : public CTracking::CItemInspector::IBitInspect
{
public:
    explicit CPositionRecordMergeCreator(CItemInspector &inspector)
        : m_inspector(inspector)
    {}
    std::uint16_t DoInspect(CTrackItem *item) override;
    /// The item handed on by the last DoInspect; null when none waited.
    CTrackItem *GetMerged() override { return m_handedOn; }

private:
    CItemInspector &m_inspector;
    /// Listed by the tracking while the inspection runs (not counted).
    CTrackItem *m_handedOn = nullptr;
};

/// A box add (or removal) and the add (or removal) of its record, in either order, become one
/// item: the second item's doings move to the first, the second goes.
class CTracking::CItemInspector::CPositionRecordMerge final
    : public CTracking::CItemInspector::IBitInspect
{
public:
    explicit CPositionRecordMerge(CTrackItem *held)
        : m_held(held)
    {}
    std::uint16_t DoInspect(CTrackItem *item) override;
    CTrackItem *GetMerged() override { return m_held.Get(); }

private:
    XPtr<CTrackItem> m_held;
};

/// A new edit or move of what an earlier single-doing item of the same kind edited or moved:
/// the new item is accepted into the earlier one, and when the earlier one's net effect has
/// vanished (the value is back, the box is under its first manager) it goes too.
class CTracking::CItemInspector::CEditMoveMerge final
    : public CTracking::CItemInspector::IBitInspect
{
public:
    explicit CEditMoveMerge(CTracking &tracking)
        : m_tracking(tracking)
    {}
    std::uint16_t DoInspect(CTrackItem *item) override;
    CTrackItem *GetMerged() override { return nullptr; }

private:
    CTracking &m_tracking;
};

} // namespace kvx
