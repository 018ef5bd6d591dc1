#pragma once
// CZentrelApp: the one application object of the main program. InitInstance brings the program
// up in a fixed order: the exit code, the language, the command line and the hand-off to a
// running instance, the profile, the application services and the ports the libraries reach
// them through (CApplicationPorts), the predefined fields file, the document manager and the
// document template, the main frame, and the command line's run (CParamRunner) or the shell
// command; ExitInstance saves what the run keeps, releases the task database and answers the
// process's exit code (the "ErrorCode" variable's, ExitStatus.h). The options (CZTOptions, a
// base) are read once the profile is set and saved at exit; each save tells the other running
// instances to read them again.
//
// There is no object server, automation or DDE on this system: a start for "-Embedding",
// "-Automation" or "-dde" says so and ends with the exit status of a refused object server.
// A command line that runs without a window (CParamRunner::IsBatchStart: print, publish,
// stored task, refresh, convert, quiet import, "-n") builds the main frame but never shows
// it, and ends once its run is over; a failed run sets the failure bit of the exit status.
// A running instance that a print is handed to prints it and goes on. A file named on the
// command line that cannot be opened leaves the program running without a document, after the
// document's message; without a file (and without a chart to reopen) the program starts on a
// new chart.

#include "Sharvel/App/ZentrelBaseApp.h"
#include "ZentrelClient/App/AppDataFiles.h"
#include "ZentrelClient/App/ChartFormatSheets.h"
#include "ZentrelClient/App/LegendSheet.h"
#include "ZentrelClient/App/ChartRulesService.h"
#include "ZentrelClient/App/DialogFormatSheet.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/AppTemplateDrops.h"
#include "ZentrelClient/App/CurrentChartTemplate.h"
#include "ZentrelClient/App/ApplicationPorts.h"
#include "ZentrelClient/App/AppReports.h"
#include "ZentrelClient/App/ExitStatus.h"
#include "ZentrelClient/App/KeyForwarder.h"
#include "ZentrelClient/App/MainWindowEnabler.h"
#include "ZentrelClient/App/PersonEdit.h"
#include "ZentrelClient/App/DirectoryEdit.h"
#include "ZentrelClient/App/SearchDataHolders.h"
#include "ZentrelClient/App/SearchPanelEdit.h"
#include "ZentrelClient/App/SummaryEdit.h"
#include "ZentrelClient/App/MapedFieldsEdit.h"
#include "ZentrelClient/App/ProfileEdit.h"
#include "ZentrelClient/App/CommentsEdit.h"
#include "ZentrelClient/App/RecentFileList.h"
#include "ZentrelClient/App/SessionRecovery.h"
#include "ZentrelClient/App/SubchartsEdit.h"
#include "ZentrelClient/App/TrackChangesCommands.h"
#include "ZentrelClient/App/TrackChangesEdit.h"
#include "ZentrelClient/App/TreePanelEdit.h"
#include "ZentrelClient/Document/ViewApply.h"
#include "ZentrelClient/App/StagingAreaEdit.h"
#include "ZentrelClient/App/WelcomeCommands.h"
#include "ZentrelClient/App/ZTOptions.h"
#include "ZentrelClient/App/ZTOleTemplateServer.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Frame/MainFrameHost.h"

#include <QtCore/QString>

#include <memory>

namespace kvx {

class CMainFrameBase;
class CParamParser;
class CParamRunner;
class CZTDocTemplate;
class CZentrelDoc;

class CZentrelApp : public CZentrelBaseApp,
                    public CZTOptions,
                    public IDocumentHost,
                    public IMainFrameHost
{
public:
    /// The profile's registry key (the maker).
    static constexpr const char *kRegistryKey = "Veltrane";
    /// The first value of the exit-code variable.
    static constexpr unsigned kNoError = 0x0000;
    /// The exit code of a start for embedding, automation or DDE.
    static constexpr unsigned kNoObjectServerCode = nmExitStatus::kObjectServerRefused;
    /// The new-chart mode of an empty chart.
    static constexpr int kEmptyChartMode = 1;

    CZentrelApp();
    ~CZentrelApp() override;
    /// Shows or closes the Find by Photo panel of the main window.
    void implementShowDockableFindByFace(bool show) override;
    /// The document of the active chart view prints `subChart` of its chart without showing
    /// it (CZentrelDoc::PrintSubChart); false without such a view or for another chart's.
    bool printSubchart(XChSubChart *subChart) override;

    /// The start-up; true keeps the program running (with a main window, or without one after
    /// the command line went to a running instance), false ends it at once.
    virtual bool InitInstance();
    /// The shut-down; the process's exit code.
    int ExitInstance() override;
    /// Runs the command line (the runner's modes; with none, the shell command) and maps the
    /// run's result: the shell command's answer; true for done and for not done; false, the
    /// program ending, for the rest, a failure setting the failure bit and its detail.
    bool ProcessShellCommandEx(CParamRunner &runner);
    /// New, open, print and the registrations. A file that cannot be opened leaves the program
    /// running; no command starts on a new chart unless a chart is open already. A print
    /// answers whether it printed.
    bool ProcessShellCommand(CParamParser &parser) override;
    /// Prints the chart file without the print dialog (CCommandLinePrint: on the printer
    /// named or the application's, or into the PDF file of the port word for the printer
    /// "PDF"). False, after a message, when nothing was printed.
    bool PrintDocumentFile(const QString &path, const QString &printer, const QString &driver,
                           const QString &port) override;

    /// Creates and builds the main frame; 0 when it cannot be made.
    virtual int LoadMainFrame(CMainFrameBase *frame);
    virtual std::unique_ptr<CZTDocTemplate> CreateDocTemplate();

    // ---- documents ----
    IShellDocument *OpenDocumentFile(const QString &path) override;
    std::vector<IShellDocument *> GetDocuments() const override;
    void CloseAllDocuments() override;
    /// A new chart in the current new-chart mode; the document, null when none was made.
    /// The template of the current chart is prepared first (PrepareNewChartTemplate).
    CZentrelDoc *OnFileNew();
    /// What New and the start-up do before a new chart: SaveChartAsCurrentTemplate.
    void PrepareNewChartTemplate();
    /// With "ChartPropType" 1 and an active chart view, the view's whole chart saved as the
    /// current chart's template; otherwise no such template is left.
    void SaveChartAsCurrentTemplate();
    /// The template of the current chart (its private folder, its file).
    CCurrentChartTemplate &CurrentChartTemplate() { return m_currentTemplate; }
    /// "ChartPropType" 1: the current chart's template when there is one; 2: the options'
    /// "TemplateName" in the templates folder; else none.
    QString GetStartTemplatePath() override;
    int GetStartTemplateKind() const override { return GetChartPropType(); }
    /// The next new document takes `project` over instead of making its own; that document,
    /// none when none was made.
    CZentrelDoc *OpenNewDocumentOnProject(XProject *project);
    XProject *GetPendingProject() const override { return m_pPendingProject; }
    int GetNewChartMode() const override { return m_nNewChartMode; }
    /// The start mode a command line asks for: the next "New Project" takes it, once.
    void SetNewChartMode(int mode)
    {
        m_nNewChartMode = mode;
        m_bStartModePending = true;
    }
    /// The pending start mode (none pending: 0), no longer pending afterwards.
    int TakePendingStartMode();
    /// A new chart made in `mode` with the data source `adapterSource`; the mode returns to
    /// the empty chart's afterwards, whatever the outcome. Nothing without a template.
    void NewDocumentWithStartMode(int mode, int adapterSource);
    /// The data source the new chart's wizard is given; 0 when none.
    int GetAdapterSource() const { return m_nAdapterSource; }
    /// Opens the recent-file list's `path`; a failure keeps its entry.
    IShellDocument *OpenRecentFile(const QString &path);
    /// Drops `path` from the recent-file list (written at once) and refreshes the start page;
    /// false when the path is empty or not listed.
    bool RemoveFromRecentFileList(const QString &path);
    CZTDocTemplate *GetDocTemplate() const { return m_pDocTemplate.get(); }
    /// The command line while it runs; null otherwise.
    const CParamParser *GetRunningCommandLine() const override { return m_pRunningCommandLine; }
    /// Whether the command line asked for no interaction.
    bool IsSilentStart() const { return m_bSilentStart; }
    /// The task database and the other files outside the charts.
    CAppDataFiles &DataFiles() { return m_dataFiles; }
    /// The recent-file list takes `path`.
    void AddToRecentFileList(const QString &path) override;
    /// The recent-file list (read from the profile at start-up, written at every change).
    CRecentFileList &RecentFiles() { return m_recentFiles; }
    /// What the end of the desktop session does with the modified charts.
    CSessionRecovery &SessionRecovery() { return m_session; }
    /// The documents or their frames changed (the window report follows, when asked for).
    void OnDocumentsChanged() override;
    /// The options' switch, and the active chart's list of sub-charts marked for layout
    /// optimisation dropped as one undoable step (the switch now decides for every sub-chart).
    void SetOptimizeLayoutMode(bool on) override;
    /// The sink of the welcome page's link commands.
    IAppMiscCallback &WelcomeCommands() { return m_welcomeCommands; }
    /// Counted: the main window is disabled by the first disable and enabled again by the
    /// enable that matches it (nested long work leaves it disabled until the outermost ends).
    void EnableMainWindow(bool enable) override;
    /// The chart models the panel faces' edits run on.
    IChartModelFinder &ChartModels() { return m_chartModels; }
    /// How many disables of the main window are not yet matched by an enable.
    int MainWindowDisableCount() const { return m_windowEnabler.Count(); }
    /// How many times long work disabled the main window since the start.
    int MainWindowDisablePeriods() const { return m_windowEnabler.Periods(); }

    // ---- IMainFrameHost ----
    std::vector<CZTModel *> OpenChartModels() const override;
    bool IsEditorActive() const override { return GetActiveZTEditor() != nullptr; }
    IRecentDocServer *RecentDocuments() override { return &m_recentFiles; }
    void ReloadRecentDocuments() override { m_recentFiles.ReadList(); }
    /// The options read again (another instance saved them); the recent-file list follows
    /// their count.
    void ReloadOptions() override;
    int UIStyle() const override { return GetUIStyle(); }
    /// The options were read again or saved and the window follows them (the window report
    /// follows, when asked for).
    void OnOptionsApplied() override;
    IAppMiscCallback *PanelCommands() override { return &m_welcomeCommands; }
    XChartApp *PanelServices() override { return this; }
    // ---- the predefined reports (AppReports.h) ----
    IReportsManager *GetReportsManager() override { return &m_reports; }
    /// The sub-charts chosen in the main window's Sub-charts palette (ticked, else selected).
    void GetFrameItemIds(std::vector<std::uint64_t> &ids) override;
    IReportsManager *getIReportsManager() override { return &m_reports; }
    Report::IPredefinedReportCache *GetReportCacheHolder() override { return m_reports.Cache(); }
    /// The user's templates folder ("Templates" of the chart folder), with "Box", "Branch" or
    /// "View" below it for kinds 1 to 3 (ZentrelAppTemplates.cpp).
    bool GetUserTemplatesPath(int kind, QString &folder, bool create) const override;
    /// The same folders as the chart library's host asks for them (template types 0 to 3),
    /// never created: a template saved into one of them takes its kind.
    bool GetTemplatesPath(int templateType, QString &out) const override;
    /// A frame of the document template on `document` (ZentrelAppWindows.cpp).
    CChildFrame *OpenNewWindow(CZentrelDocBase *document) override;
    /// The document OpenNewDocumentOnProject opens; none without a project
    /// (ZentrelAppWindows.cpp).
    CZentrelDocBase *OpenDocumentOnProject(XProject *project) override;

    // ---- the options ----
    ISmtpDataProvider *GetSmtpDataProvider() override { return &SmtpSettings(); }
    /// The options' switch, changed at run time without a save.
    bool GetAppAutoCreatePerson() override { return GetCreatePersonsAutomatically(); }
    void SetAppAutoCreatePerson(bool create) override { SetCreatePersonsAutomatically(create, false); }
    /// The kind and template name of new charts, as stored ("ChartPropType", "TemplateName").
    QString GetDefaultTemplate(int &kind) override;
    // The values the shared libraries keep in section "Options", each read from and written
    // to the profile at once (ZentrelAppProfile.cpp).
    int GetSaveSettingsFlags() override;
    void SetSaveSettingsFlags(int flags) override;
    bool GetImportOnStart() override;
    void SetImportOnStart(bool on) override;
    bool GetSplashPageOnStart() override;
    void SetSplashPageOnStart(bool on) override;
    int GetApplyTemplateOptions() override;
    void SetApplyTemplateOptions(int options) override;
    /// The template file applied to the active chart view by `applyMode`
    /// (CViewTemplateScope; ZentrelAppTemplates.cpp).
    bool ApplyTemplateFileToActiveView(const QString &path, int applyMode) override;
    void WritePublishOptionToRegistry(const QString &name, const QString &value) override;
    QString ReadPublishOptionFromRegistry(const QString &name) override;
    /// How long a save waits for each other instance to take the reload notice.
    static constexpr int kNoticeTimeoutMs = 1000;

    // ---- XBacking ----
    /// The main program is the full application: host kind 0 (the library's default host and
    /// the viewer answer 2), so its charts show their page lines, selection handles and
    /// constants.
    int GetHostKind() const override { return 0; }
    /// The main program's identity: its host kind, 17, 0, 2204 (CAppHostOperations::HostId).
    std::uint64_t GetHostId() const override;
    /// What the running command line gives `project` (CAppHostOperations): false without one.
    /// A service for the chart libraries; nothing in the program calls it yet.
    bool ApplyCommandLineToProject(XProject *project) const;

    // ---- IDocumentHost ----
    CChartAppImpl *HostServices() override { return this; }
    QMainWindow *HostMainWindow() const override { return GetMainWnd(); }
    void BringHostToFront() override;
    void SetExitCode(unsigned code) override { SetErrorCode(code); }

    /// Sets the exit-code variable to `code` ("0x%04X").
    static void SetErrorCode(unsigned code);
    /// Adds `bits` to the exit-code variable.
    static void AddErrorBits(unsigned bits);
    /// The application object of the process; null before it is made.
    static CZentrelApp *Instance();
    /// The open document the active chart view shows; null without one.
    CZentrelDoc *ActiveChartDocument() const;

protected:
    /// Sends the options' reload notice to every other instance of the user.
    void NotifyOtherInstances() override;
    /// Loads the program's translation for the language of the localisation file; false when
    /// the program answers in English.
    bool LoadSatelliteResources();
    void ShowMainFrame() override;

private:
    bool RefuseObjectServerStart(const CParamParser &parser);
    /// The main window as the panel faces post commands to it; null without one.
    CMainFrameBase *MainFrameOfPanels() const;
    /// The window of the active chart view, null without one (ZentrelAppWindows.cpp).
    QWidget *ActiveChartWindow();

    bool m_bSilentStart = false;
    CAppDataFiles m_dataFiles;
    bool m_bReloadingOptions = false;
    bool m_bReloadPending = false;
    std::unique_ptr<CZTDocTemplate> m_pDocTemplate;
    const CParamParser *m_pRunningCommandLine = nullptr;
    XProject *m_pPendingProject = nullptr;
    int m_nNewChartMode = kEmptyChartMode;
    bool m_bStartModePending = false;
    int m_nAdapterSource = 0;
    bool m_bOpeningFromRecentList = false;
    CZTOleTemplateServer m_server;
    CCurrentChartTemplate m_currentTemplate;
    /// The services the libraries reach through ports, filled once the application's
    /// services are up.
    CApplicationPorts m_ports;
    CWelcomeCommands m_welcomeCommands{*this};
    CMainWindowEnabler m_windowEnabler;
    // The faces the panels change charts through, registered in the service context.
    CAppChartModels m_chartModels{*this};
    CTreePanelEdit m_treePanelEdit{m_chartModels};
    CStagingAreaEdit m_stagingAreaEdit{m_chartModels};
    CPersonEdit m_personEdit{m_chartModels};
    CDirectoryEdit m_directoryEdit{m_chartModels};
    // The Views panel's views applied to charts, and charts saved as views.
    CViewApply m_viewApply{[this] { return GetApplyTemplateOptions(); }};
    CSearchPanelEdit m_searchPanelEdit{m_chartModels};
    CSearchDataHolders m_searchDataHolders{m_chartModels};
    CProfileEdit m_profileEdit{m_chartModels};
    CCommentsEdit m_commentsEdit{m_chartModels};
    /// The Summary panel's definitions, in the dialog over the main window.
    CSummaryEdit m_summaryEdit{m_chartModels};
    /// The Reports panel's Identify Fields, on the active chart view's document.
    CMapedFieldsEdit m_mapedFieldsEdit{[this] { return ActiveChartDocument(); }};
    /// Templates dragged from the Templates panel onto a chart view.
    CAppTemplateDrops m_templateDrops{[this] { return MainFrameOfPanels(); }};
    CChartFormatSheets m_formatSheets;
    CLegendSheet m_legendSheet;
    /// The chart rules dialog of the chart window's Manage Rules.
    CChartRulesService m_chartRules;
    CDialogFormatSheet m_dialogSheet;
    CTrackChangesEdit m_trackChangesEdit{m_chartModels};
    CTrackChangesCommands m_trackChangesCommands{m_chartModels, m_trackChangesEdit};
    CSubchartsEdit m_subchartsEdit{
        m_chartModels, [this] { return MainFrameOfPanels(); },
        [this] { UpdateFrameCounts(); }};
    /// Keys a panel hands on, posted to the active chart view.
    CKeyForwarder m_keyForwarder{[this] { return ActiveChartWindow(); }};
    CSessionRecovery m_session{*this};
    CRecentFileList m_recentFiles{[this](const QString &path) { OpenRecentFile(path); }};
    /// The predefined reports' cache and manager.
    CAppReports m_reports;
};

} // namespace kvx
