#pragma once
// IReportManager: what the reports panel asks of the main program for every change of a
// chart's reports (the panel knows no documents, undo steps or report dialogs): an action on a
// report of a project, or one of the panel's own commands as a named undo step. IReportPanel:
// what the manager asks of the panel that owns it.

#include "Smorvale/Model/XObj.h"

#include <QtCore/QString>

class QWidget;

namespace kvx {

class XChart;
class XChReport;
class XCommand;
class XProject;

class IReportManager : public virtual XObj
{
public:
    enum EReportAction : int {
        eCreateReport = 0, ///< a new report through the report wizard
        eEditReport = 1,   ///< the given report through the report wizard
        eDeleteReport = 2, ///< the given report, after the user's yes
        eManageReports = 3 ///< the manage dialog over every report of the project
    };

    /// Carries out `action` on `report` (null for actions 0 and 3) of `project`; the report
    /// made, edited or selected in the manage dialog, else null.
    virtual XChReport *DoAction(int action, XChReport *report, XProject *project) = 0;
    /// Runs `command` on `project` as one undo step named `undoName`.
    virtual void DoCommand(const XCommand &command, XProject *project, const QString &undoName) = 0;

protected:
    ~IReportManager() override = default;
};

class IReportPanel
{
public:
    /// The chart the panel shows the reports of; null without one.
    virtual XChart *GetChart() = 0;
    /// The panel's window, the parent of the dialogs it asks for.
    virtual QWidget *PanelWindow() = 0;

protected:
    ~IReportPanel() = default;
};

} // namespace kvx
