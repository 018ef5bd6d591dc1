#include "Stepmora/Sheets/XBasePropPage.h"

#include "Stepmora/Sheets/XNewPropSheet.h"

namespace kvx {

CXBasePropPage::CXBasePropPage(unsigned int templateId, const QString &title)
    : CExtPropertyPage(templateId, title)
{}

CXBasePropPage::~CXBasePropPage() = default;

int CXBasePropPage::getXPropId() const
{
    XProperty *property = getXProperty();
    return property ? int(property->GetPropId()) : -1;
}

void CXBasePropPage::setDirty(bool dirty)
{
    m_dirty = dirty;
    if (!m_sheet)
        return;
    QWidget *ok = m_sheet->Control(CXNewPropSheet::kOkId);
    const bool okEnabled = !ok || ok->isEnabled();
    m_sheet->EnableApply(dirty && okEnabled);
}

void CXBasePropPage::refreshSample()
{
    if (m_sheet)
        m_sheet->UpdateSample();
}

int CXBasePropPage::OnApply()
{
    if (isApplyAlways() || (IsCreated() && isDirty())) {
        m_applied = doApply();
        if (m_applied)
            setDirty(false);
    }
    return CExtPropertyPage::OnApply();
}

int CXBasePropPage::OnSetActive()
{
    refreshSample();
    return CExtPropertyPage::OnSetActive();
}

} // namespace kvx
