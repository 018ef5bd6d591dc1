#pragma once
// CSelectGroupDlg: "Select group", the choice of one of the project's expression groups, which
// the chart view then works on. The list shows the groups in the project's order, each by its
// name ("--invalid name--" for a group that is no named object) with its id; the group of the
// id given is selected, the first group when no group has that id. OK answers the selected
// group's id, or the id given when the list is empty.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Model/XPtr.h"

class QComboBox;

namespace kvx {

class XChProject;
class XProject;

class CSelectGroupDlg final : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 6702;
    static constexpr int kGroupBox = 6701;

    /// Holds a reference to `project` as a chart project (none for a null project or one
    /// that is no chart project) for the dialog's life.
    CSelectGroupDlg(XProject *project, long groupId, QWidget *parent = nullptr);
    ~CSelectGroupDlg() override;

    long GetGroupId() const { return m_groupId; }
    QComboBox *GroupBox() const { return m_groupBox; }

    /// Runs the dialog through the prompter: 1 (OK) or 2 (Cancel).
    int DoModal();
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    XPtr<XChProject> m_project;
    long m_groupId;
    QComboBox *m_groupBox = nullptr;
};

} // namespace kvx
