#include "ZentrelClient/View/Handlers/AlignHandlers.h"

#include "Sharvel/Commands/CmdUIState.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/FloatingObjectMover.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx::nmHandler {

using nmZTUI::Commands::CCmdUIState;

namespace {

/// The view's current tool while it may align: a chart shown that takes changes.
CZTController *alignerOf(CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    CZTController *tool = main ? main->Viewport().GetController() : nullptr;
    return tool && !tool->IsReadOnly() && main->GetTessarin() ? tool : nullptr;
}

} // namespace

template <int Kind>
void CAlignFreeObjectHandlerBase<Kind>::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    CZTController *tool = alignerOf(view);
    state.Enable(tool && CFloatingObjectMover::AlignCandidates(tool->GetSelection()).size() >= 2);
}

template <int Kind>
void CAlignFreeObjectHandlerBase<Kind>::Execute(CZentrelViewBase *view)
{
    CZTController *tool = alignerOf(view);
    if (!tool || CFloatingObjectMover::AlignCandidates(tool->GetSelection()).size() < 2)
        return;
    CZTViewUpdator updator(static_cast<CZentrelView *>(view));
    CFloatingObjectMover mover(*tool);
    mover.AlignFloatingObjects(Kind);
}

template class CAlignFreeObjectHandlerBase<1>;
template class CAlignFreeObjectHandlerBase<2>;
template class CAlignFreeObjectHandlerBase<3>;
template class CAlignFreeObjectHandlerBase<4>;
template class CAlignFreeObjectHandlerBase<5>;
template class CAlignFreeObjectHandlerBase<6>;

} // namespace kvx::nmHandler
