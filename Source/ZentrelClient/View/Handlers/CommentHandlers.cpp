#include "ZentrelClient/View/Handlers/CommentHandlers.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/EditChart/ZTEditChartBase.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Elements/ChartFinder.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/StepContinuation.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Model/ZTEditChartList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/CommentEditTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cmath>

namespace kvx::nmHandler {

using nmZTUI::Commands::CCmdUIState;

namespace {

CZentrelView *mainView(CZTController *controller)
{
    return controller ? dynamic_cast<CZentrelView *>(controller->GetView()) : nullptr;
}

/// The comment the Delete command takes: the hot box's, else the comment balloon selected
/// itself while the select tool edits; none.
CDrawing *commentToDelete(CZTController *controller)
{
    if (CZTGroupBox *box = CBaseCommentHandler::GetHotBox(controller))
        return PositionComment(box->GetRecord());
    if (!controller || controller->GetType() != CT_SELECT || controller->IsReadOnly())
        return nullptr;
    CZTSelection *selection = controller->GetSelection();
    auto *balloon =
        selection ? dynamic_cast<CZTComment *>(selection->GetActiveElement()) : nullptr;
    CDrawing *drawing = balloon ? balloon->GetXDrawing() : nullptr;
    return drawing && drawing->Type() == CDrawing::typeComment ? drawing : nullptr;
}

/// The drawable comment of `box` in the chart `view` shows; none.
CZTComment *commentOf(CZTView *view, CZTGroupBox *box)
{
    CDrawing *drawing = box ? PositionComment(box->GetRecord()) : nullptr;
    IElementHost *chart = drawing && view && view->GetTessarin()
                              ? CControllerChart::Elements(view)
                              : nullptr;
    return chart ? chart->Finder().FindComment(drawing) : nullptr;
}

} // namespace

CZTController *CBaseCommentHandler::GetController(CZentrelViewBase *view)
{
    auto *main = dynamic_cast<CZentrelView *>(view);
    return main ? main->Viewport().GetController() : nullptr;
}

CZTGroupBox *CBaseCommentHandler::GetHotBox(CZTController *controller)
{
    if (!controller || controller->GetType() != CT_SELECT || controller->IsReadOnly())
        return nullptr;
    CZTSelection *selection = controller->GetSelection();
    if (!selection)
        return nullptr;
    const auto asBox = [](CZTElement *element) {
        auto *node = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                             : nullptr;
        return node && node->AsBox() ? node : nullptr;
    };
    CZTGroupBox *hot = asBox(selection->GetActiveElement());
    if (!hot) {
        for (CZTElement *element : selection->GetSelectionList()) {
            if (CZTGroupBox *box = asBox(element)) {
                if (hot)
                    return nullptr; // more than one box
                hot = box;
            }
        }
    }
    return hot && !(hot->GetPositionFlags() & zpfMultiRecord) ? hot : nullptr;
}

CZTComment *CBaseCommentHandler::GetHotComment(CZTController *controller)
{
    return commentOf(controller ? controller->GetView() : nullptr, GetHotBox(controller));
}

bool CBaseCommentHandler::CanAddComment(CZTController *controller)
{
    CZTGroupBox *box = GetHotBox(controller);
    return box && !PositionComment(box->GetRecord());
}

bool CBaseCommentHandler::HasComment(CZTController *controller)
{
    CZTGroupBox *box = GetHotBox(controller);
    return box && PositionComment(box->GetRecord());
}

bool CBaseCommentHandler::IsVisibleNow(CZTComment &comment)
{
    IElementHost *chart = comment.GetChart();
    const bool shown = chart && chart->Settings().IsShowComments();
    return shown ? !comment.IsForceHideComment() : comment.IsForceShowComment();
}

bool CBaseCommentHandler::IsCommentHidden(CZTController *controller)
{
    CZTComment *comment = HasComment(controller) ? GetHotComment(controller) : nullptr;
    return comment && !IsVisibleNow(*comment);
}

bool CBaseCommentHandler::IsCommentShown(CZTController *controller)
{
    CZTComment *comment = HasComment(controller) ? GetHotComment(controller) : nullptr;
    return comment && IsVisibleNow(*comment);
}

void CBaseCommentHandler::RepaintEverywhere(CZentrelView &view, CZTComment &comment)
{
    CZTModel *model = view.GetModel();
    CDrawing *drawing = comment.GetXDrawing();
    if (!model || !drawing) {
        view.viewport()->update();
        return;
    }
    for (CZTEditChart *chart : model->EditCharts()) {
        if (!chart)
            continue;
        for (CZTView *other : chart->Views()) {
            IElementHost *shown =
                other && other->GetTessarin() ? CControllerChart::Elements(other) : nullptr;
            CZTComment *found = shown ? shown->Finder().FindComment(drawing) : nullptr;
            if (!found)
                continue;
            CDRect rect = found->GetDrawRect();
            other->ABStoDP(rect);
            const QRect device(int(std::floor(rect.left)) - 2, int(std::floor(rect.top)) - 2,
                               int(std::ceil(rect.Width())) + 5, int(std::ceil(rect.Height())) + 5);
            other->viewport()->update(device);
        }
    }
}

bool CBaseCommentHandler::OpenForTyping(CZentrelView &view, CZTGroupBox &box)
{
    CZTComment *balloon = commentOf(&view, &box);
    if (!balloon)
        return false;
    // The comment tool edits the balloon in place; the request is carried out at once.
    view.Viewport().StartEditor(balloon, nullptr, 0, 0, 0, false, false, 0);
    return true;
}

// ---- Insert ----

void CAddCommentHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(CanAddComment(GetController(view)));
}

void CAddCommentHandler::Execute(CZentrelViewBase *view)
{
    CZTController *controller = GetController(view);
    CZentrelView *main = mainView(controller);
    CZTGroupBox *box = CanAddComment(controller) ? GetHotBox(controller) : nullptr;
    CZTModel *model = controller ? controller->GetModel() : nullptr;
    if (!main || !box || !model || !main->GetTessarin() || !g_fnForceCloseActiveEditor())
        return;
    // The step lays the chart out again: the box is found anew by its position.
    XChPosition *position = box->GetRecord();
    XPtr<XObj> made;
    if (!model->InsertComment(box->AsBox(), main->GetTessarin(), &made) || !made)
        return;
    // The insert is the history's newest step: the comment's first text, typed at once, joins it.
    model->Continuation().Offer(dynamic_cast<XChProject *>(model->GetProject()), {made.Get()});
    if (CZTGroupBox *again = CControllerChart::FindBox(main, position))
        OpenForTyping(*main, *again);
}

// ---- Edit ----

void CEditCommentHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(HasComment(GetController(view)));
}

void CEditCommentHandler::Execute(CZentrelViewBase *view)
{
    CZTController *controller = GetController(view);
    CZentrelView *main = mainView(controller);
    CZTGroupBox *box = HasComment(controller) ? GetHotBox(controller) : nullptr;
    if (main && box && g_fnForceCloseActiveEditor())
        OpenForTyping(*main, *box);
}

// ---- Delete ----

void CDeleteCommentHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(commentToDelete(GetController(view)) != nullptr);
}

void CDeleteCommentHandler::Execute(CZentrelViewBase *view)
{
    CZTController *controller = GetController(view);
    CDrawing *comment = commentToDelete(controller);
    CZTModel *model = controller ? controller->GetModel() : nullptr;
    if (!comment || !model || !g_fnForceCloseActiveEditor())
        return;
    nmZTUI::View::CXObjList list;
    list.AddTail(static_cast<XObj *>(comment));
    CZTTransaction step(model, commentEditString(nmCommentEditText::kDeleteCommentStep));
    if (!model->DeleteObjects(&list, nullptr, nullptr))
        step.Cancel();
}

// ---- Show and Hide ----

void CShowCommentHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(IsCommentHidden(GetController(view)));
}

void CShowCommentHandler::Execute(CZentrelViewBase *view)
{
    CZTController *controller = GetController(view);
    CZentrelView *main = mainView(controller);
    CZTComment *comment = GetHotComment(controller);
    if (!main || !comment)
        return;
    comment->ForceShowComment();
    // Scrolled to when a corner lies outside the window.
    CDRect rect = comment->GetDrawRect();
    main->ABStoDP(rect);
    const QRect client = main->viewport()->rect();
    if (!client.contains(QPoint(int(rect.left), int(rect.top))) ||
        !client.contains(QPoint(int(rect.right), int(rect.bottom))))
        main->Navigate(comment, false);
    main->SetActiveElement(comment, true, true, true, true);
    RepaintEverywhere(*main, *comment);
}

void CHideCommentHandler::Update(CZentrelViewBase *view, CCmdUIState &state)
{
    state.Enable(IsCommentShown(GetController(view)));
}

void CHideCommentHandler::Execute(CZentrelViewBase *view)
{
    CZTController *controller = GetController(view);
    CZentrelView *main = mainView(controller);
    CZTComment *comment = GetHotComment(controller);
    if (!main || !comment)
        return;
    comment->ForceHideComment();
    RepaintEverywhere(*main, *comment);
}

} // namespace kvx::nmHandler
