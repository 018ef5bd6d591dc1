#pragma once

// The walk over an item's dependencies (CTracking::EnumDepend) hands each item it reaches to
// an enumerator, dependencies before the items that depend on them:
// - CRejectCollector lists the items a reject would process (CanReject);
// - CAcceptCollector lists the items an accept would process;
// - CRejectApplier rejects each item it is handed and gathers the items that lose their
//   meaning with a rejected creation, to be accepted after the walk;
// - CAcceptApplier accepts each item it is handed.

#include "Corvalin/Tracking/DependencySearch.h"
#include "Corvalin/Tracking/Tracking.h"

#include <vector>

namespace kvx {

class CTracking::IDependEnumer
{
public:
    virtual ~IDependEnumer() = default;
    /// The search that decides what an item's doings depend on.
    virtual IDoingsCollector &GetSearch() = 0;
    /// Adds the items that own `doings` (and that the enumerator takes) to `items`.
    virtual void CollectDependentItems(ItemSet &items, const std::vector<CTrackDoing *> &doings,
                                       CTrackItem *item) = 0;
    /// Handles `item`, whose doings (in list order) are `doings`.
    virtual void Process(CTrackItem *item, const std::vector<CTrackDoing *> &doings) = 0;
};

class CTracking::CDependEnumer : public CTracking::IDependEnumer
{
public:
    void CollectDependentItems(ItemSet &items, const std::vector<CTrackDoing *> &doings,
                               CTrackItem *item) override;
    /// Whether `dependent`, which owns a doing `item`'s doings depend on, is walked.
    virtual bool AcceptDependent(CTrackItem *item, CTrackItem *dependent);
};

class CTracking::CRejectCollector : public CTracking::CDependEnumer
{
public:
    CRejectCollector(const CTracking &tracking, std::vector<CTrackItem *> *out)
        : m_search(tracking)
        , m_out(out)
    {}
    IDoingsCollector &GetSearch() override { return m_search; }
    void Process(CTrackItem *item, const std::vector<CTrackDoing *> &doings) override;

private:
    CRejectSearch m_search;
    std::vector<CTrackItem *> *m_out;
};

class CTracking::CAcceptCollector : public CTracking::CDependEnumer
{
public:
    CAcceptCollector(const CTracking &tracking, std::vector<CTrackItem *> *out)
        : m_search(tracking)
        , m_out(out)
    {}
    IDoingsCollector &GetSearch() override { return m_search; }
    void Process(CTrackItem *item, const std::vector<CTrackDoing *> &doings) override;

private:
    CAcceptSearch m_search;
    std::vector<CTrackItem *> *m_out;
};

class CTracking::CRejectApplier final : public CTracking::CRejectCollector
{
public:
    explicit CRejectApplier(CTracking &tracking)
        : CRejectCollector(tracking, nullptr)
        , m_tracking(tracking)
        , m_addSearch(tracking)
    {}
    /// Rejects `item`: its fix-ups prepare, its doings are played back newest first, the item
    /// goes, the fix-ups finish (also when a replay throws).
    void Process(CTrackItem *item, const std::vector<CTrackDoing *> &doings) override;
    /// Files the items whose changes of objects `doings` created lose their meaning.
    void CollectAddRejectDependents(CTrackItem *item, const std::vector<CTrackDoing *> &doings);
    /// The items to accept once the walk is over, newest first.
    const ItemSet &AcceptAfterwards() const { return m_acceptAfterwards; }

private:
    CTracking &m_tracking;
    CAddRejectSearch m_addSearch;
    ItemSet m_acceptAfterwards;
    /// Keeps every item of the set alive (the set orders them by id).
    std::vector<XPtr<CTrackItem>> m_keptAfterwards;
};

class CTracking::CAcceptApplier final : public CTracking::CAcceptCollector
{
public:
    explicit CAcceptApplier(CTracking &tracking)
        : CAcceptCollector(tracking, nullptr)
        , m_tracking(tracking)
    {}
    /// Deletes `item`'s doings in list order, then the item.
    void Process(CTrackItem *item, const std::vector<CTrackDoing *> &doings) override;

private:
    CTracking &m_tracking;
};

} // namespace kvx
