#include "ZentrelClient/View/ViewFindCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

using nmZTUI::Commands::CCmdUIState;

CViewFindCommands::CViewFindCommands(CZentrelView &view)
    : m_view(view)
{
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    const auto findState = [this](CCmdUIState &state) { state.Enable(CanFind()); };
    // The ribbon's Find offers the Find and Replace pages; the window's key the Find page.
    table.Register(
        nmCommand::kFind, [this](unsigned) { m_view.ShowFindDialog(true); }, findState);
    table.Register(
        nmCommand::kEditFind, [this](unsigned) { m_view.ShowFindDialog(false); }, findState);
    table.Register(
        nmCommand::kReplace, [this](unsigned) { m_view.ShowReplaceDialog(); },
        [this](CCmdUIState &state) { state.Enable(CanReplace()); });
    table.Register(
        nmCommand::kFindNext, [this](unsigned) { m_view.FindNext(); },
        [this](CCmdUIState &state) { state.Enable(CanFind() && m_view.isEnableNext()); });
    // Find Previous has no rule of its own: it is offered while there is a handler.
    table.Register(nmCommand::kFindPrevious, [this](unsigned) { m_view.FindPrev(); });
}

bool CViewFindCommands::CanFind() const
{
    return !m_view.IsMasterPageMode() && m_view.GetXSubChart() != nullptr;
}

bool CViewFindCommands::CanReplace() const
{
    CZTController *controller = m_view.Viewport().GetController();
    return CanFind() && !m_view.Viewport().IsChartReadOnly() &&
           !(controller && controller->IsReadOnly());
}

} // namespace kvx
