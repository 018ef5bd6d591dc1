#pragma once
// CManageDialog: the one list dialog behind Manage Profiles, Manage Directories, Manage
// Reports and Manage Groups. It knows nothing of what it lists: it shows the names of an items
// holder's edit copies and turns each button into a call on the holder (add and edit open the
// item's own design dialog through it), and every change it makes itself (copy, delete, move,
// rename in place) into one undoable step through the applyer: begin, the holder's change,
// apply, end. So it has Close and no Cancel. An item the holder marks locked can be selected
// and copied but neither edited, renamed nor deleted; a rename to an empty text keeps the old
// name. In a check list, an item that cannot be checked is drawn dimmed and a check mark set
// on it is taken back. The reports form also has Predefined, which chooses the predefined
// reports shown. Its size and place are kept under "ManageDialog".

#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Lists/ExtListCtrl.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <vector>


namespace kvx {

class IApplyer;
class IConstantEdit;
class IXItemsHolder;
class XObj;
class XProject;

class CManageDialog final : public CZTDialog
{
public:
    enum EDialogType : int {
        dtProfiles = 0,
        dtDirectories = 1,
        dtReports = 2,
        dtGroups = 3,
    };
    static constexpr unsigned kLabelId = 1570;
    static constexpr unsigned kListId = 5211;
    static constexpr unsigned kAddId = 1013;
    static constexpr unsigned kEditId = 1322;
    static constexpr unsigned kCopyId = 5437;
    static constexpr unsigned kDeleteId = 1252;
    static constexpr unsigned kUpId = 1005;
    static constexpr unsigned kDownId = 1008;
    static constexpr unsigned kCloseId = 1;
    static constexpr unsigned kPredefinedId = 5456;
    static constexpr const char *kPlacement = "ManageDialog";

    /// None of the pointers is owned; `applyer` may be null (changes are then not stepped).
    CManageDialog(EDialogType type, IXItemsHolder *holder, IApplyer *applyer, XProject *project,
                  bool allowDelete, IConstantEdit *constants, QWidget *parent = nullptr);
    ~CManageDialog() override;

    /// The dialog resource, title, list label, delete question and help topic of `type`.
    static unsigned TemplateOf(EDialogType type);
    static QString TitleOf(EDialogType type);
    static QString LabelOf(EDialogType type);
    static QString QuestionOf(EDialogType type);
    static int HelpIdOf(EDialogType type);
    int GetHelpID() const override { return HelpIdOf(m_type); }

    CZTExtListCtrl *List() const { return m_list; }
    QPushButton *Button(unsigned id) const;
    /// The selected entry; -1 for none.
    int Selected() const;

    // The buttons.
    void OnAdd();
    void OnEdit();
    void OnCopy();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnPredefined();

    /// Rebuilds the list from the holder, the holder's current item selected.
    void Refill();
    void UpdateButtons();

protected:
    void OnInitDialog() override;

private:
    void onNotify(const CListNotify &notice, bool *stop);
    /// After a check box of `row` changed (or was about to): the holder follows, or a check
    /// mark the holder refuses is taken back.
    void onCheckChanged(int row);
    /// The dialog active again, its list focused, after a dialog it opened has closed.
    void takeKeys();
    bool locked(int index) const;
    /// The selected entry when its item is listed; -1 otherwise.
    int selectedItem() const;
    void selectRow(int row);
    void fitColumn();
    void beginChange();
    void endChange();
    void cancelChange();

    IConstantEdit *m_constants;
    IXItemsHolder *m_holder;
    IApplyer *m_applyer;
    EDialogType m_type;
    XProject *m_project;
    bool m_refilling = false;
    bool m_allowDelete;
    QPointer<CZTExtListCtrl> m_list;
    QPointer<QLabel> m_label;
    std::vector<XPtr<XObj>> m_listed;
    std::vector<QPointer<QPushButton>> m_buttons;
};

} // namespace kvx
