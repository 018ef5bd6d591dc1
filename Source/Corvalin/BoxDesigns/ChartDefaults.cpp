#include "Corvalin/BoxDesigns/ChartDefaults.h"

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldPropIds.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace chart_defaults {

/// The position kind whose property kinds a box design's box item may hold.
constexpr int designedBoxKind = 4;

/// The holder of the project's drawing defaults: the project itself; null for none.
CDataUnknown *drawingDefaultsHolder(CChart &chart)
{
    CProjectServices *project = ProjectOf(&chart);
    return project ? &project->Root() : nullptr;
}

/// The design list of `key` in the design map that `holder` keeps under (ciDesignMap, mapId);
/// null when there is none.
XPtr<CDesignList> listOf(CDataUnknown *holder, int mapId, int key)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(ciDesignMap, mapId, &found) || !found)
        return {};
    CDesignMap *map = CDesignMap::Of(found.Get());
    XPtr<CDesignList> list;
    if (!map || !map->FindList(key, &list))
        return {};
    return list;
}

/// The item of `list` holding `kind`; null when the list holds none.
XPtr<CDesignItem> itemOf(CDesignList *list, EXProperty kind)
{
    XPtr<CDesignItem> item;
    if (!list || !list->FindItem(kind, &item))
        return {};
    return item;
}

bool listsKind(const int *ids, int count, int kind)
{
    return ids && std::find(ids, ids + count, kind) != ids + count;
}

/// The property kinds the item of `fieldId` in a box design may hold.
int fieldKinds(CChart &chart, int fieldId, const int **ids)
{
    if (fieldId == CChartDefaults::wholeBox)
        return XGetPositionPropIds(ids, designedBoxKind);
    CDataUnknown *project = drawingDefaultsHolder(chart);
    XPtr<XObj> found;
    if (!project || !project->FindChild(ciFieldDef, fieldId, &found) || !found ||
        !found->AsFieldDef()) {
        *ids = nullptr;
        return 0;
    }
    return XGetFieldPropIds(ids, found->AsFieldDef()->FieldType());
}

/// The chart's box designs of every level, or the one of `level` (made when missing).
std::vector<XPtr<CDesignMap>> boxDesignsOf(CChart &chart, int level)
{
    std::vector<XPtr<CDesignMap>> designs;
    if (level != CChartDefaults::everyLevel) {
        CDoingScope step(ProjectOf(&chart));
        XPtr<XChBoxDesign> design;
        if (chart.GetBoxDesign(level, &design) && design)
            designs.emplace_back(CDesignMap::Of(design.Get()));
        return designs;
    }
    XPtr<XIterator> children;
    chart.GetChildren(ciBoxDesign, &children);
    XPtr<XObj> element;
    while (children && children->Next(element)) {
        if (CDesignMap *design = CDesignMap::Of(element.Get()))
            designs.emplace_back(design);
    }
    return designs;
}

} // namespace chart_defaults

void CChartDefaults::EnumDrawingDefaultProps(int type, IXPropSink *sink, IXPropSelector *filter)
{
    CDataUnknown *project = chart_defaults::drawingDefaultsHolder(m_chart);
    if (XPtr<CDesignList> list = chart_defaults::listOf(project, ciDrawing, type))
        list->EnumProps(false, sink, filter, nullptr);
}

void CChartDefaults::EnumAllDrawingDefaultProps(IXPropSink *sink, IXPropSelector *filter)
{
    EnumDrawingDefaultProps(allDrawings, sink, filter);
}

void CChartDefaults::EnumBoxDefaultProps(IXPropSink *sink, IXPropSelector *filter)
{
    for (const XPtr<CDesignMap> &design : chart_defaults::boxDesignsOf(m_chart, 0)) {
        XPtr<CDesignList> box;
        if (design && design->FindList(CDesignList::defaultListId, &box) && box)
            box->EnumProps(false, sink, filter, nullptr);
    }
}

bool CChartDefaults::SetDesignFieldProp(int level, int fieldId, XProperty *property)
{
    const int *ids = nullptr;
    const int count = chart_defaults::fieldKinds(m_chart, fieldId, &ids);
    if (!property || !chart_defaults::listsKind(ids, count, property->GetPropId()))
        return false;
    // The designs of every level take the look as one step.
    CDoingScope step(ProjectOf(&m_chart));
    for (const XPtr<CDesignMap> &design : chart_defaults::boxDesignsOf(m_chart, level)) {
        XPtr<CDesignList> list;
        if (design && design->FindList(fieldId, &list))
            applyTo(chart_defaults::itemOf(list.Get(), property->GetPropId()).Get(), property);
    }
    return true;
}

bool CChartDefaults::SetSubChartDesignProp(int which, XProperty *property)
{
    const int *ids = nullptr;
    const int count = XGetSubChartPropIds(&ids, which);
    if (!property || !chart_defaults::listsKind(ids, count, property->GetPropId()))
        return false;
    XPtr<CDesignList> list = chart_defaults::listOf(&m_chart, ciSubChart, which);
    return applyTo(chart_defaults::itemOf(list.Get(), property->GetPropId()).Get(), property);
}

bool CChartDefaults::SetDrawingDefaultProp(int type, XProperty *property)
{
    const int *ids = nullptr;
    const int count = XGetDrawingPropIds(&ids, type);
    if (!property || !chart_defaults::listsKind(ids, count, property->GetPropId()))
        return false;
    XPtr<CDesignList> list =
        chart_defaults::listOf(chart_defaults::drawingDefaultsHolder(m_chart), ciDrawing, type);
    return applyTo(chart_defaults::itemOf(list.Get(), property->GetPropId()).Get(), property);
}

bool CChartDefaults::SetAllDrawingsDefaultProp(XProperty *property)
{
    return SetDrawingDefaultProp(allDrawings, property);
}

bool CChartDefaults::applyTo(CDataUnknown *item, XProperty *property)
{
    CProjectServices *project = ProjectOf(&m_chart);
    if (!item || !project)
        return false;
    const int code = project->Project().ExecuteCommand(
        XCommand(static_cast<XObj *>(static_cast<XObject *>(item)), property));
    return !IsCommandError(code);
}

} // namespace kvx
