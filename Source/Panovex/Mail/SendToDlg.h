#pragma once

// CSendToDlg: the recipients and options of a mail about a chart, in two forms: "Send as
// E-mail" (a published document, with silent sending) and "E-mail Group" (a group of the
// chart, with the chart attached). To, Cc and Bcc fields hold the recipients, the buttons
// beside them open the e-mail selection dialog; subject, body and the choice between the
// user's e-mail client and the SMTP server complete it. The dialog sends nothing: after OK
// the caller reads its fields and the mail object's lists and sends the mail itself. SMTP can
// be chosen only when the application's mail settings name a server.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Mail/SendEmailSaveProp.h"

#include <QtCore/QString>

#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kvx {
class ISmtpDataProvider;
}

namespace kvx::MailAddress {

class CAddressEditCtrl;
class IAddrCreator;
class IMailAddress;

enum ESendToDlgType : int { sdtSendAsEmail = 1, sdtEmailGroup = 2 };

class CSendToDlg final : public CZTDialog
{
public:
    static constexpr unsigned int kSendAsEmailTemplate = 4578;
    static constexpr unsigned int kEmailGroupTemplate = 13062;
    static constexpr int kSendAsEmailHelpId = 162;
    static constexpr int kEmailGroupHelpId = 350;
    static constexpr std::array<int, 3> kAddressCtrls{13091, 13092, 13093};
    static constexpr std::array<int, 3> kAddressButtons{4773, 4774, 4775};
    static constexpr int kSubjectEdit = 4807;
    static constexpr int kBodyEdit = 4286;
    static constexpr int kClientRadio = 4781;
    static constexpr int kSmtpRadio = 4782;
    static constexpr int kSilentSendBox = 4326;
    static constexpr int kAttachBox = 13097;
    static constexpr int kSettingsButton = 13077;
    /// The transports.
    static constexpr int kTransportClient = 0;
    static constexpr int kTransportSmtp = 1;

    CSendToDlg(QWidget *parent = nullptr, IMailAddress *mailAddress = nullptr,
               IAddrCreator *creator = nullptr, ESendToDlgType type = sdtSendAsEmail);
    ~CSendToDlg() override;

    int GetHelpID() const override;

    /// The fields' lists to the mail object (`fromControls`) or the mail object's lists into
    /// the fields; false without a mail object.
    bool UpdateAddress(bool fromControls);
    void UpdateUI();

    /// Whether `text` has a part before its first "@" and one after it.
    static bool IsValidEmail(const QString &text);
    /// Empties `list` and adds each non-empty, space-trimmed piece of `text` between the
    /// address separators (SplitAddressText); false without a list or a text.
    bool FillListByString(QListWidget *list, const QString *text) const;

    /// The application's mail settings as the mail object's project gives them; null for none.
    ISmtpDataProvider *SmtpDataProvider() const;

    CAddressEditCtrl *AddressCtrl(int kind) const { return m_addressCtrls.at(kind); }
    QPushButton *AddressButton(int kind) const { return m_addressButtons.at(kind); }
    QRadioButton *ClientRadio() const { return m_clientRadio; }
    QRadioButton *SmtpRadio() const { return m_smtpRadio; }
    QCheckBox *SilentSendBox() const { return m_silentSendBox; }
    QCheckBox *AttachBox() const { return m_attachBox; }
    QPushButton *SettingsButton() const { return m_settingsButton; }
    QPushButton *OkButton() const { return m_okButton; }

    void accept() override;

    // What the caller sets before showing the dialog and reads after OK.
    ESendToDlgType m_dlgType;
    IMailAddress *m_mailAddress;
    IAddrCreator *m_creator;
    int m_transport = kTransportClient;
    bool m_silentSend = false;
    bool m_attachChart = false;
    QString m_subject;
    QString m_body;
    int m_attachFlags = CSendEmailSaveProp::kDefaultFlags;

protected:
    void OnInitDialog() override;

private:
    void onMailButton(int kind);
    void onTransport(int transport);
    void onSettings();
    /// The dialog's fields from its controls.
    void exchangeFromControls();

    std::array<CAddressEditCtrl *, 3> m_addressCtrls{};
    std::array<QPushButton *, 3> m_addressButtons{};
    QLineEdit *m_subjectEdit = nullptr;
    QPlainTextEdit *m_bodyEdit = nullptr;
    QRadioButton *m_clientRadio = nullptr;
    QRadioButton *m_smtpRadio = nullptr;
    QCheckBox *m_silentSendBox = nullptr;
    QCheckBox *m_attachBox = nullptr;
    QPushButton *m_settingsButton = nullptr;
    QPushButton *m_okButton = nullptr;
};

} // namespace kvx::MailAddress
