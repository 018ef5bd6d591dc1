#include "ZentrelClient/Document/ChartSplit.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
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

namespace kvx {
namespace {

/// The boxes of `subChart` (not those of the sub-charts linked below it), depth first.
std::vector<XPtr<XChPosition>> chartSplitBoxes(XChSubChart *subChart)
{
    std::vector<XPtr<XChPosition>> boxes;
    auto *own = dynamic_cast<CSubChart *>(subChart);
    if (!own)
        return boxes;
    CXPositionList walk;
    CZTExtView::GetPositionTree(own->GetLayoutRoot(), walk, false);
    for (XChPosition *position : walk)
        if (const int kind = position ? position->GetKind() : 0; kind >= 2 && kind <= 4)
            boxes.emplace_back(position);
    return boxes;
}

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

} // namespace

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

bool CChartSplit::ApplySplit(const CSplitInfo &info)
{
    if (!info.m_subChart || info.m_applyTo != CSplitInfo::atWholeChart)
        return false;
    m_nameField = XPtr<XChFieldDef>(dynamic_cast<XChFieldDef *>(info.m_nameField.Get()));
    switch (info.m_type) {
    case CSplitInfo::stEveryLevels:
        return SplitEveryNLevels(info.m_subChart.Get(), info.m_everyLevels);
    case CSplitInfo::stFieldChanges:
        return SplitWhereFieldChanges(info.m_subChart.Get(),
                                      dynamic_cast<XChFieldDef *>(info.m_splitField.Get()));
    case CSplitInfo::stListedLevels: {
        std::vector<int> levels;
        info.GetLevels(levels);
        bool any = false;
        // The deepest level first: a shallower break then takes the deeper sub-charts along.
        for (auto level = levels.rbegin(); level != levels.rend(); ++level)
            any = SplitAtLevel(info.m_subChart.Get(), *level) || any;
        return any;
    }
    default:
        return false;
    }
}

bool CChartSplit::SplitEveryNLevels(XChSubChart *subChart, int every)
{
    if (every < 2)
        return false;
    std::vector<XPtr<XChPosition>> chosen;
    for (const XPtr<XChPosition> &box : chartSplitBoxes(subChart)) {
        const int level = LevelOf(box.Get());
        if (level >= every && (level - every) % (every - 1) == 0)
            chosen.push_back(box);
    }
    return InsertBreaksAt(chosen);
}

bool CChartSplit::SplitAtLevel(XChSubChart *subChart, int level)
{
    std::vector<XPtr<XChPosition>> chosen;
    for (const XPtr<XChPosition> &box : chartSplitBoxes(subChart))
        if (LevelOf(box.Get()) == level)
            chosen.push_back(box);
    return InsertBreaksAt(chosen);
}

bool CChartSplit::SplitWhereFieldChanges(XChSubChart *subChart, XChFieldDef *field)
{
    if (!field)
        return false;
    std::vector<XPtr<XChPosition>> chosen;
    for (const XPtr<XChPosition> &box : chartSplitBoxes(subChart)) {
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
    return InsertBreaksAt(chosen);
}

QString CChartSplit::NameOf(XChPosition *position) const
{
    XVariant scratch;
    const XVariant *value = chartSplitValue(position, m_nameField.Get(), scratch);
    return value && value->GetKind() == xvText ? value->GetText() : QString();
}

bool CChartSplit::InsertBreaksAt(const std::vector<XPtr<XChPosition>> &positions)
{
    bool any = false;
    // A box that cannot start a sub-chart is passed over; the others go on. A new sub-chart
    // without a name of the naming field is named by the model.
    for (const XPtr<XChPosition> &position : positions) {
        const QString name = NameOf(position.Get());
        any = static_cast<bool>(m_model.InsertSubChartBreak(position.Get(), 0,
                                                            name.isEmpty() ? nullptr : &name,
                                                            true)) ||
              any;
    }
    return any;
}

} // namespace kvx
