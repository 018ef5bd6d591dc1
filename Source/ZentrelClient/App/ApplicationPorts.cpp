#include "ZentrelClient/App/ApplicationPorts.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/ChartView/ZTExtViewPrintFactory.h"
#include "Panovex/FileDialogs/AttachSettingsDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Grid/GridPrintDialogPort.h"
#include "Panovex/Notices/FormatNotices.h"
#include "Panovex/Printing/GridPrintDialog.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"

namespace kvx {

CApplicationPorts::CApplicationPorts()
    : m_fileDialogs(std::make_unique<CZTFileDialogFactory>())
    , m_notices(std::make_unique<CFormatNotices>())
    , m_printViews(std::make_unique<CZTExtViewPrintFactory>())
    , m_attachSettings(std::make_unique<CAttachSettingsDialog>())
{}

CApplicationPorts::~CApplicationPorts()
{
    Uninstall();
}

void CApplicationPorts::Install(CChartAppImpl &app)
{
    setFileDialogFactory(m_fileDialogs.get());
    m_pGridDialog = &CGridPrintDialog::Install();
    SetChartFileNotices(m_notices.get());
    m_pApp = &app;
    app.SetSubchartPrintViewFactory(m_printViews.get());
    m_bEditors = true;
    CZTEditorFactory::Install();
    MailAddress::CSendEmailSaveProp::SetDialog(m_attachSettings.get());
}

void CApplicationPorts::Uninstall()
{
    if (fileDialogFactory() == m_fileDialogs.get())
        setFileDialogFactory(nullptr);
    if (m_pGridDialog && IGridPrintDialog::Installed() == m_pGridDialog)
        IGridPrintDialog::Install(nullptr);
    m_pGridDialog = nullptr;
    if (ChartFileNotices() == m_notices.get())
        SetChartFileNotices(nullptr);
    if (m_pApp && m_pApp->GetSubchartPrintViewFactory() == m_printViews.get())
        m_pApp->SetSubchartPrintViewFactory(nullptr);
    m_pApp = nullptr;
    if (m_bEditors && CZTEditorFactory::IsInstalled())
        CZTEditorFactory::Uninstall();
    m_bEditors = false;
    if (MailAddress::CSendEmailSaveProp::Dialog() == m_attachSettings.get())
        MailAddress::CSendEmailSaveProp::SetDialog(nullptr);
}

std::vector<CApplicationPorts::SPort> CApplicationPorts::Describe(const CChartAppImpl &app)
{
    return {
        {"fileDialogs", fileDialogFactory() != nullptr},
        {"gridPrintDialog", IGridPrintDialog::Installed() != nullptr},
        {"chartFileNotices", ChartFileNotices() != nullptr},
        {"subchartPrintViews", app.GetSubchartPrintViewFactory() != nullptr},
        {"inPlaceEditors", CZTEditorFactory::IsInstalled()},
        {"attachSettings", MailAddress::CSendEmailSaveProp::Dialog() != nullptr},
    };
}

} // namespace kvx
