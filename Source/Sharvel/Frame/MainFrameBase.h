#pragma once
// CMainFrameBase: the base of the main program's main window, a QMainWindow whose central
// widget is the QMdiArea of the chart frames. It docks the palettes (the panels' palette
// manager, with itself as the dock site), holds the status bar, the colour theme and the print
// preview state, saves and restores the window's layout (QMainWindow::saveState and its
// geometry) in the application profile, closes the application in order (the question to save
// modified charts first), leaves the keys of registered focus controls to them (never taken
// as shortcuts), and listens for the messages of other instances of the program on its own
// local socket (the command line a new process hands over, and the program's notices).
//
// The frame carries the command layer of its window: the route of every command and one action
// per command id (its command window: menus, bars and panels place its actions or hand it a
// command by id, which its action carries out; no command reaches it as an event). The route
// follows the active chart view (CActiveViewProvider): the view, its handler keeper, the
// document of the current child frame, the view's editing controller, then the frame's own
// table (the frame's chart commands, CFrameChartCommands) and the application's answers (the
// print commands' states and what the program registers). The actions' keys work anywhere in
// the window.
//
// The main program derives from it and answers the virtual operations: the status bar's ids,
// the theme, the palettes it makes, and what its private requests do.

#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Panels/PaletteManager.h"
#include "Panovex/Preview/PrintPreviewFrame.h"
#include "Panovex/Themes/OfficeTheme.h"
#include "Panovex/ValueEntry/ToolbarSink.h"
#include "Sharvel/Commands/AppCommandTarget.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Frame/MainFrameRibbon.h"
#include "Sharvel/Instance/InstanceChannel.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QStatusBar;
class QLabel;

namespace kvx {

class CZentrelBaseApp;
class IRecentDocServer;

namespace nmZTUI::Commands {
class CCommandManager;
}
namespace nmZTUI::ToolBar {
class CDataHoldersMap;
class CToolbarDataHolder;
class IGalleryBehaviors;
} // namespace nmZTUI::ToolBar

class CMainFrameBase : public QMainWindow,
                       public nmZTUI::IPaletteDockSite,
                       public CInstanceChannel::IReceiver,
                       public nmZTUI::ToolBar::IToolbarSink,
                       public IPrintPreviewFrame,
                       public ICommandWindow
{
public:
    static constexpr unsigned kStatusBarId = 59393;
    static constexpr int kSecondPaneWidth = 190;
    static constexpr int kThirdPaneWidth = 150;
    /// The profile section of the window's layout and its entries.
    static constexpr const char *kWorkspaceSection = "Workspace";
    static constexpr const char *kBarStateEntry = "BarState";
    static constexpr const char *kPlacementEntry = "Placement";
    static constexpr const char *kThemeEntry = "Theme";
    /// The version saveState stamps on the layout.
    static constexpr int kBarStateVersion = 1;
    /// Show commands.
    static constexpr int kShowHide = 0;
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMinimized = 2;
    static constexpr int kShowMaximized = 3;
    static constexpr int kShowDefault = 10;

    /// `app` is the application whose main window this frame is (may be null); `holders` the
    /// main program's toolbar data holders.
    explicit CMainFrameBase(CZentrelBaseApp *app,
                            std::shared_ptr<nmZTUI::ToolBar::CDataHoldersMap> holders = {},
                            QWidget *parent = nullptr);
    ~CMainFrameBase() override;

    /// Builds the frame: the theme, the window property and the instance socket, the dock
    /// site, the status bar. 0, or -1 when the status bar cannot be made.
    int OnCreate();
    /// Shows the frame at the loaded placement with `showCommand`; a normal or default show
    /// becomes maximised. The loaded placement is used once.
    void ShowMainFrame(int showCommand);
    /// Saves the bar layout, the placement and the theme in the profile, then the
    /// application's workspace; false when the profile cannot be written.
    bool SaveWorkspace();
    /// Restores the bar layout and keeps the placement for ShowMainFrame; false when nothing
    /// was stored or it does not apply.
    bool LoadWorkspace();

    /// Sets the text of the pane of `commandId` (pane 0 for the second form); false for a null
    /// text or an unknown pane.
    bool SetStatusBarText(unsigned commandId, const QString *text, bool update);
    bool SetStatusBarText(const QString *text, bool update);

    bool SetNewTheme(nmZTUI::EOfficeThemeStyle style, bool force);
    bool ReinitThemes() { return SetNewTheme(m_nTheme, false); }
    nmZTUI::EOfficeThemeStyle Theme() const { return m_nTheme; }

    QMdiArea *MdiArea() const { return m_pMdiArea; }
    void ShowPalette(unsigned paletteId, bool show);
    nmZTUI::CPaletteManager &GetFramePaletteManager() { return m_paletteManager; }
    nmZTUI::ToolBar::CToolbarDataHolder *GetToolbarDataHolder(unsigned commandId) const;
    /// The behaviours of the ribbon's galleries (the data holders' map); none without holders.
    nmZTUI::ToolBar::IGalleryBehaviors *GetGalleryHoldersEnum() const;
    bool IsInPrintPreview() const { return m_bInPrintPreview; }
    /// Print preview starts (true) or ends.
    void OnSetPreviewMode(bool preview) { m_bInPrintPreview = preview; }
    /// The procedure asked before the frame closes (print preview sets one); closing stops
    /// when it answers false.
    void SetCloseProcedure(std::function<bool()> procedure) { m_closeProcedure = std::move(procedure); }
    const CInstanceChannel &InstanceChannel() const { return m_channel; }

    // ---- IPrintPreviewFrame ----
    /// Preview mode; while the preview is open a close of the window runs the preview's close
    /// procedure (the window closes only when it answers true).
    void SetPrintPreviewMode(bool preview, CPrintPreviewState *state) override;
    void SetPreviewMessage(const QString &text) override;
    void UpdatePreviewCommandStates() override;

    /// The route of the window's commands.
    nmZTUI::Commands::CCommandRoute &CommandRoute() { return m_route; }
    /// The frame's level of the route: the main program registers its frame handlers here.
    nmZTUI::Commands::CCommandTable &FrameCommands() { return m_frameCommands; }
    /// The application's level (the print commands' answers, and what the program adds).
    nmZTUI::Commands::CAppCommandTarget &AppCommands() { return m_appCommands; }
    /// The window's command actions.
    nmZTUI::Commands::CCommandManager &Commands() { return *m_pCommands; }

    // ---- ICommandWindow: the window's command actions ----
    QAction *CommandAction(std::uint32_t id, const QString &text = {}) override;
    void WatchCommandMenu(QMenu *menu) override;
    bool SendCommand(std::uint32_t id) override;
    void PostCommand(std::uint32_t id) override;

    // ---- IPaletteDockSite ----
    QMainWindow *GetSiteFrame() override { return this; }
    CZTPalette *CreatePalette(unsigned paletteId, IPaletteManager *manager,
                              QWidget *holderBar) override;

    // ---- the operations the main program answers ----
    /// Closes the application when this is its main window: unless `force`, the application
    /// asks to save its modified charts and the close stops when that is refused; then the
    /// workspace is saved, the documents close and the event loop ends. Then the window goes.
    /// False when the close stopped.
    virtual bool CloseAndDestroy(bool force);
    virtual int GetPopupTypeById(unsigned commandId) const;
    /// The status bar's indicator ids; none here (no status bar).
    virtual std::vector<unsigned> GetStatusBarIds() const;
    virtual unsigned GetTabDocksContextMenuID() const { return 0; }
    virtual nmZTUI::EOfficeThemeStyle GetCurrentTheme() const { return nmZTUI::eOffice2010Silver; }
    /// Carries out a command line another instance handed over: only an open, print or
    /// print-to line runs (through the application's shell command processing, its file in
    /// its canonical form); false for any other line or one that does not read.
    virtual bool ProcessReceivedCommandLine(const QString &line);
    /// Whether the frame can take a file now: not while embedded or in print preview.
    virtual bool OnOpenFileRequest();
    /// Shows (true) or hides the sub-chart and search panels.
    virtual void ShowSubchartAndSearchPanels(bool show);
    /// Closes the application without asking to save.
    virtual void CloseWithoutSaving();
    /// Another instance changed the stored options: they are read again. Nothing here.
    virtual void OnOptionsReload() {}
    /// The value the user chose or typed in a bar's field of `commandId`; nothing here.
    void OnToolbarValue(unsigned value, unsigned commandId) override;
    /// Whether `text` may stand in the bar's text field of `commandId` as the user types it
    /// (a text refused leaves the field as it was); every text here.
    virtual bool OnTextFieldVerify(unsigned, const QString &) const { return true; }
    /// The tool tip of a bar button of `commandId`; false (the button's own tip) here.
    virtual bool GetToolbarTipText(unsigned commandId, QString &text) const;
    /// The list of recently used charts; none here.
    virtual IRecentDocServer *GetRecentDocServer() { return nullptr; }
    /// The ribbon of the frame, made once while OnCreate builds the frame (its window then
    /// stands above the charts); none here (a frame without a ribbon).
    virtual std::unique_ptr<IMainFrameRibbon> CreateRibbonHolder() { return {}; }
    /// The ribbon OnCreate made; none before or without one.
    IMainFrameRibbon *RibbonHolder() const { return m_pRibbon.get(); }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    // ---- CInstanceChannel::IReceiver ----
    bool CanTakeFile() override { return OnOpenFileRequest(); }
    bool TakeCommandLine(const QString &line) override;

private:
    bool isAppMainWindow() const;
    bool installTheme(nmZTUI::EOfficeThemeStyle style);
    QLabel *statusPane(unsigned commandId) const;

    CZentrelBaseApp *m_pApp;
    std::shared_ptr<nmZTUI::ToolBar::CDataHoldersMap> m_pHolders;
    QMdiArea *m_pMdiArea;
    nmZTUI::EOfficeThemeStyle m_nTheme = nmZTUI::eOffice2010Silver;
    bool m_bThemeSet = false;
    nmZTUI::CPaletteManager m_paletteManager;
    bool m_bInPrintPreview = false;
    bool m_bClosing = false;
    std::vector<std::pair<unsigned, QLabel *>> m_panes;
    QByteArray m_savedPlacement;
    std::function<bool()> m_closeProcedure;
    CInstanceChannel m_channel;
    nmZTUI::Commands::CCommandTable m_frameCommands;
    nmZTUI::Commands::CAppCommandTarget m_appCommands;
    nmZTUI::Commands::CCommandRoute m_route;
    nmZTUI::Commands::CCommandManager *m_pCommands;
    std::unique_ptr<IMainFrameRibbon> m_pRibbon;
};

} // namespace kvx
