#pragma once
// IReportDialogs: the report dialogs the report manager runs: the report wizard over one
// report's edit copy and the manage dialog over the copies of every report of a project.
// Their windows come with the report subsystem; the manager only needs their answers.

class QWidget;

namespace kvx {

class CReportWrap;
class IApplyer;
class IConstantEdit;
class XChart;
class XProject;
class XReportsHolder;

class IReportDialogs
{
public:
    /// The report wizard over `wrap` for `chart`; true when the user ended it with OK.
    virtual bool RunReportWizard(CReportWrap &wrap, XChart *chart, IConstantEdit *constants,
                                 QWidget *parent) = 0;
    /// The manage dialog over `holder`, the reports of `project`, each change it makes one
    /// step of `applyer` (its result is not used).
    virtual void RunManageDialog(XReportsHolder &holder, XProject *project, IApplyer *applyer,
                                 IConstantEdit *constants, QWidget *parent) = 0;

protected:
    ~IReportDialogs() = default;
};

} // namespace kvx
