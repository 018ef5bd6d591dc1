#include "Corvalin/Formulas/ChartFilterApplier.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFilter.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChPosition.h"

#include <vector>

namespace kvxutils {

namespace chart_filter_applier {

constexpr std::uint32_t shown = 0;
constexpr std::uint32_t hidden = 0x10;
constexpr std::uint32_t notMatching = 0x20;
constexpr std::uint32_t muted = 0x40;
/// The kinds of the grouping child and of the co-managed boxes it groups.
constexpr int groupingKind = 1;
constexpr int groupedKind = 2;

bool isBoxKind(int kind)
{
    return kind >= 2 && kind <= 4;
}

/// The children of `box` in the order its children enumeration gives them.
std::vector<kvx::XChPosition *> childrenOf(kvx::XChPosition *box)
{
    std::vector<kvx::XChPosition *> children;
    if (kvx::CPosition *own = kvx::CPosition::Of(box)) {
        kvx::CPosition *special[2] = {own->AssistantGroup(), own->CoManagerBox()};
        for (kvx::CPosition *first : special) {
            if (first)
                children.push_back(first);
        }
        for (const kvx::XPtr<kvx::CPosition> &child : own->Children()) {
            if (child.Get() != special[0] && child.Get() != special[1])
                children.push_back(child.Get());
        }
        return children;
    }
    for (const kvx::XPtr<kvx::XChPosition> &child : kvx::XChPosition::ChildrenOf(box))
        children.push_back(child.Get()); // the chart's tree keeps them alive
    return children;
}

/// A box of the branch-keeping walk with what its children answered so far.
struct BranchFrame
{
    kvx::XChPosition *box;
    std::vector<kvx::XChPosition *> children;
    std::vector<bool> kept;
    std::size_t next = 0;
};

} // namespace chart_filter_applier

CChartFilterApplier::CChartFilterApplier(kvx::CChart &chart, kvx::CChartFilter &filter)
    : m_chart(chart)
    , m_filter(filter)
    , m_notMatching(chart_filter_applier::notMatching |
                    ((filter.GetFlags() & kvx::CChartFilter::ffMutedState)
                         ? chart_filter_applier::muted
                         : 0))
{
    filter.GetExpression(&m_condition);
    // A filter compares what the user typed: formula fields stay out of any-field conditions.
    m_context.Assign(new CPosCountContext(chart.GetProject(), true));
}

CChartFilterApplier::~CChartFilterApplier() = default;

bool CChartFilterApplier::hasCondition() const
{
    return m_condition && !m_condition->IsEmpty();
}

bool CChartFilterApplier::matches(kvx::XChPosition *box)
{
    return chart_filter_applier::isBoxKind(box->GetKind()) &&
           m_condition->Count(m_context->SetPosition(box, nullptr));
}

long CChartFilterApplier::flatWalk()
{
    namespace cfa = chart_filter_applier;
    kvx::CPosition *root = kvx::CPosition::Of(m_top.Get());
    long counted = 0;
    if (!root)
        return counted;
    const bool condition = hasCondition();
    kvx::CChartTree::ForEachBox(
        root,
        [&](kvx::CPosition &box) {
            if (!cfa::isBoxKind(box.GetKind())) {
                m_chart.SetFilterState(&box, cfa::shown);
                return;
            }
            if (!condition || matches(&box)) {
                m_chart.SetFilterState(&box, cfa::shown);
                ++counted;
            } else {
                m_chart.SetFilterState(&box, m_notMatching);
            }
        },
        false, false);
    return counted;
}

bool CChartFilterApplier::branchWalk(kvx::XChPosition *top)
{
    namespace cfa = chart_filter_applier;
    if (!top)
        return false;
    // A chain of boxes as deep as the chart: an explicit stack, each frame finished once all
    // its children have answered.
    std::vector<cfa::BranchFrame> stack;
    stack.push_back({top, cfa::childrenOf(top), {}});
    bool answer = false;
    while (!stack.empty()) {
        cfa::BranchFrame &frame = stack.back();
        if (frame.next < frame.children.size()) {
            kvx::XChPosition *child = frame.children[frame.next++];
            stack.push_back({child, cfa::childrenOf(child), {}});
            continue;
        }
        kvx::XChPosition *box = frame.box;
        const bool matching = hasCondition() && matches(box);
        std::size_t shownChildren = 0;
        std::size_t shownGrouped = 0;
        kvx::XChPosition *grouping = nullptr;
        bool groupingKept = false;
        for (std::size_t i = 0; i < frame.children.size(); ++i) {
            kvx::XChPosition *child = frame.children[i];
            const bool kept = frame.kept[i];
            shownChildren += kept ? 1 : 0;
            if (child->GetKind() == cfa::groupingKind) {
                grouping = child;
                groupingKept = kept;
            }
            if (kept && child->GetKind() == cfa::groupedKind)
                ++shownGrouped;
        }
        if (grouping && (groupingKept || shownGrouped > 0)) {
            // The group node stands with every box it groups: none of them is hidden.
            m_chart.SetFilterState(grouping, cfa::shown);
            shownChildren = frame.children.size();
            for (std::size_t i = 0; i < frame.children.size(); ++i) {
                if (!frame.kept[i] && frame.children[i]->GetKind() == cfa::groupedKind)
                    m_chart.SetFilterState(frame.children[i], m_notMatching);
            }
        }
        bool kept = true;
        if (matching)
            m_chart.SetFilterState(box, cfa::shown);
        else if (shownChildren == 0) {
            m_chart.SetFilterState(box, cfa::hidden);
            kept = false;
        } else {
            m_chart.SetFilterState(box, cfa::isBoxKind(box->GetKind()) ? m_notMatching
                                                                        : cfa::shown);
        }
        stack.pop_back();
        if (stack.empty())
            answer = kept;
        else
            stack.back().kept.push_back(kept);
    }
    return answer;
}

bool CChartFilterApplier::Run()
{
    m_chart.BeginFilterPass(&m_top);
    bool answer = false;
    if ((m_filter.GetFlags() & kvx::CChartFilter::ffKeepBranches) && hasCondition())
        answer = branchWalk(m_top.Get());
    else
        answer = flatWalk() > 0;
    m_chart.EndFilterPass(m_top.Get());
    return answer;
}

bool ApplyChartFilter(kvx::CChart *chart, kvx::CChartFilter *filter)
{
    if (!chart || !filter)
        return false;
    return CChartFilterApplier(*chart, *filter).Run();
}

namespace chart_filter_applier {
const bool installed = (kvx::CChartFilter::InstallApplier(&ApplyChartFilter), true);
} // namespace chart_filter_applier

} // namespace kvxutils
