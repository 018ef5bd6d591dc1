#include "ZentrelClient/Frame/ReportManager.h"

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Holders/XReportsHolder.h"
#include "ZentrelClient/Frame/MainFrameHost.h"
#include "ZentrelClient/Frame/ReportDialogs.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "ZentrelClient/Model/Applyer.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/PanelTexts.h"

namespace kvx {
namespace {

using namespace zt::platform;

/// Each change of the manage dialog writes the whole list back, in the step it opened.
class CReportsApplyer final : public CApplyer
{
public:
    CReportsApplyer(CZTModel *model, XReportsHolder &holder, XProject *project)
        : CApplyer(model, CZTEditActions::Name(EZTEditAction::ChangeReports))
        , m_holder(holder)
        , m_project(project)
    {}
    bool Apply() override
    {
        ++m_applies;
        return m_holder.SaveReports(m_project);
    }
    /// Whether a change of the dialog was written back.
    bool Applied() const { return m_applies > 0; }

private:
    int m_applies = 0;
    XReportsHolder &m_holder;
    XProject *m_project;
};

QString quoted(std::uint32_t format, const QString &name)
{
    return panelString(format).replace(QStringLiteral("%s"), name);
}

/// The position of the copy of `report` in `holder`; -1 when it lists none.
int listedIndex(const XReportsHolder &holder, const XChReport *report)
{
    for (int i = 0; report && i < holder.GetSize(); ++i)
        if (holder.CopyAt(i) && holder.CopyAt(i)->GetOriginalReport() == report)
            return i;
    return -1;
}

} // namespace

CReportManager::CReportManager(IMainFrameHost &host, IReportDialogs &dialogs,
                               std::function<IConstantEdit *()> constants)
    : m_host(host)
    , m_dialogs(dialogs)
    , m_constants(std::move(constants))
{}

CZTModel *CReportManager::ModelOf(XProject *project) const
{
    if (!m_pPanel || !project)
        return nullptr;
    for (CZTModel *model : m_host.OpenChartModels())
        if (model && model->GetProject() == project)
            return model;
    return nullptr;
}

IConstantEdit *CReportManager::Constants() const
{
    return m_constants ? m_constants() : nullptr;
}

XChReport *CReportManager::DoAction(int action, XChReport *report, XProject *project)
{
    CZTModel *model = ModelOf(project);
    if (!model)
        return nullptr;
    switch (action) {
    case eCreateReport:
        return RunWizard(*model, nullptr, project);
    case eEditReport:
        return report ? RunWizard(*model, report, project) : nullptr;
    case eDeleteReport:
        return report ? Delete(*model, report, project) : nullptr;
    case eManageReports:
        return Manage(*model, project);
    default:
        return nullptr;
    }
}

void CReportManager::DoCommand(const XCommand &command, XProject *project,
                               const QString &undoName)
{
    CZTModel *model = ModelOf(project);
    if (!model)
        return;
    CZTTransaction step(model, undoName);
    model->ExecuteCommand(CZTCommand(&command, nullptr, 0));
}

XChReport *CReportManager::RunWizard(CZTModel &model, XChReport *report, XProject *project)
{
    XChart *chart = m_pPanel->GetChart();
    if (!chart)
        return nullptr;
    XReportsHolder holder;
    holder.LoadReports(project, report ? report->GetId() : -1);
    // A report the holder does not list is not one of this project's.
    const int listed = listedIndex(holder, report);
    if (report && listed < 0)
        return nullptr;
    XPtr<CReportWrap> wrap(report ? new CReportWrap(report, project)
                                  : new CReportWrap(project, QString()));
    const int except = report ? listed : -1;
    QWidget *parent = m_pPanel->PanelWindow();
    for (;;) {
        if (!m_dialogs.RunReportWizard(*wrap, chart, Constants(), parent))
            return nullptr;
        if (wrap->m_name.isEmpty()) {
            prompter().Message(parent, panelString(nmPanelText::kEnterReportName), QString(),
                               MB_OK, MB_ICONERROR);
            continue;
        }
        if (!holder.IsNameFree(wrap->m_name, except)) {
            prompter().Message(parent, quoted(nmPanelText::kReportNameTaken, wrap->m_name),
                               QString(), MB_OK, MB_ICONERROR);
            continue;
        }
        break;
    }
    CZTTransaction step(&model, panelString(nmPanelText::kCreateReportStep));
    wrap->Save(project);
    // A new report becomes the chart's current one in the same step, so the panel that
    // shows it adds no step of its own and one Undo takes the whole report away.
    if (!report && wrap->GetOriginalReport()) {
        XCommand current(ckMoveTo, static_cast<XObj *>(wrap->GetOriginalReport()),
                         static_cast<XObj *>(chart));
        model.ExecuteCommand(CZTCommand(&current, nullptr, 0));
    }
    return wrap->GetOriginalReport();
}

XChReport *CReportManager::Delete(CZTModel &model, XChReport *report, XProject *project)
{
    XReportsHolder holder;
    holder.LoadReports(project, report->GetId());
    CReportWrap *shown = holder.CopyAt(listedIndex(holder, report));
    if (!shown)
        return nullptr;
    const QString name =
        shown->m_name.isEmpty() ? clientString(nmClientText::kInvalidName) : shown->m_name;
    if (prompter().Message(m_pPanel->PanelWindow(), quoted(nmPanelText::kDeleteReportQuestion, name),
                           QString(), MB_YESNO, MB_ICONQUESTION) != IDYES)
        return nullptr;
    CZTTransaction step(&model, panelString(nmPanelText::kDeleteReportStep));
    XCommand remove(ckDelete, nullptr, static_cast<XObj *>(report));
    model.ExecuteCommand(CZTCommand(&remove, nullptr, 0));
    return nullptr;
}

XChReport *CReportManager::Manage(CZTModel &model, XProject *project)
{
    XReportsHolder holder;
    holder.LoadReports(project, -1);
    holder.m_pChart = m_pPanel->GetChart();
    CReportsApplyer applyer(&model, holder, project);
    m_dialogs.RunManageDialog(holder, project, &applyer, Constants(), m_pPanel->PanelWindow());
    // A dialog that changed nothing writes nothing and picks no report.
    const bool changed = holder.IsModified() || applyer.Applied();
    if (!applyer.Applied()) {
        // What a dialog that wrote nothing back itself leaves is written back in one step,
        // whichever button closed it. Every change of the manage dialog was written at once,
        // one step each: writing the list again would only add a step that changes nothing.
        CZTTransaction step(&model, panelString(nmPanelText::kSetReportStep));
        holder.SaveReports(project);
    }
    CReportWrap *selected = changed ? holder.GetSel() : nullptr;
    return selected ? selected->GetOriginalReport() : nullptr;
}

} // namespace kvx
