#pragma once
// COptionsSMTPPropPage: the "SMTP" page of the options sheet: the sender ("&Name:", "&E-mail
// address:"), the server ("&Outgoing mail server (SMTP):", its port, the most recipients of one
// message), the logon ("&User Name:", "&Password:", "&Remember Password") and "&Test
// Settings...", which sends a test message to the address through the mail-sending program.
// Its line under the logon says where the password is kept (or what went wrong reading it).
// OK copies the fields into the options; the options command saves them.

#include "Panovex/Dialogs/ExtPropertyPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvx {

class CSmtpProp;
class CZTOptions;

class COptionsSMTPPropPage : public CExtPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 1591;
    static constexpr unsigned kNameId = 1287;
    static constexpr unsigned kAddressId = 1288;
    static constexpr unsigned kServerId = 1289;
    static constexpr unsigned kPortId = 1290;
    static constexpr unsigned kMaxRecipientsId = 1291;
    static constexpr unsigned kUserId = 1025;
    static constexpr unsigned kPasswordId = 1283;
    static constexpr unsigned kRememberId = 1294;
    static constexpr unsigned kTestId = 1295;
    /// The line that says where the password is kept.
    static constexpr unsigned kPlaceId = 9290;

    explicit COptionsSMTPPropPage(CZTOptions &options);

    /// Whether `text` is a plausible e-mail address: a first at sign that is neither first nor
    /// last (nor second after a leading blank), followed later by a full stop that neither
    /// comes right after it nor ends the text.
    static bool IsPlausibleAddress(const QString &text);
    /// The settings the page's fields give (the most recipients -1 when left empty or 0 or
    /// less).
    void ReadFields(CSmtpProp &settings) const;
    /// Sends the test message; false, after telling the user, when it could not be sent.
    bool SendTestMessage();
    /// The folder of the mail-sending program (the program's own when empty).
    void SetMailProgramFolder(const QString &folder) { m_programFolder = folder; }

    int OnApply() override;

protected:
    void OnInitDialog() override;

private:
    void UpdateTestButton();

    CZTOptions &m_options;
    QString m_programFolder;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_server = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_maxRecipients = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_remember = nullptr;
    QPushButton *m_test = nullptr;
    QLabel *m_place = nullptr;
};

} // namespace kvx
