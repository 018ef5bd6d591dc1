#pragma once
// ISubchartsEdit: what the sub-charts panel asks of the main program: renaming a sub-chart of
// the chart the user works in (one undoable step; a line break of the name becomes two
// spaces), and the chart commands the panel's buttons start in the main window. The panel
// finds the face through the application's service context (XChartApp::Services()).

#include <QtCore/QString>

#include <vector>

class QMimeData;

namespace kvx {

class XChPosition;
class XChSubChart;

class ISubchartsEdit
{
public:
    /// Renames `subChart` of the active chart; false (no step) without a name, for a
    /// sub-chart of another chart than the active one, and when the chart refuses.
    virtual bool RenameSubchart(XChSubChart *subChart, const QString &name) = 0;
    /// Whether an org-unit chart may be made (always).
    virtual bool CanCreateOrgUnitChart() = 0;
    /// Starts the main window's "New Chart" command.
    virtual void InsertNewChart() = 0;
    /// Starts the main window's command that makes sub-charts of the selected boxes.
    virtual void CreateSubcharts() = 0;
    /// The split dialog for `subChart` of the active chart (two levels offered, no selection),
    /// then its split as one undoable step; false when the sub-chart is not of the active
    /// chart, on Cancel and when nothing was split. A host without it splits none.
    virtual bool SplitSubchart(XChSubChart *subChart)
    {
        (void)subChart;
        return false;
    }
    /// Joins `subCharts` back into the sub-charts they hang from, as one undoable step; false
    /// (no step) when none was joined. A host without it joins none.
    virtual bool ReconnectSubcharts(const std::vector<XChSubChart *> &subCharts)
    {
        (void)subCharts;
        return false;
    }
    /// Makes the org-unit chart of the active chart down to level `levelIndex` (0 the top
    /// sub-chart alone), with head counts when asked; false when none was made. A host
    /// without it makes none.
    virtual bool CreateOrgUnitChart(const QString &name, int levelIndex, bool headcounts)
    {
        (void)name, (void)levelIndex, (void)headcounts;
        return false;
    }

    /// Places the person a search result dragged out of the Search panel names (`data`) below
    /// `box` of the active chart as the chart view's drop does (a move of the person's box, or
    /// with Ctrl where the record allows it a new box showing the person; one step); false
    /// (no step) when nothing was placed. A host without it places none.
    virtual bool DropSearchResult(const QMimeData *data, XChPosition *box, bool copy)
    {
        (void)data, (void)box, (void)copy;
        return false;
    }

protected:
    ~ISubchartsEdit() = default;
};

} // namespace kvx
