#pragma once

// CExtChartStyle: a chart style (no members, optimisation setting 0) that also keeps the
// branch styles in force before an optimisation changed them, so that the publishing
// optimisation can write them back when no trial helps. The style rules save a branch's
// styles the first time they change it while given this style object. Each style is kept
// whole (a column-tree style needs more than 16 bits), keyed by the position's id so that
// the record outlives a rebuilt tree.

#include "Corvalin/Styles/ChartSplitStyles.h"

#include <cstddef>
#include <unordered_map>

namespace kvx {

class CExtChartStyle : public CChartStyle
{
public:
    struct SSaved
    {
        int branchStyle = 0;
        int assistantStyle = 0;
    };

    CExtChartStyle();

    /// Keeps the styles of `positionId` unless some are kept already (the first are those
    /// in force before the optimisation).
    void Save(long positionId, int branchStyle, int assistantStyle);
    /// The kept styles of `positionId`; null when none are kept.
    const SSaved *Find(long positionId) const;
    std::size_t Count() const { return m_saved.size(); }

private:
    std::unordered_map<long, SSaved> m_saved;
};

} // namespace kvx
