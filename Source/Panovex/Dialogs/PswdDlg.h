#pragma once
// CPswdDlg: the prompt for the password of a protected chart file. It hands what the user
// typed to the reader's decryptor and stays open until the decryptor accepts it (OK) or the
// user cancels. The password form (template 4001) hands the bare password; the user-name
// form (template 4000) hands the user name, a carriage return, the password and another
// carriage return. An empty password is refused with a message and never reaches the
// decryptor; a refused one shows a message and the prompt stays for another try. Messages go
// through the process's prompter.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Model/XIFHolder.h"

class QLineEdit;

namespace kvx {

class CPswdDlg final : public CZTDialog
{
public:
    static constexpr unsigned int kPasswordTemplate = 4001;
    static constexpr unsigned int kUserTemplate = 4000;
    static constexpr int kPasswordEdit = 4002;
    static constexpr int kUserEdit = 4003;
    static constexpr int kHelpId = 159;
    static constexpr int kMaxPasswordLength = 64;
    /// The messages: an empty password, a wrong password, a wrong user name or password.
    static constexpr unsigned int kEmptyPasswordText = 12387;
    static constexpr unsigned int kWrongPasswordText = 12388;
    static constexpr unsigned int kWrongUserText = 12389;

    CPswdDlg(XIFHolder::IDecryptor *decryptor, XIFHolder::EPswdDialogType kind,
             QWidget *parent = nullptr);
    ~CPswdDlg() override;

    int GetHelpID() const override { return kHelpId; }
    /// What was last handed (or would be handed) to the decryptor.
    const QString &EnteredText() const { return m_entered; }
    QLineEdit *PasswordEdit() const { return m_passwordEdit; }
    QLineEdit *UserEdit() const { return m_userEdit; }

    void accept() override;

private:
    void ReadControls();

    QString m_entered;
    XIFHolder::IDecryptor *m_decryptor;
    XIFHolder::EPswdDialogType m_kind;
    QLineEdit *m_passwordEdit = nullptr;
    QLineEdit *m_userEdit = nullptr;
};

/// Runs the prompt modally through the prompter: true when it closed with OK. A missing
/// decryptor asks nothing and answers false.
bool RunPswdDialog(XIFHolder::IDecryptor *decryptor, XIFHolder::EPswdDialogType kind);

} // namespace kvx
