#include "ZentrelClient/Frame/MainFrame.h"

#include "Common/UtilityLib/AppDataSettings.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Smorvale/Model/XCommand.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QMdiArea>

namespace kvx {
namespace {

/// The status bar's panes, in order.
constexpr unsigned kStatusPanes[] = {0, 102, 101, 59137, 59138};

/// The commands of the view that mean nothing without a chart: fit to window and thumbnail,
/// the insert and shape tools, zoom rectangle, pan and the zoom wheel, Cut, Copy and Paste.
struct SRange
{
    unsigned first;
    unsigned last;
};
constexpr SRange kViewOnlyCommands[] = {
    {32777, 32778}, {185, 254}, {32800, 32801}, {33243, 33243},
    {57635, 57635}, {57634, 57634}, {57637, 57637},
};
constexpr unsigned kWindowSwitcher = 32995;
constexpr unsigned kStatusPane101 = 101;

} // namespace

CMainFrame::CMainFrame(CZentrelApp *app)
    : CMainFrameBase(app)
    , m_pZentrelApp(app)
{
    RegisterFrameCommands();
    m_pendingWork.setInterval(kPendingWorkPeriodMs);
    QObject::connect(&m_pendingWork, &QTimer::timeout, this, [this] { RunPendingWork(); });
}

CMainFrame::~CMainFrame()
{
    m_pendingWork.stop();
    SetBusyCursor(false);
}

int CMainFrame::OnCreate()
{
    if (CMainFrameBase::OnCreate() != 0)
        return -1;
    const QString title = zt::GetAppDataSetting(zt::AppDataMainTitle);
    if (!title.isEmpty())
        setWindowTitle(title);
    m_pendingWork.start();
    return 0;
}

void CMainFrame::SetBusyCursor(bool busy)
{
    if (busy == m_bBusy)
        return;
    m_bBusy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void CMainFrame::RunPendingWork()
{
    if (!m_pZentrelApp || m_pZentrelApp->GetActiveZTEditor())
        return;
    CZTDocTemplate *docTemplate = m_pZentrelApp->GetDocTemplate();
    if (!docTemplate)
        return;
    for (CZentrelDoc *document : docTemplate->GetDocuments()) {
        auto *project = document ? dynamic_cast<CProject *>(document->GetProject()) : nullptr;
        if (!project || !project->Pictures().HasPendingDownloads())
            continue;
        // The finished downloads are applied at the end of the outermost step.
        CZTTransaction step(&document->GetModel(), QString::fromLatin1(kPendingWorkStepName),
                            nullptr, true, true, true);
        project->ExecuteCommand(XCommand());
    }
}

std::vector<unsigned> CMainFrame::GetStatusBarIds() const
{
    return {std::begin(kStatusPanes), std::end(kStatusPanes)};
}

IRecentDocServer *CMainFrame::GetRecentDocServer()
{
    return m_pZentrelApp ? &m_pZentrelApp->RecentFiles() : nullptr;
}

bool CMainFrame::HasActiveChildFrame() const
{
    return MdiArea() && MdiArea()->activeSubWindow();
}

void CMainFrame::RegisterFrameCommands()
{
    nmZTUI::Commands::CCommandTable &commands = FrameCommands();
    // Reached only when no view answered: without a chart the command cannot run; with one
    // the view's own answer stands, and a command it does not answer stays disabled.
    const auto disabledWithoutView = [](nmZTUI::Commands::CCmdUIState &state) {
        state.Enable(false);
    };
    for (const SRange &range : kViewOnlyCommands) {
        if (range.first == range.last)
            commands.Register(range.first, {}, disabledWithoutView);
        else
            commands.RegisterRange(range.first, range.last, {}, disabledWithoutView);
    }
    commands.Register(kStatusPane101, {}, disabledWithoutView);
    commands.Register(kWindowSwitcher, {}, [this](nmZTUI::Commands::CCmdUIState &state) {
        state.Enable(HasActiveChildFrame());
    });
}

} // namespace kvx
