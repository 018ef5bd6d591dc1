#pragma once
// ISubchartsEdit: what the sub-charts panel asks of the main program: renaming a sub-chart of
// the chart the user works in (one undoable step; a line break of the name becomes two
// spaces), and the chart commands the panel's buttons start in the main window. The panel
// finds the face through the application's service context (XChartApp::Services()).

#include <QtCore/QString>

namespace kvx {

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

protected:
    ~ISubchartsEdit() = default;
};

} // namespace kvx
