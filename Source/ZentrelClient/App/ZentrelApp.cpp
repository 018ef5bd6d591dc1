#include "ZentrelClient/ContextMenus/ContextMenuBuilder.h"
#include "ZentrelClient/App/ZentrelApp.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Desktop/DesktopFiles.h"
#include "Sharvel/Desktop/ZTDocManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/App/AppCommands.h"
#include "ZentrelClient/App/CommandLinePrint.h"
#include "ZentrelClient/App/ParamRunner.h"
#include "ZentrelClient/Texts/BatchStrings.h"
#include "Sharvel/Instance/InstanceMessage.h"
#include "Sharvel/Instance/InstanceSender.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/QtPrinterDevice.h"
#include "ZentrelClient/App/OfficeAddins.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/WindowReport.h"
#include "ZentrelClient/Document/OrgUnitChartCreation.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"

#include <algorithm>
#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>
#include <QtGui/QSessionManager>
#include <QtWidgets/QMdiArea>

#include <cstdio>

namespace kvx {
namespace {

CZentrelApp *zentrelAppInstance = nullptr;

} // namespace

CZentrelApp::CZentrelApp()
{
    m_strWndPropName = QStringLiteral("Zentrel9");
    if (!zentrelAppInstance)
        zentrelAppInstance = this;
    Services().Register<ITreePanelEdit>(&m_treePanelEdit);
    Services().Register<IViewTemplates>(&m_viewApply);
    Services().Register<IStagingAreaEdit>(&m_stagingAreaEdit);
    Services().Register<ISubchartsEdit>(&m_subchartsEdit);
    // The Sub-charts palette's drop of search results goes through the active chart view.
    m_subchartsEdit.SetActiveView(
        [this] { return dynamic_cast<CZentrelViewBase *>(GetActiveZTView()); });
    // The Sub-charts palette's org-unit chart: made from the active chart, opened untitled.
    m_subchartsEdit.SetOrgUnitChart([this](int levelIndex, bool headcounts) {
        COrgUnitChartCreation creation(this, [this](XProject *project) {
            OpenNewDocumentOnProject(project);
            return GetActiveZTView();
        });
        return creation.CreateOrgUnitChart(GetActiveZTView(), levelIndex, headcounts) ==
               COrgUnitChartCreation::EResult::Queued;
    });
    Services().Register<IPersonEdit>(&m_personEdit);
    Services().Register<IDirectoryEdit>(&m_directoryEdit);
    Services().Register<IProfileEdit>(&m_profileEdit);
    m_trackChangesEdit.SetShownChart([this]() -> XChart * {
        CZTView *view = GetActiveZTView();
        return view ? view->GetXChart() : nullptr;
    });
    Services().Register<ITrackChangesEdit>(&m_trackChangesEdit);
    Services().Register<ITrackChangesCommands>(&m_trackChangesCommands);
    Services().Register<ICommentsEdit>(&m_commentsEdit);
    Services().Register<ISearchPanelEdit>(&m_searchPanelEdit);
    m_summaryEdit.SetParentWindow([this] { return static_cast<QWidget *>(GetMainWnd()); });
    Services().Register<ISummaryEdit>(&m_summaryEdit);
    Services().Register<IMapedFieldsEdit>(&m_mapedFieldsEdit);
    Services().Register<ITemplateDrops>(&m_templateDrops);
    Services().Register<ISearchDataHolders>(&m_searchDataHolders);
    Services().Register<IDefaultEventHandler>(&m_keyForwarder);
    Services().Register<IChartFormatSheets>(&m_formatSheets);
    Services().Register<ILegendSheet>(&m_legendSheet);
    Services().Register<IChartRulesDialog>(&m_chartRules);
}

CZentrelApp::~CZentrelApp()
{
    Services().Unregister<ITreePanelEdit>(&m_treePanelEdit);
    Services().Unregister<IViewTemplates>(&m_viewApply);
    Services().Unregister<IStagingAreaEdit>(&m_stagingAreaEdit);
    Services().Unregister<ISubchartsEdit>(&m_subchartsEdit);
    Services().Unregister<IPersonEdit>(&m_personEdit);
    Services().Unregister<IDirectoryEdit>(&m_directoryEdit);
    Services().Unregister<IProfileEdit>(&m_profileEdit);
    Services().Unregister<ITrackChangesEdit>(&m_trackChangesEdit);
    Services().Unregister<ITrackChangesCommands>(&m_trackChangesCommands);
    Services().Unregister<ICommentsEdit>(&m_commentsEdit);
    Services().Unregister<ISearchPanelEdit>(&m_searchPanelEdit);
    Services().Unregister<ISummaryEdit>(&m_summaryEdit);
    Services().Unregister<IMapedFieldsEdit>(&m_mapedFieldsEdit);
    Services().Unregister<ITemplateDrops>(&m_templateDrops);
    Services().Unregister<ISearchDataHolders>(&m_searchDataHolders);
    Services().Unregister<IDefaultEventHandler>(&m_keyForwarder);
    Services().Unregister<ILegendSheet>(&m_legendSheet);
    Services().Unregister<IChartFormatSheets>(&m_formatSheets);
    Services().Unregister<IChartRulesDialog>(&m_chartRules);
    CloseAllDocuments();
    m_reports.DropCache();
    m_pDocTemplate.reset();
    if (zentrelAppInstance == this)
        zentrelAppInstance = nullptr;
    if (CXPropInfo::getGlobalPropSheetCallBack() == &m_dialogSheet)
        CXPropInfo::setGlobalPropSheetCallBack(nullptr);
    // Last: every window, and so every tool that was the catalogue's agent, is gone.
    CXPropInfo::releaseGlobalPropInfo();
}

CZentrelApp *CZentrelApp::Instance()
{
    return zentrelAppInstance;
}

void CZentrelApp::SetErrorCode(unsigned code)
{
    const QByteArray text =
        "0x" + QByteArray::number(code & 0xFFFFu, 16).toUpper().rightJustified(4, '0');
    qputenv(kErrorCodeVariable, text);
}

void CZentrelApp::AddErrorBits(unsigned bits)
{
    unsigned value = 0;
    if (std::sscanf(qgetenv(kErrorCodeVariable).constData(), "0x%04X", &value) != 1)
        value = 0;
    SetErrorCode(value | bits);
}

bool CZentrelApp::LoadSatelliteResources()
{
    const QString language = CChartAppImpl::GetLocalizationSubdirectoryName();
    if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return false;
    return zt::platform::loadTranslations(QString::fromLatin1(kClientStringTable), language);
}

bool CZentrelApp::RefuseObjectServerStart(const CParamParser &parser)
{
    if (!parser.m_bRunEmbedded && !parser.m_bRunAutomated &&
        parser.m_nCommand != CParamParser::eDde)
        return false;
    zt::platform::numberedMessage(nmClientText::kNoObjectServer, nullptr,
                                  clientString(nmClientText::kNoObjectServer),
                                  clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
                                  zt::platform::MB_ICONERROR);
    SetErrorCode(kNoObjectServerCode);
    return true;
}

bool CZentrelApp::InitInstance()
{
    SetErrorCode(kNoError);
    // The browser control's emulation setting has no counterpart here (no browser control).
    LoadSatelliteResources();

    CParamRunner runner(true);
    // A run without a window ends once its command line ran: nobody works in the window.
    const bool batch = CParamRunner::IsBatchStart(QCoreApplication::arguments());
    // A line the parser rejects is shown and reset: the start goes on as without arguments,
    // unless it was to run without a window: then nothing is done and the run fails.
    if (runner.ParseStartupArguments(QCoreApplication::arguments(),
                                     clientString(nmClientText::kAppTitle)) == CParamParser::eOk) {
        if (RefuseObjectServerStart(runner))
            return false;
        // A conversion, a quiet import or an open without interaction is carried out here:
        // a running instance would only open the file, and this run would report success.
        const bool handsOver = !(batch && runner.m_nCommand == CParamParser::eOpen);
        if (handsOver && TryOpenInRunnedInstance(&runner))
            return true; // no main window: the run ends at once, nothing is saved
    } else if (batch) {
        zt::platform::numberedMessage(
            nmBatchText::kBatchLineRefused, nullptr,
            nmBatchText::batchString(nmBatchText::kBatchLineRefused),
            clientString(nmClientText::kAppTitle), zt::platform::MB_OK,
            zt::platform::MB_ICONERROR);
        SetErrorCode(nmExitStatus::kFailed);
        return false;
    }
    m_bSilentStart = runner.m_bNoPrompts || batch;

    zt::platform::setProfileRegistryKey(QString::fromLatin1(kRegistryKey),
                                        clientString(nmClientText::kAppTitle));
    LoadOptions();
    m_bSkipLastOpened = IsPreventOpenDocument();
    COfficeAddins::ApplyOfficeAddinSettings(*this);
    m_recentFiles.SetShownCount(GetRecentListCount());
    CPrintDataHolder::InitInstance();
    // The application's printer is named now (the system's default printer, else the first
    // installed one), so that every page set-up reads its paper; without one, charts print
    // to PDF files on the paper their page settings name.
    IsPrinterInstalled();
    if (!CChartAppImpl::initInstance(nullptr))
        return false;
    m_ports.Install(*this);
    CAppDataFiles::EnsurePredefinedFields();
    // The property catalogue of the format sheets and the editing tools, following the
    // selection from the tail of the application's observers.
    CXPropInfo::createGlobalPropInfo(this);
    // The dialogs' Format buttons open the format sheet through it.
    CXPropInfo::setGlobalPropSheetCallBack(&m_dialogSheet);

    SetDocManager(std::make_unique<CZTDocManager>());
    m_pDocTemplate = CreateDocTemplate();
    if (!m_pDocTemplate)
        return false;
    // The desktop knows the program's documents by the one set of MIME types that the
    // system-wide install names too, whatever the template's own registry type id.
    for (const nmDesktop::ShellFileType &type : nmDesktop::standardShellFileTypes())
        GetDocManager()->AddDocTemplate(type);
    m_server.ConnectTemplate(QString::fromLatin1(CZTOleTemplateServer::kChartClassId),
                             m_pDocTemplate.get(), false);
    m_server.RegisterAll();
    // The desktop knows the program's types (nothing is written when they are as they were).
    if (runner.m_nShellCommand != CCommandLineInfo::AppUnregister && !runner.m_bRunEmbedded &&
        !runner.m_bRunAutomated)
        CAppDataFiles::RegisterTemplateFileType(dynamic_cast<CZTDocManager *>(GetDocManager()));

    if (runner.m_nShellCommand == CCommandLineInfo::AppRegister) {
        ProcessShellCommandEx(runner);
        return false;
    }
    if (runner.m_nShellCommand == CCommandLineInfo::AppUnregister) {
        ProcessShellCommandEx(runner);
        return false;
    }

    // The user's report definitions are known before the first chart is made.
    m_reports.MakeCache();
    m_recentFiles.ReadList();
    auto frame = std::make_unique<CMainFrame>(this, this);
    CMainFrameBase *main = frame.get();
    SetMainWnd(std::move(frame));
    if (!LoadMainFrame(main)) {
        SetMainWnd(nullptr);
        return false;
    }
    main->setAcceptDrops(true);
    // The end of the desktop session loses no modified chart.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QObject::connect(gui, &QGuiApplication::commitDataRequest, main,
                         [this](QSessionManager &manager) {
                             const bool ask = manager.allowsInteraction();
                             if (!m_session.CommitData(ask))
                                 manager.cancel();
                             if (ask)
                                 manager.release();
                         });
    }

    m_nRunMode = 1;
    if (batch) {
        // The frame holds the documents' views; it is never shown, no chart is reopened.
        ProcessShellCommandEx(runner);
        // A file to open that could not be opened is a failed run (the document said why).
        if (runner.m_nCommand == CParamParser::eOpen && GetDocuments().empty())
            AddErrorBits(nmExitStatus::kFailed);
        return false;
    }
    if (runner.m_bShowSplash && runner.m_nCommand == CParamParser::eNoCommand && !m_pSplash &&
        !m_bSilentStart)
        m_pSplash = ShowSplashScreen();
    OpenWorkspace(&runner);
    DismissSplashScreen();
    if (!ProcessShellCommandEx(runner))
        return false;
    if (QMainWindow *window = GetMainWnd())
        window->update();
    if (!m_bSilentStart)
        m_session.TellRecoveredCopies();
    // A context menu shown goes into the window report too.
    CContextMenuBuilder::SetShownListener([this] { OnDocumentsChanged(); });
    OnDocumentsChanged();
    return true;
}

int CZentrelApp::LoadMainFrame(CMainFrameBase *frame)
{
    if (!frame)
        return 0;
    frame->setWindowTitle(clientString(nmClientText::kAppTitle));
    // The program's own frame puts its title ("Main Title") over the program's.
    auto *own = dynamic_cast<CMainFrame *>(frame);
    if ((own ? own->OnCreate() : frame->OnCreate()) != 0)
        return 0;
    CAppCommands::Register(*frame, *this);
    frame->LoadWorkspace();
    // The start page shows at every start, wherever the stored layout left it.
    if (own)
        own->ShowWelcomePanelIfPresent();
    return 1;
}

void CZentrelApp::ShowMainFrame()
{
    if (auto *main = dynamic_cast<CMainFrameBase *>(GetMainWnd()))
        main->ShowMainFrame(CMainFrameBase::kShowDefault);
}

std::unique_ptr<CZTDocTemplate> CZentrelApp::CreateDocTemplate()
{
    return std::make_unique<CZTDocTemplate>(*this);
}

bool CZentrelApp::ProcessShellCommandEx(CParamRunner &runner)
{
    m_pRunningCommandLine = &runner;
    const CParamRunner::ERunResult result = runner.RunCommandLine(*this);
    bool stays = false;
    if (result == CParamRunner::eNotRun) {
        stays = ProcessShellCommand(runner);
    } else {
        stays = result == CParamRunner::eDone || result == CParamRunner::eNotDoneStays;
        if (!CParamRunner::IsRunResultSuccess(result))
            AddErrorBits(nmExitStatus::kFailed | runner.FailureStatus());
    }
    m_pRunningCommandLine = nullptr;
    return stays;
}

bool CZentrelApp::ProcessShellCommand(CParamParser &parser)
{
    switch (parser.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return true;
    case CCommandLineInfo::FileNothing:
        if (GetDocuments().empty() && GetMainWnd())
            OnFileNew();
        return true;
    case CCommandLineInfo::FileOpen:
        // The document has said why it could not open: the program goes on without it. A
        // line another instance handed over is no running command line: it converts nothing.
        OpenDocumentFile(parser.m_strFileName);
        return true;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        return PrintDocumentFile(parser.m_strFileName, parser.m_strPrinterName,
                                 parser.m_strDriverName, parser.m_strPortName);
    default:
        return CZentrelBaseApp::ProcessShellCommand(parser);
    }
}

bool CZentrelApp::PrintDocumentFile(const QString &path, const QString &printer,
                                    const QString &, const QString &port)
{
    const bool replace = m_pRunningCommandLine && m_pRunningCommandLine->m_bYes;
    return CCommandLinePrint(*this).Print(path, printer, port, replace) ==
           CCommandLinePrint::EPrinted::Printed;
}

IShellDocument *CZentrelApp::OpenDocumentFile(const QString &path)
{
    if (!m_pDocTemplate || path.isEmpty())
        return nullptr;
    if (CZentrelDoc *open = m_pDocTemplate->FindDocument(path)) {
        for (CChildFrame *frame : open->CollectChildFrames()) {
            if (auto *main = dynamic_cast<CMainFrameBase *>(GetMainWnd()))
                main->MdiArea()->setActiveSubWindow(frame);
            break;
        }
        return open;
    }
    IShellDocument *opened = m_pDocTemplate->OpenDocumentFile(&path, true);
    // A file that cannot be opened leaves the recent-file list, unless the list named it.
    if (!opened && !m_bOpeningFromRecentList)
        RemoveFromRecentFileList(path);
    return opened;
}

IShellDocument *CZentrelApp::OpenRecentFile(const QString &path)
{
    const bool former = m_bOpeningFromRecentList;
    m_bOpeningFromRecentList = true;
    IShellDocument *opened = OpenDocumentFile(path);
    m_bOpeningFromRecentList = former;
    return opened;
}

bool CZentrelApp::RemoveFromRecentFileList(const QString &path)
{
    // The menus and the start page read the list whenever they show it.
    return m_recentFiles.Remove(path);
}

int CZentrelApp::TakePendingStartMode()
{
    const int mode = m_bStartModePending ? m_nNewChartMode : 0;
    m_bStartModePending = false;
    return mode;
}

void CZentrelApp::NewDocumentWithStartMode(int mode, int adapterSource)
{
    if (!m_pDocTemplate)
        return;
    m_bStartModePending = false;
    m_nNewChartMode = mode;
    m_nAdapterSource = adapterSource;
    OnFileNew();
    m_nNewChartMode = kEmptyChartMode;
    m_nAdapterSource = 0;
}

CZentrelDoc *CZentrelApp::OnFileNew()
{
    PrepareNewChartTemplate();
    return m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(nullptr, true) : nullptr;
}

CZentrelDoc *CZentrelApp::OpenNewDocumentOnProject(XProject *project)
{
    if (!GetDocManager() || !m_pDocTemplate)
        return nullptr;
    m_pPendingProject = project;
    CZentrelDoc *opened = OnFileNew();
    m_pPendingProject = nullptr;
    return opened;
}

std::vector<IShellDocument *> CZentrelApp::GetDocuments() const
{
    std::vector<IShellDocument *> documents;
    if (m_pDocTemplate) {
        for (CZentrelDoc *document : m_pDocTemplate->GetDocuments())
            documents.push_back(document);
    }
    return documents;
}

CZentrelDoc *CZentrelApp::ActiveChartDocument() const
{
    CZTView *view = const_cast<CZentrelApp *>(this)->GetActiveZTView();
    XProject *project = view ? view->getXProject() : nullptr;
    if (project && m_pDocTemplate)
        for (CZentrelDoc *document : m_pDocTemplate->GetDocuments())
            if (document && document->GetModel().GetProject() == project)
                return document;
    return nullptr;
}

std::vector<CZTModel *> CZentrelApp::OpenChartModels() const
{
    std::vector<CZTModel *> models;
    if (m_pDocTemplate) {
        for (CZentrelDoc *document : m_pDocTemplate->GetDocuments())
            models.push_back(&document->GetModel());
    }
    return models;
}

void CZentrelApp::CloseAllDocuments()
{
    if (m_pDocTemplate)
        m_pDocTemplate->CloseAllDocuments();
}

void CZentrelApp::AddToRecentFileList(const QString &path)
{
    m_recentFiles.Add(path);
    if (auto *own = dynamic_cast<CMainFrame *>(GetMainWnd()))
        own->ActivateWelcomePanel();
}

void CZentrelApp::BringHostToFront()
{
    DismissSplashScreen();
    if (QMainWindow *window = GetMainWnd())
        window->activateWindow();
}

void CZentrelApp::ReloadOptions()
{
    // Reading the password may wait for the keyring with the event loop running: a notice
    // that arrives meanwhile reads them once more afterwards, never inside this read.
    if (m_bReloadingOptions) {
        m_bReloadPending = true;
        return;
    }
    m_bReloadingOptions = true;
    do {
        m_bReloadPending = false;
        LoadOptions();
    } while (m_bReloadPending);
    m_bReloadingOptions = false;
    m_recentFiles.SetShownCount(GetRecentListCount());
}

void CZentrelApp::OnOptionsApplied()
{
    CWindowReport::WriteIfAsked(*this);
}

void CZentrelApp::NotifyOtherInstances()
{
    m_recentFiles.SetShownCount(GetRecentListCount());
    auto *main = dynamic_cast<CMainFrameBase *>(GetMainWnd());
    const QString own = main ? main->InstanceChannel().SocketPath() : QString();
    nmInstance::sendNoticeToRunning(GetWndPropName(), nmInstance::kOptionsReloadKind, {}, own,
                                    kNoticeTimeoutMs);
}

void CZentrelApp::SetOptimizeLayoutMode(bool on)
{
    CZTOptions::SetOptimizeLayoutMode(on);
    CZTView *view = GetActiveZTView();
    XProject *project = view ? view->getXProject() : nullptr;
    const std::vector<CZentrelDoc *> documents =
        m_pDocTemplate ? m_pDocTemplate->GetDocuments() : std::vector<CZentrelDoc *>();
    const bool ofAChart = project && std::any_of(documents.begin(), documents.end(),
                                                 [project](CZentrelDoc *document) {
                                                     return document->GetProject() == project;
                                                 });
    if (!ofAChart)
        return;
    // The stored list of the sub-charts marked for layout optimisation.
    constexpr int kOptimizationListParameter = 1179;
    CZTEditStep step(project, EZTEditAction::OptimizeLayout);
    step.RemoveParameter(kOptimizationListParameter, -1);
}

CMainFrameBase *CZentrelApp::MainFrameOfPanels() const
{
    return dynamic_cast<CMainFrameBase *>(GetMainWnd());
}

void CZentrelApp::implementShowDockableFindByFace(bool show)
{
    constexpr unsigned findByPhotoPanel = 106;
    if (CMainFrameBase *frame = MainFrameOfPanels()) {
        if (show)
            frame->GetFramePaletteManager().ShowPalette(findByPhotoPanel, false);
        else
            frame->GetFramePaletteManager().ClosePalette(findByPhotoPanel);
    }
}

void CZentrelApp::EnableMainWindow(bool enable)
{
    m_windowEnabler.Enable(enable, GetMainWnd());
}

void CZentrelApp::OnDocumentsChanged()
{
    CWindowReport::WriteIfAsked(*this);
}

int CZentrelApp::ExitInstance()
{
    CContextMenuBuilder::SetShownListener({});
    if (!m_bHandedOff) {
        HoldSaving(false);
        SaveOptions();
        CloseAllDocuments();
        m_dataFiles.ReleaseTaskDatabase();
        CPrintDataHolder::ExitInstance();
        m_ports.Uninstall();
        CChartAppImpl::exitInstance();
    }
    return CZentrelBaseApp::ExitInstance();
}

} // namespace kvx
