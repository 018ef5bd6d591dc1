#pragma once
// CGroupExprPg: the first page of the group options sheet: the name of the group (or of the
// conditional format or chart rule the sheet edits) and its condition in the criteria editor,
// optionally with the "View Group" check box. The page keeps the name and the check value
// while its window comes and goes; OK writes the name and the condition into the group copy,
// an empty condition as the condition that every box meets. The page cannot be left while
// the editor's condition does not read (the editor says why).

#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kvx {

class CGroupDialog;
class IConstantEdit;
class XProject;

class CGroupExprPg final : public CExtPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 170;
    static constexpr unsigned kPlaceholderId = 32769;
    static constexpr unsigned kNameLabelId = 5225;
    static constexpr unsigned kNameId = 5219;
    static constexpr unsigned kViewGroupId = 5208;
    /// The editor's rectangle without a placeholder, in pixels.
    static constexpr int kEditorWidth = 734;
    static constexpr int kEditorHeight = 238;

    /// `nameLabel` empty keeps the template's "&Group Name:".
    CGroupExprPg(CGroupDialog &sheet, const QString &tabCaption, const QString &nameLabel,
                 const QString &name, XProject *project, bool groupFlag,
                 IConstantEdit *constants);
    ~CGroupExprPg() override;

    void SetShowViewGroup(bool show) { m_showViewGroup = show; }
    void SetViewGroup(int value) { m_viewGroup = value; }
    int ViewGroup() const { return m_viewGroup; }
    const QString &NameText() const { return m_name; }

    /// Shows `criteria` in the editor again (the group's condition after its fields changed);
    /// nothing while the page's window does not exist (it starts from the group's condition).
    void ReloadExpression(CExpression *criteria);

    // The page's controls while its window exists (null otherwise).
    CExpressionCtrl *Editor() const { return m_editor; }
    QLineEdit *NameEdit() const { return m_nameEdit; }
    QLabel *NameLabel() const { return m_nameLabel; }
    QCheckBox *ViewGroupCheck() const { return m_viewGroupCheck; }

    int OnKillActive() override;
    int OnApply() override;
    QSize minimumSizeHint() const override;

protected:
    void OnInitDialog() override;

private:
    /// Reads the name edit and the check box into the page's values.
    void exchangeFromControls();

    CGroupDialog &m_sheet;
    QString m_nameLabelText;
    QString m_name;
    XPtr<XProject> m_project;
    bool m_groupFlag;
    IConstantEdit *m_constants;
    bool m_showViewGroup = false;
    int m_viewGroup = 0;
    QSize m_initialSize;
    QPointer<CExpressionCtrl> m_editor;
    QPointer<QLineEdit> m_nameEdit;
    QPointer<QLabel> m_nameLabel;
    QPointer<QCheckBox> m_viewGroupCheck;
};

} // namespace kvx
