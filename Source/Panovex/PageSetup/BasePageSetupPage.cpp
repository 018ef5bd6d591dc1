#include "Panovex/PageSetup/BasePageSetupPage.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

namespace kvx {

CBasePageSetupPage::CBasePageSetupPage(const QString &title, unsigned int templateId)
    : CHelpDlg(templateId, nullptr)
    , m_title(title)
{}

CBasePageSetupPage::~CBasePageSetupPage() = default;

bool CBasePageSetupPage::CreatePage(QWidget *dialog)
{
    if (!dialog)
        return false;
    setParent(dialog, Qt::Widget);
    return true;
}

bool CBasePageSetupPage::ValidatePage()
{
    if (StoreSettings())
        return true;
    // After the message: the control is focused once the events waiting are handled.
    QMetaObject::invokeMethod(this, &CBasePageSetupPage::OnFocusFailed, Qt::QueuedConnection);
    return false;
}

void CBasePageSetupPage::OnFocusFailed()
{
    if (!m_failed)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(m_failed))
        edit->selectAll();
    m_failed->setFocus(Qt::OtherFocusReason);
}

} // namespace kvx
