#pragma once
// CFtpList: "FTP List", the browser in which the user walks an FTP server's folders from the
// profile dialog's "&Browse..." and picks the folder (and, when the caller needs one, types
// the file name) to publish to. "&Select" writes the location into the profile dialog's
// host and accepts that dialog. The connection is the browse's: a secure one for either kind
// of TLS the profile chose, so that no login of a TLS profile travels in clear.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>
#include <QtWidgets/QPushButton>

class QComboBox;
class QTreeWidget;

namespace sm {
class IFtpManager;
}

namespace kvx {

class CFtpList;
class CFtpProfile;

/// The up-one-folder button; its cursor tells whether its browser is at the root.
class CMyBtn : public QPushButton
{
public:
    CMyBtn(CFtpList &owner, QWidget *parent);

protected:
    void enterEvent(QEnterEvent *event) override;

private:
    CFtpList &m_owner;
};

class CFtpList : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 5236;

    /// "&Browse..." of `profile`: connects to the typed host (with the profile's security
    /// and port) and runs the browser; a connection error is told and nothing else happens.
    static void Browse(CFtpProfile &profile);

    CFtpList(sm::IFtpManager &client, const QString &host, const QString &path, bool fileMode,
             CFtpProfile &profile, const QString &password, const QString &user,
             bool notAnonymous);
    ~CFtpList() override;

    int GetHelpID() const override;
    bool IsAtRoot() const { return m_bAtRoot; }
    /// The current host followed by the current folder path.
    QString Location() const { return m_strHost + m_strPath; }
    const QString &CurrentPath() const { return m_strPath; }

    /// Splits a host text at its first "/" into the host and a folder path that ends with
    /// "/" (a final "\" becomes "/"; a path of a single "/" becomes empty).
    static void SplitHostText(const QString &text, QString &host, QString &path);

    QComboBox *LocationBox() const { return m_location; }
    CMyBtn *UpButton() const { return m_up; }
    QTreeWidget *FolderList() const { return m_list; }
    QPushButton *SelectButton() const { return m_select; }

    /// Goes to `text` as typed into the location box (Enter).
    void GoTo(const QString &text);
    void GoUp();
    /// Enters the folder of the list's selected entry (a double click).
    void EnterSelected();
    void OnSelect();

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Refresh();
    void ListFolder();
    void ToHistoryTop();
    void UpdateUp();
    void ShowLocation();
    void SizeColumns();

    sm::IFtpManager &m_client;
    CFtpProfile &m_profile;
    QString m_strHost;
    QString m_strPath;
    bool m_bFileMode;
    QString m_password;
    QString m_user;
    bool m_bNotAnonymous;
    bool m_bAtRoot = true;
    bool m_bFirstRun = true;
    bool m_bTyped = false;

    QComboBox *m_location = nullptr;
    CMyBtn *m_up = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_select = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kvx
