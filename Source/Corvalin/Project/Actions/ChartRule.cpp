#include "Corvalin/Project/Actions/ChartRule.h"

#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Chart/ChartWalkGuard.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChPosition.h"

namespace kvxutils {

namespace {

/// Boxes that share one record place show the layout of the first such box of their parent.
constexpr std::uint32_t chartRuleSharedPlace = kvx::CPosition::pfMultiRecord;

kvx::XPtr<kvxl6::ILSBoxLayout> chartRuleLayoutOf(kvx::XChPosition *box, std::int32_t member)
{
    kvx::CDataUnknown *data = box ? box->AsDataUnknown() : nullptr;
    kvx::XPropAuto<kvx::CL6PosStyleProp> style(member);
    if (!data || !data->GetProp(&style, false) || !(style.GetMembers() & member))
        return {};
    return member == kvx::CL6PosStyle::mBoxLayout ? style.m_boxLayout : style.m_secondBoxLayout;
}

kvx::XPtr<kvxl6::ILSBoxLayout> chartRuleConditionLayout(kvx::XChPosition *box)
{
    if (!(box->GetFlags(false) & chartRuleSharedPlace))
        return chartRuleLayoutOf(box, kvx::CL6PosStyle::mBoxLayout);
    auto *own = kvx::CPosition::Of(box);
    kvx::CPosition *parent = own ? own->ParentBox() : nullptr;
    if (!parent)
        return {};
    for (const kvx::XPtr<kvx::CPosition> &sibling : parent->Children()) {
        if (sibling->GetFlags(false) & chartRuleSharedPlace)
            return chartRuleLayoutOf(sibling.Get(), kvx::CL6PosStyle::mSecondBoxLayout);
    }
    return {};
}

} // namespace

CChartRule::CChartRule(kvx::CClampingItem &item)
    : m_layout(std::make_unique<kvx::XPropAuto<kvx::CGroupLayoutProp>>(0))
{
    if (kvx::CRefGroup *group = item.ExpGroup())
        group->GetExpression(&m_condition);
    if (m_condition && m_condition->IsEmpty())
        m_condition.Release();
    kvx::CDataUnknown *design = item.Design();
    kvx::CDesignList *list = design ? design->AsDesignList() : nullptr;
    kvx::XPtr<kvx::CDesignItem> entry;
    if (!list || !list->FindItem(kvx::xpGroupLayout, &entry) || !entry)
        return; // a rule without a group layout: an empty member mask
    const std::int32_t mask = entry->HeldMembers();
    m_layout->SetMembers(mask);
    if (mask == 0 || !entry->GetProp(m_layout.get(), false))
        m_layout->SetMembers(0);
}

CChartRule::~CChartRule() = default;
CChartRule::CChartRule(CChartRule &&) noexcept = default;
CChartRule &CChartRule::operator=(CChartRule &&) noexcept = default;

bool CChartRule::Matches(kvx::XChart *chart, kvx::XChPosition *box) const
{
    if (!m_condition)
        return true;
    if (!box)
        return false;
    kvx::CChartWalkGuard collapsedAreLeaves(chart, true);
    return TestPosition(box, m_condition.Get(), chartRuleConditionLayout(box).Get());
}

} // namespace kvxutils
