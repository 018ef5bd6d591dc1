#pragma once

// CSelMailOptionsDlg: "Select E-mail Select Fields", the choice and order of the columns the
// e-mail selection dialog lists people with. "Available fields:" holds the hidden columns,
// "Fields to display:" the shown ones in their order; the buttons move columns between the
// two and up and down, and OK gives the mail object every column's visibility and place.

#include "Panovex/Dialogs/ZTDialog.h"

class QListWidget;
class QPushButton;

namespace kvx::MailAddress {

class IMailAddress;

class CSelMailOptionsDlg final : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 13061;
    static constexpr int kHelpId = 350;
    static constexpr int kAvailableList = 13095;
    static constexpr int kDisplayedList = 13096;
    static constexpr int kAddButton = 12230;
    static constexpr int kAddAllButton = 12231;
    static constexpr int kRemoveButton = 12232;
    static constexpr int kRemoveAllButton = 13080;
    static constexpr int kMoveUpButton = 13081;
    static constexpr int kMoveDownButton = 13082;

    enum EMoveString : int { msUp = -1, msDown = 1 };

    explicit CSelMailOptionsDlg(IMailAddress *mailAddress, QWidget *parent = nullptr);
    ~CSelMailOptionsDlg() override;

    int GetHelpID() const override { return kHelpId; }

    /// Moves item `index` of `list` by `direction` and selects it there; false when the new
    /// place is outside the list.
    static bool MoveString(QListWidget *list, EMoveString direction, int index);

    QListWidget *AvailableList() const { return m_available; }
    QListWidget *DisplayedList() const { return m_displayed; }
    QPushButton *Button(int id) const;

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    /// Moves the selected items (or all) of `from` to the end of `to`.
    void moveColumns(QListWidget *from, QListWidget *to, bool all);
    void moveDisplayed(EMoveString direction);
    void updateButtons();

    IMailAddress *m_mailAddress;
    QListWidget *m_available = nullptr;
    QListWidget *m_displayed = nullptr;
};

} // namespace kvx::MailAddress
