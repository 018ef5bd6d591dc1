#include "Corvalin/Project/Actions/ChartRulesRun.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartWalkGuard.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Hierarchy/BranchStyleCollector.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"

namespace kvxutils {

namespace {

kvx::CClamping *chartRulesOfHierarchy(kvx::XChart &chart)
{
    kvx::XPtr<kvx::XChHierarchy> hierarchy;
    chart.GetHierarchy(&hierarchy);
    kvx::CDataUnknown *data = hierarchy ? hierarchy->AsDataUnknown() : nullptr;
    kvx::XPtr<kvx::XObj> found;
    if (!data || !data->FindChild(kvx::ciClamping, data->GetId(), &found) || !found)
        return nullptr;
    return kvx::CClamping::Of(found.Get());
}

kvx::XObj *chartRulesObj(kvx::CPosition *box)
{
    return static_cast<kvx::XObj *>(static_cast<kvx::XChPosition *>(box));
}

} // namespace

CChartRulesRun::CChartRulesRun(kvx::XChart &chart, kvx::XProject &project)
    : m_chart(chart)
    , m_project(project)
{
    kvx::CClamping *rules = chartRulesOfHierarchy(chart);
    if (!rules)
        return;
    for (const kvx::XPtr<kvx::CClampingItem> &item : rules->Items()) {
        if (item && item->IsOn())
            m_rules.emplace_back(*item);
    }
}

CChartRulesRun::~CChartRulesRun() = default;

kvx::CPosition *CChartRulesRun::GroupOwnerOf(kvx::CPosition &box)
{
    if (box.Flags() & kvx::CPosition::pfMultiRecord)
        return box.ParentBox();
    for (kvx::CPosition *up = box.ParentBox(); up; up = up->ParentBox()) {
        const int kind = up->GetKind();
        if (kind >= kvx::CPosition::pkCoManager && kind <= kvx::CPosition::pkSubordinate)
            return up;
    }
    return nullptr;
}

void CChartRulesRun::Collect()
{
    if (m_rules.empty())
        return;
    kvx::CChartWalkGuard walkBelowCollapsed(&m_chart, false);
    struct Walk
    {
        CChartRulesRun *run;
    } walk{this};
    kvx::CDataUnknown *data = m_chart.AsDataUnknown();
    kvx::CChart *chart = data ? data->AsChart() : nullptr;
    if (!chart)
        return; // only the engine's chart has the boxes rules group
    chart->ForEachOwnBox([](kvx::CPosition &box,
                            void *context) { static_cast<Walk *>(context)->run->collectBox(box); },
                         &walk, false, false);
}

void CChartRulesRun::collectBox(kvx::CPosition &box)
{
    std::size_t index = m_rules.size();
    bool matched = false;
    while (index > 0 && !matched) {
        --index;
        matched = m_rules[index].Matches(&m_chart, &box);
    }
    kvx::CPosition *owner = matched ? GroupOwnerOf(box) : nullptr;
    if (!owner)
        return;
    const auto [place, isNew] = m_ownerIndex.try_emplace(owner, m_owners.size());
    if (isNew)
        m_owners.emplace_back(owner, BoxLists(m_rules.size()));
    m_owners[place->second].second[index].push_back(&box);
}

std::vector<kvx::CPosition *> CChartRulesRun::Collected(kvx::CPosition *owner,
                                                        std::size_t rule) const
{
    const auto found = m_ownerIndex.find(owner);
    if (found == m_ownerIndex.end() || rule >= m_rules.size())
        return {};
    return m_owners[found->second].second[rule];
}

std::vector<kvx::CPosition *> CChartRulesRun::Owners() const
{
    std::vector<kvx::CPosition *> owners;
    for (const auto &[owner, lists] : m_owners)
        owners.push_back(owner);
    return owners;
}

void CChartRulesRun::Apply()
{
    std::vector<std::pair<kvx::CPosition *, BoxLists>> owners = std::move(m_owners);
    m_owners.clear();
    m_ownerIndex.clear();
    for (const auto &[owner, lists] : owners) {
        for (std::size_t rule = 0; rule < lists.size() && rule < m_rules.size(); ++rule) {
            if (!lists[rule].empty())
                applyList(m_rules[rule], lists[rule]);
        }
    }
}

void CChartRulesRun::applyBranchStyle(std::int32_t style,
                                      const std::vector<kvx::CPosition *> &boxes)
{
    // The branch-style command stops the step's recording (and so drops the history) when it
    // regroups; the run gives the style itself, so that the whole run stays one undo step and
    // the history before it stays. The collector's moves are recorded as every hierarchy edit.
    kvx::CProject *own = kvx::ProjectObject(&m_project);
    if (!own)
        return;
    kvx::XPtr<kvx::XObj> found;
    kvx::XPtr<kvx::XChTracking> tracking;
    if (own->FindChild(kvx::ciTracking, 0, &found))
        tracking = kvx::XPtr<kvx::XChTracking>(found.Get());
    kvx::CTrackingNesting nesting(tracking.Get());
    kvx::CBranchStyleCollector collector(own, tracking.Get(), style);
    for (kvx::CPosition *box : boxes)
        collector.Offer(chartRulesObj(box));
    collector.Apply();
    if (collector.GetResult() != kvx::CBranchStyleCollector::rOk)
        own->SetResult(collector.GetResult(), false);
}

void CChartRulesRun::applyList(CChartRule &rule, const std::vector<kvx::CPosition *> &boxes)
{
    kvx::CGroupLayoutProp &layout = rule.GroupLayout();
    std::int32_t style = layout.m_branchStyle;
    if (style == kvx::CGroupLayout::noBranchStyle) {
        for (kvx::CPosition *box : boxes) {
            kvx::CPosition *parent = box->GetKind() != kvx::CPosition::pkAssistantBox
                                         ? box->ParentBox()
                                         : nullptr;
            if (!parent)
                continue;
            kvx::XPropAuto<kvx::CBranchLayoutProp> branch(kvx::CBranchLayout::mBranchStyle);
            parent->GetProp(&branch, true);
            style = branch.m_branchStyle;
            break;
        }
    }
    kvx::CAutoStdListIterator targets;
    for (kvx::CPosition *box : boxes)
        targets.append(chartRulesObj(box));
    targets.xiRestart();
    auto *list = static_cast<kvx::XObj *>(static_cast<kvx::XIterator *>(&targets));

    kvx::XPropAuto<kvx::CPosLayoutProp> notFreeForm(kvx::CPosLayout::mFreeForm);
    notFreeForm.m_options &= ~std::uint32_t(kvx::poFreeForm);
    m_project.ExecuteCommand(kvx::XCommand::ForValue(list, &notFreeForm));
    applyBranchStyle(style, boxes);

    kvx::CPosition *first = boxes.front();
    kvx::CPosition *parent = first->ParentBox();
    if (first->GetKind() == kvx::CPosition::pkAssistantBox || !parent ||
        parent->GetKind() != kvx::CPosition::pkGroupBox)
        return;
    switch (layout.m_groupAction) {
    case kvx::gaGroupLeft:
    case kvx::gaDemoteLeft:
        m_project.ExecuteCommand(kvx::XCommand(kvx::ckMoveAfter, nullptr, chartRulesObj(parent)));
        break;
    case kvx::gaGroupRight:
    case kvx::gaDemoteRight:
        m_project.ExecuteCommand(kvx::XCommand(kvx::ckMoveBefore, nullptr, chartRulesObj(parent)));
        break;
    default:
        break;
    }
    m_project.ExecuteCommand(kvx::XCommand::ForValue(chartRulesObj(parent), &layout));
}

} // namespace kvxutils
