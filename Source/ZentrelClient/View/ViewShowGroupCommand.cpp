#include "ZentrelClient/View/ViewShowGroupCommand.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Widgora/Holders/XGroupHolder.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CViewShowGroupCommand::CViewShowGroupCommand(CZentrelView &view)
{
    CZentrelView *shown = &view;
    view.ViewCommands().Register(
        nmCommand::kCurrentGroup, [](unsigned) {},
        [shown](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(shown->GetModel() && shown->getXProject() && shown->GetXChart());
        });
}

bool CViewShowGroupCommand::Run(CZentrelView &view, int groupId)
{
    XProject *project = view.getXProject();
    XChart *chart = view.GetXChart();
    if (!view.GetModel() || !project || !chart || groupId < 0)
        return false;
    // The group shown already (0: none but the group of every box) is left as it is.
    XPtr<XObj> shown;
    chart->GetOwnGroupExpr(&shown);
    auto *shownGroup = dynamic_cast<XDataUnknown *>(shown.Get());
    if ((shownGroup ? shownGroup->GetId() : 0) == groupId)
        return false;
    g_fnForceCloseActiveEditor();
    XGroupHolder holder;
    holder.LoadGroups(project, groupId);
    // The built-in group of every box is not listed: no current copy stands for it.
    if (groupId != 0 && holder.GetCurrent() < 0)
        return false;
    holder.SetCurrent(holder.GetCurrent());
    CZTEditStep step(project, EZTEditAction::ChangeGroups, &view);
    if (!holder.SaveGroups(project, chart)) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

} // namespace kvx
