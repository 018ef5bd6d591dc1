#pragma once

// CSelectEmail: "Select E-mail", the picking of recipients from a list of the chart's people.
// The mail object fills the list (its columns and rows) and the address-source box through
// the dialog's IDataReciver; the To, Cc and Bcc buttons put the selected people into their
// address field, typing a name selects every row whose first column begins with it, and OK
// gives the mail object the three fields' lists. The address rows stand at the dialog's
// bottom, each as high as its field asks (at least its button's height), the list above them.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Model/IDataReciver.h"

#include <array>
#include <vector>

class QLineEdit;
class QPushButton;

namespace kvx {
class CZTExtListCtrl;
}

namespace kvx::MailAddress {

class CAddressEditCtrl;
class CFltrComboBox;
class IAddrCreator;
class IMailAddress;
class IMailSelector;

class CSelectEmail final : public CZTDialog, public IDataReciver
{
public:
    static constexpr unsigned int kTemplateId = 13060;
    static constexpr int kHelpId = 350;
    static constexpr int kSourceLabel = 13104;
    static constexpr int kSourceCombo = 13084;
    static constexpr int kNameEdit = 13088;
    static constexpr int kList = 13123;
    static constexpr int kFieldsButton = 13077;
    static constexpr std::array<int, 3> kAddressCtrls{13091, 13092, 13093};
    static constexpr std::array<int, 3> kAddressButtons{13094, 13096, 13097};
    static constexpr int kMinimumWidth = 418;
    static constexpr int kMinimumHeight = 497;
    /// The room between the list and the To row, and a row's height beyond its field's.
    static constexpr int kListGap = 10;
    static constexpr int kRowExtra = 3;

    CSelectEmail(QWidget *parent, IMailAddress *mailAddress, IAddrCreator *creator);
    ~CSelectEmail() override;

    int GetHelpID() const override { return kHelpId; }
    /// Which field receives picked names: 0 To, 1 Cc, 2 Bcc.
    void SetCurrentCtrl(int kind);
    int CurrentCtrl() const { return m_currentCtrl; }

    // IDataReciver
    bool OnAddressSizeChanged() override;
    bool AddColumn(int place, const QString &name) override;
    bool SetItem(int column, int row, const QString &text, long data) override;
    bool AddSelector(const QString &name, IMailSelector *selector) override;

    CZTExtListCtrl *List() const { return m_list; }
    CFltrComboBox *SourceCombo() const { return m_sourceCombo; }
    QLineEdit *NameEdit() const { return m_nameEdit; }
    CAddressEditCtrl *AddressCtrl(int kind) const { return m_addressCtrls.at(kind); }
    QPushButton *AddressButton(int kind) const { return m_addressButtons.at(kind); }
    QPushButton *FieldsButton() const { return m_fieldsButton; }

    void accept() override;

protected:
    void OnInitDialog() override;
    void DoAnchors() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Puts the bits of the selected rows into the current field.
    void pickNames();
    void onNameTyped(const QString &text);
    void onSourceChanged(int index);
    void runFieldOptions();
    /// Empties the list and has the mail object fill it again.
    void refillList();
    void fitColumns();
    /// Places the address rows from the bottom up at their fields' heights, the list above.
    void layoutAddressRows();

    IMailAddress *m_mailAddress;
    CZTExtListCtrl *m_list = nullptr;
    CFltrComboBox *m_sourceCombo = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QPushButton *m_fieldsButton = nullptr;
    std::array<CAddressEditCtrl *, 3> m_addressCtrls{};
    std::array<QPushButton *, 3> m_addressButtons{};
    std::vector<IMailSelector *> m_selectors;
    int m_currentCtrl = 0;
    /// The room from the Bcc row's bottom to the client's bottom, and between the rows.
    int m_bottomGap = 0;
    int m_rowGap = 0;
};

} // namespace kvx::MailAddress
