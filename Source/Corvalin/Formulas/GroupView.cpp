#include "Corvalin/Formulas/GroupView.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Expression/Expression.h"

namespace kvxutils {

namespace group_view {

constexpr std::uint32_t excludedBit = 0x10;
constexpr std::uint32_t groupedBit = 0x20;
/// The state of a grouped view that leaves the boxes outside the group out.
constexpr std::int32_t leavesOutState = 2;

} // namespace group_view

bool BuildGroupView(kvx::CChart &chart)
{
    namespace gv = group_view;
    kvx::XPtr<kvx::XObj> group;
    chart.GetOwnGroupExpr(&group);
    auto *criterion = kvx::ExactCast<kvx::CRefGroup>(group.Get());
    kvx::XPtr<CExpression> expression;
    if (criterion)
        criterion->GetExpression(&expression);
    auto *root = chart.MainRootBox();
    if (!expression || expression->IsEmpty() || !root)
        return false;
    chart.ResetGroupView(nullptr);
    // The view's state says whether the boxes outside the group are left out.
    chart.BeginGroupView();
    const bool leavesOut = chart.GroupViewState() == gv::leavesOutState;
    kvx::XPtr<CPosCountContext> context(new CPosCountContext(chart.GetProject(), false));
    kvx::CChartTree::ForEachBox(
        root,
        [&](kvx::CPosition &box) {
            std::uint32_t bits = 0;
            if (box.IsRecordBox()) {
                const bool holds = expression->Count(context->SetPosition(&box, nullptr));
                bits = holds ? gv::groupedBit : (leavesOut ? gv::excludedBit : 0);
            }
            chart.SetBoxGrouping(&box, bits);
        },
        false, false);
    return true;
}

std::vector<kvx::CPosition *> GroupedBoxes(kvx::CChart &chart)
{
    std::vector<kvx::CPosition *> grouped;
    auto *root = chart.MainRootBox();
    if (!root)
        return grouped;
    kvx::CChartTree::ForEachBox(
        root,
        [&grouped](kvx::CPosition &box) {
            if (box.Flags() & group_view::groupedBit)
                grouped.push_back(&box);
        },
        false, false);
    return grouped;
}

} // namespace kvxutils
