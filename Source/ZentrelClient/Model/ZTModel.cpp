#include "ZentrelClient/Model/ZTModel.h"

#include "Corvalin/Model/UndoLocker.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/Sorting/SortInfoExt.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Views/ZTEditSessions.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Model/StepContinuation.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

namespace kvx {

CZTModel::CZTModel(CZentrelDocBase *document)
    : m_pDocument(document)
    , m_pDownloadRelay(std::make_unique<QObject>())
    , m_pContinuation(std::make_unique<CStepContinuation>())
{}

CZTModel::~CZTModel()
{
    // The sort settings hold the project: they go first.
    m_pSortSettings.reset();
    m_pContinuation->Clear();
    CZTEditSessions::Withdraw(m_pProject, this);
    WatchDownloads(m_pProject, false);
    DeleteEditCharts();
    if (m_pNextViewSubChart)
        m_pNextViewSubChart->Release();
    if (m_pProject)
        m_pProject->Release();
    // The notices handed over and not run yet go with the relay.
    m_pDownloadRelay.reset();
}

void CZTModel::SetProject(XProject *project)
{
    if (project == m_pProject)
        return;
    // A project the caller keeps after replacing it must not reach this model any more.
    WatchDownloads(m_pProject, false);
    CZTEditSessions::Withdraw(m_pProject, this);
    m_pProject = project;
    CZTEditSessions::Lend(m_pProject, this);
    WatchDownloads(m_pProject, true);
}

void CZTModel::WatchDownloads(XProject *project, bool watch)
{
    if (auto *engineProject = project ? dynamic_cast<CProject *>(project) : nullptr)
        engineProject->Pictures().SetDownloadNotify(watch ? this : nullptr);
}

void CZTModel::notifyStartBinding(zt::IZtImage *)
{
    PostDownloadNotice(false);
}

void CZTModel::notifyDownloaded(zt::IZtImage *, bool)
{
    PostDownloadNotice(false);
}

void CZTModel::failedStopBinding(zt::IZtImage *, int32_t, const QString &, const QString &)
{
    PostDownloadNotice(false);
}

void CZTModel::notifyUpdated(zt::IZtImage *)
{
    PostDownloadNotice(true);
}

void CZTModel::PostDownloadNotice(bool pictureUpdated)
{
    // Queued whatever the thread: a notice never touches a window where it is raised.
    QMetaObject::invokeMethod(
        m_pDownloadRelay.get(), [this, pictureUpdated] { OnDownloadNotice(pictureUpdated); },
        Qt::QueuedConnection);
}

void CZTModel::OnDownloadNotice(bool pictureUpdated)
{
    RefreshDownloadStatus();
    if (!pictureUpdated || !m_pDocument)
        return;
    if (CZTView *view = m_pDocument->GetCurrentView())
        view->viewport()->update(); // the new picture is drawn
}

void CZTModel::RefreshDownloadStatus()
{
    // The manager the project already has: asking makes none.
    auto *engineProject = m_pProject ? dynamic_cast<CProject *>(m_pProject) : nullptr;
    zt::IZtImgMgr *images = engineProject ? engineProject->GetImageMgr() : nullptr;
    const QString text = images ? images->getProgressText() : QString();
    if (text == m_strDownloadStatus)
        return;
    auto *app = dynamic_cast<CZentrelBaseApp *>(CChartAppImpl::CurrentApp());
    if (auto *frame = app ? dynamic_cast<CMainFrameBase *>(app->GetMainWnd()) : nullptr)
        frame->SetStatusBarText(&text, true);
    m_strDownloadStatus = text;
}

bool CZTModel::SetSavingFile(bool saving)
{
    const bool was = m_bSavingFile;
    m_bSavingFile = saving;
    return was;
}

bool CZTModel::IsReadOnly() const
{
    return m_pDocument && m_pDocument->IsReadOnly();
}

void CZTModel::SetNextViewSubChart(XChSubChart *subChart)
{
    if (subChart == m_pNextViewSubChart)
        return;
    if (subChart)
        subChart->AddRef();
    if (m_pNextViewSubChart)
        m_pNextViewSubChart->Release();
    m_pNextViewSubChart = subChart;
}

XChProject *CZTModel::StepProject() const
{
    return m_pProject ? dynamic_cast<XChProject *>(m_pProject) : nullptr;
}

// ---- edit charts ----

void CZTModel::AddEditChart(CZTEditChart *chart)
{
    m_editCharts.Add(chart);
}

CZTEditChart *CZTModel::FindEditChart(XChSubChart *subChart) const
{
    for (CZTEditChart *chart : m_editCharts)
        if (chart->GetXSubChart() == subChart)
            return chart;
    return nullptr;
}

void CZTModel::RemoveEditChart(CZTEditChart *chart)
{
    m_editCharts.Remove(chart);
}

void CZTModel::DeleteEditCharts()
{
    m_editCharts.DeleteAll();
}

// ---- notifications ----
// Copied before the walk: a chart may go while it is told.

void CZTModel::OnItemsChanged(XUpdator *updator)
{
    if (!updator || !m_pProject || updator->GetProject() != m_pProject)
        return;
    ++m_nChanges;
    const std::vector<CZTEditChart *> charts(m_editCharts.begin(), m_editCharts.end());
    for (CZTEditChart *chart : charts)
        chart->OnItemsChanged(updator);
}

void CZTModel::OnSelectionChanged(ISelectionChange *change, CZTView *view)
{
    const std::vector<CZTEditChart *> charts(m_editCharts.begin(), m_editCharts.end());
    for (CZTEditChart *chart : charts)
        chart->OnSelectionChanged(change, view);
}

void CZTModel::OnDocumentOpened(XProject *project)
{
    const std::vector<CZTEditChart *> charts(m_editCharts.begin(), m_editCharts.end());
    for (CZTEditChart *chart : charts)
        chart->OnDocumentOpened(project);
}

void CZTModel::OnDocumentClosed(XProject *project)
{
    const std::vector<CZTEditChart *> charts(m_editCharts.begin(), m_editCharts.end());
    for (CZTEditChart *chart : charts)
        chart->OnDocumentClosed(project);
}

SRefreshState CZTModel::RefreshState()
{
    SRefreshState state;
    CProject *project = m_pProject ? dynamic_cast<CProject *>(m_pProject->AsDataUnknown()) : nullptr;
    if (!project)
        return state;
    CProjectFileInfo info;
    project->FileInfo().GetFileInfo(info, CProjectFileInfo::frSavedValue);
    state.hasSourceValue = info.savedValue != -1;
    XPtr<XChTracking> tracking;
    if (project->Steps().GetTracking(&tracking) && tracking) {
        state.trackingOn = tracking->IsOn();
        state.changeListEmpty = tracking->IsEmpty();
    }
    // The refresh settings: the project's setting 1204, its entry 13; bit 0x4 keeps an archive.
    XVariant setting;
    state.keepsArchive = project->Parameters().GetValue(1204, 13, setting) &&
                         (setting.GetInt() & 0x4) != 0;
    return state;
}

} // namespace kvx
