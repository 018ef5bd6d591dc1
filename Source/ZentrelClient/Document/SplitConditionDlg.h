#pragma once
// CSplitConditionDlg: the "Condition" dialog of the split, the condition whose boxes start
// sub-charts, edited with the criteria editor (its full form, the constants part hidden).
// OK builds the condition from the editor into the caller's reference (an empty one is no
// condition); a condition the editor cannot build keeps the dialog open.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

class QPushButton;

namespace kvx {

class CExpressionCtrl;
class IConstantEdit;
class XProject;

class CSplitConditionDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 4365;
    static constexpr int kEditorId = 4121;
    static constexpr int kConstantsId = 4614;

    /// Over `project`'s fields, starting from `condition` (filled on OK).
    CSplitConditionDlg(XProject *project, XPtr<CExpression> &condition, IConstantEdit *constants,
                       QWidget *parent = nullptr);
    ~CSplitConditionDlg() override;

    CExpressionCtrl *Editor() const { return m_editor; }

protected:
    void OnInitDialog() override;
    void accept() override;

private:
    XPtr<XProject> m_project;
    XPtr<CExpression> &m_condition;
    IConstantEdit *m_constants = nullptr;
    CExpressionCtrl *m_editor = nullptr;
    QPushButton *m_constantsButton = nullptr;
};

} // namespace kvx
