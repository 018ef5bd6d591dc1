#pragma once
// CPredefinedReportsDlg: "Predefined Reports", where the user chooses which of the chart's
// predefined reports are shown: a check list of their names in alphabetical order, checked
// while shown, with Check All and Uncheck All. OK changes everything in one undoable step of
// the applyer: a report the manage dialog lists and that was unchecked leaves the holder's
// list (the holder hides it when it is saved); a report it does not list is hidden or shown
// directly, as it is unchecked or checked, and one shown joins the list at its end, the
// list's order written in the same step. Cancel changes nothing.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>


namespace kvx {

class IApplyer;
class IXItemsHolder;
class XChReport;
class XProject;

class CPredefinedReportsDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5501;
    static constexpr unsigned kListId = 5454;
    static constexpr unsigned kCheckAllId = 5438;
    static constexpr unsigned kUncheckAllId = 5439;
    static constexpr int kHelpId = 420;

    /// None of the pointers is owned.
    CPredefinedReportsDlg(XProject *project, IApplyer *applyer, IXItemsHolder *holder,
                          QWidget *parent = nullptr);
    ~CPredefinedReportsDlg() override;

    int GetHelpID() const override { return kHelpId; }
    QListWidget *List() const { return m_list; }

    void OnCheckAll();
    void OnUncheckAll();
    void accept() override;

    /// The report of `project` with `id`; null when none has it.
    static XChReport *ReportById(XProject *project, int id);

protected:
    void OnInitDialog() override;

private:
    void checkEvery(bool checked);
    /// The position of the holder's item whose original is `report`; -1 when none.
    int listedAt(XChReport *report) const;

    XProject *m_project;
    IApplyer *m_applyer;
    IXItemsHolder *m_holder;
    QPointer<QListWidget> m_list;
};

} // namespace kvx
