#include "ZentrelClient/View/Handlers/ViewHandlerKeeper.h"

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/View/Handlers/AnchorHandlers.h"
#include "ZentrelClient/View/Handlers/CommentHandlers.h"
#include "ZentrelClient/View/Handlers/LabelHandlers.h"
#include "ZentrelClient/View/ZoomHandlers.h"

namespace kvx::nmHandler {

CViewHandlerKeeper::CViewHandlerKeeper(CZentrelViewBase *view)
    : CHandlerKeeper(view)
{
    using namespace nmCommand;
    AddHandler(kInsertLabel, std::make_shared<CAddLabelHandler>());
    AddHandler(kDeleteLabel, std::make_shared<CDeleteLabelHandler>());
    AddHandler(kEditLabel, std::make_shared<CEditLabelHandler>());
    AddHandler(kNewComment, std::make_shared<CAddCommentHandler>());
    AddHandler(kEditComment, std::make_shared<CEditCommentHandler>());
    AddHandler(kDeleteComment, std::make_shared<CDeleteCommentHandler>());
    AddHandler(kShowComment, std::make_shared<CShowCommentHandler>());
    AddHandler(kHideComment, std::make_shared<CHideCommentHandler>());
    AddHandler(kAddAnchor, std::make_shared<CSetAnchorHandler>());
    AddHandler(kRemoveAnchor, std::make_shared<CSetUnanchorHandler>());
    AddHandler(kAnchorMenu, std::make_shared<CSetAnchorHandler1>());

    AddHandler(kZoomIn, std::make_shared<CZoomStepHandler>(CZoomStepHandler::eIn));
    AddHandler(kZoomOut, std::make_shared<CZoomStepHandler>(CZoomStepHandler::eOut));
    AddHandler(kFitToWindow, std::make_shared<CFitToWindowHandler>());
    AddHandler(kThumbnail, std::make_shared<COverviewHandler>());
}

} // namespace kvx::nmHandler
