#include "Corvalin/Tracking/DependencySearch.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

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
        if (FollowsNamesakes() && entry->second.doing == doing &&
            entry->second.operation == static_cast<int>(drkLife) &&
            entry->second.property == lcDeleted)
            collectNamesakeMakers(object, doing);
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

void CTracking::CRejectSearch::collectNamesakeMakers(CDataUnknown *deleted,
                                                     const CTrackDoing *doing)
{
    // Records and boxes are made under a given id (a box added with a deleted box's record id);
    // other objects take new ids from the counters.
    const int classId = deleted ? deleted->GetClassId() : 0;
    if (classId != ciRecord && classId != ciPosition)
        return;
    CDataUnknown *holder = deleted->IsDeleted() ? deleted->GetHolder() : nullptr;
    XPtr<XObj> found;
    if (!holder || holder->IsDeleted() || !holder->FindChild(classId, deleted->GetId(), &found) ||
        !found)
        return;
    CDataUnknown *namesake = found->AsDataUnknown();
    if (!namesake || namesake == deleted || namesake->IsDeleted())
        return;
    const auto [first, last] = m_tracking.m_index.equal_range(namesake);
    for (auto other = first; other != last; ++other) {
        const SIndexEntry &entry = other->second;
        CTrackDoing *maker = entry.doing;
        if (maker && entry.operation == static_cast<int>(drkLife) && entry.property == lcCreated &&
            maker->Owner() != doing->Owner() && m_inResult.insert(maker).second)
            m_result->push_back(maker);
    }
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
