#pragma once
// CFrameTemplPaletteHost: the main window's answers to the Templates panel: the folders from
// the application, the active chart window of the frame and its selection, the sub-charts of
// the Sub-charts panel, a template applied through the application to the active chart
// window, Identify Fields through the application's field-mapping service, and the settings of
// view templates in their dialog, kept in the application's options.

#include "ZentrelClient/Frame/Templates/TemplPaletteHost.h"

namespace kvx {

class CMainFrame;
class IMainFrameHost;

class CFrameTemplPaletteHost final : public ITemplPaletteHost
{
public:
    /// `host` may be null: no folders, nothing applied.
    CFrameTemplPaletteHost(CMainFrame &frame, IMainFrameHost *host);

    bool TemplatesFolder(int kind, QString &folder, bool create) override;
    bool HasActiveChartView() override;
    bool IsBoxSelected() override;
    bool HasSelectedSubCharts() override;
    bool ApplyTemplate(const QString &path, int mode) override;
    bool HasActiveChartDocument() override;
    void IdentifyFields() override;
    void EditTemplateSettings() override;
    XChartApp *AppServices() override;

private:
    CMainFrame &m_frame;
    IMainFrameHost *m_host;
};

} // namespace kvx
