#pragma once
// CGroupDialog: the group options sheet, the one editor of a named condition over the boxes of
// a chart: a new or an existing group of the group list, a conditional format or a chart rule
// (the header mode picks the window title, the first tab's caption, the name label and the
// help topic). Its pages: the name and condition (CGroupExprPg) and, for groups only, what
// happens to the boxes outside (CGroupDispOptsDlg). It writes into the caller's group copy
// only, on OK; the caller checks the name and stores the copy. Its button row carries the
// chart's constants. While it is open it follows the application's notices: when fields of
// its project change type, the group's condition follows and the editor shows it again.

#include "Panovex/Dialogs/HelpPropertySheet.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Smorvale/Model/XPtr.h"

#include <memory>

namespace kvx {

class CGroupDispOptsDlg;
class CGroupExprPg;
class IConstantEdit;
class XGroup;
class XProject;

class CGroupDialog final : public CExtHelpPropertySheet, public INotifyElement
{
public:
    enum EHeaderMode : int {
        hmNewGroup = 0,   ///< a new group of the group list, or the chart window's own command
        hmEditGroup = 1,  ///< an existing group of the group list
        hmCondFormat = 2, ///< a conditional format
        hmChartRule = 3,  ///< a chart rule
    };
    static constexpr unsigned kConstantsId = 5602;

    CGroupDialog(XProject *project, XGroup *group, bool groupFlag, QWidget *parent,
                 IConstantEdit *constants, bool showViewGroup, EHeaderMode mode);
    ~CGroupDialog() override;

    /// The "View Group" check value shown (before the sheet shows) and read after it closed.
    void SetSelGroup(int value);
    int GetSelGroup() const;

    static const QString &GetStrEmptyCondFormName();
    /// A pattern with one "%s", the name taken.
    static const QString &GetStrCondFormNameExists();
    /// The window title of `mode`.
    static QString TitleOf(EHeaderMode mode);
    /// The help topic of a sheet titled `title`.
    static int HelpIdOf(const QString &title);

    XGroup *Group() const { return m_group.Get(); }
    XProject *Project() const { return m_project.Get(); }
    EHeaderMode Mode() const { return m_mode; }
    CGroupExprPg *ExpressionPage() const { return m_expressionPage.get(); }
    CGroupDispOptsDlg *DisplayPage() const { return m_displayPage.get(); }

    void GetButtons(std::vector<ButtonInfo> &buttons) override;
    /// Closes the application's open in-place editor, then shows the chart's constants.
    void OnCallConstants();

    void OnItemsChanged(XUpdator *updator) override;

protected:
    void OnInitDialog() override;

private:
    XPtr<XProject> m_project;
    XPtr<XGroup> m_group;
    QString m_title;
    EHeaderMode m_mode;
    IConstantEdit *m_constants;
    std::unique_ptr<CGroupExprPg> m_expressionPage;
    std::unique_ptr<CGroupDispOptsDlg> m_displayPage;
};

} // namespace kvx
