#pragma once
// CCompositeProfDlg: the composite page of the profile settings dialog: the profiles shown one
// beside (or below) the other ("Selected Profiles") and those shown as tabs ("Selected Tabs"),
// picked from "Available Profiles" (every standard profile of the project but the one edited),
// their order in the list last clicked, their layout (the composite layout dialog), their
// format (the composite's box look, whether the members' names show and in which text look,
// through the application's format sheet) and the profile's conditions. A profile stands in at most one of the three lists. Each change is
// written into the edit copy at once; the dialog's OK is enabled while a profile is selected.

#include "Smorvale/Model/XPtr.h"
#include "Widgora/Profiles/IProfileMethodHelper.h"

#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <map>


namespace kvx {

class CProfileDlg;
class XProfile;
class XProject;

class CCompositeProfDlg final : public IProfileMethodHelper
{
public:
    static constexpr unsigned kTemplateId = 5450;
    static constexpr int kAvailableId = 5440;
    static constexpr int kMembersId = 5443;
    static constexpr int kTabsId = 5444;
    static constexpr int kAddId = 1013;
    static constexpr int kRemoveId = 4560;
    static constexpr int kAddTabId = 5441;
    static constexpr int kRemoveTabId = 5442;
    static constexpr int kMoveUpId = 5445;
    static constexpr int kMoveDownId = 5446;
    static constexpr int kFormatId = 4773;
    static constexpr int kLayoutId = 5448;
    static constexpr int kConditionsId = 5449;
    /// The active list: the members, or the tabs.
    enum EActive : int { alMembers = 1, alTabs = 2 };

    CCompositeProfDlg(XProfile *copy, XProject *project, CProfileDlg *owner);
    ~CCompositeProfDlg() override;

    // IProfileMethodHelper
    bool CreatePage(QWidget *host) override;
    /// Writes both lists; false without a copy.
    bool CommitPage() override;
    bool ActivatePage() override;
    bool GetMinTrackSize(QSize *out) const override;

    void OnAdd(bool tabs);
    void OnRemove(bool tabs);
    void OnMoveUp();
    void OnMoveDown();
    void OnLayout();
    /// The composite's format sheet over the copy's box look, text look and name option; the
    /// copy takes what it applies. False when no sheet could open (no copy, no sheet).
    bool OnFormat();
    void OnConditions();
    void SetActive(EActive active);
    EActive Active() const { return m_active; }

    QListWidget *Available() const { return m_available; }
    QListWidget *Members() const { return m_members; }
    QListWidget *Tabs() const { return m_tabs; }
    QPushButton *Button(int id) const;
    void UpdateButtons();

private:
    QListWidget *activeList() const;
    /// Brings the copy's list (`members`, else the tabs) in line with the list control.
    bool writeList(bool members);
    void move(bool up);

    XPtr<XProfile> m_copy;
    XPtr<XProject> m_project;
    CProfileDlg *m_owner;
    EActive m_active = alMembers;
    QPointer<QWidget> m_page;
    QPointer<QListWidget> m_available;
    QPointer<QListWidget> m_members;
    QPointer<QListWidget> m_tabs;
    std::map<int, QPointer<QPushButton>> m_buttons;
};

} // namespace kvx
