// The main chart view's hooks of the chart view it builds on: selecting a family of elements,
// the document's update hints around a reload and after an open, the model's changes, and the
// find engine's callback with a hit inside a field opened for editing, its range selected, and
// a page laid out for the other page mode laid out again when it becomes active.

#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Elements/ChartPageState.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/View/SelChanger.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZTDFindCallBack.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

/// The identifier of a model object; -1 without one.
std::int32_t viewHooksId(XObj *object)
{
    auto *persistent = dynamic_cast<XDataUnknown *>(object);
    return persistent ? persistent->GetId() : -1;
}

/// The item of `items` whose identifier is `id` and which `accept` takes; none.
template <class T, class Accept> XPtr<T> viewHooksFind(XIterator *items, std::int32_t id,
                                                      Accept accept)
{
    if (!items || id < 0)
        return {};
    for (XPtr<XObj> item; items->Next(item);) {
        auto *typed = dynamic_cast<T *>(item.Get());
        if (typed && viewHooksId(item.Get()) == id && accept(typed))
            return XPtr<T>(typed);
    }
    return {};
}

/// The change flags a project change gives the chart: the elements replaced, and the chart's
/// edit state changed.
constexpr int kElementsReplaced = 0x200;
constexpr int kEditStateChanged = 0x8000;

} // namespace

void CZentrelView::OnSelect(CZTSelection::SelectTargetEnum target)
{
    if (GetCurrentTool() != CT_SELECT)
        SendToolSwitch(CT_SELECT, 0);
    if (GetCurrentTool() == CT_SELECT)
        CZentrelViewBase::OnSelect(target);
}

XChSubChart *CZentrelView::FindRememberedSubChart() const
{
    auto *project = m_pModel ? dynamic_cast<XChProject *>(m_pModel->GetProject()) : nullptr;
    if (!project)
        return nullptr;
    XPtr<XIterator> scenarios;
    project->GetScenarios(&scenarios);
    const auto any = [](auto *) { return true; };
    const XPtr<XChScenario> scenario =
        viewHooksFind<XChScenario>(scenarios.Get(), m_nScenarioId, any);
    XPtr<XChHierarchy> hierarchy;
    if (!scenario || m_nHierarchyId < 0 || !scenario->FindHierarchy(m_nHierarchyId, &hierarchy) ||
        !hierarchy)
        return nullptr;
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    const XPtr<XChart> chart =
        viewHooksFind<XChart>(charts.Get(), m_nChartId, [this](XChart *candidate) {
            XPtr<XChHierarchy> own;
            return candidate->GetHierarchy(&own) == m_nHierarchyId;
        });
    if (!chart)
        return nullptr;
    XPtr<XIterator> subCharts;
    chart->GetSubCharts2(&subCharts);
    // The project keeps the sub-chart; the view holds a plain pointer.
    return viewHooksFind<XChSubChart>(subCharts.Get(), m_nSubChartId, any).Get();
}

void CZentrelView::OnUpdate(int hint)
{
    switch (hint) {
    case kSmoothingHint:
        viewport()->update();
        break;
    case kBeforeReloadHint:
        g_fnForceCloseActiveEditor();
        ClearSelection(false, false, true);
        RememberIds();
        break;
    case kAfterReloadHint: {
        if (!m_pModel || !m_pModel->GetProject())
            break;
        XChSubChart *subChart = FindRememberedSubChart();
        if (!subChart) {
            m_pInitSubChart = nullptr;
            subChart = GetInitXSubChart(); // the project's default sub-chart
        }
        if (!subChart)
            break;
        // The chart is built afresh for that sub-chart; the tool stays, nothing navigates.
        SetLockNavigate(true);
        Init(subChart, nullptr, nullptr);
        SetLockNavigate(false);
        ClearNavigatePending();
        break;
    }
    case kOpenedHint: {
        IElementHost *chart = CControllerChart::Elements(this);
        CZTGroupBox *root = chart ? chart->GetRootGroupBox() : nullptr;
        if (!root)
            break;
        for (CZTGroupBox *child : root->GetChildList()) {
            if (child && child->AsBox()) {
                SetActiveElement(child, false, true, true, true);
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

std::shared_ptr<nsFind::IFindCallback> CZentrelView::GenerateFindCallback()
{
    return std::make_shared<ZTDFindCallBack>(findHolder(), m_pModel, this);
}

void CZentrelView::SelectInEditMode(CZTField *field, int start, int length)
{
    if (!field || m_bDestroyed)
        return;
    // The text-edit tool opens on the field with the range selected; requested anew even while
    // it is current (the edit of the previous hit ended, its return to select still queued).
    m_viewport.StartEditor(field, nullptr, start, length, CZTEditor::smRange, true, true, 0);
}

void CZentrelView::Activate(CZTView *previous)
{
    if (IElementHost *chart = CControllerChart::Elements(this);
        chart && chart->PageState().GetLayoutMPMode() != GetMasterPageMode() && m_pModel &&
        m_pModel->GetProject()) {
        // The rebuild's selection changes are reported once, when it is over.
        CZTSelChanger scope(this, false);
        RebuildForPageMode();
    }
    CZentrelViewBase::Activate(previous);
}

void CZentrelView::OnItemsChanged(XUpdator *updator)
{
    XChart *chart = GetXChart();
    if (!updator || !chart || !m_pModel || updator->GetProject() != m_pModel->GetProject())
        return;
    const int flags = updator->GetObjectFlags(chart);
    if (flags & kElementsReplaced) {
        ClearSelection(true, true, true);
        const int tool = GetCurrentTool();
        if ((flags & kEditStateChanged) && !chart->IsEditable() && tool != CT_SELECT &&
            tool != CT_ZOOM_RECT && tool != CT_ZOOM_PAN)
            PostToolSwitch(CT_SELECT, 0);
    }
    RefreshToolStatusText();
}

} // namespace kvx
