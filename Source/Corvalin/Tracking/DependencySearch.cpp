#include "Corvalin/Tracking/DependencySearch.h"

#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Undo/Doing.h"

namespace kvx {

void CTracking::CRejectSearch::SetResult(std::vector<CTrackDoing *> *result)
{
    m_result = result;
    m_inResult.clear();
    if (result)
        m_inResult.insert(result->begin(), result->end());
}

bool CTracking::CRejectSearch::Collect(CTrackDoing *doing)
{
    const std::vector<ObjectIndex::iterator> *own = m_tracking.EntriesOf(doing);
    if (!m_result || !own)
        return true;
    // Each object once, as a walk of the index in object order would look at it once.
    std::unordered_set<const CDataUnknown *> seen;
    for (const ObjectIndex::iterator &entry : *own) {
        CDataUnknown *object = entry->first;
        if (seen.count(object) || !MatchesOwn(entry->second, doing))
            continue;
        seen.insert(object);
        const auto [first, last] = m_tracking.m_index.equal_range(object);
        for (auto other = first; other != last; ++other) {
            CTrackDoing *found = other->second.doing;
            if (MatchesDependent(other->second, doing) && m_inResult.insert(found).second)
                m_result->push_back(found);
        }
    }
    return true;
}

bool CTracking::CRejectSearch::IsReorder(const SIndexEntry &entry)
{
    return entry.operation == static_cast<int>(drkReference) &&
           (entry.property == lcCreated || entry.property == lcDeleted);
}

bool CTracking::CRejectSearch::MatchesOwn(const SIndexEntry &entry, const CTrackDoing *doing) const
{
    return entry.doing == doing && entry.property != lcDeleted && entry.property != lcCreated &&
           entry.object && entry.object->IsDeleted();
}

bool CTracking::CRejectSearch::MatchesDependent(const SIndexEntry &entry,
                                                const CTrackDoing *doing) const
{
    return entry.operation == static_cast<int>(drkLife) && entry.property == lcDeleted &&
           entry.doing && entry.doing->Owner() != doing->Owner();
}

bool CTracking::CAcceptSearch::MatchesOwn(const SIndexEntry &entry, const CTrackDoing *doing) const
{
    return entry.doing == doing && entry.operation == static_cast<int>(drkLife) &&
           entry.property == lcDeleted;
}

bool CTracking::CAcceptSearch::MatchesDependent(const SIndexEntry &entry,
                                                const CTrackDoing *doing) const
{
    return entry.doing != doing && !IsReorder(entry) && entry.property != lcDeleted;
}

bool CTracking::CAddRejectSearch::MatchesOwn(const SIndexEntry &entry,
                                             const CTrackDoing *doing) const
{
    return entry.doing == doing && entry.operation == static_cast<int>(drkLife) &&
           entry.property == lcCreated;
}

bool CTracking::CAddRejectSearch::MatchesDependent(const SIndexEntry &entry,
                                                   const CTrackDoing *doing) const
{
    return entry.doing != doing && !IsReorder(entry) && entry.property != lcCreated;
}

} // namespace kvx
