#include "ZentrelClient/View/Handlers/TrackChangesHandlers.h"

#include "Panovex/Panels/ITrackChangesCommands.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XIFHolder.h"

namespace kvx::nmHandler {

using nmZTUI::Commands::CCmdUIState;

ITrackChangesCommands *TrackChangesPanel(CZentrelViewBase *view)
{
    XChartApp *app = view ? view->getXChartApp() : nullptr;
    return app ? app->Services().Find<ITrackChangesCommands>() : nullptr;
}

template <int Command>
void CTrackChangesCommonHandler<Command>::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    ITrackChangesCommands *panel = TrackChangesPanel(view);
    state.Enable(panel && panel->IsCommandEnabled(Command));
    if constexpr (Command == ITrackChangesCommands::eTracking)
        state.SetCheck(panel && panel->IsTrackingOn() ? 1 : 0);
}

template <int Command>
void CTrackChangesCommonHandler<Command>::Execute(CZentrelViewBase *view)
{
    if (ITrackChangesCommands *panel = TrackChangesPanel(view);
        panel && panel->IsCommandEnabled(Command))
        panel->CarryOut(Command, 0);
}

template class CTrackChangesCommonHandler<9>;
template class CTrackChangesCommonHandler<5>;
template class CTrackChangesCommonHandler<7>;

} // namespace kvx::nmHandler
