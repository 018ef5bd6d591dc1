#include "ZentrelClient/View/ViewEditGroupCommand.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Holders/XGroupHolder.h"
#include "ZentrelClient/View/GroupNameSheet.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CViewEditGroupCommand::CViewEditGroupCommand(CZentrelView &view)
    : m_view(view)
{
    m_view.ViewCommands().Register(
        nmCommand::kEditGroup, [this](unsigned) { Run(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(IsEnabled()); });
    // The older Edit and Delete Group ids stay in the table, always greyed, doing nothing.
    for (const unsigned greyed : {nmCommand::kEditGroupGreyed, nmCommand::kDeleteGroupGreyed})
        m_view.ViewCommands().Register(
            greyed, [](unsigned) {},
            [](nmZTUI::Commands::CCmdUIState &state) { state.Enable(false); });
}

XChExpGroup *CViewEditGroupCommand::ShownGroup() const
{
    XChart *chart = m_view.GetXChart();
    XPtr<XObj> shown;
    if (!chart || !chart->GetOwnGroupExpr(&shown) || !shown)
        return nullptr;
    // The chart keeps its group: the pointer stays valid while the chart shows it.
    return dynamic_cast<XChExpGroup *>(shown.Get());
}

bool CViewEditGroupCommand::IsEnabled() const
{
    return m_view.GetModel() && m_view.getXProject() && ShownGroup() &&
           !m_view.Viewport().IsChartReadOnly();
}

bool CViewEditGroupCommand::Run()
{
    if (!IsEnabled())
        return false;
    g_fnForceCloseActiveEditor();
    XProject *project = m_view.getXProject();
    XPtr<XChExpGroup> shown(ShownGroup());
    const XPtr<XGroup> copy = XGroup::Load(shown.Get());
    if (!copy)
        return false;
    XGroupHolder holder;
    holder.LoadGroups(project, -1);
    int index = -1;
    for (int i = 0; i < holder.GetSize() && index < 0; ++i)
        if (XGroup *other = holder.CopyAt(i); other && other->getOriginal() == shown.Get())
            index = i;
    CGroupDialog sheet(project, copy.Get(), true, &m_view, static_cast<IConstantEdit *>(&m_view),
                       false, CGroupDialog::hmEditGroup);
    // A name that is empty or another group's is said and the sheet shown again.
    if (!CGroupNameSheet::Run(sheet, *copy, &m_view, CGroupDialog::hmEditGroup,
                              [&](const QString &name) { return holder.IsNameFree(name, index); }))
        return false;
    CZTEditStep step(project, EZTEditAction::EditGroup, &m_view);
    const XGroup::ESaveResult saved = copy->Save(project, EZTEditAction::EditGroup);
    if (saved != XGroup::ESaveResult::Written) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

} // namespace kvx
