#pragma once
// CFtpProfile: "FTP Properties", where the user picks a saved FTP profile or types one (host
// with an optional folder, user, password, anonymous login, the connection's security and
// port), saves it in the profile list, and browses the server's folders for the place to
// publish to. The list is read at every showing and written at OK (and at Cancel after a
// save or a delete); the results stay readable after the dialog closed until Release.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Widgora/Ftp/FtpConnect.h"
#include "Widgora/Ftp/FtpProfileFile.h"
#include "Widgora/Ftp/FtpProfileList.h"

#include <QtCore/QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvx {

class CFtpProfile : public CZTDialog, public IFtpConnect
{
public:
    static constexpr unsigned int kTemplateId = 5235;

    CFtpProfile(bool fileRequired, bool showConnectionType, QWidget *parent, int helpId);
    ~CFtpProfile() override;

    // ---- IFtpConnect ----
    QString GetHostName() const override { return m_strHost; }
    QString GetPassword() const override { return m_strPassword; }
    QString GetUserName() const override { return m_strUser; }
    QString GetConnectUrl() const override { return m_strConnectUrl; }
    QString GetLocationUrl() const override { return m_strLocationUrl; }
    QString GetRemoteFileName() const override { return m_strFileName; }
    int GetPort() const override;
    int GetConnectionType() const override { return m_nConnectionType; }
    int ShowDialog(const QString &address) override;
    void Release() override;

    /// The address of a login: "ftp://", then for `connectForm` of a login that is not
    /// anonymous the user, ":" and the password when there is one, "@" when either is not
    /// empty; last the host text. The port is never part of it.
    static QString BuildAddress(const QString &host, const QString &user,
                                const QString &password, bool anonymous, bool connectForm);

    int GetHelpID() const override { return m_nHelpId; }
    /// Where the list is kept (a test gives its own secret store).
    void SetProfileFile(const CFtpProfileFile &file) { m_file = file; }
    /// Certificates trusted besides the system's for the secure connections of the browser.
    void SetTrustedCertificates(const QString &pemFile) { m_trustedCertificates = pemFile; }
    const QString &TrustedCertificates() const { return m_trustedCertificates; }
    bool IsFileRequired() const { return m_bFileRequired; }
    /// The port the fields give now: the port when its check is on, else -1.
    int FieldPort() const;

    // ---- what the folder browser sets ----
    void SetHostText(const QString &host);
    void SetFileName(const QString &name) { m_strFileName = name; }

    // ---- the controls ----
    QComboBox *NameBox() const { return m_name; }
    QLineEdit *HostEdit() const { return m_host; }
    QLineEdit *UserEdit() const { return m_user; }
    QLineEdit *PasswordEdit() const { return m_password; }
    QComboBox *ConnectionList() const { return m_connection; }
    QCheckBox *PortCheck() const { return m_portCheck; }
    QLineEdit *PortEdit() const { return m_port; }
    QPushButton *NewButton() const { return m_new; }
    QPushButton *DeleteButton() const { return m_delete; }
    QPushButton *BrowseButton() const { return m_browse; }
    QCheckBox *AnonymousCheck() const { return m_anonymous; }
    QCheckBox *SavePasswordCheck() const { return m_savePassword; }
    QCheckBox *AutoSaveCheck() const { return m_autoSave; }
    QPushButton *ApplyButton() const { return m_apply; }
    QPushButton *OkButton() const { return m_ok; }

    /// OK: checks, saves the fields when auto save is on, takes the results, marks the
    /// profile last used, writes the list and closes with 1.
    void accept() override;
    /// Cancel: writes the list when it was changed, closes with 2.
    void reject() override;

protected:
    void OnInitDialog() override;

private:
    void BuildControls();
    void ReadList();
    void WriteList();
    /// Fills the fields from the profile the name box shows.
    void FillFromSelected();
    /// Saves the fields into the list; whether the dialog may go on.
    bool SaveFields();
    void OnNew();
    void OnDelete();
    void OnBrowse();
    void AddName(const QString &name);
    void SelectName(const QString &name);
    void SetConnectionType(int type);
    void TakePort();
    void Changed();
    int Tell(std::uint32_t text, std::uint32_t caption, unsigned buttons);

    bool m_bFileRequired;
    bool m_bShowConnectionType;
    int m_nHelpId;
    QString m_strConnectUrl;
    QString m_strLocationUrl;
    QString m_strHost;
    QString m_strUser;
    QString m_strPassword;
    QString m_strFileName;
    int m_nConnectionType = int(EFtpConnectionType::SimpleFtp);
    int m_nPort = 21;
    int m_bUsePort = 0;
    bool m_bNewProfile = false;
    bool m_bPreset = false;
    bool m_bModified = false;
    QString m_presetHost;
    QString m_presetUser;
    QString m_presetPassword;
    FTPInfo m_list;
    CFtpProfileFile m_file;
    QString m_trustedCertificates;

    QComboBox *m_name = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_connectionLabel = nullptr;
    QComboBox *m_connection = nullptr;
    QCheckBox *m_portCheck = nullptr;
    QLineEdit *m_port = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_browse = nullptr;
    QCheckBox *m_anonymous = nullptr;
    QCheckBox *m_savePassword = nullptr;
    QCheckBox *m_autoSave = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_apply = nullptr;
};

} // namespace kvx
