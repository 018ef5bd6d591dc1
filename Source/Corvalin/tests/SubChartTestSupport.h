#pragma once

// A real project with a scenario stand-in, a real hierarchy and a real chart (with its own
// sub-chart, titles and root), and helpers that make records and the boxes showing them, for
// the tests of sub-charts and their titles.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "HierarchyDoubles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

namespace kvx::test::sub_chart_test {

inline XVariant TextValue(const QString &text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

/// The chart's sub-chart design; null when it has none.
inline CDesignMap *SubChartDesignOf(CDataUnknown *chart)
{
    XPtr<XObj> found;
    if (!chart || !chart->FindChild(ciDesignMap, ciSubChart, &found) || !found)
        return nullptr;
    return dynamic_cast<CDesignMap *>(found->AsDataUnknown()); // the chart holds it
}

/// The item of `kind` in the list of `key` of `map`, made when missing and owning every member
/// of its kind, in a step of its own; null when it cannot be made.
inline CDesignItem *OwnedDesignItem(CDesignMap *map, int key, EXProperty kind)
{
    if (!map)
        return nullptr;
    CDoingScope step(dynamic_cast<CProject *>(map->GetFactory()));
    XPtr<CDesignList> list = map->EnsureList(key);
    XPtr<CDesignItem> item = list ? list->EnsureItem(kind) : XPtr<CDesignItem>();
    if (!item)
        return nullptr;
    XPropAuto<CDesignItemStyleProp> head(CDesignItemStyle::AllMembers);
    head.m_propKind = kind;
    head.m_memberMask = -1;
    item->SetProp(&head);
    return item.Get(); // the list holds it
}

class SubChartProject
{
public:
    explicit SubChartProject(XIFHolder *holder = nullptr)
        : project(AttachedProject(holder))
    {
        scenario.Assign(new hierarchy_doubles::ScenarioDouble(project.Get(), 1));
        project->InsertObject(scenario.Get());
        XPtr<CDataUnknown> madeHierarchy =
            project->CreateObject(scenario.Get(), ciHierarchy, 2, nullptr);
        hierarchy = XPtr<CHierarchy>(dynamic_cast<CHierarchy *>(madeHierarchy.Get()));
        project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> madeChart = project->CreateObject(hierarchy.Get(), ciChart, 10, nullptr);
        project->CloseStep(0, false);
        chart = XPtr<CChart>(dynamic_cast<CChart *>(madeChart.Get()));
        project->ClearHistory(true, true);
    }
    ~SubChartProject()
    {
        chart.Release();
        hierarchy.Release();
        scenario.Release();
        project->Detach();
    }
    SubChartProject(const SubChartProject &) = delete;
    SubChartProject &operator=(const SubChartProject &) = delete;

    CSubChart *MainSubChart()
    {
        XPtr<XChSubChart> own;
        if (!chart || !chart->GetChartSubChart(&own))
            return nullptr;
        return dynamic_cast<CSubChart *>(own.Get()); // the chart holds it
    }

    /// A box of record `id` (made when the hierarchy lacks it) under `holder`, in a step.
    CPosition *AddBox(int id, CDataUnknown *holder)
    {
        project->OpenStep(0, 0, true);
        XPtr<XChRecord> record;
        if (!hierarchy->GetRecord(id, &record))
            project->CreateObject(hierarchy.Get(), ciRecord, id, nullptr);
        XPtr<CDataUnknown> made = project->CreateObject(holder, ciPosition, id, nullptr);
        project->CloseStep(0, false);
        return dynamic_cast<CPosition *>(made.Get()); // the holder keeps it
    }

    /// Gives the project's drawing defaults an entry for the look's kind under drawing type
    /// `type` and stores `look` in it; answers the entry's item (null when none could be made).
    CDesignItem *StoreDrawingDefault(int type, XProperty &look)
    {
        XPtr<XObj> found;
        if (!project->FindChild(ciDesignMap, ciDrawing, &found) || !found)
            return nullptr;
        auto *defaults = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
        project->OpenStep(0, 0, true);
        XPtr<CDesignList> list = defaults ? defaults->EnsureList(type) : XPtr<CDesignList>();
        XPtr<CDesignItem> item = list ? list->EnsureItem(look.GetPropId()) : XPtr<CDesignItem>();
        project->CloseStep(0, false);
        if (!item)
            return nullptr;
        project->Defaults().SetDrawingDefault(type, &look);
        return item.Get(); // the list holds it
    }

    XPtr<CProject> project;
    XPtr<hierarchy_doubles::ScenarioDouble> scenario;
    XPtr<CHierarchy> hierarchy;
    XPtr<CChart> chart;
};

} // namespace kvx::test::sub_chart_test
