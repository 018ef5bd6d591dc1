#pragma once
// CCommentsEdit: the application's answer to the comments panel (ICommentsEdit). A comment is
// added to the selected box of a chart view on the chart model of the view's document; a
// deletion and a text change run on the model of the comments' document. Each is one step:
// "Insert comment", "Delete comment", "Change text" (the text with its style and its author,
// the current user). The font sheet of a comment's selected text is the program's font sheet
// ("Font Properties") over the list the editor gives.

#include "Panovex/Panels/ICommentsEdit.h"

namespace kvx {

class CZTBox;
class CZTModel;
class IChartModelFinder;

class CCommentsEdit final : public ICommentsEdit
{
public:
    explicit CCommentsEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool AddComment(CZTView *view, XPtr<XObj> *out) override;
    bool CanAddComment(CZTView *view) override;
    bool DeleteComments(const nmZTUI::View::CXObjList &comments) override;
    bool ModifyComment(XObj *comment, const QString &rtf, XProperty *style) override;
    bool RunFontSheet(CStdPropList &list, QWidget *parent) override;

private:
    /// The editable model of the view's document and the box a comment goes to; false when
    /// there is none or the box has one already.
    bool Target(CZTView *view, CZTModel *&model, CZTBox *&box);

    IChartModelFinder &m_models;
};

} // namespace kvx
