// The comment tool: its start on a comment or its box, the editor opened and closed (the close
// one step "Change text"), the hidden comment's return to hidden, and the clicks on the view.

#include "ZentrelClient/Controllers/CommentController.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/StepContinuation.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtCore/QRect>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// The application services object of `project`: the one it was made with, else the
/// process's.
XChartApp *commentApp(XProject *project)
{
    if (XIFHolder *holder = project ? project->GetHolder() : nullptr)
        if (XChartApp *app = holder->getApp())
            return app;
    return CChartAppImpl::CurrentApp();
}

/// The box `element` is (a record box's too); none for another element.
CZTGroupBox *commentBoxOf(CZTElement *element)
{
    return element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                   : nullptr;
}

} // namespace

CCommentController::CCommentController() = default;

CCommentController::~CCommentController()
{
    // A view that goes locks its tool first: the edit is not written then.
    CloseEditorNow(!IsAgentLocked());
    if (m_registered) {
        m_registered = false;
        g_fnForceCloseActiveEditor();
    }
}

bool CCommentController::Attach(QWidget *window, nmMCV::CViewport *viewport)
{
    const bool attached = CSelController::Attach(window, viewport);
    if (!attached)
        return false;
    if (!GetChart())
        return true;
    // The one active editor of the application: another one that refuses to close keeps it.
    XChartApp *app = commentApp(GetProject());
    if (app && app->ActivateNewZTEditor(this) == this) {
        m_registered = true;
        return true;
    }
    if (auto *port = dynamic_cast<CZTViewport *>(viewport))
        port->EditorInfo().Clear();
    return false;
}

CDrawing *CCommentController::GetComment() const
{
    return CDrawing::Of(m_comment.Get());
}

CZTComment *CCommentController::FindComment() const
{
    CDrawing *drawing = GetComment();
    IElementHost *chart = drawing ? CControllerChart::Elements(GetView()) : nullptr;
    return chart ? chart->Finder().FindComment(drawing) : nullptr;
}

CZTGroupBox *CCommentController::GetBox() const
{
    auto *position = dynamic_cast<XChPosition *>(m_position.Get());
    return position ? CControllerChart::FindBox(GetView(), position) : nullptr;
}

bool CCommentController::IsEditing() const
{
    return m_pEditor && m_pEditor->IsEditorActive();
}

void CCommentController::OnActivate()
{
    CZentrelViewBase *view = GetView();
    CZTViewport *viewport = GetViewport();
    IElementHost *chart = view ? CControllerChart::Elements(view) : nullptr;
    if (!view || !viewport || !chart)
        return;
    // The pending start (a command or a click asked for the comment), else the active box.
    CTextEditorInfo &info = viewport->EditorInfo();
    CZTElement *start = nullptr;
    int mode = CZTEditor::smAtEnd;
    QPoint point;
    if (info.HasTarget()) {
        auto *finder = dynamic_cast<CChartFinder *>(&chart->Finder());
        start = finder ? finder->Find(info.Object(), true) : nullptr;
        if (!start)
            if (CDrawing *drawing = CDrawing::Of(info.Object()))
                start = chart->Finder().FindComment(drawing);
        mode = info.Mode();
        point = QPoint(info.Width(), info.Height());
        info.Clear();
    } else {
        start = GetActiveElement();
    }
    if (auto *balloon = start && start->GetType() == zteComment
                            ? dynamic_cast<CZTComment *>(start)
                            : nullptr) {
        m_comment = static_cast<XObj *>(balloon->GetXDrawing());
        XPtr<XObj> owner;
        CDrawingStyleReaders::Anchor(balloon->GetXDrawing(), &owner);
        m_position = owner;
    } else if (CZTGroupBox *box = commentBoxOf(start)) {
        m_position = static_cast<XObj *>(box->GetRecord());
        if (CDrawing *drawing = PositionComment(box->GetRecord()))
            m_comment = static_cast<XObj *>(drawing);
    }
    CZTComment *comment = FindComment();
    if (!comment)
        return; // nothing to edit: the tool stays without an editor until the next switch
    // Scrolled to when a corner of the balloon lies outside the window.
    CDRect rect = comment->GetDrawRect();
    view->ABStoDP(rect);
    const QRect client = view->viewport()->rect();
    if (!client.contains(QPoint(int(rect.left), int(rect.top))) ||
        !client.contains(QPoint(int(rect.right), int(rect.bottom))))
        view->Navigate(comment, false);
    view->SetActiveElement(comment, true, true, true, true);
    OpenEditor(mode, point);
}

void CCommentController::OpenEditor(int mode, QPoint point)
{
    CloseEditorNow(true);
    CZentrelViewBase *view = GetView();
    CZTComment *comment = view ? FindComment() : nullptr;
    CZTEditor *editor = comment ? comment->CreateEditor(view) : nullptr;
    if (!editor) {
        ReturnToSelect();
        return;
    }
    QWidget *control = nullptr;
    {
        CZTViewUpdator updator(view);
        editor->SetStartSelection(mode, point.x(), point.y());
        editor->SetChangesController(this);
        editor->SetZoomFactor(view->GetZoomLevel());
        m_pEditor = editor;
        control = editor->CreateControlWindow(view, true);
        ShowSelection(false, true);
        NotifySelectionChanged();
    }
    if (!control) {
        // No window: the tool stays without an open editor until the next tool change.
        m_pEditor = nullptr;
        editor->SetEditMode(false);
        delete editor;
        view->SetEditElem(nullptr);
        ShowSelection(true, true);
        return;
    }
    if (CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo())
        catalogue->setPropAgent(this);
    control->setFocus();
}

void CCommentController::CloseEditorNow(bool commit)
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    if (!m_pEditor)
        return;
    if (!view) {
        // The view went first: nothing can be written, the editor is let go.
        CZTEditor *editor = m_pEditor;
        m_pEditor = nullptr;
        delete editor;
        return;
    }
    XPtr<CZTController> self(this);
    const bool wasBusy = m_bBusy;
    m_bBusy = true;
    {
        CZTViewUpdator updator(view);
        QWidget *control = m_pEditor->GetControl();
        const bool hadFocus = control && control->hasFocus();
        CZTEditor *editor = m_pEditor;
        editor->HideEditor();
        // The balloon may have left the chart meanwhile (another view's undo): nothing of the
        // edit can be written then, and the editor must not reach the element it kept.
        const bool shown = FindComment() && FindComment() == editor->GetEditElement();
        if (shown)
            editor->SetEditMode(false);
        view->SetEditElem(nullptr);
        if (commit && shown && model) {
            CZTTransaction step(model, CZTEditActions::Name(EZTEditAction::ChangeText), this);
            const bool changed = editor->Update();
            step.End();
            // The first text typed into a comment Insert Comment just made is part of its step.
            if (changed)
                model->Continuation().Continue(dynamic_cast<XChProject *>(model->GetProject()),
                                               m_comment.Get());
        }
        m_pEditor = nullptr;
        delete editor;
        ShowSelection(true, true);
        NotifySelectionChanged();
        if (hadFocus)
            view->setFocus();
    }
    m_bBusy = wasBusy;
}

void CCommentController::CloseEditor(CZTEditor *editor)
{
    CZentrelViewBase *view = GetView();
    if (!editor || editor != m_pEditor || !view)
        return;
    // The editor asks from inside its own key handling: it is closed once that returned.
    XPtr<CCommentController> self(this);
    QTimer::singleShot(0, view, [self, editor] {
        if (self->m_pEditor != editor)
            return;
        CZTViewUpdator updator(self->GetView());
        self->CloseEditorNow(true);
        self->ReturnToSelect();
    });
}

void CCommentController::ReturnToSelect()
{
    m_bActive = false;
    CSelController::ReturnToSelect();
}

void CCommentController::OnDeactivate(CONTROLLER_TYPE_ENUM next)
{
    (void)next;
    XPtr<CZTController> self(this);
    CloseEditorNow(true);
    CZentrelViewBase *view = GetView();
    const bool wasBusy = m_bBusy;
    m_bBusy = true;
    if (view) {
        CZTViewUpdator updator(view);
        CZTComment *comment = FindComment();
        IElementHost *chart = comment ? comment->GetChart() : nullptr;
        const bool hidden = chart && (!chart->Settings().IsShowComments() ||
                                      comment->IsForceHideComment());
        if (comment && hidden && !comment->IsForceShowComment()) {
            // The chart hides it: it disappears again, and is no longer selected.
            view->viewport()->update();
            view->UnselectElement(comment, false);
        }
        CZTSelection *selection = GetSelection();
        if (selection && selection->GetCount() == 0)
            if (CZTGroupBox *box = GetBox())
                view->SetActiveElement(box, true, true, true, true);
    }
    m_bActive = false;
    m_bBusy = wasBusy;
}

bool CCommentController::OnDeActivateEditor(XChartApp *)
{
    if (m_bBusy)
        return false;
    m_registered = false;
    if (!m_bActive)
        return true;
    XPtr<CZTController> self(this);
    // Another step is about to begin: the edit is written now, and the select tool comes back
    // once the step that asked has run.
    CloseEditorNow(true);
    m_bActive = false;
    if (CZTViewport *viewport = GetViewport())
        viewport->RequestTool(CT_SELECT, false, true, 0);
    return true;
}

// ---- the clicks on the view ----

bool CCommentController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !m_pEditor)
        return true;
    XPtr<CZTController> self(this);
    CZTViewUpdator updator(view);
    CloseEditorNow(true);
    // As a double click there: what the press hits becomes the active element (nothing hit:
    // the selection empties), and the select tool returns.
    m_bActive = false;
    OnDoubleClick(point);
    return true;
}

bool CCommentController::OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CHitTestInfo hit;
    if (HitTest(point, hit) && hit.GetElHitTestInfo() &&
        int(hit.GetElHitTestInfo()->GetType()) == kCommentMarkHit)
        return true; // the marker of a box: its comment is the one being edited, or opens so
    return CSelController::OnLButtonDblClk(modifiers, point);
}

} // namespace kvx
