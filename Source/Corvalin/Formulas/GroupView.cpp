#include "Corvalin/Formulas/GroupView.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Expression/Expression.h"

#include <functional>
#include <unordered_set>

namespace kvxutils {

namespace group_view {

/// The marks of a box outside the group: left out of the view, or shown muted. The boxes
/// the expression holds for carry no mark and are drawn as they are without a group.
constexpr std::uint32_t excludedBit = 0x10;
constexpr std::uint32_t mutedBit = 0x20;
constexpr std::uint32_t outsideBits = excludedBit | mutedBit;
/// With the muted mark: the box's contents are not drawn.
constexpr std::uint32_t secondMarkBit = 0x40;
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
    // The display option may also hide the contents of the muted boxes: the second mark.
    kvx::XPropAuto<kvx::CExpGroupStyleProp> style(kvx::CExpGroupStyle::mGroupValue);
    kvx::CDataUnknown *data = group->AsDataUnknown();
    const std::uint32_t muted =
        data && data->GetProp(&style, false) &&
                (style.m_members & kvx::CExpGroupStyle::mGroupValue) &&
                (style.m_groupValue & kvx::egHideContent)
            ? gv::mutedBit | gv::secondMarkBit
            : gv::mutedBit;
    kvx::XPtr<CPosCountContext> context(new CPosCountContext(chart.GetProject(), false));
    std::unordered_set<kvx::CPosition *> members;
    kvx::CChartTree::ForEachBox(
        root,
        [&](kvx::CPosition &box) {
            if (box.IsRecordBox() && expression->Count(context->SetPosition(&box, nullptr)))
                members.insert(&box);
        },
        false, false);
    // A box outside the group that has boxes of the group below it stays in the view, muted,
    // so that the group's boxes keep their places under their managers.
    std::unordered_set<kvx::CPosition *> aboveMembers;
    const std::function<bool(kvx::CPosition &)> holdsMembers = [&](kvx::CPosition &box) {
        bool below = false;
        for (const kvx::XPtr<kvx::CPosition> &child : box.Children())
            below = (child && holdsMembers(*child)) || below;
        if (below)
            aboveMembers.insert(&box);
        return below || members.count(&box) != 0;
    };
    if (leavesOut)
        holdsMembers(*root);
    kvx::CChartTree::ForEachBox(
        root,
        [&](kvx::CPosition &box) {
            std::uint32_t bits = 0;
            if (box.IsRecordBox() && !members.count(&box))
                bits = leavesOut && !aboveMembers.count(&box) ? gv::excludedBit : muted;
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
            if (box.IsRecordBox() && !(box.Flags() & group_view::outsideBits))
                grouped.push_back(&box);
        },
        false, false);
    return grouped;
}

} // namespace kvxutils
