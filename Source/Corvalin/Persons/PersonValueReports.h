#pragma once

// CPersonValueReports: the persons whose values a step changed in their value tables (set by
// naming the person and the field, or replayed by undo and redo). Each person is reported once
// when the step closes (or the undo or redo ends): to the boxes that show it, their charts and
// sub-charts, and to the person itself, instead of once for every value it took. Outside a
// step a change is reported at once, as before.

#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

class CPerson;

class CPersonValueReports
{
public:
    CPersonValueReports();
    ~CPersonValueReports();
    CPersonValueReports(const CPersonValueReports &) = delete;
    CPersonValueReports &operator=(const CPersonValueReports &) = delete;

    /// Whether changes are gathered (inside a step, an undo or a redo); answers the previous
    /// switch.
    bool Gather(bool on);
    bool IsGathering() const { return m_gathering; }
    /// A value of `person` changed (a value of a designated field when `designated`): noted
    /// once until the report while gathering, else reported now.
    void Note(CPerson &person, bool designated);
    /// Reports every noted person once (a person deleted since is reported by its deletion)
    /// and forgets them; answers how many were reported.
    std::size_t ReportAll();
    /// Forgets the noted persons without reporting them (a step rolled back, a project taken
    /// apart).
    void Forget();
    std::size_t NotedCount() const { return m_noted.size(); }

    /// Whether the rule caches of `person`'s boxes were reset last at this change serial of
    /// the model and this count of RuleCacheEpoch.h, so that they are clear still: the values
    /// a maker sets one after another for one person reset its boxes once.
    bool RuleCachesClear(const CPerson &person, std::uint64_t serial, std::uint64_t epoch) const
    {
        return m_clearPerson == &person && m_clearSerial == serial && m_clearEpoch == epoch;
    }
    /// The rule caches of `person`'s boxes were reset at that serial and count.
    void NoteRuleCachesCleared(const CPerson &person, std::uint64_t serial, std::uint64_t epoch)
    {
        m_clearPerson = &person;
        m_clearSerial = serial;
        m_clearEpoch = epoch;
    }

private:
    std::vector<XPtr<CPerson>> m_noted; ///< each person once, in the order first noted
    bool m_gathering = false;
    /// The person whose boxes were reset last (not counted: a person made in its place comes
    /// with a change of the model's serial).
    const CPerson *m_clearPerson = nullptr;
    std::uint64_t m_clearSerial = 0;
    std::uint64_t m_clearEpoch = 0;
};

} // namespace kvx
