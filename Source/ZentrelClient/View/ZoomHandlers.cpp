#include "ZentrelClient/View/ZoomHandlers.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

namespace kvx {

void CZoomStepHandler::Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state)
{
    if (!view) {
        state.Enable(false);
        return;
    }
    const CZTViewZoomCommands &zoom = view->ZoomCommands();
    state.Enable(m_direction == eIn ? zoom.CanZoomIn() : zoom.CanZoomOut());
}

void CZoomStepHandler::Execute(CZentrelViewBase *view)
{
    if (!view)
        return;
    g_fnForceCloseActiveEditor();
    CZTViewZoomCommands &zoom = view->ZoomCommands();
    if (m_direction == eIn)
        zoom.DoZoomIn();
    else
        zoom.DoZoomOut();
}

void CFitToWindowHandler::Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state)
{
    state.Enable(view != nullptr);
    state.SetCheck(view && view->CZTZoomView::GetZoomMode() == CZTZoomView::zmFit ? 1 : 0);
}

void CFitToWindowHandler::Execute(CZentrelViewBase *view)
{
    if (!view || view->CZTZoomView::GetZoomMode() == CZTZoomView::zmFit)
        return;
    // The view's fit closes the active in-place editor first.
    view->ZoomCommands().DoZoomToFit();
}

void COverviewHandler::Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state)
{
    state.Enable(view != nullptr);
    state.SetCheck(view && view->IsOverviewShown() ? 1 : 0);
}

void COverviewHandler::Execute(CZentrelViewBase *view)
{
    if (view)
        view->DoOverviewWindow();
}

} // namespace kvx
