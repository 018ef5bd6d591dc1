#include "ZentrelClient/Document/ZentrelDoc.h"

#include "Panovex/App/ChartAppImpl.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Panovex/Sorting/SortInfoExt.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ChartSplit.h"
#include "ZentrelClient/Document/ImportedChartPass.h"
#include "ZentrelClient/Document/OpenDamageNotice.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QFileInfo>

#include <algorithm>

namespace kvx {
namespace {

/// The new-chart modes that make a blank project.
bool zentrelDocBlankMode(int mode)
{
    return mode == 1 || mode == 5;
}

/// The version record of the project; null for a project of another kind.
XVersion *zentrelDocVersion(XProject *project)
{
    auto *chartProject = project ? dynamic_cast<XChProject *>(project) : nullptr;
    return chartProject ? chartProject->GetVersion() : nullptr;
}

QString zentrelDocPath(const wchar_t *path)
{
    return path ? QString::fromWCharArray(path) : QString();
}

} // namespace

CZentrelDoc::CZentrelDoc(IDocumentHost *host)
    : m_pApp(host)
    , m_model(this)
{
    if (CChartAppImpl *services = m_pApp ? m_pApp->HostServices() : nullptr)
        m_notices.Attach(services, true);
}

CZentrelDoc::~CZentrelDoc() = default;

void CZentrelDoc::Serialize(zt::platform::Archive &archive)
{
    m_model.Serialize(archive);
}

bool CZentrelDoc::IsModified() const
{
    return CZentrelDocBase::IsModified() || m_model.IsModified();
}

void CZentrelDoc::SetModifiedFlag(bool modified)
{
    CZentrelDocBase::SetModifiedFlag(modified);
    m_model.SetModified(modified);
}

int CZentrelDoc::Report(const QString &text, unsigned style)
{
    return ShowMessage(text, style);
}

void CZentrelDoc::NotifyProjectOpened(XProject *project)
{
    if (CChartAppImpl *services = m_pApp ? m_pApp->HostServices() : nullptr; services && project)
        services->NotifyDocumentOpened(project);
}

bool CZentrelDoc::OnNewDocument()
{
    if (XProject *pending = m_pApp ? m_pApp->GetPendingProject() : nullptr) {
        pending->AddRef();
        m_model.SetProject(pending);
        if (!IsEmbedded()) {
            if (XVersion *version = zentrelDocVersion(pending))
                version->SetVersionText2(GetTitle());
        }
        return true;
    }
    const int mode = IsEmbedded() || !m_pApp ? 1 : m_pApp->GetNewChartMode();
    const bool modified = mode != 1;
    XProject *project = nullptr;
    if (zentrelDocBlankMode(mode)) {
        if (XCreateProject(&project, m_pApp ? m_pApp->HostServices() : nullptr, true, nullptr) != 0)
            project = nullptr;
    } else if (mode >= 2 && mode <= 7) {
        // The wizards, the import and the collaboration exchange are not there yet.
        Report(clientString(nmClientText::kNewModeNotAvailable),
               unsigned(zt::platform::MB_OK) | unsigned(zt::platform::MB_ICONINFORMATION));
    }
    if (!project)
        return false;
    if (XVersion *version = zentrelDocVersion(project))
        version->SetVersionText2(GetTitle());
    XProject *previous = m_model.GetProject();
    m_model.SetProject(project);
    if (previous)
        previous->Release();
    SetModifiedFlag(modified);
    // A new blank chart of the user's starts from the start template, still unchanged.
    if (mode == 1 && !IsEmbedded() && m_pApp)
        CChartTemplateApply(m_pApp->HostMainWindow())
            .ApplyStartTemplate(m_model, m_pApp->GetStartTemplatePath());
    NotifyProjectOpened(project);
    return true;
}

bool CZentrelDoc::OnOpenDocument(const wchar_t *path)
{
    const QString name = zentrelDocPath(path);
    m_bImported = false;
    if (path) {
        const EFileType type = GetFileType(path);
        if (!IsDirectOpenFileType(type)) {
            // The import engine is not there yet: a foreign file opens nothing.
            Report(clientString(nmClientText::kImportNotAvailable).arg(name),
                   unsigned(zt::platform::MB_OK) | unsigned(zt::platform::MB_ICONINFORMATION));
            return false;
        }
        if (!IsCompatible(name, true))
            return false;
    }
    XPtr<XProject> old(m_model.GetProject());
    const bool opened = CZentrelDocBase::OnOpenDocument(path);
    XProject *project = m_model.GetProject();
    const bool succeeded = opened && project;
    if (succeeded) {
        if (old && old.Get() != project) {
            for (CChildFrame *frame : m_frames)
                RebuildFrameTabs(frame);
        }
        if (XVersion *version = zentrelDocVersion(project)) {
            // The path is noted in a step of its own, kept out of the history: what it reports
            // is heard now, not with the user's first edit, which would otherwise build every
            // chart again (a border colour given to every box would lay the chart out anew).
            CZTTransaction note(&m_model, QString(), nullptr, true, false);
            version->SetVersionText1(path ? name : GetTitle());
            note.End();
            const int fileType = version->GetFileType();
            // Every chart file the reader knows reads as code 1; a code of an earlier
            // generation (5 to 25) marks a chart read from an earlier version.
            if (fileType > 1 && fileType % 4 == 1 && fileType < kCurrentChartVersion)
                m_nLoadedChartVersion = fileType;
        }
        // Noting the path is a change of the project, not of the chart. A chart read from a
        // damaged file differs from the file: it counts as changed, and the user hears what
        // was damaged before anything can be saved over the file.
        // A chart the import or a wizard marked is prepared once, as an imported one: the
        // split its chart keeps made again, its branch styles optimised, the marks removed;
        // it still counts as unchanged.
        bool marked = false;
        CImportedChartPass::ReadBoolSetting(project, CImportedChartPass::kPrepareAsImported,
                                            marked, 0, false);
        if (marked) {
            CChartSplit::ApplyStoredSplit(m_model);
            CImportedChartPass::OptimizeImportedBranches(project);
            CImportedChartPass::RemoveMarks(project);
        }
        const QString damage = COpenDamageNotice::Opened(name, m_model.GetReadDamage());
        SetModifiedFlag(!damage.isEmpty());
        // A template the command line names is applied by its part mask; a marked chart
        // takes the options' template. The chart then differs from its file.
        const CParamParser *line = m_pApp ? m_pApp->GetRunningCommandLine() : nullptr;
        QString templatePath;
        std::uint32_t parts = 0;
        if (line && !line->m_strTemplate.isEmpty()) {
            templatePath = line->m_strTemplate;
            parts = line->m_nParts;
        } else if (marked && m_pApp) {
            const int kind = m_pApp->GetStartTemplateKind();
            templatePath = kind == 1 || kind == 2 ? m_pApp->GetStartTemplatePath() : QString();
            parts = kind == 2 ? CChartTemplateApply::kOptionsParts : 0;
        }
        if (!templatePath.isEmpty()) {
            CChartTemplateApply apply(m_pApp->HostMainWindow());
            apply.SetModel(&m_model);
            if (apply.ApplyTemplateToProject(project, templatePath, parts))
                SetModifiedFlag(true);
        }
        NotifyProjectOpened(project);
        if (!damage.isEmpty())
            Report(damage, unsigned(zt::platform::MB_OK) | unsigned(zt::platform::MB_ICONWARNING));
        return true;
    }
    if (!IsCancelFileOpen() && m_model.GetOpenResult() != CZTModel::kProtectedOpenResult) {
        if (m_pApp)
            m_pApp->BringHostToFront();
        QString text = COpenDamageNotice::Failed(name, m_model.GetReadDamage());
        if (text.isEmpty()) {
            text = clientString(nmClientText::kCantOpenFile);
            text.replace(QStringLiteral("%s"), name);
        }
        Report(text, unsigned(zt::platform::MB_OK) | unsigned(zt::platform::MB_ICONERROR));
    }
    return false;
}

void CZentrelDoc::OnCloseDocument()
{
    CChartAppImpl *services = m_pApp ? m_pApp->HostServices() : nullptr;
    if (!m_bQuietClose && services) {
        if (XProject *project = m_model.GetProject())
            services->NotifyDocumentClosed(project);
    }
    CZentrelDocBase::OnCloseDocument();
}

void CZentrelDoc::AddFrame(CChildFrame *frame)
{
    if (frame && std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end())
        m_frames.push_back(frame);
}

void CZentrelDoc::RemoveFrame(CChildFrame *frame)
{
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
}

void CZentrelDoc::RebuildFrameTabs(CChildFrame *frame)
{
    XProject *project = m_model.GetProject();
    if (!project || !frame)
        return;
    frame->LoadTabWidth(project);
    frame->SyncChartTabs(this);
    frame->UpdateRulers(project);
    CZTChildTabWnd *tabs = frame->TabWnd();
    if (tabs->GetPageCount() > 0)
        tabs->ActivateTab(0);
    tabs->RecalcLayout();
}

} // namespace kvx
