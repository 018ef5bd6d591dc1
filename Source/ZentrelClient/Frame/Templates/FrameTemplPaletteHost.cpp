#include "ZentrelClient/Frame/Templates/FrameTemplPaletteHost.h"

#include "Panovex/Reports/IMapedFieldsEdit.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/MainFrameHost.h"
#include "ZentrelClient/Frame/Templates/TemplateSettingsDlg.h"
#include "ZentrelClient/View/ViewSelectedBoxes.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QDialog>

#include <vector>

namespace kvx {

CFrameTemplPaletteHost::CFrameTemplPaletteHost(CMainFrame &frame, IMainFrameHost *host)
    : m_frame(frame)
    , m_host(host)
{}

bool CFrameTemplPaletteHost::TemplatesFolder(int kind, QString &folder, bool create)
{
    return m_host && m_host->GetUserTemplatesPath(kind, folder, create);
}

bool CFrameTemplPaletteHost::HasActiveChartView()
{
    return m_frame.ActiveChartView() != nullptr;
}

bool CFrameTemplPaletteHost::IsBoxSelected()
{
    // A selected row of a multi-record box is no box a template applies to.
    CZentrelView *view = m_frame.ActiveChartView();
    return view && CViewSelectedBoxes::Any(*view);
}

bool CFrameTemplPaletteHost::HasSelectedSubCharts()
{
    std::vector<std::int64_t> ids;
    return m_frame.GetSelectedSubchartIDs(ids) > 0 && !ids.empty();
}

bool CFrameTemplPaletteHost::ApplyTemplate(const QString &path, int mode)
{
    return m_host && m_host->ApplyTemplateFileToActiveView(path, mode);
}

bool CFrameTemplPaletteHost::HasActiveChartDocument()
{
    CZentrelView *view = m_frame.ActiveChartView();
    return view && view->getXProject();
}

void CFrameTemplPaletteHost::IdentifyFields()
{
    CZentrelView *view = m_frame.ActiveChartView();
    XChartApp *app = AppServices();
    IMapedFieldsEdit *edit = app ? app->Services().Find<IMapedFieldsEdit>() : nullptr;
    if (view && edit)
        edit->MapFields(view->getXProject());
}

void CFrameTemplPaletteHost::EditTemplateSettings()
{
    if (!m_host)
        return;
    CTemplateSettingsDlg dialog(m_host->GetApplyTemplateOptions(), &m_frame);
    if (zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted)
        m_host->SetApplyTemplateOptions(dialog.Options());
}

XChartApp *CFrameTemplPaletteHost::AppServices()
{
    return m_host ? m_host->PanelServices() : nullptr;
}

} // namespace kvx
