#include "ZentrelClient/Frame/MainFrame.h"

#include "Common/UtilityLib/AppDataSettings.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/App/ActiveViewProvider.h"
#include "TessarinEdit/View/ZTView.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Services/FontEnumerator.h"
#include "ZentrelClient/Frame/FrameAccelerators.h"
#include "ZentrelClient/Frame/FrameTextFormat.h"
#include "ZentrelClient/Frame/MainFrameHost.h"
#include "ZentrelClient/Frame/NewWindow.h"
#include "ZentrelClient/Frame/PasteAsNewDocument.h"
#include "ZentrelClient/Frame/Ribbon/DesktopDataHoldersMap.h"
#include "ZentrelClient/Frame/Ribbon/FrameChartStyles.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"
#include "ZentrelClient/Frame/Ribbon/RibbonMinimize.h"
#include "ZentrelClient/Model/IZTModelView.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ViewShowGroupCommand.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMetaObject>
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
    // The tools' range leaves out the options command (242), which the application answers.
    {32777, 32778}, {185, 241}, {243, 254}, {32800, 32801}, {33243, 33243},
    {57635, 57635}, {57634, 57634}, {57637, 57637},
};
constexpr unsigned kWindowSwitcher = nmCommand::kWindowsSwitch;
constexpr unsigned kStatusPane101 = 101;
/// The ribbon's gallery of box templates.
constexpr unsigned kBoxTemplatesGalleryCommand = 935;
/// Merge Charts, which the application data can turn off.
constexpr unsigned kMergeChartsCommand = nmCommand::kMergeCharts;

} // namespace

CMainFrame::CMainFrame(CZentrelBaseApp *app, IMainFrameHost *host)
    : CMainFrameBase(app, std::make_shared<nmZTUI::ToolBar::CDesktopDataHoldersMap>())
    , m_pHost(host)
    , m_pBars(std::make_unique<CMainFrameBars>(*this, app))
{
    if (auto *holders =
            dynamic_cast<nmZTUI::ToolBar::CDesktopDataHoldersMap *>(GetGalleryHoldersEnum())) {
        holders->SetFrame(this);
        holders->SetHost(host);
        holders->AddGalleryHandler(holders->kBoxTemplatesGallery, kBoxTemplatesGalleryCommand);
    }
    RegisterFrameCommands();
    m_pBars->RegisterCommands(FrameCommands());
    RegisterPanelCommands();
    RegisterModeCommands();
    CNewWindow::Register(FrameCommands(), *this, host);
    CPasteAsNewDocument::Register(FrameCommands(), host);
    CFrameAccelerators::Install(*this);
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
    // Where the application data turns Merge Charts off, the ribbon does not show it.
    if (zt::GetAppDataSetting(zt::AppDataMergeChartsAdvCompare)
            .trimmed()
            .compare(QStringLiteral("no"), Qt::CaseInsensitive) == 0)
        m_pBars->DeleteCommand(kMergeChartsCommand);
    // A panel that cannot be made leaves the others docked.
    MakePanelLayout();
    const QString title = zt::GetAppDataSetting(zt::AppDataMainTitle);
    if (!title.isEmpty())
        setWindowTitle(title);
    m_pBars->MakeToolbars();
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
    if (!m_pHost || m_pHost->IsEditorActive())
        return;
    for (CZTModel *model : m_pHost->OpenChartModels()) {
        auto *project = model ? dynamic_cast<CProject *>(model->GetProject()) : nullptr;
        if (!project || !project->Pictures().HasPendingDownloads())
            continue;
        // The finished downloads are applied at the end of the outermost step.
        CZTTransaction step(model, QString::fromLatin1(kPendingWorkStepName),
                            nullptr, true, true, true);
        // An empty command: it changes nothing; the project runs its pending work in the step.
        model->ExecuteCommand(CZTCommand(static_cast<XIterator *>(nullptr), nullptr, 0));
    }
}

void CMainFrame::PostFocusActiveView()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (CZTView *view = CActiveViewProvider::ActiveView(this))
                view->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void CMainFrame::PostRecentFilesReload()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pHost)
                m_pHost->ReloadRecentDocuments();
        },
        Qt::QueuedConnection);
}

void CMainFrame::PostOptionsReload()
{
    QMetaObject::invokeMethod(this, [this] { OnOptionsReload(); }, Qt::QueuedConnection);
}

nmZTUI::EOfficeThemeStyle CMainFrame::GetCurrentTheme() const
{
    const int style = m_pHost ? m_pHost->UIStyle() : 0;
    return style >= nmZTUI::eOffice2010Silver && style <= nmZTUI::eOffice2007Black
               ? static_cast<nmZTUI::EOfficeThemeStyle>(style)
               : nmZTUI::eOffice2010Silver;
}

void CMainFrame::OnOptionsReload()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pHost)
                m_pHost->ReloadOptions();
            SetNewTheme(GetCurrentTheme(), false);
            if (m_pHost)
                m_pHost->OnOptionsApplied();
        },
        Qt::QueuedConnection);
}

void CMainFrame::PostForceClose()
{
    QMetaObject::invokeMethod(this, [this] { CloseWithoutSaving(); }, Qt::QueuedConnection);
}

bool CMainFrame::CloseAndDestroy(bool force)
{
    // No pending work runs while the charts ask to be saved or close.
    // The workspace saved on the way out is the normal one; the frame is not shown normal
    // on its way out.
    if (m_bFullScreen) {
        m_bMaximizedForFullScreen = false;
        LeaveFullScreen();
    }
    const bool wasRunning = m_pendingWork.isActive();
    m_pendingWork.stop();
    // The ribbon as the user leaves it, for the next start (as the workspace is saved).
    m_pBars->RibbonMinimize().Store();
    if (CMainFrameBase::CloseAndDestroy(force))
        return true;
    // The program goes on: the state is taken again at its real end.
    CRibbonMinimize::TakeStored();
    if (wasRunning)
        m_pendingWork.start();
    return false;
}

bool CMainFrame::ProcessReceivedCommandLine(const QString &line)
{
    if (!CMainFrameBase::ProcessReceivedCommandLine(line))
        return false;
    if (isMinimized())
        showNormal();
    return true;
}

std::vector<unsigned> CMainFrame::GetStatusBarIds() const
{
    return {std::begin(kStatusPanes), std::end(kStatusPanes)};
}

IRecentDocServer *CMainFrame::GetRecentDocServer()
{
    return m_pHost ? m_pHost->RecentDocuments() : nullptr;
}

std::unique_ptr<IMainFrameRibbon> CMainFrame::CreateRibbonHolder()
{
    return m_pBars->MakeRibbon();
}

int CMainFrame::GetPopupTypeById(unsigned commandId) const
{
    return CFrameToolbarHooks::PopupTypeById(commandId);
}

bool CMainFrame::GetChartStyleTypeByCmd(std::int32_t &style, unsigned commandId) const
{
    return CFrameChartStyles::GetChartStyleTypeByCmd(style, commandId);
}

bool CMainFrame::GetActiveViewChartStyles(int &selected, int &otherDefault,
                                          int &assistantDefault) const
{
    return CFrameChartStyles::GetActiveViewChartStyles(ActiveChartView(), selected, otherDefault,
                                                       assistantDefault);
}

QMenu *CMainFrame::ShowChartStylePopup(const QPoint &at, std::int32_t current, QObject *owner)
{
    return CFrameChartStyles::ShowChartStylePopup(*this, ActiveChartView(), at, current, owner);
}

bool CMainFrame::GetToolbarTipText(unsigned commandId, QString &text) const
{
    auto *view = dynamic_cast<IZTModelView *>(CActiveViewProvider::ActiveView(this));
    const bool editing = m_pHost && m_pHost->IsEditorActive();
    return CFrameToolbarHooks::UndoRedoTipText(commandId, view ? view->GetModel() : nullptr,
                                               editing, text);
}

void CMainFrame::OnToolbarValue(unsigned value, unsigned commandId)
{
    // The chart window takes the zoom box's value as a queued call of its own, which closes
    // the in-place editor, zooms and gives the chart the keyboard focus.
    if (auto *chart = dynamic_cast<CZentrelView *>(CActiveViewProvider::ActiveView(this));
        chart && commandId == CFrameToolbarHooks::kZoomScaleCommand) {
        chart->PostZoomBox(int(value));
        return;
    }
    if (commandId == CFrameToolbarHooks::kGroupsCommand) {
        // After the field's list has closed: the chart window shows the group picked.
        if (auto *chart = dynamic_cast<CZentrelView *>(CActiveViewProvider::ActiveView(this)))
            QMetaObject::invokeMethod(
                chart, [chart, value] { CViewShowGroupCommand::Run(*chart, int(value)); },
                Qt::QueuedConnection);
        return;
    }
    if (commandId == CFrameToolbarHooks::kShowLevelCommand) {
        // After the field's list has closed: the view shows the chart down to the level.
        if (const unsigned command = CFrameToolbarHooks::ShowLevelCommand(value))
            QMetaObject::invokeMethod(
                this, [this, command] { SendCommand(command); }, Qt::QueuedConnection);
        return;
    }
    // A face picked in the font field (its entry in the font list) or a size in the size
    // field goes to the text being formatted.
    if (commandId == CFrameToolbarHooks::kFontFaceCommand) {
        const CFontEnumerator &fonts = CFontEnumerator::GetFontEnumerator();
        if (int(value) >= 0 && int(value) < fonts.GetFontInfoCount())
            if (const CEnumFontInfo *font = fonts.GetFontInfo(int(value)))
                CFrameTextFormat::SetSelectedFontFace(*this, font->GetFace(),
                                                      font->GetCharSet());
        return;
    }
    if (commandId == CFrameToolbarHooks::kFontSizeCommand) {
        CFrameTextFormat::SetSelectedFontSize(*this, int(value));
        return;
    }
    CFrameToolbarHooks::ApplyToolbarValue(CActiveViewProvider::ActiveView(this), value,
                                          commandId);
}

bool CMainFrame::OnTextFieldVerify(unsigned commandId, const QString &text) const
{
    return CFrameToolbarHooks::IsTextFieldAccepted(commandId, text);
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
    // The switcher (the ribbon's Switch button) goes to the next chart window.
    commands.Register(
        kWindowSwitcher,
        [this](unsigned) {
            if (MdiArea())
                MdiArea()->activateNextSubWindow();
        },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(HasActiveChildFrame()); });
}

} // namespace kvx
