#include "ZentrelClient/View/Handlers/ViewHandlerKeeper.h"

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/View/Handlers/AlignHandlers.h"
#include "ZentrelClient/View/Handlers/AnchorHandlers.h"
#include "ZentrelClient/View/Handlers/CommentHandlers.h"
#include "ZentrelClient/View/Handlers/HyperlinkHandlers.h"
#include "ZentrelClient/View/Handlers/LabelHandlers.h"
#include "ZentrelClient/View/Handlers/OrderHandlers.h"
#include "ZentrelClient/View/Handlers/SaveAsHandlers.h"
#include "ZentrelClient/View/Handlers/TrackChangesHandlers.h"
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
    AddHandler(kSendBackward, std::make_shared<CMoveFreeObjectHandler<false, true>>());
    AddHandler(kBringForward, std::make_shared<CMoveFreeObjectHandler<true, true>>());
    AddHandler(kBringToFront, std::make_shared<CMoveFreeObjectHandler<true, false>>());
    AddHandler(kSendToBack, std::make_shared<CMoveFreeObjectHandler<false, false>>());
    AddHandler(kAlignLeft, std::make_shared<CAlignFreeObjectHandlerBase<1>>());
    AddHandler(kAlignCenter, std::make_shared<CAlignFreeObjectHandlerBase<2>>());
    AddHandler(kAlignRight, std::make_shared<CAlignFreeObjectHandlerBase<3>>());
    AddHandler(kAlignTop, std::make_shared<CAlignFreeObjectHandlerBase<4>>());
    AddHandler(kAlignMiddle, std::make_shared<CAlignFreeObjectHandlerBase<5>>());
    AddHandler(kAlignBottom, std::make_shared<CAlignFreeObjectHandlerBase<6>>());
    AddHandler(kAddHyperlink, std::make_shared<CEditHyperLinkHandler>());
    AddHandler(kEditHyperlink, std::make_shared<CEditHyperLinkHandler>());
    AddHandler(kRemoveHyperlink, std::make_shared<CRemoveHyperLinkHandler>());
    AddHandler(kFileSaveAs, std::make_shared<CSaveAsHandler>());
    AddHandler(kSaveAsCurrent, std::make_shared<TSaveAsHandler<25>>());
    AddHandler(kSaveAsVersion9, std::make_shared<TSaveAsHandler<21>>());
    AddHandler(kSaveAsTemplate, std::make_shared<TSaveAsHandler<26>>());
    AddHandler(kSaveAsXml, std::make_shared<TSaveAsHandler<28>>());
    AddHandler(kSaveAsJpeg, std::make_shared<TSaveAsHandler<260>>());
    AddHandler(kTrackChanges, std::make_shared<CTrackChangesCommonHandler<9>>());
    AddHandler(kAcceptAllChanges, std::make_shared<CTrackChangesCommonHandler<5>>());
    AddHandler(kRejectAllChanges, std::make_shared<CTrackChangesCommonHandler<7>>());

    AddHandler(kZoomIn, std::make_shared<CZoomStepHandler>(CZoomStepHandler::eIn));
    AddHandler(kZoomOut, std::make_shared<CZoomStepHandler>(CZoomStepHandler::eOut));
    AddHandler(kFitToWindow, std::make_shared<CFitToWindowHandler>());
    AddHandler(kThumbnail, std::make_shared<COverviewHandler>());
}

} // namespace kvx::nmHandler
