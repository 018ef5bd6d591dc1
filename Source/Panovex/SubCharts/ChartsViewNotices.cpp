// The Sub-charts palette's notices: the hub's selection, steps and closed documents, the
// palette shown or hidden, and the parts a host takes away.

#include "Panovex/SubCharts/ChartsViewCtrl.h"

#include "Corvalin/Model/ClassIds.h"
#include "Panovex/Panels/ISubchartsEdit.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "TessarinEdit/View/ZTView.h"

namespace kvx {
namespace {

/// The chart-class changes that refill the tree.
constexpr int kChartChanges = 0x0002 | 0x0400 | 0x0800 | 0x8000;
/// The sub-chart-class change that counts the levels again.
constexpr int kLevelChange = 0x4000;

} // namespace

// ---- the hub's notices ----

void CChartsViewCtrl::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    // A view made active tells its own state without a change of selection.
    if (!change)
        change = view;
    if (!change || !change->getXHierarchy())
        return;
    setHierarchy(change->getXHierarchy(), change->getXSubchart());
    if (change->getXSubchart())
        SetSelection(change->getXSubchart());
}

void CChartsViewCtrl::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !GetProject() || updator->GetProject() != GetProject())
        return;
    const int subCharts = updator->GetClassFlags(ciSubChart);
    const int charts = updator->GetClassFlags(ciChart);
    const bool everything = (updator->GetClassFlags(ciProject) & ufEverything) != 0;
    if (subCharts != 0 || (charts & kChartChanges) || everything)
        populateCharts();
    if (subCharts & kLevelChange)
        UpdateLevelCount();
}

void CChartsViewCtrl::OnDocumentClosed(XProject *project)
{
    if (!project || project != m_project)
        return;
    m_lastSelected = nullptr;
    setHierarchy(nullptr, nullptr);
    m_chart = nullptr;
    if (m_tree && m_tree->topLevelItemCount() > 0)
        UpdateForSelectedChart();
}

void CChartsViewCtrl::followActiveView()
{
    XChartApp *app = AttachedApp();
    if (auto *view = app ? static_cast<CZTView *>(app->getActiveZTView()) : nullptr)
        OnSelectionChanged(view, view);
}

void CChartsViewCtrl::OnAfterHideShow(bool shown)
{
    if (!shown)
        return;
    // The views tell only a palette that listens: shown, it follows the active one first.
    followActiveView();
    m_forced = true;
    populateCharts();
    // Marked again only while its node is listed: the pointer is compared, never followed.
    if (m_lastSelected && SelectTreeItem(m_lastSelected))
        SetSelection(m_lastSelected);
    m_forced = false;
}

void CChartsViewCtrl::DisableSendToExcel()
{
    m_bSendToExcelDisabled = true;
    removeButton(kSendToSpreadsheet);
    removeButton(kExportData);
}

void CChartsViewCtrl::DisablePrint()
{
    if (m_hostKind == 0)
        return;
    m_bPrintDisabled = true;
    removeButton(kPrintSubCharts);
}

} // namespace kvx
