#pragma once

// CPersonValueReports: the persons whose values a step changed in their value tables (set by
// naming the person and the field, or replayed by undo and redo). Each person is reported once
// when the step closes (or the undo or redo ends): to the boxes that show it, their charts and
// sub-charts, and to the person itself, instead of once for every value it took. Outside a
// step a change is reported at once, as before.

#include "Smorvale/Model/XPtr.h"

#include <cstddef>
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

private:
    std::vector<XPtr<CPerson>> m_noted; ///< each person once, in the order first noted
    bool m_gathering = false;
};

} // namespace kvx
