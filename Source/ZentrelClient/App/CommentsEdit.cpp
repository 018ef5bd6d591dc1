#include "ZentrelClient/App/CommentsEdit.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "Widgora/PropList/ListFontSheet.h"
#include "ZentrelClient/Texts/CommentEditTexts.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <algorithm>
#include <vector>

namespace kvx {
namespace {

XProject *projectOf(XObj *object)
{
    auto *element = dynamic_cast<XObject *>(object);
    return element && !element->IsDeleted() ? element->GetProject() : nullptr;
}

bool isComment(XObj *object)
{
    CDrawing *drawing = object ? CDrawing::Of(object) : nullptr;
    return drawing && !drawing->IsDeleted() && drawing->Type() == CDrawing::typeComment;
}

} // namespace

bool CCommentsEdit::Target(CZTView *view, CZTModel *&model, CZTBox *&box)
{
    model = view ? m_models.ModelOfProject(view->getXProject()) : nullptr;
    CZTSelection *selection = view ? view->GetSelection() : nullptr;
    auto *hot = selection ? dynamic_cast<CZTGroupBox *>(selection->GetActiveElement()) : nullptr;
    box = hot ? hot->AsBox() : nullptr;
    return model && box && view->GetTessarin() && CChartEditStep::Editable(*model) &&
           !PositionComment(hot->GetRecord());
}

bool CCommentsEdit::CanAddComment(CZTView *view)
{
    CZTModel *model = nullptr;
    CZTBox *box = nullptr;
    return Target(view, model, box);
}

bool CCommentsEdit::AddComment(CZTView *view, XPtr<XObj> *out)
{
    CZTModel *model = nullptr;
    CZTBox *box = nullptr;
    if (out)
        out->Release();
    return Target(view, model, box) && model->InsertComment(box, view->GetTessarin(), out);
}

bool CCommentsEdit::DeleteComments(const nmZTUI::View::CXObjList &comments)
{
    if (comments.IsEmpty())
        return false;
    XProject *project = projectOf(comments.GetAt(0));
    CZTModel *model = m_models.ModelOfProject(project);
    if (!model || !CChartEditStep::Editable(*model))
        return false;
    // Each comment once: a row listed in two selection areas is still one comment.
    nmZTUI::View::CXObjList once;
    for (XObj *comment : comments.Objects()) {
        if (!isComment(comment) || projectOf(comment) != project ||
            !CChartEditStep::Owns(*model, comment))
            return false;
        if (std::find(once.Objects().begin(), once.Objects().end(), comment) ==
            once.Objects().end())
            once.AddTail(comment);
    }
    CZTTransaction step(model, commentEditString(nmCommentEditText::kDeleteCommentStep));
    if (!model->DeleteObjects(&once, nullptr, nullptr)) {
        step.Cancel();
        return false;
    }
    return step.End(1) == 0;
}

bool CCommentsEdit::ModifyComment(XObj *comment, const QString &rtf, XProperty *style)
{
    XProject *project = projectOf(comment);
    CZTModel *model = m_models.ModelOfProject(project);
    if (!model || !isComment(comment) || !CChartEditStep::Editable(*model) ||
        !CChartEditStep::Owns(*model, comment))
        return false;
    CZTEditStep step(project, EZTEditAction::ChangeText);
    if (style && style->GetMembers() != 0 && !model->ApplyObject(comment, style, 0, nullptr)) {
        step.Cancel();
        return false;
    }
    XVariant value;
    value.SetText(rtf);
    if (!model->ChangeContents(value, comment, 0, nullptr)) {
        step.Cancel();
        return false;
    }
    if (XIFHolder *host = project->GetHolder())
        if (XUserInfo *user = host->getUserInfo()) {
            QString name;
            user->CurrentUser(name);
            if (!name.isEmpty())
                step.SetCommentAuthor(CDrawing::Of(comment),
                                      reinterpret_cast<const char16_t *>(name.utf16()));
        }
    return step.End() < 10;
}

bool CCommentsEdit::RunFontSheet(CStdPropList &list, QWidget *parent)
{
    return CListFontSheet::Run(list, parent, formatString(nmFormatText::kFontSheet)) == 1;
}

} // namespace kvx
