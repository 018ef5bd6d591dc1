#include "Panovex/FileDialogs/TemplatePreview.h"

#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Panovex/FileDialogs/PreviewReadHost.h"
#include "Panovex/FileDialogs/PreviewReadingLock.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Services/ChartStopRequest.h"
#include "Tessarin/Views/DataInterfaceHolder.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>
#include <string>

namespace kvx {

namespace {

/// The first chart's sub-chart of the first scenario: the sub-chart a template shows.
XPtr<XChSubChart> templatePreviewSubChart(CProject &project)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XPtr<XObj> first;
    if (!scenarios || !scenarios->Next(first) || !first)
        return {};
    XPtr<XChScenario> scenario(dynamic_cast<XChScenario *>(first.Get()));
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chart;
    if (!charts || !charts->Next(chart) || !chart)
        return {};
    XPtr<XChart> own(dynamic_cast<XChart *>(chart.Get()));
    XPtr<XChSubChart> subChart;
    if (!own || !own->GetChartSubChart(&subChart))
        return {};
    return subChart;
}

class CTemplatePreviewContent final : public CPreviewContent
{
public:
    CTemplatePreviewContent(std::unique_ptr<CPreviewReadHost> host, XPtr<XProject> project,
                            std::unique_ptr<CTessarin> chart)
        : m_host(std::move(host))
        , m_project(std::move(project))
        , m_chart(std::move(chart))
    {}
    ~CTemplatePreviewContent() override
    {
        m_chart.reset();
        if (auto *own = m_project ? dynamic_cast<CProject *>(m_project->AsDataUnknown()) : nullptr)
            own->ClearHistory(true, true);
        m_project.Release();
    }
    void Draw(QPainter &painter, const QSize &client) override
    {
        const CDSize logical = m_chart->Geometry().GetSizeWithMargins(true);
        const int sx = int(logical.cx);
        const int sy = int(logical.cy);
        if (sx <= 0 || sy <= 0 || client.isEmpty())
            return;
        int w = client.width();
        const int h = client.height();
        const float chartRatio = float(sx) / float(sy);
        const float windowRatio = float(w) / float(h);
        if (chartRatio < windowRatio)
            w = int(float(h) * chartRatio);
        const float f = float(w) / float(sx);
        const int width = int(float(sx) * f);
        const int height = int(float(sy) * f);
        zt::gfx::QtCanvas canvas(painter);
        zt::gfx::GdiDc dc(canvas);
        dc.setMapMode(zt::gfx::GdiDc::MmAnisotropic);
        dc.setWindowExt({sx, sy});
        dc.setViewportExt({width, height});
        dc.setViewportOrg({width < client.width() ? (client.width() - width) / 2 : 0,
                           height < client.height() ? (client.height() - height) / 2 : 0});
        CZTView::DrawChartPreview(dc, *m_chart);
    }
    CTessarin *Chart() const { return m_chart.get(); }

private:
    // The project asks its host while it is drawn: the host goes last.
    std::unique_ptr<CPreviewReadHost> m_host;
    XPtr<XProject> m_project;
    std::unique_ptr<CTessarin> m_chart;
};

} // namespace

CTemplatePreview::CTemplatePreview(XChartApp *app, QWidget *parent)
    : CPreviewBase(app, parent)
{
    SetBackgroundColor(QApplication::palette().color(QPalette::Dark));
}

CTemplatePreview::~CTemplatePreview()
{
    StopReading();
}

CTessarin *CTemplatePreview::Chart() const
{
    const auto *content = dynamic_cast<const CTemplatePreviewContent *>(Content());
    return content ? content->Chart() : nullptr;
}

std::unique_ptr<CPreviewContent> CTemplatePreview::LoadFileAction(const QString &path,
                                                                  const PreviewTokenPtr &token)
{
    std::unique_ptr<CPreviewContent> content = readTemplate(path, token);
    // The chart's layout may have made this thread's rich-text editor.
    CRichHelper::ReleaseRichEdit();
    return content;
}

std::unique_ptr<CPreviewContent> CTemplatePreview::readTemplate(const QString &path,
                                                                const PreviewTokenPtr &token)
{
    auto ownHost = std::make_unique<CPreviewReadHost>(App(), token);
    CPreviewReadHost &host = *ownHost;
    const CPreviewReadingLock lock(host.GetTemplateReadingMutex(), token);
    if (!lock.IsHeld())
        return nullptr;
    const std::wstring file = path.toStdWString();
    CProjectFileInfo info;
    if (XGetProjectFileInfo(&info, file.c_str(), CProjectFileInfo::frPreview) != 0 ||
        !(info.flags & CProjectFileInfo::fsReadable) ||
        std::int16_t(std::uint32_t(info.version) & 0xFFFF) <= 0 ||
        (info.flags & CProjectFileInfo::fiPasswordProtected) || host.IsCancelled())
        return nullptr;

    XProject *opened = nullptr;
    const int result = XOpenProjectFile(&opened, &host, file.c_str(), -1, -1);
    XPtr<XProject> project;
    project.Attach(opened);
    auto *own = project ? dynamic_cast<CProject *>(project->AsDataUnknown()) : nullptr;
    const auto dropped = [own] {
        if (own)
            own->ClearHistory(true, true);
        return nullptr;
    };
    if (!IsResultSuccess(result) || !own || host.IsCancelled())
        return dropped();
    XPtr<XChSubChart> subChart = templatePreviewSubChart(*own);
    if (!subChart || host.IsCancelled())
        return dropped();

    // The drawn copy shows no symbols; the file keeps its own setting.
    if (templates::EnsureProjectStyle(project.Get())) {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowSymbols);
        style.m_showSymbols = 0;
        templates::ExecuteProperty(project.Get(), static_cast<XObj *>(project.Get()), &style);
    }
    if (host.IsCancelled())
        return dropped();
    auto chart =
        std::make_unique<CTessarin>(subChart.Get(), nullptr, CDataInterfaceHolder::m_empty, nullptr);
    {
        // The layout stops between its steps and boxes with the token.
        const CPreviewToken unset;
        const CChartStopRequest::CScope stop(token ? token->Flag() : unset.Flag());
        chart->Init(nullptr, nullptr, nullptr);
    }
    subChart.Release();
    if (host.IsCancelled()) {
        chart.reset();
        return dropped();
    }
    return std::make_unique<CTemplatePreviewContent>(std::move(ownHost), std::move(project),
                                                     std::move(chart));
}

} // namespace kvx
