#include "Panovex/Dialogs/ExtPropertyPage.h"

#include "Panovex/Dialogs/HelpDlg.h"

#include <QtWidgets/QLayout>

namespace kvx {

CExtPropertyPage::CExtPropertyPage(unsigned int templateId, const QString &title)
    : m_templateId(templateId)
    , m_title(title)
{
}

CExtPropertyPage::~CExtPropertyPage() = default;

void CExtPropertyPage::SetTemplate(QSize dialogUnits, const QString &caption)
{
    m_hasTemplate = true;
    m_templateSize = dialogUnits;
    m_templateCaption = caption;
}

bool CExtPropertyPage::GetInitialFocusHwnd(QWidget *&control)
{
    (void)control;
    return false;
}

void CExtPropertyPage::AddNotSubclassId(unsigned int id)
{
    m_notSubclassed.push_back(id);
}

void CExtPropertyPage::OnInitDialog()
{
    CHelpDlg::SubclassExtControls(this, &m_notSubclassed);
    DoAnchors();
}

void CExtPropertyPage::OnUmSetInitialFocus(QWidget *control)
{
    raise();
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

void CExtPropertyPage::CreateWindow(QWidget *sheet)
{
    if (m_created)
        return;
    setParent(sheet, Qt::Widget);
    m_created = true;
    OnInitDialog();
}

void CExtPropertyPage::DestroyWindow()
{
    if (!m_created)
        return;
    hide();
    delete layout();
    const auto controls = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls)
        delete control;
    setParent(nullptr);
    m_created = false;
}

} // namespace kvx
