#include "Panovex/ChartView/LinkNavigation.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Parsing/StrComparer.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace kvx::nmNavigate {

namespace {

/// The key ids of the comparer.
constexpr int navChartKey = 0;
constexpr int navSubChartKey = 1;

/// A condition with its field definition looked up once.
struct SNavCondition
{
    XPtr<XChFieldDef> fieldDef;
    QString expected;
};

/// The text `fieldDef`'s value of `position` shows, as the box shows it.
bool navValueText(XChPosition *position, XChFieldDef *fieldDef, QString &out)
{
    CFieldVal *value = box_field_value::ValueOf(position, fieldDef);
    auto *ownDef = fieldDef ? dynamic_cast<CFieldDef *>(fieldDef) : nullptr;
    XVariant shown;
    if (!value || !ownDef || !value->GetValue(shown))
        return false;
    ownDef->FormatValue(shown);
    if (shown.GetKind() != xvText)
        return false;
    out = shown.GetText();
    return true;
}

/// The position walk's state: the conditions and the first position meeting them all.
struct SNavWalk
{
    const std::vector<SNavCondition> *conditions = nullptr;
    XChPosition *found = nullptr;
    QString scratch;
};

void navVisit(XChPosition *position, void *data)
{
    auto &walk = *static_cast<SNavWalk *>(data);
    if (walk.found || !position)
        return;
    for (const SNavCondition &condition : *walk.conditions)
        if (!navValueText(position, condition.fieldDef.Get(), walk.scratch) ||
            walk.scratch != condition.expected)
            return;
    walk.found = position;
}

/// The sub-chart's top box: the first position its root lists, or that one's first member
/// when it is a group.
XPtr<XChPosition> navTopBox(CSubChart &subChart)
{
    XPtr<XChPosition> root(static_cast<XChPosition *>(subChart.Root()));
    const std::vector<XPtr<XChPosition>> listed = XChPosition::ChildrenOf(root.Get());
    if (listed.empty() || !listed.front())
        return {};
    XPtr<XChPosition> first = listed.front();
    if (first->IsKindFrom5To6()) {
        const std::vector<XPtr<XChPosition>> members = XChPosition::ChildrenOf(first.Get());
        return members.empty() ? XPtr<XChPosition>() : members.front();
    }
    return first;
}

/// The target of one sub-chart; none when no position is the one the request names.
XPtr<XChPosition> navTarget(CSubChart &subChart, const std::vector<SNavCondition> &conditions)
{
    if (conditions.empty())
        return navTopBox(subChart);
    if (!subChart.OwnerChart())
        return {};
    SNavWalk walk;
    walk.conditions = &conditions;
    subChart.ForEachPosition(&navVisit, &walk, false, false);
    return XPtr<XChPosition>(walk.found);
}

} // namespace

bool PositionValueText(XChPosition *position, XProject *project, std::int32_t fieldDefId,
                       QString &out)
{
    XPtr<XChFieldDef> fieldDef;
    if (!position || !project || !project->GetFieldDef(fieldDefId, &fieldDef) || !fieldDef)
        return false;
    return navValueText(position, fieldDef.Get(), out);
}

bool NavigateLinkObject(CNavigateInfo *info)
{
    if (!info || !info->m_pProject)
        return false;
    XProject &project = *info->m_pProject;
    std::vector<SNavCondition> conditions;
    for (const CNavigateCondition &condition : info->m_conditions) {
        SNavCondition prepared;
        project.GetFieldDef(condition.fieldDefId, &prepared.fieldDef);
        prepared.expected = condition.expected;
        conditions.push_back(std::move(prepared));
    }
    for (const XPtr<XObj> &chartObject : projectChartsInOrder(project)) {
        CDataUnknown *chartData = chartObject->AsDataUnknown();
        auto *chart = chartData ? dynamic_cast<CChart *>(chartData) : nullptr;
        if (!chart)
            continue;
        if (!info->m_strChart.isEmpty() && chart->NameText() != info->m_strChart)
            continue;
        XPtr<XIterator> subCharts;
        chart->GetSubCharts(&subCharts);
        for (const XPtr<XObj> &subChartObject : listedObjects(subCharts.Get())) {
            CSubChart *subChart = CSubChart::Of(subChartObject.Get());
            if (!subChart)
                continue;
            if (!info->m_strSubChart.isEmpty()) {
                QString name;
                subChart->GetSubChartName(&name);
                if (name != info->m_strSubChart)
                    continue;
            }
            XPtr<XChPosition> target = navTarget(*subChart, conditions);
            if (!target || !info->m_pNavigator)
                continue;
            if (info->m_pNavigator->NavigatePosition(target.Get(), chart))
                return true;
        }
    }
    return false;
}

bool TranslateQuery(QString &query, nmPars::tagParserSettings &settings, XProject *project,
                    INavigatePosition *navigator)
{
    QList<nmPars::QueryPair> pairs;
    if (!project || !navigator || !nmPars::SplitQueryPairs(query, pairs, settings))
        return false;
    CNavigateInfo info;
    info.m_pProject = project;
    info.m_pNavigator = navigator;
    nmPars::StrPattern chartKey{QStringLiteral("chart"), -1, navChartKey};
    nmPars::StrPattern subChartKey{QStringLiteral("subchart"), -1, navSubChartKey};
    nmPars::COnceStrComparer comparer(false);
    comparer.AddPattern(&chartKey);
    comparer.AddPattern(&subChartKey);
    comparer.Reset();
    std::vector<XPtr<XChFieldDef>> fieldDefs;
    {
        XPtr<XIterator> list;
        if (auto *chartProject = dynamic_cast<XChProject *>(project))
            chartProject->GetFieldDefs(&list);
        for (const XPtr<XObj> &object : listedObjects(list.Get()))
            if (XChFieldDef *fieldDef = object->AsFieldDef())
                fieldDefs.emplace_back(fieldDef);
    }
    for (const nmPars::QueryPair &pair : pairs) {
        int id = -1;
        int length = -1;
        for (const QChar c : pair.first)
            if (comparer.Feed(c, id, length))
                break;
        QString value;
        nmPars::DecodePercentText(pair.second, value);
        if (id == navChartKey) {
            info.m_strChart = value;
        } else if (id == navSubChartKey) {
            info.m_strSubChart = value;
        } else {
            comparer.Reset();
            QString key;
            nmPars::DecodePercentText(pair.first, key);
            for (const XPtr<XChFieldDef> &fieldDef : fieldDefs) {
                CDataUnknown *data = fieldDef->AsDataUnknown();
                auto *named = data ? dynamic_cast<CFieldDef *>(data) : nullptr;
                if (named && named->NameText() == key)
                    info.m_conditions.push_back(
                        {static_cast<std::int32_t>(fieldDef->GetId()), value});
            }
        }
    }
    return NavigateLinkObject(&info);
}

} // namespace kvx::nmNavigate
