#pragma once

// CEffectiveItemFilter: picks, for one build of the change list, the items that still stand on
// their own. A box (or person) added and deleted again, or deleted and added again under the
// same id, two assignments naming the same box, and an edit or move of what an add made are
// left out; the items themselves stay.

#include "Corvalin/Tracking/Tracking.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace kvx {

class CEffectiveItemFilter
{
public:
    explicit CEffectiveItemFilter(CTracking &tracking)
        : m_tracking(tracking)
    {}
    CEffectiveItemFilter(const CEffectiveItemFilter &) = delete;
    CEffectiveItemFilter &operator=(const CEffectiveItemFilter &) = delete;

    /// The items of `items` (list order) that pass, in the same order.
    std::vector<CTrackItem *> Select(const std::vector<XPtr<CTrackItem>> &items);

private:
    /// What an item is about: -1 where the description, the object or the person is missing.
    struct SIds
    {
        int subjectPerson = -1;
        int subjectBox = -1;
        int assignmentBox = -1;
        int assignmentSide = 0; ///< 1 the box the person left, 2 the box the person entered
    };
    SIds idsOf(CTrackItem &item);
    void classify(CTrackItem *item, const SIds &ids);
    bool passes(CTrackItem *item, const SIds &ids);
    bool hiddenConcerns(const SIds &ids) const;

    CTracking &m_tracking;
    std::unordered_map<const CTrackItem *, SIds> m_ids;
    std::map<int, CTrackItem *> m_personDeletes;
    std::map<int, CTrackItem *> m_boxDeletes;
    std::map<int, CTrackItem *> m_assignedBoxes;
    /// Adds met before any deletion of their id (the list is newest first: adds made later
    /// than a deletion of the id), each waiting for that deletion.
    std::map<int, CTrackItem *> m_personAddsAfter;
    std::map<int, CTrackItem *> m_boxAddsAfter;
    std::set<CTrackItem *> m_hidden;
    std::set<int> m_personAdds;
    std::set<int> m_otherAdds;
    /// The persons and boxes of hidden adds and deletes (for the assignments' test).
    std::set<int> m_hiddenPersons;
    std::set<int> m_hiddenBoxes;
};

} // namespace kvx
