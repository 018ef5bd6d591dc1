#pragma once
// CZentrelBaseApp: the base of the main program's application object. It joins the shell's
// application (its message boxes in the message-box patcher's scope), the application-services
// object every library reaches (CChartAppImpl) and the print-data holder, and adds the services
// every start and every exit go through: the run mode, the reopening of the chart open at the
// last exit, the splash banner, the numbering of frame titles, the active chart view, the
// states of the print commands, the listing of a profile section and the process's exit code.
//
// It does not start the program: the program's application class derives from it, runs its
// start-up and calls these services in order: it parses the command line, sets the run mode
// (2 when the line asked for "Embedding" or "Automation", 1 otherwise), shows the splash when
// no batch mode is given, builds its main frame, calls OpenWorkspace(parser) and then
// DismissSplashScreen; at the end its ExitInstance answers the base's.

#include "Panovex/App/ChartAppImpl.h"
#include "Platform/Registry/Registry.h"
#include "Sharvel/App/ThemedMsgBoxApp.h"
#include "Sharvel/App/ZTWinApp.h"
#include "Tessarin/Pages/PrintDataHolder.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace kvx {

class CParamParser;
class CZTDocManager;
class CSplash;

class CZentrelBaseApp : public CZTThemedMsgBoxAppT<CZTWinApp>,
                        public CChartAppImpl,
                        public CPrintDataHolder
{
public:
    /// The profile value of the chart open at the last exit.
    static constexpr const char *kOptionsSection = "Options";
    static constexpr const char *kLastOpenedEntry = "LastOpened";
    /// The environment variable whose "0x%04X" text becomes the exit code.
    static constexpr const char *kErrorCodeVariable = "ErrorCode";
    /// How long the splash shows, in milliseconds.
    static constexpr int kSplashMilliseconds = 1500;

    CZentrelBaseApp();
    ~CZentrelBaseApp() override;

    /// The registry root of the program's stored settings.
    virtual zt::platform::RegRoot GetStoreKey() const;
    bool IsRunEmbedded() const { return m_nRunMode == 2; }
    QString GetWndPropName() const { return m_strWndPropName; }

    /// The chart view the user works in: the view of the page shown in the main window's
    /// current child frame (CActiveViewProvider); none when a step is missing.
    CZTView *GetActiveZTView() override;
    void *getMainWnd() override;
    IPrintDataHolder *getIPrintDataHolder() override { return this; }
    /// The find engine's holder, registered with the engine on the first call.
    nsFind::IFindHolder *getFindHolder() const override;

    /// Makes a banner with the picture the application data names ("Splash Screen"), shows it
    /// and starts its timer; the caller keeps it in m_pSplash (when that is empty).
    CSplash *ShowSplashScreen();
    /// Closes the banner in m_pSplash and deletes it (the application owns the banner it keeps
    /// there).
    void DismissSplashScreen();

    /// Writes the path of the chart of the active view as the last opened chart (empty without
    /// one); false when the profile cannot be written.
    bool SaveWorkspace();
    /// Renumbers the frame titles of every open document.
    void UpdateFrameCounts();
    /// Appends the names of the values of the profile section to `names`; its size afterwards.
    unsigned GetProfileSectionW(const QString &section, QStringList &names);

    /// The state of a command the base answers: true when it answers it, with `enabled` set.
    bool GetCommandState(unsigned command, bool &enabled);

    /// The run's exit code: the shell's, replaced by the "ErrorCode" variable's when it is set.
    int ExitInstance() override;

    /// Carries the start request out as a first start does: opens the file, or opens and
    /// prints it (to the printer named); false when that fails or the request is none of these.
    /// A registration or unregistration request registers or unregisters the document types
    /// of the document manager with the desktop.
    virtual bool ProcessShellCommand(CParamParser &parser);
    /// The document manager (owned); none until the program sets one.
    void SetDocManager(std::unique_ptr<CZTDocManager> manager);
    CZTDocManager *GetDocManager() const { return m_pDocManager.get(); }
    /// Prints the chart file to the printer named (the application's printer when empty);
    /// nothing in the base, which answers false.
    virtual bool PrintDocumentFile(const QString &path, const QString &printer,
                                   const QString &driver, const QString &port);

    int m_nRunMode = 0;
    bool m_bSkipLastOpened = false;
    bool m_bHandedOff = false;
    QString m_strWndPropName;
    int m_nNewInstanceTimeout = 500;
    CSplash *m_pSplash = nullptr;

protected:
    /// Hands the command line to a running instance when the line asks for it ("-or" with an
    /// open, print or print-to command, not embedded) and one takes it; the caller then ends
    /// its start-up without a window. The line handed over is the process's arguments with
    /// its file words made absolute; m_nNewInstanceTimeout is read from the application data
    /// ("NewInstanceTimeout") first.
    bool TryOpenInRunnedInstance(CParamParser *parser);
    /// Opens the workspace for the command line read: nothing for a registration, the last
    /// chart only when the line asks for no chart of its own; then renumbers the frames.
    int OpenWorkspace(CParamParser *parser);
    /// Shows the main frame (unless embedded) and reopens the last chart unless told not to;
    /// whether a chart was opened.
    int OpenWorkspace();
    /// Shows the main window; the main frame base shows its frame its own way.
    virtual void ShowMainFrame();

    /// Print setup: enabled when there is an active chart view.
    bool OnUpdatePrintSetup();
    /// Print and print preview: enabled when there is an active chart view. No printer is
    /// needed: the print dialog always offers the print to a PDF file.
    bool OnUpdatePrint();

private:
    /// Whether there is an active chart view.
    bool HasActiveView() const;

    std::unique_ptr<CZTDocManager> m_pDocManager;
};

} // namespace kvx
