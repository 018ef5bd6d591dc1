// The chart's answers to the boxes that stand in it (Position/BoxChartView.h).

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/BoxChartView.h"
#include "Corvalin/Position/PositionProps.h"
#include "Smorvale/Model/XChClamping.h"

#include <typeinfo>

namespace kvx {

XChart *box_chart_view::ViewOf(CDataUnknown *chart)
{
    if (!chart)
        return nullptr;
    // Nearly always the engine's own chart (a final class, the only one that answers as
    // one): no run-time cast or type comparison for each new box.
    if (CChart *own = chart->AsChart())
        return own;
    return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart));
}

bool box_chart_view::IsEngineChart(const XChart &chart)
{
    return typeid(chart) == typeid(CChart);
}

bool box_chart_view::RuleEpochOf(const XChart &chart, std::uint32_t *epoch)
{
    if (typeid(chart) != typeid(CChart))
        return false;
    *epoch = static_cast<const CChart &>(chart).RuleEpoch();
    return true;
}

bool box_chart_view::RuleEpochOf(CDataUnknown *chart, std::uint32_t *epoch)
{
    const CChart *own = chart ? chart->AsChart() : nullptr;
    if (!own)
        return false;
    *epoch = own->RuleEpoch();
    return true;
}

bool box_chart_view::RuleSetOf(CDataUnknown *chart, XChClamping **ruleSet)
{
    const CChart *own = chart ? chart->AsChart() : nullptr;
    if (!own)
        return false;
    *ruleSet = own->RuleSet();
    return true;
}

bool box_chart_view::RulesOf(CDataUnknown *chart, SRulesLook *look)
{
    CChart *own = chart ? chart->AsChart() : nullptr;
    if (!own)
        return false;
    look->chartFlags = own->GetChartFlags();
    look->ruleSet = own->RuleSet();
    look->ruleEpoch = own->RuleEpoch();
    return true;
}

bool box_chart_view::SRulesLook::GivesNothing() const
{
    return (chartFlags & CPositionProps::chartRulesOffFlag) || !ruleSet ||
           ruleSet->IsSwitchedOff() || ruleSet->HoldsNoRules();
}

void box_chart_view::ResetRuleCaches(XChart &chart)
{
    if (typeid(chart) == typeid(CChart))
        static_cast<CChart &>(chart).ResetRuleCaches();
}

bool box_chart_view::FindBranchSubChart(CDataUnknown *chart, int boxId, bool mainList,
                                        XPtr<XChSubChart> *out)
{
    auto *own = chart ? chart->AsChart() : nullptr;
    if (!own) {
        out->Release();
        return false;
    }
    if (!mainList)
        return own->FindSubChart2(boxId, out);
    const bool wasMulti = own->SetMultiSubChart(true);
    const bool known = own->FindSubChart(boxId, out);
    own->SetMultiSubChart(wasMulti);
    return known;
}

} // namespace kvx
