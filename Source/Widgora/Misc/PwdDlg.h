#pragma once
// CPwdDlg: the modal prompt "Enter E-mail Password" that the publishing wizard runs before it
// sends by e-mail: one password box (the typed characters hidden) and the default button OK.
// There is no Cancel button: Escape or the window's close box cancel, and the caller then
// stops that step. Help topic 192.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>

class QLineEdit;
class QPushButton;

namespace kvx {

class CPwdDlg final : public CZTDialog
{
public:
    /// The dialog's template id and help topic.
    static constexpr unsigned kTemplateId = 103;
    static constexpr int kHelpId = 192;

    explicit CPwdDlg(QWidget *parent = nullptr);

    int GetHelpID() const override { return kHelpId; }
    /// The password typed before OK; empty before OK or after a cancel.
    void GetPassword(QString &password) const { password = m_password; }

    QLineEdit *PasswordEdit() const { return m_edit; }
    QPushButton *OkButton() const { return m_ok; }

private:
    /// OK: the password is taken from the box and the dialog ends with OK.
    void OnBnClickedOk();

    QString m_password;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kvx
