#pragma once
// CProjectPasswordDialog: the password of the chart window's Protect Project command. To
// protect, the password is typed twice and OK closes only when both are the same and not
// empty (the dialog says why otherwise); to take the protection away, it is typed once. The
// typed text is never written anywhere but to the caller.

#include "Panovex/Dialogs/ZTDialog.h"

class QLabel;
class QLineEdit;

namespace kvx {

class CProjectPasswordDialog final : public CZTDialog
{
public:
    enum class EMode { Protect, Unprotect };

    explicit CProjectPasswordDialog(EMode mode, QWidget *parent = nullptr);

    QString Password() const;
    QLineEdit *PasswordEdit() const { return m_password; }
    /// The second entry; none when taking the protection away.
    QLineEdit *ConfirmEdit() const { return m_confirm; }
    /// Why OK did not close; empty when it did.
    QString Refusal() const;

    void accept() override;

private:
    EMode m_mode;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirm = nullptr;
    QLabel *m_refusal = nullptr;
};

} // namespace kvx
