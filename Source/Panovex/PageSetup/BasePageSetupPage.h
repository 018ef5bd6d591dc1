#pragma once
// CBasePageSetupPage: a tab of the page setup dialog, a child window of the dialog. It fills
// its controls from the dialog's page setup (UpdateControls) and checks and stores them
// (StoreSettings); a failed check keeps the user on the page: once the message has closed the
// offending control gets the focus with its whole text selected.

#include "Panovex/Dialogs/HelpDlg.h"

#include <QtCore/QString>

namespace kvx {

class IPageSetupPagesOwner;

class CBasePageSetupPage : public CHelpDlg
{
public:
    CBasePageSetupPage(const QString &title, unsigned int templateId);
    ~CBasePageSetupPage() override;

    QString GetTitle() const { return m_title; }
    void SetPagesOwner(IPageSetupPagesOwner *owner) { m_owner = owner; }
    IPageSetupPagesOwner *PagesOwner() const { return m_owner; }
    /// Makes the page a child window of `dialog`; false when it cannot be made.
    bool CreatePage(QWidget *dialog);
    /// StoreSettings; when it refuses, the offending control is focused afterwards.
    bool ValidatePage();

    /// Checks the page's inputs and, all valid, writes them into the owner's page setup.
    virtual bool StoreSettings() = 0;
    /// Fills the controls from the owner's page setup; `full` also sets what only changes
    /// when the page opens.
    virtual void UpdateControls(bool full) = 0;

protected:
    /// Remembers the control a failed check focuses.
    void SetFailedControl(QWidget *control) { m_failed = control; }
    QWidget *FailedControl() const { return m_failed; }

private:
    void OnFocusFailed();

    QString m_title;
    IPageSetupPagesOwner *m_owner = nullptr;
    QWidget *m_failed = nullptr;
};

} // namespace kvx
