// CZTExtView's print lists: the chart objects made for printing in the render list, the
// view's own objects kept aside meanwhile, and the objects made only to measure the other
// sub-charts of a chart that prints its sub-charts at one scale.

#include "Panovex/ChartView/ZTExtView.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/LayoutRun/PublishLayoutHost.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/DataInterfaceHolder.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

/// The page setup members of a sub-chart's style.
constexpr std::int32_t extPrintPageMembers = 0x1FF00;
/// Sizes closer than this are the same.
constexpr double extPrintSizeTolerance = 0.000001;

std::vector<XPtr<XObj>> extPrintListed(XIterator *iterator)
{
    std::vector<XPtr<XObj>> out;
    XPtr<XObj> element;
    while (iterator && iterator->Next(element))
        if (element)
            out.push_back(element);
    return out;
}

CChart *extPrintChartOf(XChart *chart)
{
    CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
    return data ? dynamic_cast<CChart *>(data) : nullptr;
}

/// The chart's sub-charts in the chart's order.
std::vector<XChSubChart *> extPrintSubChartsOf(XChart *chart)
{
    std::vector<XChSubChart *> out;
    CChart *own = extPrintChartOf(chart);
    if (!own)
        return out;
    XPtr<XIterator> list;
    own->GetSubCharts(&list);
    for (const XPtr<XObj> &object : extPrintListed(list.Get()))
        if (CSubChart *subChart = CSubChart::Of(object.Get()))
            out.push_back(subChart);
    return out;
}

/// The hierarchies of the project, each once, in order.
std::vector<CHierarchy *> extPrintHierarchiesOf(XProject *project)
{
    std::vector<CHierarchy *> out;
    CDataUnknown *data = project ? project->AsDataUnknown() : nullptr;
    if (!data)
        return out;
    XPtr<XIterator> scenarios;
    data->GetChildren(ciScenario, &scenarios);
    for (const XPtr<XObj> &scenarioObject : extPrintListed(scenarios.Get())) {
        XPtr<XChScenario> scenario(dynamic_cast<XChScenario *>(scenarioObject.Get()));
        if (!scenario)
            continue;
        XPtr<XIterator> hierarchies;
        scenario->GetHierarchies(&hierarchies);
        for (const XPtr<XObj> &object : extPrintListed(hierarchies.Get()))
            if (CHierarchy *hierarchy = CHierarchy::Of(object.Get());
                hierarchy && std::find(out.begin(), out.end(), hierarchy) == out.end())
                out.push_back(hierarchy);
    }
    return out;
}

std::vector<XChart *> extPrintChartsOf(CHierarchy &hierarchy)
{
    std::vector<XChart *> out;
    XPtr<XIterator> list;
    hierarchy.GetCharts(&list);
    for (const XPtr<XObj> &object : extPrintListed(list.Get()))
        if (CChart *chart = dynamic_cast<CChart *>(object->AsDataUnknown()))
            out.push_back(chart);
    return out;
}

/// The chart object an element of a print list is; none for another page source.
CTessarin *extPrintTessarin(CZTPrintElem *element)
{
    return element ? dynamic_cast<CTessarin *>(element) : nullptr;
}

bool extPrintOfChart(CTessarin *tessarin, XChart *chart)
{
    return tessarin && chart && tessarin->GetXChart() == chart;
}

} // namespace

CTessarin *CZTExtView::CreateTessarinForPrint(XChSubChart *subChart, XChPosition *position)
{
    if (!subChart)
        return nullptr;
    CTessarinAttr attributes;
    attributes.m_includeDrillButtons = m_bIncludeNavArrows;
    attributes.m_excludeDrillSpaces = !m_bIncludeNavArrows;
    attributes.m_waitLinkImages = true;
    attributes.m_includeShowManagers = true;
    auto *made = new CTessarin(subChart, &attributes, CDataInterfaceHolder::m_empty, nullptr);
    made->Init(position, nullptr, nullptr);
    if (position || !made->IsSubchartToOptimizeLayout())
        return made;
    // The sub-chart waits for its layout to be optimised: that is done now, as one step of the
    // document as a view that opens the sub-chart does, and the chart object is built again
    // from the result.
    CDataUnknown *data = subChart->AsDataUnknown();
    {
        CZTEditStep step(data ? data->GetProject() : nullptr, EZTEditAction::OptimizeLayout, this);
        made->LayoutSteps().OptimizeLayout(nullptr);
        made->RemoveSubchartFromOptimizeLayout();
    }
    made->Init(position, nullptr, nullptr);
    return made;
}

void CZTExtView::AddSubChartToPrint(XChSubChart *subChart, XChPosition *root)
{
    if (CTessarin *made = CreateTessarinForPrint(subChart, root))
        AddRenderObject(made);
}

void CZTExtView::AddChartToPrint(XChart *chart)
{
    for (XChSubChart *subChart : extPrintSubChartsOf(chart))
        AddSubChartToPrint(subChart, nullptr);
}

void CZTExtView::AddProjectToPrint(XProject *project)
{
    for (CHierarchy *hierarchy : extPrintHierarchiesOf(project))
        for (XChart *chart : extPrintChartsOf(*hierarchy))
            AddChartToPrint(chart);
}

void CZTExtView::SaveRenderList()
{
    for (CZTPrintElem *element : TakeRenderObjects())
        m_savedList.AddTail(element);
}

void CZTExtView::ClearCopyList()
{
    ClearRenderObjects();
    while (!m_savedList.IsEmpty())
        AddRenderObject(m_savedList.RemoveHead());
}

void CZTExtView::ClearUniformList()
{
    while (!m_uniformList.IsEmpty())
        delete m_uniformList.RemoveHead();
}

void CZTExtView::FreeZTPrintInfo()
{
    for (CZTPrintElem *element : RenderElements())
        if (element)
            element->FreeZTPrintInfo();
}

void CZTExtView::AddChartToUniformList(XChart *chart)
{
    for (XChSubChart *subChart : extPrintSubChartsOf(chart)) {
        const bool shown = std::any_of(RenderElements().begin(), RenderElements().end(),
                                       [subChart](CZTPrintElem *element) {
                                           CTessarin *tessarin = extPrintTessarin(element);
                                           return tessarin && tessarin->GetXSubChart() == subChart;
                                       });
        if (!shown)
            AddSubchartToUniformList(subChart);
    }
}

void CZTExtView::AddSubchartToUniformList(XChSubChart *subChart)
{
    if (!subChart)
        return;
    auto *made = new CTessarin(subChart, nullptr, CDataInterfaceHolder::m_empty, nullptr);
    made->Init(nullptr, nullptr, nullptr);
    m_uniformList.AddTail(made);
}

CDSize CZTExtView::GetChartUniformSize(XChart *chart)
{
    CDSize size(0.0, 0.0);
    auto measure = [&](CZTPrintElem *element) {
        CTessarin *tessarin = extPrintTessarin(element);
        if (!extPrintOfChart(tessarin, chart))
            return;
        const CDSize own = tessarin->Geometry().GetSizeWithoutViewMargins(false);
        size.cx = std::max(size.cx, own.cx);
        size.cy = std::max(size.cy, own.cy);
    };
    for (CZTPrintElem *element : RenderElements())
        measure(element);
    for (CZTPrintElem *element : m_uniformList)
        measure(element);
    return size;
}

void CZTExtView::AdjustChartUniformSizes(XChart *chart)
{
    const CDSize uniform = GetChartUniformSize(chart);
    for (CZTPrintElem *element : RenderElements()) {
        CTessarin *tessarin = extPrintTessarin(element);
        if (!extPrintOfChart(tessarin, chart))
            continue;
        const CDSize own = tessarin->Geometry().GetSizeWithoutViewMargins(false);
        if (std::fabs(own.cx - uniform.cx) <= extPrintSizeTolerance &&
            std::fabs(own.cy - uniform.cy) <= extPrintSizeTolerance)
            continue;
        CLayoutInfo info;
        info.m_scopeMask = CLayoutInfo::scUniformSizes;
        info.m_uniformSizeRequest = true;
        info.m_uniformSizeAsked = uniform;
        static_cast<IPublishLayoutHost *>(tessarin)->Layout(info);
    }
}

void CZTExtView::PostPageSetupLayout(XChart *chart, bool renderListOnly)
{
    auto relayout = [chart](CZTPrintElem *element) {
        CTessarin *tessarin = extPrintTessarin(element);
        if (!extPrintOfChart(tessarin, chart))
            return;
        CLayoutInfo info;
        info.m_scopeMask = CLayoutInfo::scPageSetup;
        static_cast<IPublishLayoutHost *>(tessarin)->Layout(info);
    };
    for (CZTPrintElem *element : RenderElements())
        relayout(element);
    if (!renderListOnly)
        for (CZTPrintElem *element : m_uniformList)
            relayout(element);
}

bool CZTExtView::IsUniformScaleEnabled(XChart *chart)
{
    XPtr<XChSubChart> main;
    if (!chart || !chart->GetChartSubChart(&main) || !main)
        return false;
    CSubChart *own = CSubChart::Of(main.Get());
    CSubChartStyle style(extPrintPageMembers);
    if (!own || !own->GetSubChartStyle(style))
        return false;
    return (style.m_pageFlags & CSubChartStyle::pfUniformScaling) != 0 &&
           (style.m_pageFlags & CSubChartStyle::pfScaled) == 0;
}

bool CZTExtView::IsOneSubchartChart(XChart *chart)
{
    return extPrintSubChartsOf(chart).size() == 1;
}

bool CZTExtView::IsOneSubchartProject(XProject *project)
{
    const std::vector<CHierarchy *> hierarchies = extPrintHierarchiesOf(project);
    if (hierarchies.empty())
        return false;
    const std::vector<XChart *> charts = extPrintChartsOf(*hierarchies.front());
    return charts.size() == 1 && IsOneSubchartChart(charts.front());
}

} // namespace kvx
