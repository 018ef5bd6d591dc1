#include "Corvalin/Chart/ChartFilter.h"

#include "Smorvale/Expression/Expression.h"

#include <utility>

namespace kvx {

namespace chart_filter {
CChartFilter::ApplyFn &installedApplier()
{
    static CChartFilter::ApplyFn fn = nullptr;
    return fn;
}
} // namespace chart_filter

CChartFilter::CChartFilter(CExpression *condition, std::uint32_t flags)
    : m_condition(condition)
    , m_flags(flags)
{}

CChartFilter::~CChartFilter() = default;

void CChartFilter::GetExpression(XPtr<CExpression> *out) const
{
    if (out)
        *out = m_condition;
}

CChartFilter::ApplyFn CChartFilter::InstallApplier(ApplyFn fn)
{
    return std::exchange(chart_filter::installedApplier(), fn);
}

CChartFilter::ApplyFn CChartFilter::Applier()
{
    return chart_filter::installedApplier();
}

} // namespace kvx
