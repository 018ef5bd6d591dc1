// The chart document's services to its views and the application: sub-charts joined back into
// the chart they hang from, one sub-chart printed, whether the project has person fields, and
// the project the box sort settings sort.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Sorting/SortInfoExt.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Stepmora/Formulas/XFormulasPropSheet.h"
#include "Widgora/PropList/StdPropList.h"
#include "Tessarin/LayoutRun/ChartOptimizeQueue.h"
#include "ZentrelClient/Document/SubChartPrint.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

/// The sub-charts hanging directly below `subChart`, in its order.
std::vector<XPtr<XChSubChart>> zentrelDocChildSubCharts(XChSubChart *subChart)
{
    std::vector<XPtr<XChSubChart>> children;
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    XPtr<XIterator> list;
    if (!own || !own->GetChildSubCharts(&list) || !list)
        return children;
    XPtr<XObj> element;
    while (list->Next(element)) {
        if (XPtr<XChSubChart> child{element.Get()})
            children.push_back(child);
    }
    return children;
}

/// The kind of the field definitions whose values come from the person records.
constexpr int kPersonFieldKind = 1;

} // namespace

int CZentrelDoc::DoFormulasPropSheet(CStdPropList *list, QWidget *parent)
{
    auto *view = dynamic_cast<CZentrelView *>(GetCurrentView());
    XProject *project = m_model.GetProject();
    if (!list || !project || !view || view->GetModel() != &m_model)
        return CXFormulasPropSheet::kCancelled;
    return DoXFormulasPropSheet(*list, parent, project, view);
}

bool CZentrelDoc::ReconnectSubChart(XChSubChart *subChart)
{
    XProject *project = m_model.GetProject();
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    if (!subChart || !project || !own)
        return false;
    XPtr<CSubChart> parent;
    XPtr<XChPosition> link;
    if (!own->GetParentSubChart(&parent, &link) || !parent)
        return false;
    if (auto *key = dynamic_cast<XObject *>(subChart))
        CChartOptimizeQueue::RemoveSubchartFromOptimizeLayout(project, key->GetKey64());
    if (m_model.FindEditChart(subChart)) {
        for (CZentrelView *view : m_notices.ChartViews()) {
            if (view->GetXSubChart() == subChart) {
                view->NavigateSubchart(static_cast<XChSubChart *>(parent.Get()), nullptr);
                break;
            }
        }
    }
    for (CChildFrame *frame : m_frames)
        frame->OnUpdateFrameTitle(true);
    return m_model.RejoinSubChart(subChart);
}

bool CZentrelDoc::ReconnectSubChartTree(XChSubChart *subChart)
{
    if (!subChart)
        return false;
    const std::vector<XPtr<XChSubChart>> children = zentrelDocChildSubCharts(subChart);
    if (children.empty())
        return false;
    CZTTransaction step(&m_model, chartStepName(nmChartStep::kReconnectSubCharts));
    bool joined = false;
    for (const XPtr<XChSubChart> &child : children) {
        ReconnectSubChartTree(child.Get());
        joined = ReconnectSubChart(child.Get());
    }
    if (!joined)
        step.Cancel();
    return joined;
}

bool CZentrelDoc::ReconnectAllSubCharts(XChart *chart)
{
    CChart *own = chart ? CChart::Of(static_cast<XObj *>(chart)) : nullptr;
    XPtr<XChSubChart> top;
    if (!own || !own->GetRootSubChart(&top) || !top)
        return false;
    return ReconnectSubChartTree(top.Get());
}

bool CZentrelDoc::PrintSubChart(XChSubChart *subChart)
{
    return CSubChartPrint::Print(*this, subChart, MainWindow());
}

bool CZentrelDoc::HasPersonFields()
{
    auto *project = dynamic_cast<XChProject *>(m_model.GetProject());
    XPtr<XIterator> fields;
    if (project)
        project->GetFieldDefs(&fields);
    XPtr<XObj> element;
    while (fields && fields->Next(element)) {
        auto *field = dynamic_cast<XChFieldDef *>(element.Get());
        if (field && field->GetKind() == kPersonFieldKind)
            return true;
    }
    return false;
}

void CZentrelDoc::SetSortSettings(std::unique_ptr<CSortInfoExt> settings)
{
    m_sortSettings = std::move(settings);
}

void CZentrelDoc::UpdateSortSettingsProject()
{
    if (m_sortSettings)
        m_sortSettings->SetProject(m_model.GetProject());
}

} // namespace kvx
