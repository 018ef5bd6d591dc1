#include "ZentrelClient/View/ViewManageGroupsCommand.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "Widgora/Holders/XGroupHolder.h"
#include "Widgora/Manage/ManageDialog.h"
#include "ZentrelClient/Model/Applyer.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

namespace {

/// Each change of the dialog writes the whole list back, in the step the dialog opened.
class CGroupsApplyer final : public CApplyer
{
public:
    CGroupsApplyer(CZTModel *model, XGroupHolder &holder, XProject *project, XChart *chart)
        : CApplyer(model, CZTEditActions::Name(EZTEditAction::ChangeGroups))
        , m_holder(holder)
        , m_project(project)
        , m_chart(chart)
    {}
    bool Apply() override { return m_holder.SaveGroups(m_project, m_chart); }

private:
    XGroupHolder &m_holder;
    XProject *m_project;
    XChart *m_chart;
};

/// The id of the group `chart` shows; -1 for none.
int shownGroupId(XChart *chart)
{
    XPtr<XObj> shown;
    if (!chart || !chart->GetOwnGroupExpr(&shown) || !shown)
        return -1;
    auto *data = dynamic_cast<XDataUnknown *>(shown.Get());
    return data ? int(data->GetId()) : -1;
}

} // namespace

CViewManageGroupsCommand::CViewManageGroupsCommand(CZentrelView &view)
    : m_view(view)
{
    m_view.ViewCommands().Register(
        nmCommand::kManageGroups, [this](unsigned) { Run(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(IsEnabled()); });
}

bool CViewManageGroupsCommand::IsEnabled() const
{
    return m_view.GetModel() && m_view.getXProject() && m_view.GetXChart();
}

bool CViewManageGroupsCommand::Run()
{
    if (!IsEnabled())
        return false;
    g_fnForceCloseActiveEditor();
    XProject *project = m_view.getXProject();
    XChart *chart = m_view.GetXChart();
    XGroupHolder holder;
    holder.LoadGroups(project, shownGroupId(chart));
    CGroupsApplyer applyer(m_view.GetModel(), holder, project, chart);
    {
        CManageDialog dialog(CManageDialog::dtGroups, &holder, &applyer, project, true,
                             static_cast<IConstantEdit *>(&m_view), &m_view);
        zt::platform::prompter().RunModal(&dialog);
    }
    // What the dialog leaves (the group chosen, the marks) is written back in one step.
    CZTTransaction step(m_view.GetModel(), CZTEditActions::Name(EZTEditAction::ChangeGroups));
    if (!holder.SaveGroups(project, chart)) {
        step.Cancel();
        return false;
    }
    return true;
}

} // namespace kvx
