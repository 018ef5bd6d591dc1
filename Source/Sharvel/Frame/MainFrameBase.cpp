#include "Sharvel/Frame/MainFrameBase.h"

#include "Panovex/Controls/FocusCtrl.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Preview/PrintPreviewState.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/ValueEntry/DataHoldersMap.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/App/ActiveViewProvider.h"
#include "Sharvel/Frame/FrameChartCommands.h"
#include "Sharvel/Instance/InstanceMessage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QStatusBar>

namespace kvx {

namespace {

/// The sub-chart and search palettes the private show request names.
constexpr unsigned kFrameSubchartPalette = nmZTUI::CPaletteManager::kSubchartPalette;
constexpr unsigned kFrameSearchPalette = nmZTUI::CPaletteManager::kSearchPalette;
/// The palette that takes a new theme's colours.
constexpr unsigned kFrameThemedPalette = 100;

QString frameSection()
{
    return QString::fromLatin1(CMainFrameBase::kWorkspaceSection);
}

/// Whether `focus` is a registered focus control or inside one.
bool frameIsFocusCtrl(const QWidget *focus)
{
    if (!focus)
        return false;
    for (const FocusCtrl::IFocusCtrl *ctrl : FocusCtrl::GetFocusCtrlList()) {
        const QWidget *widget = ctrl ? ctrl->getHWND() : nullptr;
        if (widget && (widget == focus || widget->isAncestorOf(focus)))
            return true;
    }
    return false;
}

} // namespace

CMainFrameBase::CMainFrameBase(CZentrelBaseApp *app,
                               std::shared_ptr<nmZTUI::ToolBar::CDataHoldersMap> holders,
                               QWidget *parent)
    : QMainWindow(parent)
    , m_pApp(app)
    , m_pHolders(std::move(holders))
    , m_pMdiArea(new QMdiArea(this))
    , m_channel(this)
    , m_appCommands(app)
    , m_pCommands(new nmZTUI::Commands::CCommandManager(&m_route, this))
{
    setCentralWidget(m_pMdiArea);
    using nmZTUI::Commands::CCommandRoute;
    using nmZTUI::Commands::ICommandTarget;
    using nmZTUI::Commands::IViewCommandKeeper;
    m_route.SetLevel(CCommandRoute::eView, CCommandRoute::TargetProvider([this] {
                         return dynamic_cast<ICommandTarget *>(CActiveViewProvider::ActiveView(this));
                     }));
    m_route.SetViewKeeper([this] {
        return dynamic_cast<IViewCommandKeeper *>(CActiveViewProvider::ActiveView(this));
    });
    m_route.SetLevel(CCommandRoute::eDocument, CCommandRoute::TargetProvider([this] {
                         return CActiveViewProvider::ActiveDocumentCommands(this);
                     }));
    m_route.SetLevel(CCommandRoute::eController, CCommandRoute::TargetProvider([this] {
                         return CActiveViewProvider::ActiveControllerCommands(this);
                     }));
    m_route.SetLevel(CCommandRoute::eFrame, &m_frameCommands);
    m_route.SetLevel(CCommandRoute::eApplication, &m_appCommands);
    CFrameChartCommands::Register(m_frameCommands,
                                  [this] { return CActiveViewProvider::ActiveView(this); });
    m_pCommands->SetShortcutWindow(this);
    // Every command with a key has its action from the start, so that its key works.
    for (const nmCommand::SCommand &command : nmCommand::allCommands())
        if (*command.key)
            m_pCommands->Action(command.id);
}

CMainFrameBase::~CMainFrameBase()
{
    if (m_channel.IsListening())
        CInstanceChannel::RegisterHandler(nmInstance::kOptionsReloadKind, {});
    m_channel.Close();
}

int CMainFrameBase::OnCreate()
{
    m_nTheme = GetCurrentTheme();
    installTheme(m_nTheme);
    const QString name = m_pApp ? m_pApp->GetWndPropName() : QString();
    if (!name.isEmpty()) {
        setProperty(name.toUtf8().constData(), 1);
        // A frame that cannot listen still works; it only receives no hand-off.
        if (m_channel.Listen(name)) {
            CInstanceChannel::RegisterHandler(nmInstance::kOptionsReloadKind,
                                              [this](const QByteArray &) { OnOptionsReload(); });
        }
    }
    m_paletteManager.SetDockSite(this);
    if (!m_pRibbon) {
        m_pRibbon = CreateRibbonHolder();
        if (QWidget *ribbon = m_pRibbon ? m_pRibbon->RibbonWindow() : nullptr)
            setMenuWidget(ribbon);
    }
    const std::vector<unsigned> ids = GetStatusBarIds();
    if (!ids.empty()) {
        auto *bar = new QStatusBar(this);
        bar->setObjectName(QString::number(kStatusBarId));
        const int widths[3] = {0, kSecondPaneWidth, kThirdPaneWidth};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto *pane = new QLabel(bar);
            pane->setObjectName(QString::number(ids[i]));
            if (i == 0) {
                bar->addWidget(pane, 1);
            } else {
                // The indicator panes past the third are as wide as their text.
                if (i < 3)
                    pane->setFixedWidth(widths[i]);
                bar->addPermanentWidget(pane);
            }
            m_panes.emplace_back(ids[i], pane);
        }
        setStatusBar(bar);
    }
    return 0;
}

void CMainFrameBase::ShowMainFrame(int showCommand)
{
    if (!m_savedPlacement.isEmpty())
        restoreGeometry(m_savedPlacement);
    m_savedPlacement.clear();
    switch (showCommand) {
    case kShowHide:
        break;
    case kShowNormal:
    case kShowDefault:
    case kShowMaximized:
        showMaximized();
        break;
    case kShowMinimized:
    case 6:
    case 7:
        showMinimized();
        break;
    default:
        show();
        break;
    }
}

bool CMainFrameBase::SaveWorkspace()
{
    bool saved =
        zt::platform::writeProfileBinary(frameSection(), QString::fromLatin1(kBarStateEntry),
                                         saveState(kBarStateVersion));
    saved = zt::platform::writeProfileBinary(frameSection(), QString::fromLatin1(kPlacementEntry),
                                             saveGeometry()) &&
            saved;
    saved = zt::platform::writeProfileInt(frameSection(), QString::fromLatin1(kThemeEntry),
                                          int(m_nTheme)) &&
            saved;
    if (m_pRibbon)
        saved = m_pRibbon->SaveCustomizedTree() && saved;
    if (m_pApp)
        saved = m_pApp->SaveWorkspace() && saved;
    return saved;
}

bool CMainFrameBase::LoadWorkspace()
{
    QByteArray state;
    QByteArray placement;
    const bool haveState =
        zt::platform::getProfileBinary(frameSection(), QString::fromLatin1(kBarStateEntry), state);
    if (zt::platform::getProfileBinary(frameSection(), QString::fromLatin1(kPlacementEntry),
                                       placement))
        m_savedPlacement = placement;
    return haveState && restoreState(state, kBarStateVersion);
}

QLabel *CMainFrameBase::statusPane(unsigned commandId) const
{
    for (const auto &[id, pane] : m_panes) {
        if (id == commandId)
            return pane;
    }
    return nullptr;
}

bool CMainFrameBase::SetStatusBarText(unsigned commandId, const QString *text, bool update)
{
    QLabel *pane = text ? statusPane(commandId) : nullptr;
    if (!pane)
        return false;
    pane->setText(*text);
    if (update)
        pane->repaint();
    return true;
}

bool CMainFrameBase::SetStatusBarText(const QString *text, bool update)
{
    if (!text || m_panes.empty())
        return false;
    return SetStatusBarText(m_panes.front().first, text, update);
}

bool CMainFrameBase::SetNewTheme(nmZTUI::EOfficeThemeStyle style, bool force)
{
    if (style == m_nTheme && !force)
        return false;
    m_nTheme = style;
    if (!installTheme(style))
        return false;
    zt::platform::writeProfileInt(frameSection(), QString::fromLatin1(kThemeEntry), int(style));
    if (m_pRibbon)
        m_pRibbon->UpdateFileButtonImage();
    if (CZTPalette *palette = m_paletteManager.GetPalette(kFrameThemedPalette)) {
        if (QWidget *widget = palette->GetPaletteWnd())
            widget->update();
    }
    return true;
}

void CMainFrameBase::ShowPalette(unsigned paletteId, bool show)
{
    if (show)
        m_paletteManager.ShowPalette(paletteId, false);
    else
        m_paletteManager.ClosePalette(paletteId);
}

nmZTUI::ToolBar::CToolbarDataHolder *CMainFrameBase::GetToolbarDataHolder(unsigned commandId) const
{
    return m_pHolders ? m_pHolders->GetDataHolder(commandId) : nullptr;
}

nmZTUI::ToolBar::IGalleryBehaviors *CMainFrameBase::GetGalleryHoldersEnum() const
{
    return m_pHolders.get();
}

CZTPalette *CMainFrameBase::CreatePalette(unsigned, IPaletteManager *, QWidget *)
{
    return nullptr;
}

bool CMainFrameBase::installTheme(nmZTUI::EOfficeThemeStyle style)
{
    if (!nmZTUI::InstallUITheme(this, style))
        return false;
    // The chart area paints its own background brush, which no style sheet reaches.
    m_pMdiArea->setBackground(nmZTUI::GetThemeChartAreaColour(style));
    return true;
}

bool CMainFrameBase::isAppMainWindow() const
{
    return m_pApp && m_pApp->GetMainWnd() == this;
}

bool CMainFrameBase::CloseAndDestroy(bool force)
{
    if (isAppMainWindow()) {
        if (!force && !m_pApp->SaveAllModified())
            return false;
        SaveWorkspace();
        hide();
        m_pApp->CloseAllDocuments();
        // The libraries' waits learn that the main window goes.
        m_pApp->SetDestroyEvent();
        // The program ends with its event loop (quit does nothing where no loop runs: tests).
        QCoreApplication::quit();
    }
    m_bClosing = true;
    m_channel.Close();
    hide();
    deleteLater();
    return true;
}

void CMainFrameBase::OnToolbarValue(unsigned, unsigned) {}

bool CMainFrameBase::GetToolbarTipText(unsigned, QString &) const
{
    return false;
}

int CMainFrameBase::GetPopupTypeById(unsigned) const
{
    return -1;
}

std::vector<unsigned> CMainFrameBase::GetStatusBarIds() const
{
    return {};
}

bool CMainFrameBase::ProcessReceivedCommandLine(const QString &line)
{
    CParamParser parser;
    parser.m_bQuiet = true;
    if (parser.ParseLine(line, true) != CParamParser::eOk)
        return false;
    // Another process may hand over only what the shell's open and print commands start.
    const int command = parser.m_nCommand;
    if (command != CParamParser::eOpen && command != CParamParser::ePrint &&
        command != CParamParser::ePrintTo)
        return false;
    if (!parser.m_strFileName.isEmpty()) {
        const QString canonical = QFileInfo(parser.m_strFileName).canonicalFilePath();
        if (!canonical.isEmpty())
            parser.m_strFileName = canonical;
    }
    if (isMinimized())
        showNormal();
    return m_pApp && m_pApp->ProcessShellCommand(parser);
}

bool CMainFrameBase::TakeCommandLine(const QString &line)
{
    const bool done = ProcessReceivedCommandLine(line);
    if (done) {
        raise();
        activateWindow();
    }
    return done;
}

bool CMainFrameBase::OnOpenFileRequest()
{
    if (!m_pApp || m_pApp->IsRunEmbedded())
        return false;
    const auto *frame = dynamic_cast<const CMainFrameBase *>(m_pApp->GetMainWnd());
    return frame && !frame->IsInPrintPreview();
}

void CMainFrameBase::ShowSubchartAndSearchPanels(bool show)
{
    m_paletteManager.SetPanelsVisible({kFrameSubchartPalette, kFrameSearchPalette}, show);
}

void CMainFrameBase::CloseWithoutSaving()
{
    CloseAndDestroy(true);
}

void CMainFrameBase::SetPrintPreviewMode(bool preview, CPrintPreviewState *state)
{
    OnSetPreviewMode(preview);
    if (!preview || !state) {
        SetCloseProcedure({});
        return;
    }
    SetCloseProcedure([this, state] {
        return state->lpfnCloseProc ? state->lpfnCloseProc(this) : true;
    });
}

void CMainFrameBase::SetPreviewMessage(const QString &text)
{
    SetStatusBarText(&text, true);
}

void CMainFrameBase::UpdatePreviewCommandStates()
{
    m_pCommands->UpdateAll();
}

bool CMainFrameBase::event(QEvent *event)
{
    // A key for a registered focus control reaches it, whatever shortcut it would make.
    if (event->type() == QEvent::ShortcutOverride && frameIsFocusCtrl(QApplication::focusWidget())) {
        event->accept();
        return true;
    }
    // Before a key is matched to a shortcut, the actions with keys take the route's states:
    // a disabled command's key goes on to the window's controls.
    if (event->type() == QEvent::ShortcutOverride)
        m_pCommands->UpdateKeyActions();
    // The ribbon takes Alt and the key tips' keys no control of the window used.
    if (event->type() == QEvent::KeyPress && m_pRibbon &&
        m_pRibbon->TranslateMainFrameMessage(event))
        return true;
    return QMainWindow::event(event);
}

QAction *CMainFrameBase::CommandAction(std::uint32_t id, const QString &text)
{
    return m_pCommands->Action(id, text);
}

void CMainFrameBase::WatchCommandMenu(QMenu *menu)
{
    m_pCommands->WatchMenu(menu);
}

bool CMainFrameBase::SendCommand(std::uint32_t id)
{
    return m_pCommands->Send(id);
}

void CMainFrameBase::PostCommand(std::uint32_t id)
{
    m_pCommands->Post(id);
}

void CMainFrameBase::closeEvent(QCloseEvent *event)
{
    if (m_bClosing) {
        event->accept();
        return;
    }
    if (m_closeProcedure && !m_closeProcedure()) {
        event->ignore();
        return;
    }
    if (CloseAndDestroy(false))
        event->accept();
    else
        event->ignore();
}

void CMainFrameBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        m_paletteManager.OnActivateMainWindow(isActiveWindow());
    QMainWindow::changeEvent(event);
}

} // namespace kvx
