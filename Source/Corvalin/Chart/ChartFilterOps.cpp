// The chart's side of its filter: the filter object it holds, the refresh that runs the pass
// and resets the states when the pass finds nothing, and the brackets of a pass.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFilter.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Expression/Expression.h"

namespace kvx {

namespace chart_filter_ops {
/// The state of a box that does not match.
constexpr std::uint32_t notMatching = 0x20;
} // namespace chart_filter_ops

void CChart::SetFilter(CExpression *condition, std::uint32_t flags)
{
    m_filter = condition ? XPtr<CChartFilter>(new CChartFilter(condition, flags))
                         : XPtr<CChartFilter>();
}

bool CChart::RefreshFilter()
{
    XPtr<CChartFilter> filter = m_filter;
    CChartFilter::ApplyFn apply = CChartFilter::Applier();
    if (filter && apply && apply(this, filter.Get()))
        return true;
    auto *root = MainRootBox();
    if (root) {
        const std::uint32_t unmatched = filter ? chart_filter_ops::notMatching : 0;
        CChartTree::ForEachBox(
            root,
            [this, unmatched](CPosition &box) {
                SetFilterState(&box, box.IsRecordBox() ? unmatched : 0);
            },
            false, false);
    }
    return false;
}

void CChart::BeginFilterPass(XPtr<XChPosition> *top)
{
    if (top)
        *top = XPtr<XChPosition>(MainRootBox());
}

void CChart::EndFilterPass(XChPosition *)
{
    // The states are set box by box with their notices; the pass leaves nothing else behind.
}

} // namespace kvx
