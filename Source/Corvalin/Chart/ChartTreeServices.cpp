// The chart's services over its box tree that belong to the chart itself: the dotted-line
// rings, the lists of sub-charts its boxes continue on, and the grouping marks of its boxes.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartBoxLinker.h"
#include "Corvalin/Chart/ChartSubCharts.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Chart/ChartTreeDottedLines.h"
#include "Corvalin/Chart/Chart_p.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFlagWord.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"

#include <algorithm>
#include <typeinfo>

namespace kvx {

namespace chart_tree_services {
/// The grouping bits of a box: excluded from the view, grouped, second grouping mark.
constexpr std::uint32_t groupingBits = 0x70;
static_assert(groupingBits == CPositionFlagWord::groupMarkBits);
static_assert(CPosition::pfOwnSubChart == CPositionFlagWord::ownSubChartBit);
constexpr std::uint32_t excludedBit = 0x10;
constexpr std::uint32_t groupedBit = 0x20;
constexpr std::uint32_t secondMarkBit = 0x40;
/// Change masks of the chart and of its sub-charts.
constexpr int maskExcluded = 0x80000;
constexpr int maskGrouped = 0x100000;
constexpr int maskSecondMark = 256;
constexpr int maskViewOrder = 1024;
constexpr int maskViewMembers = 2048;
constexpr int subChartNowIncluded = 1;
constexpr int subChartNowExcluded = 2;

/// `object` as a box; the views go over every box of a chart, nearly always the engine's own.
CPosition *boxOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->AsBox() : nullptr;
}

/// The sub-chart that holds `root`, climbing from the box; false and null without a root.
bool subChartHolding(XObj *root, XPtr<XChSubChart> *out)
{
    XPtr<XChSubChart> local;
    XPtr<XChSubChart> &result = out ? *out : local;
    result.Release();
    CPosition *box = boxOf(root);
    return box && box->GetSubChart(&result) && result;
}
} // namespace chart_tree_services

CPosition *CChart::MainRootBox()
{
    return chart_tree_services::boxOf(mainRoot());
}

CChartTreeDottedLines &CChart::DottedLines()
{
    if (!m_dottedLines)
        m_dottedLines = std::make_unique<CChartTreeDottedLines>(this);
    return *m_dottedLines;
}

void CChart::ClearDottedLines()
{
    CDataFactory *own = factory();
    // Without recording, the removals would be recorded one by one for nothing.
    const bool quietly = !own || own->IsRecordingOff() || model_services::IsReplayingHistory(this);
    DottedLines().Clear(quietly);
}

XChPosition *CChart::NextInDottedRing(XChPosition *box)
{
    CPosition *own = CPosition::Of(box);
    return own && m_dottedLines ? m_dottedLines->Next(own) : nullptr;
}

void CChart::LinkPendingDottedLines()
{
    DottedLines().LinkPending();
}

void CChart::LinkBoxesByKey()
{
    CChartBoxLinker(*this).Run();
}

void CChart::ForEachBox(BoxFn fn, void *data, bool subordinatesOnly, bool skipExcluded)
{
    if (!fn)
        return;
    struct SHandOn
    {
        BoxFn fn;
        void *data;
    } handOn{fn, data};
    ForEachOwnBox(
        [](CPosition &box, void *context) {
            const auto &to = *static_cast<SHandOn *>(context);
            to.fn(&box, to.data);
        },
        &handOn, subordinatesOnly, skipExcluded);
}

void CChart::ForEachOwnBox(OwnBoxFn fn, void *data, bool subordinatesOnly, bool skipExcluded)
{
    namespace cts = chart_tree_services;
    CPosition *root = MainRootBox();
    if (!fn || !root)
        return;
    CChartTree::ForEachBox(
        root,
        [&](CPosition &box) {
            if (skipExcluded && (box.GetFlags(false) & cts::excludedBit))
                return;
            if (subordinatesOnly && !box.IsRecordBox())
                return;
            fn(box, data);
        },
        false, false, m_collapsedAreLeaves);
}

bool CChart::GetRootSubChart(XPtr<XChSubChart> *out)
{
    return chart_tree_services::subChartHolding(mainRoot(), out);
}

bool CChart::GetRootSubChart2(XPtr<XChSubChart> *out)
{
    return chart_tree_services::subChartHolding(m_viewRoot, out);
}

int CChart::GetViewRootValue()
{
    CChartMultiModeScope single(*this, false);
    XPtr<XChSubChart> holding;
    if (!GetRootSubChart2(&holding))
        return 0;
    return chart_sub_charts::MaxLevelOf(holding.Get());
}

void CChart::RebuildSubChartLists()
{
    namespace cts = chart_tree_services;
    CChartMultiModeScope single(*this, false);
    CPosition *mainRootBox = MainRootBox();
    if (!mainRootBox) {
        m_mainSubCharts.clear();
        m_viewSubCharts.clear();
        return;
    }
    // The sub-charts of the boxes whose branch continues on one of its own, in walk order.
    // While no box of the process carries the bit the walk would find none: the lists are then
    // their roots' sub-charts, without a walk over every box.
    const bool boxesOwnSubCharts = CPositionFlagWord::OwningSubCharts() != 0;
    const auto gather = [this, boxesOwnSubCharts](CPosition *root, const auto &wanted) {
        std::vector<CDataUnknown *> list;
        if (!root)
            return list;
        if (CDataUnknown *holder = root->GetHolder())
            list.push_back(holder);
        if (!boxesOwnSubCharts)
            return list;
        CChartTree::ForEachBox(
            root,
            [&](CPosition &box) {
                if (!(box.Flags() & CPosition::pfOwnSubChart) || !wanted(box))
                    return;
                if (auto found = m_subChartsById.find(box.GetId()); found != m_subChartsById.end())
                    list.push_back(found->second);
            },
            false, false);
        return list;
    };
    m_mainSubCharts = gather(mainRootBox, [](CPosition &) { return true; });
    const bool groupedView = m_groupViewState >= 2;
    std::vector<CDataUnknown *> view =
        gather(cts::boxOf(m_viewRoot), [groupedView](CPosition &box) {
            if (box.Flags() & cts::excludedBit)
                return false;
            int assistants = 0;
            return !groupedView || box.GetSubordinateCountAll(&assistants) + assistants != 0;
        });
    // The view's changes are reported in the order of the new list.
    int oldMet = 0;
    for (CDataUnknown *subChart : view) {
        auto old = std::find(m_viewSubCharts.begin(), m_viewSubCharts.end(), subChart);
        if (old == m_viewSubCharts.end()) {
            reportChange(cts::maskViewMembers);
            continue;
        }
        if (old - m_viewSubCharts.begin() != oldMet)
            reportChange(cts::maskViewOrder);
        ++oldMet;
    }
    for (CDataUnknown *subChart : m_viewSubCharts) {
        if (std::find(view.begin(), view.end(), subChart) == view.end())
            reportChange(cts::maskViewMembers);
    }
    m_viewSubCharts = std::move(view);
}

void CChart::SetBoxGrouping(XChPosition *position, std::uint32_t bits)
{
    namespace cts = chart_tree_services;
    CPosition *box = cts::boxOf(position);
    if (!box)
        return;
    bits &= cts::groupingBits;
    const std::uint32_t changed = (box->Flags() & cts::groupingBits) ^ bits;
    if (!changed)
        return;
    if (changed & cts::excludedBit) {
        reportChange(cts::maskExcluded);
        if (auto found = m_subChartsById.find(box->GetId()); found != m_subChartsById.end())
            model_services::NoteChange(found->second, (bits & cts::excludedBit)
                                                          ? cts::subChartNowExcluded
                                                          : cts::subChartNowIncluded);
    } else if (changed & cts::groupedBit) {
        reportChange(cts::maskGrouped);
    } else {
        reportChange(cts::maskSecondMark);
    }
    for (CPosition *each : {box, box->Partner()}) {
        if (!each)
            continue;
        // The box drops its rule cache itself when these bits change.
        each->SetFlagBits(cts::groupingBits, false);
        each->SetFlagBits(bits, true);
    }
}

bool CChart::rebuildGroupView(bool (*build)(CChart &))
{
    namespace cts = chart_tree_services;
    CChartMultiModeScope single(*this, false);
    if (build(*this))
        return true;
    // Without an expression to build from, the view is the plain tree; with an expression of
    // its own the boxes below managers keep the grouped mark, so that the marks still follow
    // its flag.
    XPtr<XObj> expression;
    GetOwnGroupExpr(&expression);
    const bool grouped = expression != nullptr;
    // Without an expression every box's marks become none: while no box of the process
    // carries a mark, each box has none already and the walk would change nothing.
    if (grouped || CPositionFlagWord::GroupMarked() != 0) {
        CChartTree::ForEachBox(
            MainRootBox(),
            [this, grouped](CPosition &box) {
                SetBoxGrouping(&box, grouped && box.IsRecordBox() ? cts::groupedBit : 0);
            },
            false, false);
    }
    m_groupViewState = 0;
    m_viewRoot = mainRoot();
    return true;
}

void CChart::BeginGroupView()
{
    XPtr<XObj> expression;
    GetGroupExpr(&expression);
    XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mGroupValue);
    CDataUnknown *data = expression ? expression->AsDataUnknown() : nullptr;
    const bool leavesOut = data && data->GetProp(&style, false) &&
                           (style.m_members & CExpGroupStyle::mGroupValue) &&
                           (style.m_groupValue & 0x6) == 2;
    m_viewRoot = mainRoot();
    m_groupViewState = leavesOut ? 2 : 1;
}

bool CChart::RefreshGroupMarks(bool firstFlag)
{
    namespace cts = chart_tree_services;
    XPtr<XObj> expression;
    GetGroupExpr(&expression);
    if (!expression)
        return false;
    CChartMultiModeScope single(*this, false);
    CChartTree::ForEachBox(
        MainRootBox(),
        [this, firstFlag](CPosition &box) {
            if (box.Flags() & cts::groupedBit)
                SetBoxGrouping(&box, (box.Flags() & ~cts::secondMarkBit & cts::groupingBits) |
                                         (firstFlag ? cts::secondMarkBit : 0));
        },
        false, false);
    return true;
}

} // namespace kvx
