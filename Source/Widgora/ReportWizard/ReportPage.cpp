#include "Widgora/ReportWizard/ReportPage.h"

#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/ReportWizard/ReportWizard.h"

#include <QtWidgets/QAbstractButton>

namespace kvx {

CReportPage::CReportPage(unsigned templateId, const QString &title, CReportWrap &report)
    : CExtPropertyPage(templateId, title)
    , m_report(report)
{}

CReportPage::~CReportPage() = default;

bool CReportPage::GetTipText(unsigned, QString &)
{
    return false;
}

void CReportPage::UpdateFinish()
{
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *sheet = dynamic_cast<CReportWizard *>(up)) {
            sheet->EnableFinish(!m_report.m_selected.empty() || !m_report.m_groups.empty());
            return;
        }
    }
}

QString CReportPage::TipOf(unsigned id)
{
    QString text;
    if (!GetTipText(id, text))
        return QString();
    const int feed = text.lastIndexOf(QLatin1Char('\n'));
    return feed < 0 ? QString() : text.mid(feed + 1).left(79);
}

int CReportPage::OnSetActive()
{
    UpdateFinish();
    return CExtPropertyPage::OnSetActive();
}

int CReportPage::OnKillActive()
{
    return StoreToReport() ? CExtPropertyPage::OnKillActive() : 1;
}

int CReportPage::OnApply()
{
    return StoreToReport() ? CExtPropertyPage::OnApply() : kInvalidNoChangePage;
}

void CReportPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    InitControls();
    ApplyTips();
}

void CReportPage::ApplyTips()
{
    for (QWidget *control : findChildren<QWidget *>()) {
        bool numbered = false;
        const unsigned id = control->objectName().toUInt(&numbered);
        if (numbered)
            control->setToolTip(TipOf(id));
    }
}

} // namespace kvx
