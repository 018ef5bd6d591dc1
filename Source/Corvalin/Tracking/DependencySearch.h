#pragma once

// The searches of the object index that decide which tracked doings must be handled before a
// doing can be rejected or accepted. Each looks at the index entries of the doing itself
// (MatchesOwn) and, for each object such an entry names, at the other entries of that object
// (MatchesDependent):
// - CRejectSearch: a change of an object that is deleted now depends on that deletion (by
//   another item), which must be rejected first to bring the object back; and a deletion
//   whose object was made again under its id (a box added again with the deleted box's
//   record id) waits for the making of that namesake (by another item) to be rejected
//   first, so that no two objects of one id stand in their holder;
// - CAddRejectSearch: every other change of an object a rejected doing created (values,
//   references, its deletion) loses its meaning once the creation is undone;
// - CAcceptSearch: before a deletion becomes permanent, every other change of the object
//   (its creation, values, references) must become permanent first.
// Only the doing's own entries are walked (the index keeps them by doing), each object once.

#include "Corvalin/Tracking/Tracking.h"

#include <unordered_set>
#include <vector>

namespace kvx {

class CTracking::CRejectSearch : public CTracking::IDoingsCollector
{
public:
    explicit CRejectSearch(const CTracking &tracking)
        : m_tracking(tracking)
    {}
    virtual ~CRejectSearch() = default;
    CRejectSearch(const CRejectSearch &) = delete;
    CRejectSearch &operator=(const CRejectSearch &) = delete;

    void SetResult(std::vector<CTrackDoing *> *result) override;
    bool Collect(CTrackDoing *doing) override;

    /// `entry` (of the same object as an own entry of `doing`) names a doing to handle first.
    virtual bool MatchesDependent(const SIndexEntry &entry, const CTrackDoing *doing) const;
    /// `entry` is an entry of `doing` whose object's other entries are to be looked at.
    virtual bool MatchesOwn(const SIndexEntry &entry, const CTrackDoing *doing) const;

    /// A reference record that only reorders children: never a dependency.
    static bool IsReorder(const SIndexEntry &entry);

protected:
    /// Whether the deletions of `doing` wait for the makings of their objects' namesakes.
    virtual bool FollowsNamesakes() const { return true; }

private:
    /// Adds the doings of other items that made a live object of the class and id of
    /// `deleted` in its holder.
    void collectNamesakeMakers(CDataUnknown *deleted, const CTrackDoing *doing);

    const CTracking &m_tracking;
    std::vector<CTrackDoing *> *m_result = nullptr;
    std::unordered_set<const CTrackDoing *> m_inResult;
};

class CTracking::CAcceptSearch final : public CTracking::CRejectSearch
{
public:
    using CRejectSearch::CRejectSearch;
    bool MatchesDependent(const SIndexEntry &entry, const CTrackDoing *doing) const override;
    bool MatchesOwn(const SIndexEntry &entry, const CTrackDoing *doing) const override;

protected:
    bool FollowsNamesakes() const override { return false; }
};

class CTracking::CAddRejectSearch final : public CTracking::CRejectSearch
{
public:
    using CRejectSearch::CRejectSearch;
    bool MatchesDependent(const SIndexEntry &entry, const CTrackDoing *doing) const override;
    bool MatchesOwn(const SIndexEntry &entry, const CTrackDoing *doing) const override;

protected:
    bool FollowsNamesakes() const override { return false; }
};

} // namespace kvx
