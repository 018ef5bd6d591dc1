#pragma once
// CCheckListDialog: a small modal dialog in which the user ticks entries of a list. The owner
// sets the title string, fills the list before the dialog shows (a derived dialog fills it in
// OnInitDialog, after the base's start) and reads the ticks afterwards. "&Check All" ticks
// every entry, "Cl&ear All" clears every tick; with an empty list both do nothing.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>

class QListWidget;
class QPushButton;

namespace kvx {

class CCheckListDialog : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 6703;
    /// The controls of the template, by id.
    static constexpr int kCheckList = 6702;
    static constexpr int kCheckAllButton = 6703;
    static constexpr int kClearAllButton = 6704;

    explicit CCheckListDialog(QWidget *parent = nullptr);
    ~CCheckListDialog() override;

    /// Runs the dialog through the prompter: 1 (OK) or 2 (Cancel).
    int DoModal();

    /// The list of checkable entries.
    QListWidget *CheckList() const { return m_list; }
    /// A control of the template by its id; null for an id it does not have.
    QWidget *Control(int id) const;

    /// Adds an unticked entry; answers its row.
    int AddItem(const QString &text);
    /// Ticks or clears the entry at `row`; a row outside the list is ignored.
    void SetCheck(int row, bool checked);
    /// Whether the entry at `row` is ticked; false for a row outside the list.
    bool GetCheck(int row) const;

    /// The window title the dialog takes when it starts; empty by default.
    QString m_strTitle;

protected:
    /// The base's start, then the title string becomes the window title.
    void OnInitDialog() override;

    void OnBnClickedButtonSelectAll();
    void OnBnClickedButtonUnselectAll();

private:
    void SetAllChecks(bool checked);

    QListWidget *m_list = nullptr;
};

} // namespace kvx
