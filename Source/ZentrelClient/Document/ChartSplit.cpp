#include "ZentrelClient/Document/ChartSplit.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/Formulas/PositionsList.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <algorithm>

namespace kvx {
namespace {

/// The box's value of `field`; null when it has none or the value is empty.
const XVariant *chartSplitValue(XChPosition *box, XChFieldDef *field, XVariant &scratch)
{
    const XVariant *value = field ? box_field_value::StoredValueOf(box, field, scratch) : nullptr;
    if (!value || value->GetKind() == xvEmpty)
        return nullptr;
    if (value->GetKind() == xvText && value->GetText().isEmpty())
        return nullptr;
    return value;
}

bool chartSplitRecordKind(XChPosition *position)
{
    const int kind = position ? position->GetKind() : 0;
    return kind >= 2 && kind <= 4;
}

} // namespace

std::vector<XPtr<XChPosition>> CChartSplit::BoxesOf(XChSubChart *subChart)
{
    std::vector<XPtr<XChPosition>> boxes;
    auto *own = CSubChart::Of(static_cast<XObj *>(subChart));
    if (!own)
        return boxes;
    CXPositionList walk;
    CZTExtView::GetPositionTree(own->GetLayoutRoot(), walk, false);
    for (XChPosition *position : walk)
        if (chartSplitRecordKind(position))
            boxes.emplace_back(position);
    return boxes;
}

int CChartSplit::LevelOf(XChPosition *position)
{
    const auto grouping = [](XChPosition *box) {
        const int kind = box->GetKind();
        return kind == 5 || kind == 6;
    };
    if (!position || grouping(position))
        return -1;
    int level = 1;
    XPtr<XChPosition> above;
    for (XPtr<XChPosition> at(position); at->GetParent(&above) && above; at = above) {
        if (!grouping(above.Get()))
            ++level;
    }
    return level;
}

int CChartSplit::LevelCount(XChSubChart *subChart)
{
    int deepest = 0;
    for (const XPtr<XChPosition> &box : BoxesOf(subChart))
        deepest = std::max(deepest, LevelOf(box.Get()));
    return deepest;
}

int CChartSplit::CountBranchBoxes(XChPosition *position, const std::set<XChPosition *> *stops)
{
    CPosition *own = CPosition::Of(position);
    if (!own)
        return 0;
    int count = 0;
    for (const XPtr<CPosition> &child : own->Children()) {
        if (!child)
            continue;
        if (child->IsRecordBox())
            ++count;
        if (!stops || !stops->count(static_cast<XChPosition *>(child.Get())))
            count += CountBranchBoxes(child.Get(), stops);
    }
    return count;
}

bool CChartSplit::ApplyStoredSplit(CZTModel &model)
{
    const XPtr<XChart> chart = FirstChartOf(model.GetProject());
    XPtr<XChSubChart> main;
    if (!chart || !chart->GetChartSubChart(&main) || !main)
        return false;
    XPropAuto<CSplitStyleProp> style(CSplitStyle::AllMembers);
    CSplitInfo info;
    if (!chart_access::GetSplitStyle(chart->AsDataUnknown(), style) ||
        !CSplitInfo::GetSplitInfo(style, info))
        return false;
    info.m_subChart = main;
    info.m_applyTo = CSplitInfo::atWholeChart;
    CZTTransaction step(&model, chartStepName(nmChartStep::kInsertSubChartBreak));
    const bool split = CChartSplit(model).ApplySplit(info);
    if (!split)
        step.Cancel();
    return split;
}

bool CChartSplit::ApplySplit(const CSplitInfo &info,
                             const std::vector<XPtr<XChPosition>> *selected)
{
    m_touched.clear();
    m_nameField = XPtr<XChFieldDef>(
        info.m_nameType == 1 && info.m_nameField ? info.m_nameField->AsFieldDef() : nullptr);
    m_leastBranch = info.m_branchMinimumEnabled ? info.m_branchMinimum : -1;
    bool split = false;
    switch (info.m_applyTo) {
    case CSplitInfo::atSelection:
        split = selected && SplitSelectedBoxes(*selected);
        if (split && info.m_subChart) {
            m_touched.push_back(info.m_subChart);
            std::vector<XChSubChart *> pages;
            for (const XPtr<XChSubChart> &subChart : m_touched)
                pages.push_back(subChart.Get());
            m_model.FitPageSize(pages, {0, 0});
        }
        break;
    case CSplitInfo::atSubChart:
        split = info.m_subChart && SplitRule(info, info.m_subChart.Get(), false);
        if (split) {
            m_touched.push_back(info.m_subChart);
            std::vector<XChSubChart *> pages;
            for (const XPtr<XChSubChart> &subChart : m_touched)
                pages.push_back(subChart.Get());
            m_model.FitPageSize(pages, {0, 0});
        }
        break;
    case CSplitInfo::atWholeChart: {
        CSubChart *own = CSubChart::Of(static_cast<XObj *>(info.m_subChart.Get()));
        CChart *chart = own ? own->OwnerChart() : nullptr;
        XPtr<XChSubChart> main;
        if (!chart || !chart->GetChartSubChart(&main) || !main)
            break;
        split = SplitRule(info, main.Get(), true);
        if (split) {
            if (m_nameField && info.m_type >= CSplitInfo::stEveryLevels &&
                info.m_type <= CSplitInfo::stListedLevels)
                RenameMainSubChart(main.Get());
            m_model.FitPageSizeOfChart(static_cast<XChart *>(chart));
        }
        break;
    }
    default:
        break;
    }
    m_leastBranch = -1;
    return split;
}

bool CChartSplit::SplitRule(const CSplitInfo &info, XChSubChart *subChart, bool wholeChart)
{
    switch (info.m_type) {
    case CSplitInfo::stEveryLevels:
        return SplitEveryNLevels(subChart, info.m_everyLevels);
    case CSplitInfo::stFieldChanges:
        return SplitWhereFieldChanges(subChart, info.m_splitField ? info.m_splitField->AsFieldDef()
                                                                  : nullptr);
    case CSplitInfo::stListedLevels: {
        std::vector<int> levels;
        info.GetLevels(levels);
        bool any = false;
        // The deepest level first: a shallower break then takes the deeper sub-charts along.
        for (auto level = levels.rbegin(); level != levels.rend(); ++level)
            any = SplitAtLevel(subChart, *level) || any;
        return any;
    }
    case CSplitInfo::stLevelCondition:
        return SplitByCondition(info, subChart, wholeChart);
    default:
        return false;
    }
}

bool CChartSplit::SplitSelectedBoxes(const std::vector<XPtr<XChPosition>> &selected)
{
    bool any = false;
    for (const XPtr<XChPosition> &box : selected)
        if (box)
            any = InsertBreakAt(box.Get()) != EBreak::None || any;
    return any;
}

std::vector<XPtr<XChPosition>>
CChartSplit::BigEnough(const std::vector<XPtr<XChPosition>> &candidates)
{
    if (m_leastBranch < 0)
        return candidates;
    std::set<XChPosition *> kept;
    for (const XPtr<XChPosition> &candidate : candidates)
        kept.insert(candidate.Get());
    std::vector<XPtr<XChPosition>> result;
    // From the deepest in the walk's order: a candidate too small no longer stops the counting
    // of the boxes above it.
    for (auto at = candidates.rbegin(); at != candidates.rend(); ++at) {
        if (CountBranchBoxes(at->Get(), &kept) < m_leastBranch)
            kept.erase(at->Get());
        else
            result.insert(result.begin(), *at);
    }
    // Measured here: the insertion does not measure again.
    m_leastBranch = -1;
    return result;
}

bool CChartSplit::SplitEveryNLevels(XChSubChart *subChart, int every)
{
    if (every < 2)
        return false;
    std::vector<XPtr<XChPosition>> chosen;
    for (const XPtr<XChPosition> &box : BoxesOf(subChart)) {
        const int level = LevelOf(box.Get());
        if (level >= every && (level - every) % (every - 1) == 0)
            chosen.push_back(box);
    }
    const int least = m_leastBranch;
    const bool any = InsertBreaksAt(BigEnough(chosen));
    m_leastBranch = least;
    return any;
}

bool CChartSplit::SplitAtLevel(XChSubChart *subChart, int level)
{
    std::vector<XPtr<XChPosition>> chosen;
    for (const XPtr<XChPosition> &box : BoxesOf(subChart))
        if (LevelOf(box.Get()) == level)
            chosen.push_back(box);
    return InsertBreaksAt(chosen);
}

bool CChartSplit::SplitWhereFieldChanges(XChSubChart *subChart, XChFieldDef *field)
{
    if (!field)
        return false;
    std::vector<XPtr<XChPosition>> chosen;
    for (const XPtr<XChPosition> &box : BoxesOf(subChart)) {
        // A box whose own value differs from its manager's starts a unit; the top box has no
        // manager and an empty value starts nothing.
        XPtr<XChPosition> manager;
        XVariant own, managers;
        const XVariant *value = chartSplitValue(box.Get(), field, own);
        const XVariant *above = box->GetParent(&manager) && manager
                                    ? chartSplitValue(manager.Get(), field, managers)
                                    : nullptr;
        if (value && above && !(*value == *above))
            chosen.push_back(box);
    }
    const int least = m_leastBranch;
    const bool any = InsertBreaksAt(BigEnough(chosen));
    m_leastBranch = least;
    return any;
}

bool CChartSplit::SplitByCondition(const CSplitInfo &info, XChSubChart *subChart,
                                   bool wholeChart)
{
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    CChart *chart = own ? own->OwnerChart() : nullptr;
    if (!chart || !info.m_condition || info.m_condition->IsEmpty())
        return false;
    std::vector<XPtr<XChPosition>> found;
    kvxutils::PosListOptions options;
    options.m_chart = XPtr<XChart>(static_cast<XChart *>(chart));
    options.m_condition = info.m_condition.Get();
    options.m_positions = &found;
    options.m_choice = kvxutils::PosListOptions::chEntireChart;
    kvxutils::CreatePositionsList(options);
    std::vector<XPtr<XChPosition>> chosen;
    for (const XPtr<XChPosition> &box : found) {
        CPosition *position = CPosition::Of(box.Get());
        // A sub-chart's split takes the boxes drawn in it alone.
        if (position && (wholeChart || CSubChart::Containing(position) == own))
            chosen.push_back(box);
    }
    return InsertBreaksAt(chosen);
}

QString CChartSplit::NameOf(XChPosition *position) const
{
    XVariant scratch;
    const XVariant *value = chartSplitValue(position, m_nameField.Get(), scratch);
    return value && value->GetKind() == xvText ? value->GetText() : QString();
}

CChartSplit::EBreak CChartSplit::InsertBreakAt(XChPosition *position)
{
    if (m_leastBranch >= 0 && CountBranchBoxes(position, nullptr) < m_leastBranch)
        return EBreak::BranchTooSmall;
    if (!chartSplitRecordKind(position))
        return EBreak::None;
    const QString name = NameOf(position);
    // A box that cannot start a sub-chart is refused by the model; a new sub-chart without a
    // name of the naming field is named by the model.
    XPtr<XChSubChart> made =
        m_model.InsertSubChartBreak(position, 0, name.isEmpty() ? nullptr : &name, true);
    if (!made)
        return EBreak::None;
    m_touched.push_back(made);
    return EBreak::Inserted;
}

bool CChartSplit::InsertBreaksAt(const std::vector<XPtr<XChPosition>> &positions)
{
    bool any = false;
    for (const XPtr<XChPosition> &position : positions)
        any = InsertBreakAt(position.Get()) != EBreak::None || any;
    return any;
}

void CChartSplit::RenameMainSubChart(XChSubChart *main)
{
    std::vector<XPtr<XChPosition>> tops;
    for (const XPtr<XChPosition> &box : BoxesOf(main))
        if (LevelOf(box.Get()) == 1)
            tops.push_back(box);
    if (tops.size() != 1)
        return;
    const QString name = NameOf(tops.front().Get());
    if (!name.isEmpty())
        m_model.RenameSubChart(name, main);
}

} // namespace kvx
