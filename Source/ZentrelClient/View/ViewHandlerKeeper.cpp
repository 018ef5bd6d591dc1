#include "ZentrelClient/View/ViewHandlerKeeper.h"

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/View/ZoomHandlers.h"

namespace kvx {

CViewHandlerKeeper::CViewHandlerKeeper(CZentrelViewBase *view)
    : CHandlerKeeper(view)
{
    AddHandler(nmCommand::kZoomIn, std::make_shared<CZoomStepHandler>(CZoomStepHandler::eIn));
    AddHandler(nmCommand::kZoomOut, std::make_shared<CZoomStepHandler>(CZoomStepHandler::eOut));
    AddHandler(nmCommand::kFitToWindow, std::make_shared<CFitToWindowHandler>());
    AddHandler(nmCommand::kThumbnail, std::make_shared<COverviewHandler>());
}

} // namespace kvx
