#include "Sharvel/Bars/ProjectMenuContent.h"

#include "Corvalin/Styles/FormulaStyles.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTView.h"

#include <functional>

namespace kvx::nmZTUI {

namespace {

void menuContentEach(XIterator *items, const std::function<void(XObj *)> &visit)
{
    if (!items)
        return;
    items->Reset();
    XPtr<XObj> next;
    while (items->Next(next))
        if (next)
            visit(next.Get());
}

QString menuContentName(XDataUnknown *object)
{
    XVariant name;
    if (!object || !object->GetValue(name))
        return {};
    return name.GetText();
}

/// Whether the group's style includes it among the groups the groups control lists.
bool menuContentGroupListed(XDataUnknown *group)
{
    XPropAuto<CExpGroupStyleProp> style(CExpGroupStyle::mGroupFlag);
    if (!group->GetProp(&style, false))
        return false;
    return (style.m_members & CExpGroupStyle::mGroupFlag) != 0 && style.m_groupFlag != 0;
}

} // namespace

void CProjectMenuContent::GetChartsByScenario(std::vector<CMenuScenario> &scenarios,
                                              int &currentNumber)
{
    scenarios.clear();
    currentNumber = -1;
    auto *project = dynamic_cast<XChProject *>(Project());
    if (!project)
        return;
    if (auto *current = dynamic_cast<XDataUnknown *>(CurrentChart()))
        currentNumber = current->GetId();
    XPtr<XIterator> all;
    project->GetScenarios(&all);
    menuContentEach(all.Get(), [&](XObj *object) {
        auto *scenario = dynamic_cast<XChScenario *>(object);
        if (!scenario)
            return;
        CMenuScenario listed;
        XPtr<XIterator> charts;
        scenario->GetCharts(&charts);
        menuContentEach(charts.Get(), [&](XObj *chartObject) {
            auto *chart = dynamic_cast<XChart *>(chartObject);
            auto *data = dynamic_cast<XDataUnknown *>(chartObject);
            if (!chart || !data)
                return;
            listed.m_charts.push_back(CMenuChart{menuContentName(data), data->GetId(), chart});
        });
        scenarios.push_back(std::move(listed));
    });
}

void CProjectMenuContent::GetGroups(std::vector<CMenuGroup> &groups, int &currentKey)
{
    groups.clear();
    currentKey = -1;
    auto *project = dynamic_cast<XChProject *>(Project());
    if (!project)
        return;
    if (XChart *chart = CurrentChart()) {
        XPtr<XObj> own;
        if (chart->GetOwnGroupExpr(&own) && own)
            if (auto *group = dynamic_cast<XDataUnknown *>(own.Get()))
                currentKey = group->GetId();
    }
    XPtr<XIterator> all;
    project->GetExpGroups(&all);
    menuContentEach(all.Get(), [&](XObj *object) {
        auto *group = dynamic_cast<XDataUnknown *>(object);
        if (group && menuContentGroupListed(group))
            groups.push_back(CMenuGroup{menuContentName(group), group->GetId()});
    });
}

CViewMenuContent::CViewMenuContent(CZentrelBaseApp *app)
    : m_pApp(app)
{}

bool CViewMenuContent::HasActiveView()
{
    return m_pApp && m_pApp->GetActiveZTView();
}

bool CViewMenuContent::GetLevels(int &count, int &visible)
{
    CZTView *view = m_pApp ? m_pApp->GetActiveZTView() : nullptr;
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    if (!chart)
        return false;
    count = chart->GetChartLevelCount();
    visible = chart->GetLevelCount();
    return true;
}

XProject *CViewMenuContent::Project()
{
    CZTView *view = m_pApp ? m_pApp->GetActiveZTView() : nullptr;
    return view ? view->getXProject() : nullptr;
}

XChart *CViewMenuContent::CurrentChart()
{
    CZTView *view = m_pApp ? m_pApp->GetActiveZTView() : nullptr;
    return view ? view->GetXChart() : nullptr;
}

} // namespace kvx::nmZTUI
