#include "ZentrelClient/View/ZentrelView.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Elements/ZTElement.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/View/ChartDropHandler.h"
#include "ZentrelClient/View/IChartViewHost.h"
#include "ZentrelClient/View/TrackChangesReset.h"
#include "ZentrelClient/View/ViewBranchStyles.h"
#include "ZentrelClient/View/ZentrelViewCommandMap.h"
#include "ZentrelClient/View/ZentrelViewEditCommands.h"
#include "ZentrelClient/View/ZentrelViewSelectKind.h"

#include <algorithm>

namespace kvx {
namespace {

/// The identifier of a model object (its number within its class); `none` without one.
std::int32_t zentrelViewObjectId(XObj *object, std::int32_t none)
{
    auto *persistent = dynamic_cast<XDataUnknown *>(object);
    return persistent ? persistent->GetId() : none;
}

/// The first item of `items` as a `T`; null when there is none. The reference is released.
template <class T> T *zentrelViewFirstItem(XIterator *items)
{
    XObj *item = nullptr;
    if (!items || !items->xiRestart() || !items->xiGetNext(&item) || !item)
        return nullptr;
    XPtr<XObj> held;
    held.Attach(item);
    return dynamic_cast<T *>(item); // borrowed: its owner keeps it
}

/// The project's first sub-chart: that of the first chart of its first scenario; the view
/// keeps a plain pointer (the project keeps the sub-chart).
XChSubChart *zentrelViewFirstSubChart(XProject *project)
{
    auto *chartProject = dynamic_cast<XChProject *>(project);
    if (!chartProject)
        return nullptr;
    XPtr<XIterator> scenarios;
    chartProject->GetScenarios(&scenarios);
    auto *scenario = zentrelViewFirstItem<XChScenario>(scenarios.Get());
    if (!scenario)
        return nullptr;
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    auto *chart = zentrelViewFirstItem<XChart>(charts.Get());
    XPtr<XChSubChart> subChart;
    if (!chart || !chart->GetChartSubChart(&subChart))
        return nullptr;
    return subChart.Get();
}

} // namespace

CZentrelView::CZentrelView(CZTModel *model, QWidget *parent)
    : CZentrelViewBase(parent)
    , m_pModel(model)
{
    // The main program lays a chart out around the box it shows, not fitted.
    SetFitOnNavigate(false);
    m_viewport.SetModel(model);
    m_viewport.SetWindow(this, viewport());
    RegisterViewCommands();
    OnCreate(); // the view's handler keeper
    // Charts dragged over the drawing area.
    m_pDropHandler = std::make_unique<CChartDropHandler>(*this, model);
    m_pDropHandler->Register(viewport());
}

CZentrelView::~CZentrelView()
{
    OnDestroy();
}

void CZentrelView::OnDestroy()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    m_pendingSwitch = -1;
    // A controller someone still holds applies nothing once its window is gone.
    if (CZTController *controller = m_viewport.GetController())
        controller->SetAgentLocked(true);
    m_viewport.DetachController(false, CT_SELECT);
    DeActivate(nullptr);
    g_fnForceCloseActiveEditor();
    releaseAllData();
    LeaveEditChart();
}

void CZentrelView::LeaveEditChart()
{
    CZTEditChart *chart = m_pEditChart;
    m_pEditChart = nullptr;
    if (!chart)
        return;
    // A model that dropped its charts (a reload, its own end) deleted this one already.
    if (m_pModel) {
        const CZTEditChartList &charts = m_pModel->EditCharts();
        if (std::find(charts.begin(), charts.end(), chart) == charts.end())
            return;
    }
    chart->RemoveView(this); // the last view has the model delete the chart
}

XChSubChart *CZentrelView::GetInitXSubChart() const
{
    if (!m_pModel || !m_pModel->GetProject())
        return nullptr;
    if (m_pInitSubChart)
        return m_pInitSubChart;
    if (XChSubChart *requested = m_pModel->GetNextViewSubChart())
        return requested;
    return zentrelViewFirstSubChart(m_pModel->GetProject());
}

void CZentrelView::OnInitialUpdate()
{
    if (!m_pInitSubChart) {
        CZentrelDocBase *document = m_pModel ? m_pModel->GetDocument() : nullptr;
        if (!document || !document->IsEmbedded())
            return;
        XChSubChart *subChart = GetInitXSubChart();
        if (!subChart)
            return;
        if (m_pEditChart && m_pEditChart->HasView(this) && GetTessarin() == m_pEditChart)
            return;
    }
    CZTSelChanger changes(this, false);
    CZentrelViewBase::OnInitialUpdate();
    float minimum = 0.0f;
    float maximum = 0.0f;
    GetZoomMinMax(minimum, maximum);
    SetZoomMinMax(kZoomFloor, maximum);
    m_pInitSubChart = nullptr;
}

CZTView *CZentrelView::NavigateSubchart(XChSubChart *subChart, XChPosition *position)
{
    if (!m_pModel || !subChart)
        return nullptr;
    // A page shows one chart: another chart's sub-chart is its own page's to show.
    if (XChart *shown = GetXChart()) {
        XPtr<XChart> holding;
        if (CSubChart *own = CSubChart::Of(subChart))
            own->GetChart(&holding);
        if (holding.Get() != shown)
            return nullptr;
    }
    CZTView *view = CZentrelViewBase::NavigateSubchart(subChart, position);
    if (IChartViewHost *host = Host())
        host->UpdateFrameTitle();
    return view;
}

void CZentrelView::CreateTessarin(XChSubChart *subChart, XChPosition *position,
                                  const CTessarinAttr *attributes)
{
    if (!m_pModel || !subChart)
        return;
    g_fnForceCloseActiveEditor();
    ClearSelection(true, false, true);
    LeaveEditChart();

    CZTEditChart *chart = m_pModel->FindEditChart(subChart);
    if (!chart) {
        chart = new CZTEditChart(subChart, const_cast<CTessarinAttr *>(attributes));
        chart->AddView(this);
        chart->ClearSelection();
        chart->Init(position);
        m_pModel->AddEditChart(chart);
    } else {
        chart->AddView(this);
    }
    ClearRenderObjects();
    SetOwnerChart(false); // the model's list keeps the chart
    AddRenderObject(chart);
    SetPageNumber(0);
    m_pEditChart = chart;
    if (m_pSelectKind)
        m_pSelectKind->Forget(); // another chart: what the Select commands found is gone

    CZentrelDocBase *document = m_pModel->GetDocument();
    const bool wasModified = (document && document->IsModified()) || m_pModel->IsModified();
    if (chart->IsSubchartToOptimizeLayout()) {
        CZTTransaction step(m_pModel, clientString(nmClientText::kOptimizeBranchStyle), nullptr,
                            true, true, wasModified);
        chart->LayoutSteps().OptimizeLayout(nullptr);
        chart->RemoveSubchartFromOptimizeLayout();
        chart->ClearSelection();
        static_cast<CTessarin *>(chart)->Init(nullptr, nullptr, nullptr);
    }
    if (!wasModified) {
        // Opening a sub-chart never marks the document modified.
        if (document)
            document->SetModifiedFlag(false);
        m_pModel->SetModified(false);
    }
    // A new chart starts with the select tool.
    m_viewport.SetTool(CT_SELECT, true, false);
    viewport()->update();
    if (IChartViewHost *host = Host())
        host->UpdateFrameTitle();
}

IChartViewHost *CZentrelView::Host() const
{
    return dynamic_cast<IChartViewHost *>(GetParentZTTabWnd(this));
}

void CZentrelView::UpdateGridRulers()
{
    if (IChartViewHost *host = Host())
        host->UpdateGridRulers();
}

void CZentrelView::OnPanScrollGridRulers(int dx, int dy)
{
    if (IChartViewHost *host = Host())
        host->ScrollGridRulers(dx, dy);
}

void CZentrelView::scrollContentsBy(int dx, int dy)
{
    CZentrelViewBase::scrollContentsBy(dx, dy);
    OnPanScrollGridRulers(dx, dy);
}

bool CZentrelView::IsActiveTabPage() const
{
    nmZTUI::View::CZTTabPageContainer *container = GetParentZTTabWnd(this);
    if (!container)
        return true;
    QWidget *shown = nullptr;
    return container->GetActiveTab(shown) && shown == this;
}

void CZentrelView::ZoomFit()
{
    g_fnForceCloseActiveEditor();
    CZentrelViewBase::ZoomFit();
}

void CZentrelView::SetActiveElement(CZTElement *element, bool clearOthers, bool notify,
                                    bool selectionFlag, bool setFocus)
{
    if (!element)
        return;
    const int type = element->GetType();
    if (GetMasterPageMode() &&
        (type == zteBox || type == zteConnectorSegment || type == zteAuxLine)) {
        CZTSelChanger changes(this, !notify);
        CZTViewUpdator updator(this);
        if (clearOthers)
            ClearSelection(false, true, true);
        return;
    }
    CZentrelViewBase::SetActiveElement(element, clearOthers, notify, selectionFlag, setFocus);
}

void CZentrelView::paintEvent(QPaintEvent *event)
{
    // A page that is not shown draws nothing; the window system validates it all the same.
    if (!IsActiveTabPage())
        return;
    CZentrelViewBase::paintEvent(event);
}

std::int32_t CZentrelView::GetSubChartId() const
{
    XChSubChart *subChart = GetXSubChart();
    return subChart ? zentrelViewObjectId(subChart, 1) : 1;
}

std::int32_t CZentrelView::GetChartId() const
{
    return zentrelViewObjectId(GetXChart(), 0);
}

std::int32_t CZentrelView::GetHierarchyId() const
{
    XChart *chart = GetXChart();
    if (!chart)
        return 0;
    XPtr<XChHierarchy> hierarchy;
    const int id = chart->GetHierarchy(&hierarchy);
    return hierarchy && id >= 0 ? id : 0;
}

std::int32_t CZentrelView::GetScenarioId()
{
    XPtr<XChScenario> scenario;
    GetScenario(&scenario);
    return zentrelViewObjectId(scenario.Get(), 0);
}

bool CZentrelView::ConfirmTrackChangesReset(XProject *project)
{
    // Nothing is tracked without a project; another project's tracking is not the view's to
    // end, so the operation is refused.
    if (!project)
        return true;
    if (!m_pModel || m_pModel->GetProject() != project)
        return false;
    return CTrackChangesReset::Confirm(*m_pModel, myAfxGetMainWnd());
}

void CZentrelView::ClearParentForFind()
{
    if (nsFind::IFindHolder *holder = findHolder())
        if (const auto &callback = GetFindCallback())
            holder->RemoveFindInfoCallback(callback.get());
}

void CZentrelView::RememberIds()
{
    m_nSubChartId = GetSubChartId();
    m_nChartId = GetChartId();
    m_nHierarchyId = GetHierarchyId();
    m_nScenarioId = GetScenarioId();
}

void CZentrelView::SetRememberedIds(std::int32_t subChart, std::int32_t chart,
                                    std::int32_t hierarchy, std::int32_t scenario)
{
    m_nSubChartId = subChart;
    m_nChartId = chart;
    m_nHierarchyId = hierarchy;
    m_nScenarioId = scenario;
}

bool CZentrelView::RebuildForPageMode()
{
    CTessarin *chart = GetTessarin();
    if (!chart || m_bDestroyed)
        return false;
    CViewUpdateInfo update(chart, nullptr);
    update.m_initKind = ikFull;
    update.m_initInfo.m_initKind = ikFull;
    // Every window showing this chart takes part: the rebuild replaces the elements their
    // selections hold. A copy, since a view may leave the list while it is told.
    auto *shared = dynamic_cast<CZTEditChartBase *>(chart);
    std::vector<CZTView *> views;
    if (shared)
        views = shared->Views();
    if (std::find(views.begin(), views.end(), this) == views.end())
        views.push_back(this);
    for (CZTView *view : views)
        view->PreReconstruct(update);
    chart->Reconstruct(update);
    for (CZTView *view : views)
        view->PostReconstruct(update);
    return true;
}

bool CZentrelView::SelectFindFieldArray(const CXFieldArray &fields)
{
    if (m_bDestroyed || !GetTessarin())
        return false;
    // The tool switch keeps the chart: the fields are looked for in the one shown.
    CTessarin *chart = GetTessarin();
    OnToolSwitch(CT_FIELDS, 0);
    CZTElementList shown;
    for (XChField *field : fields) {
        // Each found element goes first: the list ends in the reverse order of the hits.
        if (CZTField *element = field ? chart->Finder().FindField(field, 1) : nullptr)
            shown.AddHead(element);
    }
    if (shown.IsEmpty())
        return false;
    SelectElements(shown, true);
    return true;
}

} // namespace kvx
