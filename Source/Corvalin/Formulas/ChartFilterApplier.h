#pragma once

// CChartFilterApplier: one pass of a chart's filter. Every box is tested through a count
// context that compares no formula field in an any-field condition, and given its state: 0
// shown, 0x10 hidden, or the state of a box that does not match (0x20, or 0x60 when the
// filter asks for it). The flat walk visits every position; the branch-keeping walk keeps the
// boxes on the way to a match and hides the branches without one. Made on the stack for one
// pass.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class CExpression;

namespace kvx {
class CChart;
class CChartFilter;
class XChPosition;
} // namespace kvx

namespace kvxutils {

class CPosCountContext;

class CChartFilterApplier
{
public:
    CChartFilterApplier(kvx::CChart &chart, kvx::CChartFilter &filter);
    ~CChartFilterApplier();
    CChartFilterApplier(const CChartFilterApplier &) = delete;
    CChartFilterApplier &operator=(const CChartFilterApplier &) = delete;

    /// Runs the pass between the chart's begin and end; whether a box matched.
    bool Run();

private:
    bool hasCondition() const;
    bool matches(kvx::XChPosition *box);
    /// Every position: matching boxes shown, the others not matching; answers the matches.
    long flatWalk();
    /// The branch-keeping walk from `top`, without recursion; whether `top` stays shown.
    bool branchWalk(kvx::XChPosition *top);

    kvx::CChart &m_chart;
    kvx::CChartFilter &m_filter;
    kvx::XPtr<CExpression> m_condition;
    std::uint32_t m_notMatching;
    kvx::XPtr<kvx::XChPosition> m_top;
    kvx::XPtr<CPosCountContext> m_context;
};

/// One filter pass of `chart` with `filter`; whether a box matched. False without a chart or
/// a filter.
bool ApplyChartFilter(kvx::CChart *chart, kvx::CChartFilter *filter);

} // namespace kvxutils
