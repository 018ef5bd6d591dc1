// The application object's moves between sub-charts in the active chart view, and the
// printing of a list of sub-charts.

#include "Panovex/App/ChartAppImpl.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTSECPanWnd.h"
#include "TessarinEdit/View/ZTView.h"

namespace kvx {

namespace {

CProjectServices *chartAppNavigationProject(XObj *object)
{
    return object ? ProjectOf(object->AsDataUnknown()) : nullptr;
}

} // namespace

bool CChartAppImpl::navigateSubchart(XChSubChart *subChart, XChPosition *position)
{
    CZTView *view = getActiveZTView();
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    if (!chart)
        return false;
    XChSubChart *target = subChart;
    XPtr<XObj> holding;
    if (position) {
        target = position->GetSubChart(&holding) ? dynamic_cast<XChSubChart *>(holding.Get())
                                                  : nullptr;
    }
    CProjectServices *project = chartAppNavigationProject(view->GetXSubChart());
    if (!target || !project || chartAppNavigationProject(target) != project)
        return false;
    CZTView *shown = view->NavigateSubchart(target, nullptr);
    if (view->IsOverviewShown()) {
        // The overview goes along to the view's new chart, at the corner it stood at.
        const QRect was = view->GetOverview()->geometry();
        view->HideOverviewWnd();
        if (shown)
            shown->DoOverviewWindow(QPoint(was.right(), was.top()));
    }
    if (!shown)
        return false;
    if (position)
        shown->DoSelectPosition(position, false, false);
    return true;
}

XChSubChart *CChartAppImpl::getActiveSubchart()
{
    CZTView *view = getActiveZTView();
    return view ? view->GetXSubChart() : nullptr;
}

bool CChartAppImpl::printSubcharts(std::vector<XChSubChart *> &subCharts)
{
    if (subCharts.empty() || !m_pPrintViewFactory)
        return false;
    std::unique_ptr<ISubchartPrintView> printView =
        m_pPrintViewFactory->CreatePrintView(static_cast<QWidget *>(getMainWnd()));
    if (!printView)
        return false;
    printView->DoPrintSubcharts(subCharts, 0);
    return true;
}

} // namespace kvx
