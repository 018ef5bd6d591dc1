#include "ZentrelClient/View/ViewCommentCommands.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Panels/ICommentsEdit.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

ICommentsEdit *commentsEdit()
{
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    return app ? app->Services().Find<ICommentsEdit>() : nullptr;
}

} // namespace

CViewCommentCommands::CViewCommentCommands(CZentrelView &view)
    : m_view(view)
{
    Register();
}

bool CViewCommentCommands::CanAddComment() const
{
    ICommentsEdit *edit = commentsEdit();
    return edit && edit->CanAddComment(&m_view);
}

bool CViewCommentCommands::AddComment()
{
    ICommentsEdit *edit = commentsEdit();
    XPtr<XObj> made;
    if (!edit || !g_fnForceCloseActiveEditor() || !edit->AddComment(&m_view, &made) || !made)
        return false;
    // The chart was laid out again: the balloon is found anew (none while comments are hidden).
    IElementHost *chart = CControllerChart::Elements(&m_view);
    auto *finder = chart ? dynamic_cast<CChartFinder *>(&chart->Finder()) : nullptr;
    CZTElement *balloon = finder ? finder->Find(made.Get(), false) : nullptr;
    if (balloon && balloon->GetType() == zteComment)
        m_view.Viewport().StartEditor(balloon, nullptr, 0, 0, 0, false, true, 0);
    return true;
}

XObj *CViewCommentCommands::CommentToDelete() const
{
    CZTSelection *selection = m_view.GetSelection();
    CZTElement *active = selection ? selection->GetActiveElement() : nullptr;
    if (!active || m_view.Viewport().IsChartReadOnly())
        return nullptr;
    if (active->GetType() == zteComment)
        if (auto *balloon = dynamic_cast<CZTFreeObj *>(active))
            return balloon->GetXDrawing();
    auto *box = dynamic_cast<CZTGroupBox *>(active);
    CDrawing *comment = box ? PositionComment(box->GetRecord()) : nullptr;
    return comment;
}

bool CViewCommentCommands::DeleteComment()
{
    ICommentsEdit *edit = commentsEdit();
    XObj *comment = CommentToDelete();
    if (!edit || !comment || !g_fnForceCloseActiveEditor())
        return false;
    nmZTUI::View::CXObjList list;
    list.AddTail(comment);
    return edit->DeleteComments(list);
}

void CViewCommentCommands::Register()
{
    m_view.ViewCommands().Register(
        nmCommand::kDeleteComment, [this](unsigned) { DeleteComment(); },
        [this](nmZTUI::Commands::CCmdUIState &state) {
            state.Enable(commentsEdit() && CommentToDelete());
        });
    m_view.ViewCommands().Register(
        nmCommand::kNewComment, [this](unsigned) { AddComment(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(CanAddComment()); });
}

} // namespace kvx
