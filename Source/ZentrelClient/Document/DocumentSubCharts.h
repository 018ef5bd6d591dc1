#pragma once
// CDocumentSubCharts: the sub-chart commands of a chart document's level of the command route,
// over its active chart view (the ribbon's Insert tab, group Sub-charts):
//   SubChartCreate  "Create Sub-charts": the split dialog (CSplitDialog) for the sub-chart the
//              view shows, then the split (CChartSplit) as one step "Insert sub-chart
//              break(s)"; Cancel changes nothing. Enabled while the chart may be changed and
//              the shown sub-chart has more than one level (with two levels, at least two
//              boxes on its first).
//   SubChartRemove  the sub-charts broken off at the selected boxes joined back, one step
//              "Reconnect sub-chart(s)"; enabled while a selected box has one.
//   SubChartUp  the view goes to the sub-chart the shown one hangs from, at its break box;
//              enabled while the shown sub-chart has one.
//   SubChartRemoveAll  every sub-chart of the chart joined back, one step "Reconnect
//              sub-chart(s)"; enabled while the chart has a sub-chart below its own.
// The document keeps the split settings for its life: the dialog reopens on the last choices.

#include "Smorvale/Model/XPtr.h"
#include "ZentrelClient/Document/SplitInfo.h"

#include <vector>

namespace kvx {

namespace nmZTUI::Commands {
class CCommandTable;
}

class CZentrelDoc;
class CZentrelView;
class XChPosition;
class XChSubChart;
class XProject;

class CDocumentSubCharts
{
public:
    /// The Sub-charts panel's id among the main window's panels.
    static constexpr unsigned kSubChartsPanel = 101;

    /// Registers the commands in `table` (the document's own, which outlives this object).
    CDocumentSubCharts(CZentrelDoc &document, nmZTUI::Commands::CCommandTable &table);

    /// The split of `subChart` (default level `defaultLevel`, the selection `selected`; with
    /// `force` the sub-chart alone): the dialog, then the split as one step. True when
    /// sub-charts were made; false when the chart has one level, on Cancel or when the split
    /// found nothing to do (the user told unless the settings are silent).
    bool SplitChart(XChSubChart *subChart, int defaultLevel,
                    const std::vector<XPtr<XChPosition>> &selected, bool force);
    /// The split settings the document keeps.
    CSplitInfo &SplitSettings() { return m_info; }

    bool CanCreate() const;
    /// Create Sub-charts over the active view.
    bool Create();
    bool CanRemove() const;
    bool Remove();
    bool CanGoUp() const;
    bool GoUp();
    bool CanRemoveAll() const;
    bool RemoveAll();

private:
    /// The active chart view of the document; none.
    CZentrelView *ActiveView() const;
    /// Whether the active view and its chart take edits.
    bool CanEdit() const;
    /// The sub-charts broken off at the selected boxes.
    std::vector<XPtr<XChSubChart>> SelectedBreaks() const;

    CZentrelDoc &m_document;
    CSplitInfo m_info;
    bool m_loaded = false;
    /// The project the kept condition was defined on (compared, never followed).
    const XProject *m_conditionProject = nullptr;
};

} // namespace kvx
