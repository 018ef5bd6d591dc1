// The Sub-charts palette's table export: the boxes of the ticked sub-charts as one table,
// through the export's field choice, to the clipboard, a workbook opened for the user, or a
// file (a workbook, or comma- or tab-separated values in the encoding chosen), each file
// written beside its place and put there when whole.

#include "Panovex/SubCharts/ChartsViewCtrl.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/App/Navigation.h"
#include "Panovex/ChartView/SelectedBoxFields.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Panovex/SubCharts/SubChartTexts.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "TessarinEdit/View/SelectionChange.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QApplication>

#include <string>
#include <unordered_set>

namespace kvx {
namespace {

namespace st = nmSubChartText;

constexpr int kCoBoxGroup = 1;

/// The wait cursor while the export works, taken away however it ends.
struct CExportWaitCursor
{
    CExportWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CExportWaitCursor() { QApplication::restoreOverrideCursor(); }
};

/// The boxes a sub-chart shows, from the box it hangs from (the root of the chart's tree for
/// the chart's own) down to the boxes that head sub-charts of their own, which are listed but
/// not entered: never a co-manager group, and a box whose record is listed already (a box
/// two sub-charts share, a clone) not again. Walked in the chart's tree, so a sub-chart that
/// was never shown gives its boxes too.
void collectSubChartBoxes(CPosition *head, CXPositionList &list,
                          std::unordered_set<const void *> &records)
{
    std::vector<CPosition *> pending;
    if (head)
        pending.push_back(head);
    while (!pending.empty()) {
        CPosition *position = pending.back();
        pending.pop_back();
        const int kind = position->GetKind();
        if (kind != kCoBoxGroup && position->IsKindFrom2To4()) {
            const void *record = position->Record();
            if (!record || records.insert(record).second)
                list.AddItemRef(static_cast<XChPosition *>(position));
        }
        XPtr<XChSubChart> linked;
        if (position != head && position->GetLinkedSubChart(&linked) && linked)
            continue;
        XPtr<XIterator> children;
        std::vector<CPosition *> below;
        if (position->GetChildren(&children) && children) {
            children->xiRestart();
            for (XPtr<XObj> each; children->Next(each);)
                if (CPosition *child = CPosition::Of(each.Get()))
                    below.push_back(child);
        }
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
}


} // namespace

void CChartsViewCtrl::CollectBoxes(const std::vector<XChSubChart *> &subCharts,
                                   CXPositionList &positions)
{
    std::unordered_set<const void *> records;
    for (XChSubChart *subChart : subCharts) {
        CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
        if (own && own->OwnerChart())
            collectSubChartBoxes(own->TopBox(), positions, records);
    }
}

void CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(QStringList &names)
{
    INavigation *navigation = getINavigation();
    ISelectionChange *source = navigation ? navigation->getNavISelChange() : nullptr;
    XChartApp *app = AttachedApp();
    if (!source && app)
        source = static_cast<CZTView *>(app->getActiveZTView());
    CorrectFieldArrayBySelectedBoxes(names, source ? source->getXSubchart() : nullptr,
                                     source ? source->getZtSelection() : nullptr);
}

void CChartsViewCtrl::CorrectFieldArrayBySelectedBoxes(QStringList &names, XChSubChart *subChart,
                                                       CZTSelection *selection)
{
    kvx::CorrectFieldArrayBySelectedBoxes(names, subChart, selection);
}

bool CChartsViewCtrl::ExportSubcharts(bool toSpreadsheet)
{
    if (!m_tree || !m_tree->HasChecked() || !GetProject() || !getINavigation())
        return false;
    std::vector<XChSubChart *> chosen = CheckedSubCharts();
    return !chosen.empty() && ExportSubcharts(chosen, toSpreadsheet);
}

bool CChartsViewCtrl::ExportSubcharts(std::vector<XChSubChart *> &subCharts, bool toSpreadsheet)
{
    XProject *project = GetProject();
    if ((toSpreadsheet && !m_spreadsheet) || subCharts.empty() || !project || !GetChart())
        return false;
    CCopyTableInfo info(project);
    if (info.m_allFields.isEmpty())
        return false;
    if (toSpreadsheet)
        info.m_target = CCopyTableInfo::TARGET_EXCEL;
    info.m_scope = CSortInfoExt::scopeFixed;
    if (info.doCopyTableDlgModal(this, st::kExportCaption) != zt::platform::IDOK)
        return false;
    CExportWaitCursor wait;

    // The boxes of every sub-chart in the list's order: never a co-manager group, and a box
    // shown twice (a box a sub-chart hangs from, a clone) once.
    CXPositionList positions;
    CollectBoxes(subCharts, positions);
    if (positions.IsEmpty())
        return false;
    // A spreadsheet gets the fields the boxes show.
    if (toSpreadsheet)
        CorrectFieldArrayBySelectedBoxes(info.m_fields);
    info.SortPositions(&positions);
    QString text;
    std::list<CAdvExportExcelInfo> cells;
    info.CopyTable(text, &positions, &cells);
    if (text.isEmpty()) {
        zt::platform::numberedMessage(st::kNothingInTable, this, subChartString(st::kNothingInTable),
                                      subChartString(st::kCaption), zt::platform::MB_OK,
                                      zt::platform::MB_ICONERROR);
        return false;
    }
    return CZTExtView::SendTable(
        this, info.m_target, cells, text, subChartString(st::kSaveAs),
        subChartString(st::kSpreadsheetFilter) + subChartString(st::kTableFilter));
}

} // namespace kvx
