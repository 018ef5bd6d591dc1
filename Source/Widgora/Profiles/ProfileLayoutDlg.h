#pragma once
// CProfileLayoutDlg: "Composite Profile Layout", in which the user arranges a composite
// profile's members as rows or as columns and, for columns, types each member's share of the
// width in a list ("35 %"). A share that is negative or not a number becomes 0. OK writes the
// arrangement and every listed share into the profile's edit copy; Cancel writes nothing.
// Members the project no longer finds are not listed and keep their stored shares. The
// "fixed width" box and the list are enabled only in the column arrangement, the list only
// while the box is checked.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Lists/ListRecords.h"
#include "Smorvale/Model/XPtr.h"

#include <map>

class QCheckBox;
class QRadioButton;

namespace kvx {

class CLayoutListCtrl;
class IProfileLayout;
class XChProject;

class CProfileLayoutDlg : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 5651;
    static constexpr int kHelpId = 115;
    static constexpr int kRowsId = 5448;
    static constexpr int kColumnsId = 5449;
    static constexpr int kFixedId = 5432;
    static constexpr int kListId = 5450;

    /// `profile` and `project` are kept for the dialog's life; either null leaves it empty.
    CProfileLayoutDlg(IProfileLayout *profile, XChProject *project, QWidget *parent = nullptr);
    ~CProfileLayoutDlg() override;

    int GetHelpID() const override;

    void LoadData();
    void SaveData();
    void UpdateUI();

    QRadioButton *RowsButton() const { return m_rows; }
    QRadioButton *ColumnsButton() const { return m_columns; }
    QCheckBox *FixedBox() const { return m_fixed; }
    CLayoutListCtrl *List() const { return m_list; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void OnListNotify(const CListNotify &notice, bool *stop);
    void OnLvnEndlabeleditListWidth(const CListNotify &notice, bool *stop);
    void OnLvnDeleteitemListWidth(const CListNotify &notice);
    /// The leading whole number of a text (a sign, then digits); 0 when it has none.
    static int LeadingNumber(const QString &text);

    IProfileLayout *m_profile = nullptr;
    XPtr<XChProject> m_project;
    QRadioButton *m_rows = nullptr;
    QRadioButton *m_columns = nullptr;
    QCheckBox *m_fixed = nullptr;
    CLayoutListCtrl *m_list = nullptr;
    /// The record of each listed member (its item data is the member's id): its share.
    std::map<long, int> m_shares;
};

} // namespace kvx
