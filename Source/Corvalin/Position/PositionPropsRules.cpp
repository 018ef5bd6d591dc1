// What the chart's rules give a box: the rule cache, the rule line style, and how the box
// reaches the chart's rule set and box designs.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/RuleCacheEpoch.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/DesignDefaultItems.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/CachedCast.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChDesignMap.h"

namespace kvx {

namespace position_props_rules {

/// The line members a rule may give a box's line: the pattern and the two arrows.
constexpr std::int32_t ruleLineMembers = 0x31;

/// The flag bits the rules give, each with the position-layout member that carries it.
struct RuleFlagBit
{
    std::uint32_t bit;
    std::int32_t member;
};
constexpr RuleFlagBit ruleFlagBits[] = {
    {poAutoHeight, CPosLayout::mAutoHeight}, {poAutoWidth, CPosLayout::mAutoWidth},
    {poFixedSize, CPosLayout::mFixedSize},   {poOption25, CPosLayout::mOption25},
    {poHidden, CPosLayout::mHidden},         {poPictureHidden, CPosLayout::mPictureHidden},
};
/// Every bit of the table.
constexpr std::uint32_t ruleFlagBitsMask = [] {
    std::uint32_t mask = 0;
    for (const RuleFlagBit &entry : ruleFlagBits)
        mask |= entry.bit;
    return mask;
}();

} // namespace position_props_rules

CPositionRuleCache::CPositionRuleCache() = default;
CPositionRuleCache::~CPositionRuleCache() = default;

XPtr<XChClamping> CPositionProps::ChartRules() const
{
    CDataUnknown *chart = m_box.ChartObject();
    // Asked on every property question of a record box: the engine's chart keeps its rule set.
    if (XChClamping *kept = nullptr; box_chart_view::RuleSetOf(chart, &kept))
        return XPtr<XChClamping>(kept);
    XPtr<XObj> found;
    if (!chart || !chart->FindChild(ciClamping, chart->GetId(), &found) || !found)
        return {};
    XPtr<XChClamping> rules;
    QueryFrom(found.Get(), &rules);
    return rules;
}

bool CPositionProps::ChartRulesOff() const
{
    // Asked on most property questions: the chart is read without taking a reference.
    XChart *chart = m_box.ChartView();
    return chart && (chart->GetChartFlags() & chartRulesOffFlag) != 0;
}

XPtr<XChBoxDesign> CPositionProps::ChartBoxDesign(int level) const
{
    XPtr<XChart> chart;
    XPtr<XChBoxDesign> design;
    if (m_box.GetChart(&chart) && chart)
        chart->GetBoxDesign(level, &design);
    return design;
}

XPtr<CDataUnknown> CPositionProps::DesignDefaultItem(XChBoxDesign *design, int kind, bool make)
{
    XPtr<XObj> list;
    if (!design || !design->FindList(IDesignDefaultItems::defaultListId, &list) || !list)
        return {};
    XPtr<XChDesignEntry> entry;
    XPtr<CDataUnknown> item;
    if (QueryFrom(list.Get(), &entry) && entry &&
        entry->FindProp(static_cast<EXProperty>(kind), &item))
        return item;
    if (!make)
        return {};
    auto *own = CachedCast<IDesignDefaultItems>(list->AsDataUnknown());
    return own ? own->EnsureItemOf(static_cast<EXProperty>(kind)) : XPtr<CDataUnknown>();
}

XPtr<kvxl6::ILSBoxLayout> CPositionProps::LayoutOf(CDataUnknown *format)
{
    XPtr<kvxl6::ILSBoxLayout> layout;
    if (format)
        QueryFrom(static_cast<XDataUnknown *>(format), &layout);
    return layout;
}

void CPositionProps::ensureRuleCache()
{
    m_box.syncRuleEpoch();
    const CPositionRuleCache *own = m_box.ruleCache();
    if (m_box.m_ruleLayoutState == -1 || !own || !own->filled)
        RefreshRuleCache(ChartRules().Get());
}

void CPositionProps::RefreshRuleCache(XChClamping *rules)
{
    namespace ppr = position_props_rules;
    CPositionRuleCache &own = cache();
    own.filled = true;
    if (!rules) {
        // Without rules nothing overlays the box's own: its layout, flag bits and sizes, read
        // without making the two questions' properties (asked whenever a box without a layout
        // of its own answers a property).
        own.ruleLayout = LayoutOf(m_box.Format(CPosition::fsLayout));
        m_box.m_ruleLayoutState = 0;
        own.ruleFlags = m_box.m_flags & ppr::ruleFlagBitsMask;
        own.ruleMinSize = m_box.MinSize();
        own.ruleMaxWidth = m_box.MaxWidth();
        return;
    }

    XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
    kvxconds::GetConditions(style.Get(), &m_box, rules, -1);
    if ((style->GetMembers() & CL6PosStyle::mBoxLayout) && style->m_boxLayout) {
        own.ruleLayout = style->m_boxLayout;
        m_box.m_ruleLayoutState = 1;
    } else {
        own.ruleLayout = LayoutOf(m_box.Format(CPosition::fsLayout));
        m_box.m_ruleLayoutState = 0;
    }

    XPtr<CPosLayoutProp> layout(new CPosLayoutProp());
    kvxconds::GetConditions(layout.Get(), &m_box, rules, -1);
    const std::int32_t given = layout->GetMembers();
    own.ruleFlags = 0;
    for (const ppr::RuleFlagBit &entry : ppr::ruleFlagBits) {
        const std::uint32_t from = (given & entry.member) ? layout->m_options : m_box.m_flags;
        own.ruleFlags |= from & entry.bit;
    }
    if (given & CPosLayout::mBoxSize) {
        own.ruleMinSize = {layout->m_boxSize.cx, layout->m_boxSize.cy};
        own.ruleMaxWidth = layout->m_maxWidth;
    } else {
        own.ruleMinSize = m_box.MinSize();
        own.ruleMaxWidth = m_box.MaxWidth();
    }
}

void CPosition::RefreshRuleCache(XChClamping *rules)
{
    CPositionProps(*this).RefreshRuleCache(rules);
}

std::uint64_t CPosition::DesignLookStamp(int fieldDefId,
                                         const std::array<const CDataUnknown *, 4> &formats,
                                         std::uint64_t fresh)
{
    syncRuleEpoch();
    if (m_ruleLayoutState == -1)
        rule_cache_epoch::Advance(); // as CPositionProps::cache
    CPositionRuleCache &cache = ruleCacheToChange();
    for (CPositionRuleCache::DesignLookStamp &kept : cache.designLookStamps) {
        if (kept.fieldDefId != fieldDefId)
            continue;
        if (kept.formats != formats)
            kept = {fieldDefId, formats, fresh};
        return kept.stamp;
    }
    if (cache.designLookStamps.empty())
        cache.designLookStamps.reserve(4); // a box shows a few fields: one allocation for them
    cache.designLookStamps.push_back({fieldDefId, formats, fresh});
    return fresh;
}

void CPosition::ResetRuleCache()
{
    if (CPositionRuleCache *cache = ruleCache()) {
        cache->designLookStamps.clear();
        cache->boxStyle.Release();
        cache->shadow.Release();
        cache->ruleLayout.Release();
        cache->filled = false;
    }
    m_ruleLayoutState = -1;
}

bool CPosition::GetRuleLineStyle(CLineStyle &out)
{
    out.m_members = 0;
    CPositionProps props(*this);
    if ((m_flags & CPositionProps::intermediateFlag) || props.ChartRulesOff() ||
        m_kind == pkSubChartTop || m_kind == pkGroupBox)
        return true;
    // A set without rules gives nothing: its conditions are not asked (every box of a run
    // asks this).
    XPtr<XChClamping> rules = props.ChartRules();
    if (!rules || rules->HoldsNoRules() || rules->IsSwitchedOff())
        return true;
    XPtr<CLineStyleProp> line(new CLineStyleProp());
    kvxconds::GetConditions(line.Get(), this, rules.Get(), -1);
    const std::int32_t members = line->GetMembers() & position_props_rules::ruleLineMembers;
    out = *line;
    out.m_members = members;
    return true;
}

} // namespace kvx

bool kvxutils::IsL6CondForm(kvx::XChPosition *box)
{
    auto *position = kvx::CPosition::Of(box);
    return position && position->RuleLayoutState() != 0;
}
