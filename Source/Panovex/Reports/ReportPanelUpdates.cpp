// The Reports panel following the steps of its project: the list refilled when reports come
// or go, the chart's current report selected, and the grid filled again only when a step
// changed what its rows read.

#include "Panovex/Reports/ReportPanel.h"

#include "Corvalin/Model/ClassIds.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {
namespace {

/// The display modes of the grid.
enum EMode : int { mdDynamic = 0, mdSelectionOnly = 1, mdOrphans = 2, mdEntireChart = 3,
                   mdAllRecords = 4 };

/// The chart's bits: boxes added to or taken from it, its sub-charts changed.
constexpr int kChartBoxes = 0x20;
constexpr int kChartSubCharts = 0x800;
/// The sub-chart's bits: its boxes' fields written (0x40) or its positions changed.
constexpr int kSubChartFields = 0x4040;
/// The position's bits that change only how a box looks: repainted, laid out, given a box
/// format of its own.
constexpr int kPositionLooks = 0x4 | 0x4800 | 0x800000;

/// The classes whose changes no report row reads: the summary, drawings, connectors, titles,
/// auxiliary lines, profiles, directories, comments' authors, box designs and layouts,
/// tracking records.
bool isIgnoredClass(int classId)
{
    switch (classId) {
    case ciSummary:
    case ciSummaryItem:
    case ciDrawing:
    case ciConnector:
    case ciSubTitle:
    case ciAuxLine:
    case ciAuxFmt:
    case ciProfile:
    case ciProfileItem:
    case ciIndex:
    case ciIndexItem:
    case ciAuthor:
    case ciBoxDesign:
    case ciEasyDesign:
    case ciBoxLayout5:
    case ciBoxLayout6:
    case ciL6Cell:
    case ciL6Item:
    case ciDesignMap:
    case ciDesignList:
    case ciDesignItem:
    case ciTracking:
    case ciTrackItem:
    case ciTrackDoing:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CReportPanel::CheckFieldUpdate(XUpdator *updator) const
{
    if (!updator || !m_grid || m_grid->GetDisplayMode() == mdOrphans)
        return false;
    const int mode = m_grid->GetDisplayMode();
    // Every sub-chart of the chart counts in the modes over the whole chart, and in the
    // dynamic mode without the limit, which follows the selection into the sub-charts it
    // leads to; otherwise the panel's own sub-chart.
    const bool allSubCharts = mode == mdEntireChart || mode == mdAllRecords ||
                              (mode == mdDynamic && !m_grid->GetLimitToSubChart());
    if (allSubCharts || !m_subChart)
        return (updator->GetClassFlags(ciSubChart) & kSubChartFields) != 0;
    return (updator->GetObjectFlags(static_cast<XObj *>(m_subChart.Get())) & kSubChartFields) !=
           0;
}

bool CReportPanel::NeedsRefill(XUpdator *updator) const
{
    if (!updator || !m_grid)
        return false;
    const int chartBits = updator->GetClassFlags(ciChart);
    if ((m_grid->GetDisplayMode() != mdAllRecords && (chartBits & kChartBoxes) != 0) ||
        (chartBits & kChartSubCharts) != 0 || CheckFieldUpdate(updator))
        return true;
    bool marked = false;
    for (const auto &[classId, bits] : updator->GetReportedClasses()) {
        if (bits == 0 || classId == ciReport)
            continue;
        marked = true;
        // The chart's and the sub-charts' other bits, a box's looks and the classes no row
        // reads leave the rows.
        if (classId == ciChart || classId == ciSubChart || isIgnoredClass(classId) ||
            (classId == ciPosition && (bits & ~kPositionLooks) == 0))
            continue;
        // Field definitions, persons, records, hierarchies, field values, report items, the
        // project and whatever else a step marks: the rows may read them.
        return true;
    }
    // A step that marked nothing changed the structure: the engine reports boxes deleted
    // (and their deletion undone) without a bit.
    return !marked;
}

void CReportPanel::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_grid || !m_project || updator->GetProject() != m_project)
        return;
    Report::CReportCtrl::CLock lock(*m_grid);
    const int chartBits = updator->GetClassFlags(ciChart);
    XChReport *current = m_chart && chartBits != 0 ? currentReportOf(m_chart.Get()) : nullptr;
    const int reportBits = updator->GetClassFlags(ciReport);
    if ((reportBits & ~0x20) != 0)
        RefillCombo(current);
    else if (current && current != m_grid->GetReport())
        selectInCombo(current);
    bool refill = NeedsRefill(updator);
    if (m_objects && m_objects->GetCount() > 0) {
        XPtr<CXARObjList> kept(new CXARObjList);
        for (const XPtr<XObj> &object : m_objects->Objects())
            if ((updator->GetObjectFlags(object.Get()) & ufDeleted) == 0)
                kept->Add(object.Get());
        if (kept->GetCount() != m_objects->GetCount())
            refill = true;
        m_objects = kept;
    }
    if (refill && m_chart && m_grid->GetReport()) {
        ++m_updateFills;
        m_grid->Fill(m_chart.Get(), m_objects.Get());
    }
    UpdateCommandStates();
}

} // namespace kvx
