#pragma once

// CChartFilter: the filter a chart carries ("Filter Chart Records"): the condition that picks
// the boxes a user wants to see and a word of flags. Bit 0 shows the boxes that do not match
// as state 0x60 instead of 0x20; bit 1 keeps whole branches: the boxes on the way from the top
// to a matching box stay shown, branches without a match are hidden.
//
// The chart evaluates nothing itself: its refresh hands the filter to the applier the formula
// folder installs (the filter needs the count context, which lives above the chart).

#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class CExpression;

namespace kvx {

class CChart;

class CChartFilter final : public CObj
{
public:
    enum EFlag : std::uint32_t {
        ffMutedState = 0x1,  ///< the boxes that do not match take 0x60, not 0x20
        ffKeepBranches = 0x2, ///< the branch-keeping walk instead of the flat one
    };

    CChartFilter(CExpression *condition, std::uint32_t flags);
    ~CChartFilter() override;

    /// The condition into `out` (null when there is none).
    void GetExpression(XPtr<CExpression> *out) const;
    std::uint32_t GetFlags() const { return m_flags; }

    /// Runs one filter pass of `chart` with `filter`; whether at least one box matched.
    using ApplyFn = bool (*)(CChart *chart, CChartFilter *filter);
    /// Installs the pass (null: none); answers the one installed before.
    static ApplyFn InstallApplier(ApplyFn fn);
    /// The installed pass; null when none is.
    static ApplyFn Applier();

private:
    XPtr<CExpression> m_condition;
    std::uint32_t m_flags;
};

} // namespace kvx
